#pragma once
// Rules of the text edits that need no window: measuring a text in bytes or displayed
// characters, wrapping over-long lines, the line-count limit, the Backspace rule, the byte limit
// of what the edit may hold, and where the selection may stand. Texts are CP932 with CR LF line
// breaks; positions are byte offsets.

#include <cstddef>
#include <string>

struct TextEditLimits {
  int maxLineLen = 1024;  // per line, in bytes or in displayed characters
  int maxLines = 32;
  bool countChars = false;
  // Bytes the edit may hold; a user edit that makes the text longer than this is refused.
  std::size_t maxBytes = 4095;
};

// Bytes, or displayed characters as CountTextChars counts them.
int MeasureText(const std::string& text, bool countChars);

// Removes whole characters from the end until the text measures `limit` or less; answers the
// number of bytes removed.
std::size_t CutToMeasure(std::string& text, int limit, bool countChars);

// Wraps every line longer than the limit: its overflow moves to the start of the following
// line (or becomes a new last line). Selection offsets behind an inserted line break move with
// the text.
void WrapLines(std::string& text, const TextEditLimits& limits, int& start, int& end);

// The Backspace rule: true when the user's Backspace deleted a line break (the text is two
// bytes shorter and has a line fewer than `last`) and the line before the caret in `last`,
// with its leading line feed, already measures the line limit or more.
bool BackspaceRefusesJoin(const std::string& text, const std::string& last, int caret, bool backHeld,
                          const TextEditLimits& limits);

// The bytes an edit of `maxLen` may hold: maxLen - 1, or 2 * maxLen - 2 when it counts
// characters (each character may take two bytes).
std::size_t TextByteLimit(int maxLen, bool countChars);

// A selection end on the LF of a CR LF moves behind it; ends past the text become its length.
void FixSelection(const std::string& text, int& start, int& end);

// One run of the edit's change handling. `typed` is the window's text with the selection
// (`start`, `end`) after the change; `last` the text accepted before it. `setting` marks a text
// that the program put in (never refused, never reverted to another text).
struct TextEditResult {
  std::string text;
  int start = 0;
  int end = 0;
  bool setSelection = true;  // false for a text the program put in
  bool refused = false;      // the user's edit was undone
  bool beep = false;         // refused for the byte limit
};
TextEditResult ApplyTextEdit(const std::string& typed, const std::string& last, int start, int end, bool backHeld,
                             bool setting, const TextEditLimits& limits);
