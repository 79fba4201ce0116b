#pragma once
// The walk of a Game text over the cell grid: line feeds, spaces, picture codes and characters,
// each with the pen position of its cell. Double-byte characters are stepped over whole.

#include <string>

enum TextItemKind { kTextChar, kTextSpace, kTextIcon, kTextNewLine };

struct TEXT_ITEM {
  TextItemKind kind;
  const char* pszChar;  // the character's bytes (kTextChar)
  int nBytes;
  int nIcon;            // the picture number (kTextIcon)
  int nPenX;            // cell position relative to the text's origin
  int nPenY;
};

// Calls `visit(const TEXT_ITEM&)` for each item of `text` in order.
template <class Visit>
void WalkText(const char* text, int cellWidth, int lineHeight, Visit visit);

// At "#": the picture code "#P<digits>" or "#p<digits>" with an optional closing ".". Answers
// its length in bytes (0 when it is none) and the picture number (large numbers saturate).
int ScanPicCode(const char* text, int& number);

// The byte length of the character at `text` (2 for a double-byte pair, else 1).
int CharBytes(const char* text);

template <class Visit>
void WalkText(const char* text, int cellWidth, int lineHeight, Visit visit) {
  if (!text) return;
  int penX = 0, penY = 0;
  for (const char* p = text; *p;) {
    int icon = 0;
    int code = *p == '#' ? ScanPicCode(p, icon) : 0;
    int bytes = CharBytes(p);
    TEXT_ITEM item{kTextChar, p, bytes, 0, penX, penY};
    if (*p == '\n') {
      item.kind = kTextNewLine;
      penX = 0;
      penY += lineHeight;
    } else if (code > 0) {
      item.kind = kTextIcon;
      item.nIcon = icon;
      bytes = code;
      penX += cellWidth;
    } else {
      bool space = *p == ' ' || (bytes == 2 && static_cast<unsigned char>(p[0]) == 0x81 &&
                                 static_cast<unsigned char>(p[1]) == 0x40);
      if (space) item.kind = kTextSpace;
      penX += cellWidth;
    }
    visit(item);
    p += bytes;
  }
}
