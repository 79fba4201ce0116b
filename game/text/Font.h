#pragma once
// A text font of the Game: characters laid out on a fixed grid of cells, inline picture codes
// drawn as icons, and the framed text boxes built on the font's window skin. The five fonts are
// program-wide objects created by CreateFonts and released at shut-down; every created font
// stands in FontList() for the device restore.

#include "game/render/DD_SURFACE.h"
#include "game/text/GlyphFace.h"
#include "platform/gfx/d3d_types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

// One row of the font table: how a font is created.
struct FONT_TABLE {
  char szFace[256];
  int nGlyphWidth;
  int nGlyphHeight;
  int nCellWidth;
  int nLineHeight;
  D3DCOLOR dwColor;
  int nSkin;        // image number of the window skin
  int nThickness;   // frame thickness
  D3DCOLOR dwFrameColor;
  int nIconSheet;   // image number of the icon sheet
  int nReserved;
};

constexpr int kFontCount = 5;
constexpr int kCentreCoordinate = 10000;  // x or y that centres a box on the skin
// The skin a window keeps between its frame and its text, icons and cursors, in pixels; below
// the last line one pixel more, since some glyphs of the face reach a row below their cell.
constexpr int kWindowMargin = 2;
constexpr int kWindowMarginBelow = kWindowMargin + 1;

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Stores the values and creates the glyph face and the work surface. A face that cannot be
  // opened is reported; the font then draws no characters (boxes and icons still draw). With
  // `openLater` the face opens with OpenWaitingFaces (and is reported then); Create answers true.
  bool Create(const char* face, int glyphWidth, int glyphHeight, int cellWidth, int lineHeight,
              D3DCOLOR color, int skin, int thickness, D3DCOLOR frameColor, int iconSheet,
              bool openLater = false);
  void Release();

  // Draws the text with its top-left cell at (x, y); with `noIcons` picture codes keep their
  // cell but draw nothing. Answers 1 when the text was drawn.
  int DrawText(DD_SURFACE* target, int x, int y, const char* text, int noIcons = 0);
  int DrawTextF(DD_SURFACE* target, int x, int y, const char* format, ...)
      __attribute__((format(printf, 5, 6)));
  // Both answer the row below the lowest glyph drawn (`y` when none was): a descender or "_"
  // may reach below its cell.
  int DrawString(DD_SURFACE* target, int x, int y, const char* text);
  int DrawGlyph(DD_SURFACE* target, int x, int y, const char* character, int bytes);
  void DrawIcons(DD_SURFACE* target, int x, int y, const char* text);

  // Cells: the longest line's characters x cell width, lines x line height.
  void Measure(const char* text, int& width, int& height) const;
  void MeasureCells(const char* text, int& width, int& height) const;

  // Framed windows of the font's skin; 10000 for x or y centres on the skin.
  void DrawBox(DD_SURFACE* target, int x, int y, int w, int h);
  // The window around the content rectangle (x, y, w, h), larger by the window margin on every
  // side, so that what is drawn in the rectangle keeps clear of the frame.
  void DrawBoxAround(DD_SURFACE* target, int x, int y, int w, int h);
  // The text with its top-left cell at (x, y) in a window around it.
  void DrawTextBoxAround(DD_SURFACE* target, int x, int y, const char* text);
  void DrawTextBoxMargin(DD_SURFACE* target, int x, int y, int w, int h, const char* text,
                         int margin);
  void DrawTextBox(DD_SURFACE* target, int x, int y, int w, int h, const char* text,
                   int margin = 0);
  void DrawTextBoxFit(DD_SURFACE* target, int x, int y, const char* text);
  void DrawTextBoxF(DD_SURFACE* target, int x, int y, int w, int h, const char* format, ...)
      __attribute__((format(printf, 7, 8)));
  // A text box whose text is drawn in `color` (the font's colour comes back afterwards).
  void DrawTextBoxColor(DD_SURFACE* target, int x, int y, int w, int h, const char* text,
                        int margin, D3DCOLOR color);

  // The device restore: glyph textures go with the lost device and are made again on use.
  void OnLostDevice();
  void OnResetDevice() {}

  // The glyph rectangle of one character (as DrawGlyph places it); false without a face.
  bool GlyphSize(const char* character, int bytes, int& width, int& height);

  DD_SURFACE* Skin() const;
  DD_SURFACE* IconSheet() const;

  int m_nId = 0;
  std::string m_strFace;
  int m_nGlyphWidth = 0;
  int m_nGlyphHeight = 0;
  int m_nCellWidth = 0;
  int m_nLineHeight = 0;
  D3DCOLOR m_dwTableColor = 0;
  D3DCOLOR m_dwColor = 0;
  int m_bCentre = 0;
  DD_SURFACE Work;
  int m_nSkin = -1;
  int m_nThickness = 0;
  D3DCOLOR m_dwFrameColor = 0;
  int m_nIconSheet = -1;
  int m_bIcons = 0;

 private:
  DD_SURFACE* GlyphTexture(std::uint32_t codepoint, int& width, int& height);
  void Centre(int& x, int& y, int w, int h) const;

  struct GLYPH_TEXTURE {
    DD_SURFACE sd;
    int nWidth = 0;
    int nHeight = 0;
  };
  // The glyph last found at each slot (codepoint mixed down to 8 bits): a frame's text finds
  // its glyphs here in one read, not through the map's buckets and nodes.
  struct RECENT_GLYPH {
    std::uint32_t codepoint = kNoCodepoint;
    GLYPH_TEXTURE* glyph = nullptr;
  };
  static constexpr std::uint32_t kNoCodepoint = 0xFFFFFFFFu;
  static constexpr std::size_t kRecentGlyphs = 256;
  static std::size_t RecentSlot(std::uint32_t codepoint) { return (codepoint ^ (codepoint >> 8)) % kRecentGlyphs; }
  GlyphFace m_Face;
  std::unordered_map<std::uint32_t, std::unique_ptr<GLYPH_TEXTURE>> m_Glyphs;
  std::array<RECENT_GLYPH, kRecentGlyphs> m_RecentGlyphs;
  bool m_bCreated = false;
};

// Creates each font from its table row, their faces opening on a helper thread (the first text
// drawn waits for it). Answers true; a font that failed is reported.
bool CreateFonts(Font* fonts, const FONT_TABLE* table, int count);

// Every created font, in creation order.
std::vector<Font*>& FontList();

// The Game's five fonts and their table (the start-up fills the face names).
extern Font g_Fonts[kFontCount];
extern FONT_TABLE FontTable[kFontCount];
