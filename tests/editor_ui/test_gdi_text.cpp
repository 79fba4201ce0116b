// Fonts and text: face names mapped to installed families, text extents, where text is drawn.

#include "platform/gdi/font_faces.h"
#include "platform/gdi/gdi.h"
#include "tests/editor_ui/gdi_test_util.h"

#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

// Selects a font for the test's lifetime.
class FontScope {
 public:
  // Creates the font and selects it into the DC at once, keeping the one it replaces. A positive
  // height asks for a cell height, and 0 for height or width leaves that measure to the font
  // mapper.
  FontScope(HDC dc, int height, int width, const char* face)
      : m_dc(dc),
        m_font(CreateFontA(height, width, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face)) {
    m_old = SelectObject(dc, m_font);
  }
  // The old font goes back first, because a font must not be deleted while a DC still has it
  // selected. Declare the scope after the TestDib, so that it ends while the DC still exists.
  ~FontScope() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_font);
  }

 private:
  HDC m_dc;
  HFONT m_font;
  HGDIOBJ m_old;
};

// Measures text by its byte count, so a double-byte character counts as two. The -1 start values
// make a failed call show up as an impossible size.
SIZE Extent(HDC dc, const std::string& text) {
  SIZE size{-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size));
  return size;
}

TEST(FontFaces, WindowsFaceNamesMapToInstalledFamilies) {
  struct Case {
    const char* face;  // CP932, as projects store it
    const char* family;
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", "IPAGothic"},  {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS UI Gothic", "IPAPGothic"},
      {"ms gothic", "IPAGothic"},       {"HGｺﾞｼｯｸE", "IPAGothic"},        {"ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},    {"", "IPAGothic"},                 {"Wingdings", "IPAGothic"},
  };
  for (const Case& c : cases) {
    QStringList families = FontFamiliesForFace(c.face);
    ASSERT_FALSE(families.isEmpty()) << c.family;
    EXPECT_EQ(families.front().toStdString(), c.family) << c.family;
    QFont font;
    font.setFamilies(families);
    // QFontInfo reports the family Qt really matched, so this also fails when the mapping is right
    // but the font is not installed.
    EXPECT_EQ(QFontInfo(font).family().toStdString(), c.family) << "installed: " << c.family;
  }
  // An unknown name is tried as it is, then the gothic follows.
  QStringList unknown = FontFamiliesForFace("Some Face");
  // An assertion rather than an expectation, since both entries are indexed next.
  ASSERT_GE(unknown.size(), 2);
  EXPECT_EQ(unknown[0].toStdString(), "Some Face");
  EXPECT_EQ(unknown[1].toStdString(), "IPAGothic");
}

TEST(Text, CellHeightAndFixedPitchWidthsOfTheGothicFace) {
  TestDib dib(8, 8, 24);
  FontScope font(dib.dc(), 16, 0, "ＭＳ ゴシック");
  SIZE one = Extent(dib.dc(), "あ");
  SIZE two = Extent(dib.dc(), "あい");
  SIZE half = Extent(dib.dc(), "AB");
  EXPECT_LE(one.cy, 16);
  EXPECT_GE(one.cy, 14);
  EXPECT_GT(one.cx, 0);
  EXPECT_EQ(two.cx, 2 * one.cx);
  EXPECT_EQ(half.cx, one.cx);  // two half-width letters fill one full-width cell
  EXPECT_EQ(Extent(dib.dc(), "").cx, 0);
}

TEST(Text, HeightZeroIsTheDefaultAndAWidthStretchesTheCharacters) {
  TestDib dib(8, 8, 24);
  // Each font gets its own block, so the first is deselected and deleted before the second is
  // created.
  SIZE plain, wide;
  {
    FontScope font(dib.dc(), 0, 0, "ＭＳ ゴシック");
    plain = Extent(dib.dc(), "0000");
  }
  {
    FontScope font(dib.dc(), 0, 16, "ＭＳ ゴシック");
    wide = Extent(dib.dc(), "0000");
  }
  EXPECT_LE(plain.cy, 12);
  EXPECT_GE(plain.cy, 10);
  EXPECT_LT(plain.cx, 4 * 8);
  // Four characters at a requested average width of 16 give 64 pixels, with 60 to 68 accepted.
  EXPECT_NEAR(wide.cx, 4 * 16, 4);
}

TEST(Text, TextIsDrawnInItsColourInsideItsExtentOnly) {
  for (int bpp : {24, 32}) {
    TestDib dib(64, 24, bpp);
    dib.Fill(0x000000);
    FontScope font(dib.dc(), 16, 0, "ＭＳ ゴシック");
    SetTextColor(dib.dc(), RGB(255, 255, 255));
    SetBkMode(dib.dc(), TRANSPARENT);
    const std::string text = "■";
    ASSERT_TRUE(TextOutA(dib.dc(), 4, 3, text.data(), static_cast<int>(text.size())));
    SIZE size = Extent(dib.dc(), text);
    int inside = 0, outside = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 64; ++x) {
        bool lit = (dib.At(x, y) & 0xFFFFFF) != 0;
        // The box is half-open: a 16 by 16 extent would cover x 4 to 19 and y 3 to 18.
        bool in = x >= 4 && x < 4 + size.cx && y >= 3 && y < 3 + size.cy;
        (in ? inside : outside) += lit;
      }
    }
    EXPECT_GT(inside, size.cx * size.cy / 3) << bpp;  // a filled square is mostly ink
    EXPECT_EQ(outside, 0) << bpp;
    EXPECT_EQ(dib.At(4 + size.cx / 2, 3 + size.cy / 2), 0xFFFFFFu) << bpp;  // alpha byte 0 too
  }
}

TEST(Text, OpaqueBackgroundFillsTheTextCell) {
  TestDib dib(40, 20, 24);
  dib.Fill(0x0000FF);
  FontScope font(dib.dc(), 12, 0, "ＭＳ ゴシック");
  // Neither background mode nor colour is set here, so the DC's defaults apply: opaque and white.
  SetTextColor(dib.dc(), RGB(0, 0, 0));
  const std::string text = "ab";
  ASSERT_TRUE(TextOutA(dib.dc(), 2, 2, text.data(), 2));
  SIZE size = Extent(dib.dc(), text);
  EXPECT_EQ(dib.At(2, 2), 0xFFFFFFu);                      // the cell's top-left: background white
  EXPECT_EQ(dib.At(2 + size.cx - 1, 2), 0xFFFFFFu);
  // The right and bottom edges are exclusive, so the first pixel past the extent must keep the
  // fill colour.
  EXPECT_EQ(dib.At(2 + size.cx, 2), 0x0000FFu);            // just outside: untouched
  EXPECT_EQ(dib.At(2, 2 + size.cy), 0x0000FFu);
  EXPECT_FALSE(TextOutA(dib.dc(), 0, 0, nullptr, 3));
}

}  // namespace
