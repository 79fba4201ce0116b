// BitBlt and StretchBlt: raster operations, mask transparency, clipping, depth changes, scaling.

#include "platform/gdi/gdi.h"
#include "tests/editor_ui/gdi_test_util.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kBack = 0x336699;  // destination background

// A 2 x 1 picture with a mask: pixel 0 transparent, pixel 1 opaque orange.
struct MaskedPicture {
  TestDib image{2, 1, 24};
  TestDib mask{2, 1, 24};
  MaskedPicture() {
    image.Set(0, 0, 0x000000);
    image.Set(1, 0, 0xFF8000);
    mask.Set(0, 0, 0xFFFFFF);
    mask.Set(1, 0, 0x000000);
  }
};

TEST(BitBlt, MaskAndThenImageOrKeepsTheBackgroundInTransparentPixels) {
  for (int bpp : {24, 32}) {
    MaskedPicture picture;
    TestDib dst(3, 1, bpp);
    dst.Fill(kBack);
    ASSERT_TRUE(BitBlt(dst.dc(), 1, 0, 2, 1, picture.mask.dc(), 0, 0, SRCAND));
    EXPECT_EQ(dst.At(1, 0), kBack) << bpp;
    EXPECT_EQ(dst.At(2, 0), 0u) << bpp;
    ASSERT_TRUE(BitBlt(dst.dc(), 1, 0, 2, 1, picture.image.dc(), 0, 0, SRCPAINT));
    EXPECT_EQ(dst.At(0, 0), kBack) << bpp;
    EXPECT_EQ(dst.At(1, 0), kBack) << bpp;
    EXPECT_EQ(dst.At(2, 0), 0xFF8000u) << bpp;
  }
}

TEST(BitBlt, RasterOperationsCombineBitwise) {
  struct Case {
    DWORD rop;
    DWORD expected;
  };
  const Case cases[] = {{SRCCOPY, 0x0F0F0F}, {SRCAND, 0x0C0C0C}, {SRCPAINT, 0x3F3F3F}, {WHITENESS, 0xFFFFFF},
                        {BLACKNESS, 0x000000}};
  for (const Case& c : cases) {
    TestDib src(1, 1, 24), dst(1, 1, 24);
    src.Set(0, 0, 0x0F0F0F);
    dst.Set(0, 0, 0x3C3C3C);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, c.rop)) << std::hex << c.rop;
    EXPECT_EQ(dst.At(0, 0), c.expected) << std::hex << c.rop;
  }
  TestDib src(1, 1, 24), dst(1, 1, 24);
  EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 0x00330008));  // NOTSRCCOPY: not offered
}

TEST(BitBlt, DepthsConvertAndWhitenessLeavesAlphaZero) {
  TestDib src24(2, 1, 24), dst32(2, 1, 32), dst24(2, 1, 24), src32(2, 1, 32);
  src24.Set(0, 0, 0x123456);
  src24.Set(1, 0, 0xABCDEF);
  dst32.Fill(0x77000000);
  ASSERT_TRUE(BitBlt(dst32.dc(), 0, 0, 2, 1, src24.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst32.At(0, 0), 0x00123456u);
  EXPECT_EQ(dst32.At(1, 0), 0x00ABCDEFu);
  src32.Set(0, 0, 0x80FEDCBA);
  ASSERT_TRUE(BitBlt(dst24.dc(), 0, 0, 1, 1, src32.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst24.At(0, 0), 0xFEDCBAu);
  EXPECT_EQ(dst24.At(1, 0), 0u);
  ASSERT_TRUE(BitBlt(dst32.dc(), 0, 0, 2, 1, nullptr, 0, 0, WHITENESS));
  EXPECT_EQ(dst32.At(1, 0), 0x00FFFFFFu);
}

// A 24-bit row copied into a 32-bit one, every width: each pixel's colour with alpha 0, and the
// pixels beside the copy untouched.
TEST(BitBlt, DeepeningCopyKeepsEveryPixelOfEveryWidth) {
  for (int width = 1; width <= 9; ++width) {
    TestDib src(10, 2, 24), dst(12, 2, 32);
    for (int x = 0; x < 10; ++x) src.Set(x, 1, 0x10203u * static_cast<DWORD>(x + 1) ^ 0xA5C3E1u);
    dst.Fill(0x77123456u);
    ASSERT_TRUE(BitBlt(dst.dc(), 2, 0, width, 1, src.dc(), 1, 1, SRCCOPY));
    for (int x = 0; x < 12; ++x) {
      const bool copied = x >= 2 && x < 2 + width;
      EXPECT_EQ(dst.At(x, 0), copied ? src.At(x - 1, 1) : 0x77123456u) << width << " at " << x;
      EXPECT_EQ(dst.At(x, 1), 0x77123456u) << width << " at " << x;
    }
  }
}

// Fills reach exactly the part of the rectangle inside the bitmap, at both depths, and leave
// alpha 0 (32-bit white has alpha 0, so its bytes are not all alike).
TEST(BitBlt, FillsCoverTheClippedRectangleOnly) {
  struct Rect {
    int x, y, width, height;
  };
  const Rect rects[] = {{0, 0, 4, 4}, {1, 1, 2, 2}, {-1, 1, 3, 2}, {2, -2, 5, 3}, {3, 3, 1, 1}, {4, 0, 2, 2}, {1, 2, 0, 2}};
  for (int bpp : {24, 32})
    for (DWORD rop : {WHITENESS, BLACKNESS})
      for (const Rect& r : rects) {
        TestDib dst(4, 4, bpp);
        const DWORD back = bpp == 32 ? 0x77336699u : kBack;
        dst.Fill(back);
        ASSERT_TRUE(BitBlt(dst.dc(), r.x, r.y, r.width, r.height, nullptr, 0, 0, rop));
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 4; ++x) {
            const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
            const DWORD expected = inside ? (rop == WHITENESS ? 0x00FFFFFFu : 0u) : back;
            EXPECT_EQ(dst.At(x, y), expected) << bpp << " bits, rop " << std::hex << rop << std::dec << ", rect at "
                                              << r.x << "," << r.y << " " << r.width << "x" << r.height
                                              << ", pixel " << x << "," << y;
          }
      }
}

TEST(BitBlt, ClipsToBothBitmaps) {
  for (int bpp : {24, 32}) {  // same depth works on rows, another depth pixel by pixel
    TestDib src(3, 3, 24), dst(4, 4, bpp);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) src.Set(x, y, 0x010101 * (1 + x + 3 * y));
    dst.Fill(kBack);
    // Partly left of and above the destination, and partly outside the source on the right.
    ASSERT_TRUE(BitBlt(dst.dc(), -1, -1, 4, 4, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), 0x050505u) << bpp;  // source (1, 1)
    EXPECT_EQ(dst.At(1, 1), 0x090909u) << bpp;  // source (2, 2)
    EXPECT_EQ(dst.At(2, 0), kBack) << bpp;      // source column 3 does not exist
    EXPECT_EQ(dst.At(0, 2), kBack) << bpp;      // source row 3 does not exist
    // A source starting left of its bitmap leaves those destination pixels alone.
    dst.Fill(kBack);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 2, 1, src.dc(), -1, 0, SRCAND));
    EXPECT_EQ(dst.At(0, 0), kBack) << bpp;
    EXPECT_EQ(dst.At(1, 0), kBack & 0x010101u) << bpp;
    // Entirely outside: nothing, and no error.
    EXPECT_TRUE(BitBlt(dst.dc(), 100, 100, 5, 5, src.dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dst.dc(), -2147483647, 0, 5, 5, src.dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 5, 5, src.dc(), 2147483647, 0, SRCPAINT));
  }
}

// Unscaled blits between depths take a row path of their own; a same-size StretchBlt takes the
// pixel-by-pixel one. Both must give the same bytes, alpha included, for every operation and
// clipping.
TEST(BitBlt, BetweenDepthsMatchesTheSameSizeStretch) {
  struct Rect {
    int x, y, width, height, sx, sy;
  };
  const Rect rects[] = {{0, 0, 5, 4, 0, 0}, {1, 2, 3, 2, 1, 0}, {-2, -1, 6, 6, 0, 0}, {2, 1, 9, 9, -1, -1}, {4, 3, 3, 3, 4, 3}};
  for (int srcBpp : {24, 32}) {
    const int dstBpp = srcBpp == 24 ? 32 : 24;
    for (DWORD rop : {SRCCOPY, SRCAND, SRCPAINT}) {
      for (const Rect& r : rects) {
        TestDib src(5, 4, srcBpp), fast(6, 5, dstBpp), slow(6, 5, dstBpp);
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 5; ++x) src.Set(x, y, 0x9E3779B1u * static_cast<DWORD>(1 + x + 5 * y));
        for (int y = 0; y < 5; ++y)
          for (int x = 0; x < 6; ++x) {
            fast.Set(x, y, 0x85EBCA6Bu * static_cast<DWORD>(3 + x + 6 * y));
            slow.Set(x, y, fast.At(x, y));
          }
        ASSERT_TRUE(BitBlt(fast.dc(), r.x, r.y, r.width, r.height, src.dc(), r.sx, r.sy, rop));
        ASSERT_TRUE(StretchBlt(slow.dc(), r.x, r.y, r.width, r.height, src.dc(), r.sx, r.sy, r.width, r.height, rop));
        for (int y = 0; y < 5; ++y)
          for (int x = 0; x < 6; ++x)
            ASSERT_EQ(fast.At(x, y), slow.At(x, y)) << srcBpp << " to " << dstBpp << ", rop " << std::hex << rop
                                                    << std::dec << ", rect " << r.x << "," << r.y << " pixel " << x
                                                    << "," << y;
      }
    }
  }
}

TEST(BitBlt, OverlappingCopyInOneBitmapReadsTheSourceFirst) {
  TestDib dib(4, 1, 24);
  for (int x = 0; x < 4; ++x) dib.Set(x, 0, 0x10 * (x + 1));
  ASSERT_TRUE(BitBlt(dib.dc(), 1, 0, 3, 1, dib.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dib.At(0, 0), 0x10u);
  EXPECT_EQ(dib.At(1, 0), 0x10u);
  EXPECT_EQ(dib.At(2, 0), 0x20u);
  EXPECT_EQ(dib.At(3, 0), 0x30u);
}

TEST(StretchBlt, HalvingAndsTheFourPixelsOfEachCell) {
  // 4 x 2 source: each 2 x 2 cell mixes values whose AND differs from any one of them.
  TestDib src(4, 2, 24), dst(2, 1, 24);
  const DWORD cell0[4] = {0xF0F0F0, 0x3CFFFF, 0xFFFF0F, 0xFFCCFF};
  const DWORD cell1[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000001};
  src.Set(0, 0, cell0[0]);
  src.Set(1, 0, cell0[1]);
  src.Set(0, 1, cell0[2]);
  src.Set(1, 1, cell0[3]);
  src.Set(2, 0, cell1[0]);
  src.Set(3, 0, cell1[1]);
  src.Set(2, 1, cell1[2]);
  src.Set(3, 1, cell1[3]);
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 4, 2, SRCCOPY));
  EXPECT_EQ(dst.At(0, 0), 0x30C000u);
  EXPECT_EQ(dst.At(1, 0), 0x000001u);
}

TEST(StretchBlt, DoublingRepeatsEachPixel) {
  TestDib src(2, 1, 24), dst(4, 2, 32);
  src.Set(0, 0, 0x112233);
  src.Set(1, 0, 0x445566);
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 2, src.dc(), 0, 0, 2, 1, SRCCOPY));
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(dst.At(0, y), 0x112233u);
    EXPECT_EQ(dst.At(1, y), 0x112233u);
    EXPECT_EQ(dst.At(2, y), 0x445566u);
    EXPECT_EQ(dst.At(3, y), 0x445566u);
  }
}

TEST(StretchBlt, ShrunkMaskKeepsTransparencyWhereTheWholeCellWasTransparent) {
  // 32 x 32 masked icon drawn at 16 x 16 through its mask: a cell with one opaque pixel becomes
  // opaque, a fully transparent cell shows the background.
  TestDib image(32, 32, 24), mask(32, 32, 24), dst(16, 16, 24);
  mask.Fill(0xFFFFFF);
  image.Fill(0x000000);
  mask.Set(5, 4, 0x000000);
  image.Set(5, 4, 0x00FF00);
  dst.Fill(kBack);
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 16, 16, mask.dc(), 0, 0, 32, 32, SRCAND));
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 16, 16, image.dc(), 0, 0, 32, 32, SRCPAINT));
  EXPECT_EQ(dst.At(2, 2), 0x000000u);  // opaque cell: AND of its image pixels is black
  EXPECT_EQ(dst.At(3, 2), kBack);
  EXPECT_EQ(dst.At(15, 15), kBack);
}

TEST(StretchBlt, RejectsMirroringAndIgnoresEmptySizes) {
  TestDib src(2, 2, 24), dst(2, 2, 24);
  EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, -2, 2, src.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 0, 2, SRCCOPY));
}

}  // namespace
