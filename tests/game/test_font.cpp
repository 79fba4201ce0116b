// Text on the canvas: the cell grid, line feeds, picture codes drawn as icons, centred glyphs,
// the text colour, the system-memory path, measuring and the framed text boxes. Positions are
// checked by drawing the same characters alone at the place the layout rules give. Characters
// keep their own code points through the conversion kept per thread.

#include "game/render/DD_LOCK.h"
#include "game/render/draw_fill.h"
#include "game/render/surface_create.h"
#include "game/text/GlyphFace.h"
#include "tests/game/text_fixture.h"
#include "tests/support/image_files.h"

#include <cstring>
#include <fstream>
#include <string>

namespace {

TEST_F(TextTest, LineFeedStartsTheNextLineAtTheLeftEdge) {
  Font& f = fonts[2];
  ASSERT_EQ(f.DrawText(back(), 100, 100, "A\nB"), 1);
  f.DrawText(back(), 300, 100, "A");
  f.DrawText(back(), 300, 116, "B");
  EXPECT_GT(Ink(100, 100, 16, 16), 10);
  EXPECT_GT(Ink(100, 116, 16, 16), 10);
  EXPECT_TRUE(SameBlock(96, 96, 296, 96, 40, 40));
  EXPECT_EQ(Ink(116, 96, 30, 40), 0);  // nothing beside: B is not on the first line
}

// A and ぱ (U+3071) share a slot of the font's recent glyphs: each draws its own glyph however
// they follow each other, and after a lost device the glyphs are made anew, not read from it.
TEST_F(TextTest, GlyphsSharingARecentSlotEachDrawTheirOwn) {
  Font& f = fonts[2];
  f.DrawText(back(), 10, 10, "A");
  f.DrawText(back(), 10, 60, "ぱ");
  f.DrawText(back(), 10, 110, "A");
  EXPECT_GT(Ink(10, 60, 16, 16), 10);
  EXPECT_TRUE(SameBlock(0, 0, 0, 100, 40, 40));
  EXPECT_FALSE(SameBlock(0, 0, 0, 50, 40, 40)) << "ぱ drawn as A";
  f.OnLostDevice();
  f.DrawText(back(), 10, 160, "ぱ");
  EXPECT_TRUE(SameBlock(0, 50, 0, 150, 40, 40));
}

TEST_F(TextTest, CharactersAdvanceOneCellWhateverTheirWidth) {
  Font& f = fonts[2];
  f.DrawText(back(), 10, 10, "iアW　x");
  f.DrawText(back(), 10, 60, "i");
  f.DrawText(back(), 26, 60, "ア");
  f.DrawText(back(), 42, 60, "W");
  f.DrawText(back(), 74, 60, "x");
  EXPECT_TRUE(SameBlock(0, 0, 0, 50, 120, 40));
  EXPECT_EQ(Ink(58, 10, 16, 16), 0);  // the full-width space draws nothing
}

TEST_F(TextTest, PictureCodeDrawsItsIconInOneCell) {
  Font& f = fonts[2];
  f.DrawText(back(), 200, 300, "X");
  for (const char* text : {"#P12.X", "#P12X", "#p12X"}) {
    DDFillRect(back(), 0, 0, 640, 200, kGround);
    f.DrawText(back(), 40, 40, text);
    SCOPED_TRACE(text);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(Screen(40 + x, 40 + y), IconColour(12)) << x << "," << y;
    EXPECT_TRUE(SameBlock(56, 40, 200, 300, 16, 16));  // the letter in the second cell
  }
}

TEST_F(TextTest, NoIconsKeepsTheCellEmpty) {
  fonts[2].DrawText(back(), 40, 40, "#P12.X", 1);
  fonts[2].DrawText(back(), 200, 300, "X");
  EXPECT_EQ(Ink(40, 40, 16, 16), 0);
  EXPECT_TRUE(SameBlock(56, 40, 200, 300, 16, 16));
}

TEST_F(TextTest, IconsOutsideTheSheetDrawNothing) {
  Font wide;
  wide.Create("IPAGothic", 0, 16, 100, 16, 0xFFFFFFFFu, 6, 1, 0xFFFAFAFAu, 10);
  wide.DrawText(back(), 10, 10, "#P1.");  // no whole icon a row: nothing
  wide.Release();
  fonts[2].DrawText(back(), 10, 100, "#P99999999999.#P16.");
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
}

TEST_F(TextTest, ProportionalGothicShiftsBracketsAQuarterCell) {
  Font& f = fonts[2];
  f.m_strFace = "ＭＳ Ｐゴシック";
  f.DrawText(back(), 100, 100, "(）a");
  f.m_bCentre = 1;
  f.DrawText(back(), 100, 200, "(");
  f.m_bCentre = 0;
  f.m_strFace = "IPAGothic";
  f.DrawText(back(), 304, 100, "(）");
  f.DrawText(back(), 332, 100, "a");
  f.m_bCentre = 1;
  f.DrawText(back(), 300, 200, "(");
  f.m_bCentre = 0;
  EXPECT_TRUE(SameBlock(96, 96, 296, 96, 60, 24));
  EXPECT_TRUE(SameBlock(96, 196, 296, 196, 24, 24));  // centred fonts keep their place
}

TEST_F(TextTest, CentredFontCentresANarrowGlyphInItsCell) {
  Font& f = fonts[2];
  int w = 0, h = 0;
  ASSERT_TRUE(f.GlyphSize("i", 1, w, h));
  ASSERT_LT(w, 16);
  f.m_bCentre = 1;
  f.DrawText(back(), 100, 100, "i");
  f.m_bCentre = 0;
  // A plain font puts a single-byte glyph at (x + cell / 8, y + line / 16 - 1).
  int x = 100 + 8 - (w >> 1) - 2, y = 100 + 8 - (h >> 1);
  f.DrawText(back(), x + 200, y + 200, "i");
  EXPECT_TRUE(SameBlock(90, 90, 290 , 290, 40, 40));
  int left = 640, right = -1;
  for (int j = 100; j < 116; ++j)
    for (int i = 96; i < 124; ++i)
      if (Screen(i, j) != kGround) left = std::min(left, i), right = std::max(right, i);
  ASSERT_LE(left, right);
  EXPECT_NEAR((left + right) / 2.0, 107.5, 2.0);
}

TEST_F(TextTest, TextTakesTheFontColour) {
  fonts[3].DrawText(back(), 20, 20, "■");
  int exact = 0;
  for (int y = 20; y < 36; ++y)
    for (int x = 20; x < 36; ++x) {
      std::uint32_t c = Screen(x, y);
      if (c == 0xFF5A5AA0u) ++exact;
      else if (c != kGround) {
        // Edges are the colour at partial coverage over black: never brighter.
        EXPECT_LE((c >> 16) & 0xFF, 0x5Au);
        EXPECT_LE(c & 0xFF, 0xA0u);
      }
    }
  EXPECT_GT(exact, 40);
}

TEST_F(TextTest, TexturesThatAreNoRenderTargetGetTheTextAtTheSamePlace) {
  DD_SURFACE& rt = New();
  DD_SURFACE& sys = New();
  ASSERT_TRUE(DDCreateSurface(&rt, 64, 32, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  ASSERT_TRUE(DDCreateSurface(&sys, 64, 32, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
  DDFillRect(&rt, 0, 0, 64, 32, 0xFF000000u);
  DDFillRect(&sys, 0, 0, 64, 32, 0xFF000000u);
  DD_SURFACE& picture = New();  // loaded from a file: a texture but no render target
  LoadBmp(picture, "image\\Black.bmp", 64, 32, std::vector<std::uint32_t>(64 * 32, 0xFF000000u), 0);
  fonts[2].DrawText(&rt, 5, 7, "Aア");
  fonts[2].DrawText(&sys, 5, 7, "Aア");
  fonts[2].DrawText(&picture, 5, 7, "Aア");
  int ink = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(Texel(rt, x, y) & 0xFFFFFFu, Texel(sys, x, y) & 0xFFFFFFu) << x << "," << y;
      ASSERT_EQ(Texel(rt, x, y) & 0xFFFFFFu, Texel(picture, x, y) & 0xFFFFFFu) << x << "," << y;
      if (Texel(rt, x, y) & 0xFFFFFFu) ++ink;
    }
  EXPECT_GT(ink, 20);
}

TEST_F(TextTest, MeasureCountsCellsAndLines) {
  struct Case {
    const char* text;
    int w, h;
  } cases[] = {
      {"", 0, 0},
      {"AB", 32, 16},
      {"AB\nアイウ#P1.", 64, 32},
      {"0123456789\nAB", 160, 32},
      {"A\n", 16, 32},
  };
  for (const Case& k : cases) {
    int w = -1, h = -1;
    fonts[2].Measure(k.text, w, h);
    EXPECT_EQ(w, k.w) << k.text;
    EXPECT_EQ(h, k.h) << k.text;
  }
}

TEST_F(TextTest, CentredBoxOnAFullScreenSkin) {
  fonts[2].DrawBox(back(), 10000, 10000, 200, 100);
  EXPECT_EQ(Screen(220, 190), kSkin);
  EXPECT_EQ(Screen(419, 289), kSkin);
  EXPECT_EQ(Screen(219, 190), 0xFFFAFAFAu);  // the frame lies around the box
  EXPECT_EQ(Screen(420, 289), 0xFFFAFAFAu);
  EXPECT_EQ(Screen(220, 189), 0xFFFAFAFAu);
  EXPECT_EQ(Screen(218, 190), kGround);
  EXPECT_EQ(Screen(421, 290), kGround);
}

TEST_F(TextTest, FitBoxTakesTheMeasuredTextSize) {
  fonts[2].DrawTextBoxFit(back(), 50, 60, "0123456789\nAB");
  EXPECT_EQ(Screen(49, 59), 0xFFFAFAFAu);
  EXPECT_EQ(Screen(50 + 160, 60 + 32), 0xFFFAFAFAu);
  EXPECT_EQ(Screen(50 + 161, 60), kGround);
  EXPECT_EQ(Screen(50 + 159, 60 + 31), kSkin);
  EXPECT_EQ(Screen(50, 60 + 33), kGround);
  EXPECT_GT(Ink(50, 60, 160, 32), 0);
}

TEST_F(TextTest, MarginWidensTheBoxAndShiftsTheText) {
  fonts[2].DrawTextBox(back(), 50, 60, 0, 0, "AB", 8);
  EXPECT_EQ(Screen(50 + 40, 60), 0xFFFAFAFAu);  // 32 + 8 wide
  EXPECT_EQ(Screen(50 + 39, 60 + 15), kSkin);
  DDFillRect(back(), 300, 300, 100, 40, kSkin);
  fonts[2].DrawText(back(), 308, 300, "AB");
  EXPECT_TRUE(SameBlock(50, 60, 300, 300, 40, 16));
}

TEST_F(TextTest, FormattedBoxAndColourBox) {
  fonts[2].DrawTextBoxF(back(), 10000, 100, 0, 0, "%d %s", 42, "ab");
  // "42 ab" is 5 cells: 80 wide, centred on the 640-pixel skin.
  EXPECT_EQ(Screen(279, 100), 0xFFFAFAFAu);
  EXPECT_EQ(Screen(280, 100), kSkin);
  EXPECT_EQ(Screen(360, 100), 0xFFFAFAFAu);
  // Formatted texts stop at 1023 bytes: 2000 letters draw 1023 cells on one line.
  std::string longText(2000, 'W');
  EXPECT_EQ(fonts[0].DrawTextF(back(), -10220, 300, "%s", longText.c_str()), 1);
  EXPECT_GT(Ink(0, 300, 10, 10), 0);    // cell 1022 ends at x = 10
  EXPECT_EQ(Ink(12, 295, 30, 20), 0);   // no cell 1023
  fonts[2].DrawTextBoxColor(back(), 20, 200, 16, 16, "■", 0, 0xFFFF0000u);
  EXPECT_EQ(Screen(27, 207), 0xFFFF0000u);
  EXPECT_EQ(fonts[2].m_dwColor, 0xFFFAFAFAu);
}

TEST_F(TextTest, FontsStandInTheListAndFailuresAreReported) {
  ASSERT_EQ(FontList().size(), static_cast<std::size_t>(kFontCount));
  EXPECT_EQ(FontList()[2], &fonts[2]);
  Font broken;
  EXPECT_FALSE(broken.Create("IPAGothic", 0, 0, 16, 16, 0xFFFFFFFFu, 6, 1, 0, 10));
  EXPECT_TRUE(ReportHas("Font Create Err (IPAGothic 0)"));
  EXPECT_EQ(broken.DrawText(back(), 0, 0, "AB"), 1);  // draws nothing, does not fail
  EXPECT_EQ(Ink(0, 0, 40, 20), 0);
  broken.Release();
  EXPECT_EQ(FontList().size(), static_cast<std::size_t>(kFontCount));
}

// The start's fonts open on a helper thread: CreateFonts answers at once, the first text drawn
// waits for the faces, a face that cannot open is reported then, and fonts released before any
// use (a start that ends early) leave nothing behind.
TEST_F(TextTest, TheStartsFontsOpenBehindItAndTheirFailuresAreReported) {
  FONT_TABLE table[2];
  std::memcpy(table, FontTable + 2, sizeof table);
  std::strcpy(table[0].szFace, "IPAGothic");
  std::strcpy(table[1].szFace, "NoSuchFace");
  table[1].nGlyphHeight = 0;  // opens no face at all
  {
    Font unused[2];
    ASSERT_TRUE(CreateFonts(unused, table, 2));
    unused[0].Release();
    unused[1].Release();
  }
  Font started[2];
  ASSERT_TRUE(CreateFonts(started, table, 2));
  EXPECT_EQ(started[0].DrawText(back(), 0, 0, "AB"), 1);
  EXPECT_GT(Ink(0, 0, 40, 20), 0);
  EXPECT_EQ(started[1].DrawText(back(), 0, 40, "AB"), 1);
  EXPECT_EQ(Ink(0, 40, 40, 20), 0);
  EXPECT_TRUE(ReportHas("Font Create Err (NoSuchFace 0)"));
  EXPECT_FALSE(ReportHas("Font Create Err (IPAGothic 16)"));
  started[0].Release();
  started[1].Release();
  EXPECT_EQ(FontList().size(), static_cast<std::size_t>(kFontCount));
}

// Saves a screen of Japanese text in framed boxes for a person to look at.
TEST_F(TextTest, SavesAScreenOfJapaneseText) {
  DDFillRect(back(), 0, 0, 640, 480, 0xFF101830u);
  fonts[4].DrawTextBoxFit(back(), 10000, 40, "ドラゴンの谷");
  fonts[2].DrawTextBox(back(), 10000, 160, 0, 0,
                       "ようこそ、勇者よ。\n#P1.剣と#P6.魔法の世界へ！\n所持金：１２３４５Ｇ (Lv.10)", 16);
  fonts[3].DrawTextBoxF(back(), 40, 360, 0, 0, "ＨＰ %3d／%3d", 87, 120);
  fonts[0].DrawTextBoxFit(back(), 400, 360, "小さい文字 small 10px");
  std::vector<std::uint32_t> pixels(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = Screen(x, y);
  std::string path = std::string(DRAVENFOLD_TEST_OUTPUT) + "/text_screen.png";
  std::ofstream out(path, std::ios::binary);
  out << MakePng(640, 480, 24, pixels);
  out.close();
  ASSERT_TRUE(out.good()) << path;
  EXPECT_GT(Ink(160, 160, 320, 60), 500);
}

}  // namespace

// Characters are converted once and looked up after: each answers its own code point however
// often and in whatever order it is asked, a double-byte character whose trail byte is a
// single-byte character's byte included, and one without a mapping stays without.
TEST(Cp932Char, EachCharacterKeepsItsOwnCodePointWhenAskedAgain) {
  struct Case {
    const char* bytes;
    int length;
    std::uint32_t codepoint;
  };
  const Case cases[] = {
      {"A", 1, 0x41},
      {"\x83\x41", 2, 0x30A2},  // katakana a: trail byte 'A'
      {"\x82\xA0", 2, 0x3042},  // hiragana a
      {"\xB1", 1, 0xFF71},      // half-width katakana a
      {"\x82\xA2", 2, 0x3044},  // hiragana i: the lead byte of hiragana a
      {"\x85\x40", 2, 0},       // no mapping
  };
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases)
      EXPECT_EQ(Cp932CharToCodepoint(c.bytes, c.length), c.codepoint) << "round " << round << ", " << c.bytes;
}
