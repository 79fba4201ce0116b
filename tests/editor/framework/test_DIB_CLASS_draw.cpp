// The drawing surface: its memory layouts, blits with and without the mask, lines, frames,
// grids, fills and text lines, checked pixel by pixel.

#include "editor/framework/DIB_CLASS.h"
#include "platform/gdi/gdi.h"
#include "shared/window/WND_CLASS.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// 0xRRGGBB of a 24-bit (top-down) or 32-bit (bottom-up) surface.
std::uint32_t At(const DIB_CLASS& s, int x, int y, bool mask = false) {
  const BYTE* bits = mask ? s.m_pMaskBits : s.m_pBits;
  // The 32-bit layout stores the bottom row first, so y is flipped: with height 3, y 0 is stored
  // row 2.
  int row = s.m_nDepth == 32 ? s.m_nHeight - 1 - y : y;
  const BYTE* p = bits + s.m_Info.bmWidthBytes * row + (s.m_nDepth / 8) * x;
  // Bytes lie in the order blue, green, red, so the first one becomes the low byte. The fourth
  // byte of a 32-bit pixel is ignored.
  return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
}

// Works on 24-bit surfaces only: it steps 3 bytes per pixel and counts rows from the top. With
// `mask` set, the surface must have been created with a mask.
void Put(DIB_CLASS& s, int x, int y, std::uint32_t rgb, bool mask = false) {
  BYTE* p = (mask ? s.m_pMaskBits : s.m_pBits) + s.m_Info.bmWidthBytes * y + 3 * x;
  p[0] = static_cast<BYTE>(rgb);
  p[1] = static_cast<BYTE>(rgb >> 8);
  p[2] = static_cast<BYTE>(rgb >> 16);
}

// '#' where the pixel is `ink`, '.' elsewhere, rows separated by '\n'.
std::string Picture(const DIB_CLASS& s, std::uint32_t ink) {
  std::string out;
  for (int y = 0; y < s.m_nHeight; ++y) {
    for (int x = 0; x < s.m_nWidth; ++x) out += At(s, x, y) == ink ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(DibSurface, CreateGivesWhiteSurfacesInTheWindowsLayouts) {
  DIB_CLASS s24;
  ASSERT_TRUE(s24.Create(5, 2, 24, 1));
  // Five pixels take 15 bytes, and the row is padded to 16.
  EXPECT_EQ(s24.m_Info.bmWidthBytes, 16);
  EXPECT_EQ(s24.m_Info.bmBitsPixel, 24);
  EXPECT_TRUE(s24.HasMask());
  EXPECT_EQ(At(s24, 4, 1), 0xFFFFFFu);
  // Byte 22 is the blue byte of that pixel, so white turns into 0xFFFF07.
  s24.m_pBits[16 + 3 * 2] = 7;  // (2, 1): row 1 from the top
  EXPECT_EQ(At(s24, 2, 1), 0xFFFF07u);

  DIB_CLASS s32;
  ASSERT_TRUE(s32.Create(3, 2, 32, 0));
  EXPECT_EQ(s32.m_Info.bmWidthBytes, 12);
  EXPECT_FALSE(s32.HasMask());
  s32.m_pBits[0] = 9;  // the first bytes hold the bottom row
  EXPECT_EQ(At(s32, 0, 1), 0xFFFF09u);
  // A width of 0 makes Create fail, and the surface made above is given up as well.
  EXPECT_FALSE(s32.Create(0, 4, 24, 0));
  EXPECT_EQ(s32.m_hDC, nullptr);  // released, not half-made
}

TEST(DibSurface, BltThroughTheMaskKeepsTransparentPixels) {
  // Source: a transparent pixel (black, mask white) and an opaque red one (mask black).
  DIB_CLASS source;
  ASSERT_TRUE(source.Create(2, 1, 24, 1));
  Put(source, 0, 0, 0x000000);
  Put(source, 0, 0, 0xFFFFFF, true);
  Put(source, 1, 0, 0xFF0000);
  Put(source, 1, 0, 0x000000, true);
  DIB_CLASS target;
  ASSERT_TRUE(target.Create(4, 1, 24, 0));
  // Green occurs nowhere in the source, so a green pixel in the target is one the blit left alone.
  target.Clear(RGB(0, 0x80, 0));
  // The last argument 0 selects the masked copy. Source pixel 0 falls on x 1 and is held back by
  // its white mask; pixel 1 falls on x 2 and is copied.
  target.Blt(1, 0, 2, 1, &source, 0, 0, 0);
  EXPECT_EQ(At(target, 0, 0), 0x008000u);
  EXPECT_EQ(At(target, 1, 0), 0x008000u);
  EXPECT_EQ(At(target, 2, 0), 0xFF0000u);
  EXPECT_EQ(At(target, 3, 0), 0x008000u);
  // Opaque: the black pixel is copied too.
  target.Blt(1, 0, 2, 1, &source, 0, 0, 1);
  EXPECT_EQ(At(target, 1, 0), 0x000000u);
  // Stretched twice as wide through the mask.
  target.Clear(RGB(0, 0x80, 0));
  target.StretchBlt(0, 0, 4, 1, &source, 0, 0, 2, 1, 0);
  // Each source pixel covers two target pixels: the transparent one leaves x 0 and 1 green, the
  // red one fills x 2 and 3.
  EXPECT_EQ(Picture(target, 0x008000), "##..\n");
  EXPECT_EQ(At(target, 3, 0), 0xFF0000u);
}

// The source stores its top row first and the target its bottom row first. The block sits off
// centre, at rows 1 and 2 of 3, so a copy that mixed up the layouts would show. Without a mask in
// the source, the flag 0 still copies every pixel.
TEST(DibSurface, BltOntoA32BitBackBuffer) {
  DIB_CLASS source;
  ASSERT_TRUE(source.Create(2, 2, 24, 0));
  source.ClearBGR(0x30, 0x20, 0x10);
  DIB_CLASS back;
  ASSERT_TRUE(back.Create(3, 3, 32, 0));
  back.Clear(0);
  back.Blt(1, 1, 2, 2, &source, 0, 0, 0);
  EXPECT_EQ(Picture(back, 0x102030), "...\n.##\n.##\n");
}

// The line from x 0 to x 5 paints 0 to 4. The frame at (1, 2) with width 3 and height 2 paints x 1
// to 4 and y 2 to 4, one pixel more each way than its size, with all four corners set.
TEST(DibSurface, LinesLeaveOutTheirEndPointAndFramesClose) {
  DIB_CLASS s;
  ASSERT_TRUE(s.Create(6, 6, 24, 0));
  s.Clear(0);
  ASSERT_TRUE(s.SetPen(PS_SOLID, 1, RGB(255, 255, 255)));
  s.Line(0, 0, 5, 0);
  s.FrameRect(1, 2, 3, 2);
  EXPECT_EQ(Picture(s, 0xFFFFFF),
            "#####.\n"
            "......\n"
            ".####.\n"
            ".#..#.\n"
            ".####.\n"
            "......\n");
  s.DeletePen();
  EXPECT_EQ(s.m_hPen, nullptr);
}

// Cells of 3 put lines at 0 and 3, and the far edges add lines at 5 and 6, in both directions. The
// pixel at (6, 6) stays black.
TEST(DibSurface, GridDrawsEveryCellAndTheLastRowAndColumn) {
  DIB_CLASS s;
  ASSERT_TRUE(s.Create(7, 7, 24, 0));
  s.Clear(0);
  s.Grid(0, 0, 6, 6, 3, 3, RGB(255, 255, 255));
  EXPECT_EQ(Picture(s, 0xFFFFFF),
            "#######\n"
            "#..#.##\n"
            "#..#.##\n"
            "#######\n"
            "#..#.##\n"
            "#######\n"
            "######.\n");
  EXPECT_EQ(s.m_hPen, nullptr);  // the grid's pen is gone
  s.Clear(0);
  // A cell width or a cell height of 0 draws nothing at all, so the surface stays black after both
  // calls.
  s.Grid(0, 0, 6, 6, 0, 3, RGB(255, 255, 255));
  s.Grid(0, 0, 6, 6, 3, 0, RGB(255, 255, 255));
  std::string black;
  for (int row = 0; row < 7; ++row) black += "#######\n";
  EXPECT_EQ(Picture(s, 0), black);
}

// The arguments come in memory order, blue first. At puts the third byte on top, so 1, 2, 3 reads
// as 0x030201.
TEST(DibSurface, ClearWritesTheExactColour) {
  DIB_CLASS s;
  ASSERT_TRUE(s.Create(3, 2, 24, 0));
  s.ClearBGR(1, 2, 3);
  EXPECT_EQ(s.m_pBits[0], 1);
  EXPECT_EQ(s.m_pBits[1], 2);
  EXPECT_EQ(s.m_pBits[2], 3);
  EXPECT_EQ(Picture(s, 0x030201), "###\n###\n");
}

TEST(DibSurface, TextPutsEachLineTwentyPixelsLower) {
  auto draw = [](DIB_CLASS& s, int y, const char* text) {
    // A failed assertion here leaves only the lambda, not the test around it.
    ASSERT_TRUE(s.Create(40, 50, 24, 0));
    s.Clear(0);
    s.Text(2, y, text, RGB(255, 255, 255), TRANSPARENT);
  };
  DIB_CLASS both, first, second;
  draw(both, 0, "Ab\nCd");
  draw(first, 0, "Ab");
  // The reference picture: the same two lines drawn by separate calls, the second at y 20.
  second.Create(40, 50, 24, 0);
  second.Clear(0);
  second.Text(2, 0, "Ab", RGB(255, 255, 255), TRANSPARENT);
  second.Text(2, 20, "Cd", RGB(255, 255, 255), TRANSPARENT);
  // Guards the comparison below by proving that "Cd" left some ink.
  EXPECT_NE(Picture(first, 0), Picture(both, 0));
  EXPECT_EQ(Picture(both, 0), Picture(second, 0));
  // TextF writes white on a transparent background.
  DIB_CLASS formatted;
  // The empty text only serves to create and clear the surface.
  draw(formatted, 0, "");
  formatted.TextF(2, 0, "%s\n%c%c", "Ab", 'C', 'd');
  EXPECT_EQ(Picture(formatted, 0xFFFFFF), Picture(second, 0xFFFFFF));
}

TEST(DibSurface, WindowsGetTwoSurfacesAndBlitBackThroughTheMask) {
  // The hooks must be in place before the window is constructed, because its constructor is what
  // gets the two surfaces.
  InstallWindowSurfaces();
  {
    // The inner scope destroys the window before the hooks are put back to their defaults.
    WND_CLASS window;
    ASSERT_NE(window.m_pScreen, nullptr);
    ASSERT_NE(window.m_pContent, nullptr);
    ASSERT_TRUE(window.m_pScreen->Create(4, 1, 24, 0));
    ASSERT_TRUE(window.m_pContent->Create(2, 1, 24, 1));
    window.m_pScreen->Clear(RGB(0, 0, 0xFF));
    Put(*window.m_pContent, 0, 0, 0x000000);
    Put(*window.m_pContent, 0, 0, 0xFFFFFF, true);
    Put(*window.m_pContent, 1, 0, 0x00FF00);
    Put(*window.m_pContent, 1, 0, 0x000000, true);
    // Moves the content one pixel right: its transparent pixel leaves x 1 blue and its green one
    // lands on x 2, hence "##.#".
    window.m_nViewX = 1;
    window.BlitBack();
    EXPECT_EQ(Picture(*window.m_pScreen, 0x0000FF), "##.#\n");
    EXPECT_EQ(At(*window.m_pScreen, 2, 0), 0x00FF00u);
  }
  SetWindowSurfaceHooks(WindowSurfaceHooks());
}

// Rows of the surface that hold any pixel other than `background`.
int InkRows(const DIB_CLASS& s, std::uint32_t background) {
  int rows = 0;
  for (int y = 0; y < s.m_nHeight; ++y)
    for (int x = 0; x < s.m_nWidth; ++x)
      if (At(s, x, y) != background) {
        ++rows;
        // One such pixel is enough; going on would count the row more than once.
        break;
      }
  return rows;
}

TEST(DibSurface, TextUsesTheSurfaceFont) {
  DIB_CLASS small, large;
  for (DIB_CLASS* s : {&small, &large}) {
    ASSERT_TRUE(s->Create(60, 60, 24, 0));
    s->Clear(0);
  }
  ASSERT_TRUE(small.CreateFont("ＭＳ ゴシック", 0, 12));
  ASSERT_TRUE(large.CreateFont("ＭＳ ゴシック", 0, 36));
  small.TextF(0, 0, "%s", "H");
  large.TextF(0, 0, "%s", "H");
  EXPECT_GT(InkRows(small, 0), 0);
  // The font heights differ by a factor of 3; asking for more than 2 leaves room for how the glyph
  // is rasterised. The check above rules out two empty pictures.
  EXPECT_GT(InkRows(large, 0), InkRows(small, 0) * 2);
}

// With 1021 spaces the line feed is byte 1022 and "B" is byte 1023, the last one kept. With 1022
// spaces "B" would be byte 1024 and is cut off.
TEST(DibSurface, TextFKeepsTheFirst1023Bytes) {
  // The second line's "B" is drawn only while it is among the first 1023 bytes.
  for (int before : {1021, 1022}) {
    SCOPED_TRACE(before);
    DIB_CLASS s;
    ASSERT_TRUE(s.Create(40, 50, 24, 0));
    s.Clear(0);
    s.TextF(0, 0, "%s\nB", std::string(static_cast<std::size_t>(before), ' ').c_str());
    DIB_CLASS below;
    ASSERT_TRUE(below.Create(40, 30, 24, 0));
    // Copies rows 20 to 49, where the second line is drawn, so only ink from "B" can be counted.
    below.Blt(0, 0, 40, 30, &s, 0, 20, 1);
    EXPECT_EQ(InkRows(below, 0) > 0, before == 1021);
  }
}

// The line feed itself is not counted, so an empty string and a lone "\n" both give 0; a caller
// has to look at the character there to tell them apart.
TEST(DibSurface, LineLengthStopsAtTheLineFeed) {
  EXPECT_EQ(LineLength(""), 0);
  EXPECT_EQ(LineLength("abc"), 3);
  EXPECT_EQ(LineLength("ab\ncd"), 2);
  EXPECT_EQ(LineLength("\n"), 0);
}

}  // namespace
