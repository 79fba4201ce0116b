/*
 * Draws CP932 text with glyph textures that are rendered at first use and kept per font. DrawText
 * decides whether the target can take glyphs directly or needs the Work surface, DrawString walks
 * the text and places each character, and DrawIcons makes a second walk for the icons.
 * GlyphTexture supplies the images from two caches, the recent slots pointing into the map that
 * owns the glyphs. OnLostDevice empties both, after which glyphs are rendered again on demand.
 * Create and Release also keep the program-wide font list up to date.
 */
#include "game/text/Font.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/DD_LOCK.h"
#include "game/render/draw_batch.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/renderer_device.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/render/surface_mirror.h"
#include "game/text/text_layout.h"
#include "shared/log/report_log.h"
#include "shared/util/message_metrics.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Glyphs are white coverage: the colour is the vertex colour, the alpha coverage x its alpha.
constexpr DD_STAGE kGlyphStage = {D3DTA_TEXTURE,     D3DTA_DIFFUSE, D3DTOP_MODULATE,
                                  D3DTOP_MODULATE,   D3DTA_TEXTURE, D3DTA_DIFFUSE};

bool HasTexture(const DD_SURFACE* sd) { return sd && sd->lpDT && sd->lpDT->lpTexture; }

DD_SURFACE* ImageAt(int number) {
  // Numbers outside the image list give null, so a font with an unusable skin or icon number
  // simply has no such surface.
  if (!g_DD.lpImages || number < 0 || number >= g_DD.nImageCount) return nullptr;
  return &g_DD.lpImages[number];
}

// Brackets of the proportional Gothic face stand a quarter cell right in a plain font.
bool IsShiftedBracket(const char* c, int bytes) {
  if (bytes == 1) return *c == '(' || *c == ')' || *c == '{' || *c == '}';
  static const char* const kBrackets[] = {"（", "）", "｛", "｝"};
  // Two bytes are compared, so these literals must be compiled as CP932, like the text they are
  // matched with.
  for (const char* b : kBrackets)
    if (std::memcmp(c, b, 2) == 0) return true;
  return false;
}

}  // namespace

Font g_Fonts[kFontCount];

FONT_TABLE FontTable[kFontCount] = {
    {"", 0, 10, 10, 10, 0xFFFAFAFAu, 6, 1, 0xFFFAFAFAu, 10, 0},
    {"", 0, 10, 10, 10, 0xFF5A5AA0u, 6, 1, 0xFFFAFAFAu, 10, 0},
    {"", 0, 16, kMessageCellWidth, kMessageLineHeight, 0xFFFAFAFAu, 6, 1, 0xFFFAFAFAu, 10, 0},  // messages
    {"", 0, 16, 16, 16, 0xFF5A5AA0u, 6, 1, 0xFFFAFAFAu, 10, 0},
    {"", 0, 30, 32, 32, 0xFFFAFAFAu, 6, 1, 0xFFFAFAFAu, 10, 0},
};

// Never destroyed: the program-wide fonts leave it during static destruction.
std::vector<Font*>& FontList() {
  static auto* list = new std::vector<Font*>();
  return *list;
}

bool CreateFonts(Font* fonts, const FONT_TABLE* table, int count) {
  for (int i = 0; i < count; ++i) {
    const FONT_TABLE& t = table[i];
    fonts[i].Create(t.szFace, t.nGlyphWidth, t.nGlyphHeight, t.nCellWidth, t.nLineHeight,
                    t.dwColor, t.nSkin, t.nThickness, t.dwFrameColor, t.nIconSheet, true);
  }
  // Create was told to open the faces later, so this must follow the loop. The function answers
  // true whatever comes of it.
  OpenWaitingFaces();
  return true;
}

Font::~Font() { Release(); }

bool Font::Create(const char* face, int glyphWidth, int glyphHeight, int cellWidth,
                  int lineHeight, D3DCOLOR color, int skin, int thickness, D3DCOLOR frameColor,
                  int iconSheet, bool openLater) {
  m_strFace = face ? face : "";
  m_nGlyphWidth = glyphWidth;
  m_nGlyphHeight = glyphHeight;
  m_nCellWidth = cellWidth;
  m_nLineHeight = lineHeight;
  m_dwTableColor = m_dwColor = color;
  m_nSkin = skin;
  m_nThickness = thickness;
  m_dwFrameColor = frameColor;
  m_nIconSheet = iconSheet;
  m_bIcons = iconSheet >= 0 ? 1 : 0;
  // Glyphs are cached by code point alone, so those of an earlier face or size must go before the
  // new face is used.
  OnLostDevice();
  bool ok = true;
  if (openLater)
    m_Face.OpenLater(m_strFace, glyphHeight);
  else if (!(ok = m_Face.Open(m_strFace, glyphHeight)))
    WriteReportEC("Font Create Err (%s %d)", m_strFace.c_str(), glyphHeight);
  if (lpDTCon) m_nId = lpDTCon->nNextFontId++;
  // Create may run again on the same font; the flag keeps it from entering the list twice. A face
  // that fails to open is still listed, and only the result tells of it.
  if (!m_bCreated) FontList().push_back(this);
  m_bCreated = true;
  return ok;
}

void Font::Release() {
  OnLostDevice();
  DDReleaseSurface(&Work);
  m_Face.Close();
  if (m_bCreated) {
    auto& list = FontList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  m_bCreated = false;
}

void Font::OnLostDevice() {
  for (auto& entry : m_Glyphs) DDReleaseSurface(&entry.second->sd);
  m_Glyphs.clear();
  // The recent slots hold plain pointers to glyphs that the map has just destroyed, so they are
  // cleared together with it.
  m_RecentGlyphs.fill(RECENT_GLYPH());
}

DD_SURFACE* Font::Skin() const { return ImageAt(m_nSkin); }
DD_SURFACE* Font::IconSheet() const { return m_bIcons ? ImageAt(m_nIconSheet) : nullptr; }

DD_SURFACE* Font::GlyphTexture(std::uint32_t codepoint, int& width, int& height) {
  // Each code point has one slot, and another that shares it takes the slot over; the full code
  // point is therefore compared before the slot is used.
  RECENT_GLYPH& recent = m_RecentGlyphs[RecentSlot(codepoint)];
  if (recent.codepoint == codepoint) {
    width = recent.glyph->nWidth;
    height = recent.glyph->nHeight;
    return HasTexture(&recent.glyph->sd) ? &recent.glyph->sd : nullptr;
  }
  auto found = m_Glyphs.find(codepoint);
  if (found == m_Glyphs.end()) {
    auto glyph = std::make_unique<GLYPH_TEXTURE>();
    GLYPH_IMAGE image;
    // A character without pixels, or one that fails to render, is still stored below without a
    // texture, so it is not rendered again at each draw.
    if (m_Face.Render(codepoint, image) && image.nWidth > 0 && image.nHeight > 0 &&
        DDCreateSurface(&glyph->sd, image.nWidth, image.nHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) {
      glyph->nWidth = image.nWidth;
      glyph->nHeight = image.nHeight;
      DD_LOCK lock;
      if (lock.DDLockSurface(&glyph->sd, 32) && lock.nBytes == 4) {
        for (int y = 0; y < image.nHeight; ++y)
          for (int x = 0; x < image.nWidth; ++x) {
            std::uint32_t a = image.alpha[static_cast<std::size_t>(y) * image.nWidth + x];
            // Coverage 0x80 becomes 0x80FFFFFF, while zero coverage becomes 0, with no white left
            // in the colour.
            lock.Row32(y)[x] = a ? (a << 24) | 0x00FFFFFFu : 0u;
          }
      }
    }
    found = m_Glyphs.emplace(codepoint, std::move(glyph)).first;
  }
  GLYPH_TEXTURE& g = *found->second;
  // The pointer stays good while the map grows, because the map holds each glyph through a
  // unique_ptr and the glyph itself does not move.
  recent = RECENT_GLYPH{codepoint, &g};
  width = g.nWidth;
  height = g.nHeight;
  return HasTexture(&g.sd) ? &g.sd : nullptr;
}

bool Font::GlyphSize(const char* character, int bytes, int& width, int& height) {
  // Asks the face directly, so measuring a character creates no texture.
  return m_Face.Size(Cp932CharToCodepoint(character, bytes), width, height);
}

int Font::DrawText(DD_SURFACE* target, int x, int y, const char* text, int noIcons) {
  if (!lpDTCon || !target || !text) return 0;
  ResolveMirror(target);
  if (!target || !target->lpDT) return 0;
  // If the caller has a batch open, the glyphs join it and it is left open; otherwise this call
  // begins and ends its own.
  bool ownBatch = !SpriteBatchOn();
  // Render targets take the glyphs directly; any other texture (system memory, or a picture
  // loaded from a file) gets them through the work surface.
  if (target->lpDT->nMemoryType == DTMEMORYTYPE_VIDEO_RT && target->lpDT->bRenderTarget) {
    DDBeginScene();
    if (ownBatch) DDBatchBegin(1);
    DrawString(target, x, y, text);
    if (ownBatch) DDBatchEnd();
    if (!noIcons) DrawIcons(target, x, y, text);
    // Drawing has changed the render target, so the resting one is put back; the path through Work
    // does the same before its copy.
    DDSetRenderTarget(lpDTCon->lpRestTarget);
    return 1;
  }
  // The work surface is made with the first text drawn so: most fonts never need it.
  if (!Work.lpDT && !DDCreateSurface(&Work, 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) {
    WriteReportEC("Font Work Create Err (%s %d)", m_strFace.c_str(), m_nGlyphHeight);
    return 0;
  }
  int w = 0, h = 0;
  Measure(text, w, h);
  // The rows below the last line hold what descenders and "_" draw there; unpainted, they
  // stay the transparent colour.
  const int cleared = std::min(h + m_nLineHeight, Work.nHeight);
  // Work still holds the previous text, so the area is blackened first. With two lines of 20
  // pixels, h is 40 and 60 rows are cleared, or fewer if Work ends sooner.
  DDFillRectRgb(&Work, 0, 0, w, cleared, 0, 0, 0);
  DDBeginScene();
  if (ownBatch) DDBatchBegin(1);
  const int inkBottom = DrawString(&Work, 0, 0, text);
  if (ownBatch) DDBatchEnd();
  if (!noIcons) DrawIcons(&Work, 0, 0, text);
  DDSetRenderTarget(lpDTCon->lpRestTarget);
  // Copies down to the lowest ink but not past the cleared rows: with h 40 and cleared 60, ink
  // ending at 45 copies 45 rows, and ink ending at 70 copies 60.
  DDBltFast(target, x, y, w, std::min(std::max(h, inkBottom), cleared), &Work, 0, 0, 1);
  return 1;
}

int Font::DrawTextF(DD_SURFACE* target, int x, int y, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // Longer results are cut to 1023 bytes and a terminator.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return DrawText(target, x, y, buffer, 0);
}

int Font::DrawString(DD_SURFACE* target, int x, int y, const char* text) {
  bool shiftBrackets = !m_bCentre && m_strFace == "ＭＳ Ｐゴシック";
  int bottom = y;
  WalkText(text, m_nCellWidth, m_nLineHeight, [&](const TEXT_ITEM& item) {
    if (item.kind != kTextChar) return;
    // In a cell 16 wide, a bracket moves 4 pixels right.
    int offset = shiftBrackets && IsShiftedBracket(item.pszChar, item.nBytes) ? m_nCellWidth / 4 : 0;
    bottom = std::max(bottom, DrawGlyph(target, x + item.nPenX + offset, y + item.nPenY, item.pszChar, item.nBytes));
  });
  return bottom;
}

int Font::DrawGlyph(DD_SURFACE* target, int x, int y, const char* character, int bytes) {
  int w = 0, h = 0;
  DD_SURFACE* glyph = GlyphTexture(Cp932CharToCodepoint(character, bytes), w, h);
  // Returning the top edge keeps a blank character from adding to the ink height that DrawText
  // copies.
  if (!glyph) return y;
  int gx = x, gy = y;
  if (m_bCentre) {
    // A glyph 20 wide in a cell of 32 starts at x + 16 - 10 = x + 6; the height is centred in the
    // line likewise.
    gx = x + (m_nCellWidth >> 1) - (w >> 1);
    gy = y + (m_nLineHeight >> 1) - (h >> 1);
  } else if (bytes == 1) {
    // Single-byte characters get a small inset instead: with cell and line both 16, 2 pixels right
    // and 1 - 1 = 0 down.
    gx = x + m_nCellWidth / 8;
    gy = y + m_nLineHeight / 16 - 1;
  }
  DDBltColor(target, gx, gy, w, h, glyph, 0, 0, 1, DD_BLEND{m_dwColor, kGlyphStage});
  return gy + h;
}

void Font::DrawIcons(DD_SURFACE* target, int x, int y, const char* text) {
  DD_SURFACE* sheet = IconSheet();
  if (!HasTexture(sheet) || m_nCellWidth <= 0 || m_nLineHeight <= 0 || !text) return;
  int perRow = sheet->nWidth / m_nCellWidth;
  // A sheet narrower than one cell gives 0 here, and the remainder and division below would then
  // divide by zero.
  if (perRow == 0) return;
  bool ownBatch = !SpriteBatchOn();
  if (ownBatch) DDBatchBegin(0);
  WalkText(text, m_nCellWidth, m_nLineHeight, [&](const TEXT_ITEM& item) {
    if (item.kind != kTextIcon) return;
    // With 10 icons per row, a cell of 16 and a line of 20, icon 13 is taken from column 3 and row
    // 1, at (48, 20).
    DDBltFast(target, x + item.nPenX, y + item.nPenY, m_nCellWidth, m_nLineHeight, sheet,
              (item.nIcon % perRow) * m_nCellWidth, (item.nIcon / perRow) * m_nLineHeight, 1);
  });
  if (ownBatch) DDBatchEnd();
}

void Font::Measure(const char* text, int& width, int& height) const {
  MeasureCells(text, width, height);
}

void Font::MeasureCells(const char* text, int& width, int& height) const {
  width = height = 0;
  if (!text || !*text) return;
  int lines = 1, cells = 0, widest = 0;
  // The walk uses a 1 x 1 cell because just the items are counted. An icon takes one cell like a
  // character, and a newline at the end still adds a line.
  WalkText(text, 1, 1, [&](const TEXT_ITEM& item) {
    if (item.kind == kTextNewLine) {
      ++lines;
      cells = 0;
      return;
    }
    widest = std::max(widest, ++cells);
  });
  // Lines of 2 and 1 items, with a cell of 16 and a line height of 20, measure 32 x 40.
  width = widest * m_nCellWidth;
  height = lines * m_nLineHeight;
}
