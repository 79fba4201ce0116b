// Fonts and text: Qt renders the glyphs into a coverage image that is blended into the bitmap.

#include "platform/gdi/gdi.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/text/cp932.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

// The Qt font of a font object, built at first use.
struct FontCache {
  QFont font;
};

// The destructor is defined here because FontCache is complete at this point, as a unique_ptr to
// it needs when it destroys one.
HFONT__::HFONT__() : GdiObject(kFont) {}
HFONT__::~HFONT__() = default;

namespace {

// Cell height of a font created with height 0.
constexpr int kDefaultCellHeight = 12;

// Largest character height whose cell (ascent + descent) is not above `cell`.
void FitCellHeight(QFont& font, int cell) {
  // The first try takes the cell height as the character height, only to measure how tall a cell
  // the face makes of it.
  int em = cell;
  font.setPixelSize(em);
  int got = QFontMetrics(font).height();
  if (got > 0 && got != cell) {
    // Scales in proportion: if a 16 pixel try measures 20, this gives lround(16 * 16 / 20) = 13.
    // Rounding can still leave the cell too tall, so the loop below steps down pixel by pixel,
    // stopping at 1.
    em = std::max(1, static_cast<int>(std::lround(static_cast<double>(cell) * em / got)));
    font.setPixelSize(em);
  }
  while (em > 1 && QFontMetrics(font).height() > cell) font.setPixelSize(--em);
}

// Returns null while no QGuiApplication exists, and caches nothing then, so a later call tries
// again. Once built, the font no longer follows changes to the object's fields.
FontCache* Resolve(HFONT__& object) {
  if (!QGuiApplication::instance()) return nullptr;
  if (object.cache) return object.cache.get();
  auto cache = std::make_unique<FontCache>();
  QFont& font = cache->font;
  font.setFamilies(FontFamiliesForFace(object.face));
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setItalic(object.italic);
  // Weight 0 (FW_DONTCARE) keeps Qt's default.
  if (object.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(object.weight, 100, 900)));
  // A negative height is the character height itself, a positive one the cell to fit: -16 sets 16
  // pixels at once, while 16 looks for a font whose cell stays within 16.
  if (object.height < 0)
    font.setPixelSize(-object.height);
  else
    FitCellHeight(font, object.height > 0 ? object.height : kDefaultCellHeight);
  // Has to follow the height, because the natural advance is measured at the final size. A width
  // of 10 over a natural 8 gives a stretch of 125 percent.
  if (object.width != 0) {
    // The average width of these faces is that of a half-width character.
    qreal natural = QFontMetricsF(font).horizontalAdvance(QChar(u'0'));
    if (natural > 0)
      font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * std::abs(object.width) / natural)), 1, 4000));
  }
  object.cache = std::move(cache);
  return object.cache.get();
}

// `length` counts bytes, so a double-byte character takes two, and the text needs no terminator.
QString ToQString(const char* text, int length) {
  return QString::fromStdU16String(Cp932ToUtf16(std::string_view(text, static_cast<std::size_t>(length))));
}

// Clips to the bitmap: x = -3 with width 10 fills columns 0 to 6.
void FillRect(const HBITMAP__& b, long x, long y, long width, long height, DWORD pixel) {
  for (long row = std::max(y, 0L); row < std::min(y + height, static_cast<long>(b.height)); ++row)
    for (long col = std::max(x, 0L); col < std::min(x + width, static_cast<long>(b.width)); ++col)
      WritePixel(b, static_cast<int>(col), static_cast<int>(row), pixel);
}

// Mixes one channel; adding 127 rounds to nearest. From 100 to 200 at coverage 51 gives 30727 /
// 255 = 120.
BYTE Blend(DWORD from, DWORD to, int shift, int coverage) {
  int a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
  return static_cast<BYTE>((b * coverage + a * (255 - coverage) + 127) / 255);
}

// Blends the text colour into the bitmap by the coverage of each pixel of `glyphs`.
void BlendCoverage(const HBITMAP__& b, const QImage& glyphs, long x, long y, DWORD pixel) {
  for (int row = 0; row < glyphs.height(); ++row) {
    long dy = y + row;
    if (dy < 0 || dy >= b.height) continue;
    const QRgb* line = reinterpret_cast<const QRgb*>(glyphs.constScanLine(row));
    for (int col = 0; col < glyphs.width(); ++col) {
      long dx = x + col;
      // Only the alpha of the glyph image counts; the colour comes from `pixel`.
      int coverage = qAlpha(line[col]);
      if (coverage == 0 || dx < 0 || dx >= b.width) continue;
      DWORD old = ReadPixel(b, static_cast<int>(dx), static_cast<int>(dy));
      DWORD out = Blend(old, pixel, 0, coverage) | (static_cast<DWORD>(Blend(old, pixel, 8, coverage)) << 8) |
                  (static_cast<DWORD>(Blend(old, pixel, 16, coverage)) << 16);
      WritePixel(b, static_cast<int>(dx), static_cast<int>(dy), out);
    }
  }
}

}  // namespace

// The Qt font is not built here, so fonts can be created before the application object exists.
HFONT CreateFontA(int height, int width, int, int, int weight, DWORD italic, DWORD, DWORD, DWORD,
                  DWORD, DWORD, DWORD, DWORD, const char* face) {
  auto* font = new HFONT__;
  font->height = height;
  font->width = width;
  font->weight = weight;
  font->italic = italic != 0;
  font->face = face ? face : "";
  RegisterGdiObject(font, font);
  return font;
}

BOOL GetTextExtentPoint32A(HDC handle, const char* text, int length, SIZE* size) {
  HDC__* dc = FindDC(handle);
  if (!dc || !size || length < 0 || (!text && length > 0)) return FALSE;
  FontCache* cache = Resolve(*dc->font);
  if (!cache) return FALSE;
  QFontMetrics metrics(cache->font);
  // An empty string has no width but still reports the line height.
  size->cx = length ? metrics.horizontalAdvance(ToQString(text, length)) : 0;
  size->cy = metrics.height();
  return TRUE;
}

BOOL TextOutA(HDC handle, int x, int y, const char* text, int length) {
  HDC__* dc = FindDC(handle);
  if (!dc || length < 0 || (!text && length > 0)) return FALSE;
  FontCache* cache = Resolve(*dc->font);
  if (!cache) return FALSE;
  if (length == 0) return TRUE;
  QString s = ToQString(text, length);
  QFontMetrics metrics(cache->font);
  int width = metrics.horizontalAdvance(s), height = metrics.height();
  const HBITMAP__& b = *dc->bitmap;
  // Comes before the glyphs, since BlendCoverage mixes with the pixels already there.
  if (dc->bkMode == OPAQUE) FillRect(b, x, y, width, height, ColorToPixel(dc->bkColor));
  // Glyphs may reach past their advance; a margin keeps them whole.
  int margin = height / 2 + 1;
  QImage glyphs(width + 2 * margin, height, QImage::Format_ARGB32_Premultiplied);
  if (glyphs.isNull()) return FALSE;
  glyphs.fill(Qt::transparent);
  {
    // The scope ends the painter before the image's pixels are read.
    QPainter painter(&glyphs);
    painter.setFont(cache->font);
    painter.setPen(Qt::white);
    // With the baseline at the ascent, the top of the cell falls on row 0.
    painter.drawText(margin, metrics.ascent(), s);
  }
  // Taking the margin off again puts the text origin at x.
  BlendCoverage(b, glyphs, static_cast<long>(x) - margin, y, ColorToPixel(dc->textColor));
  return TRUE;
}
