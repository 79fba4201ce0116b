// Pens and lines: end points, the dot pattern and its background, wide pens, far coordinates.

#include "platform/gdi/gdi.h"
#include "tests/editor_ui/gdi_test_util.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

constexpr DWORD kInk = 0xFF0000;   // red as a pixel value
constexpr DWORD kBack = 0x0000FF;  // blue

// Selects a pen for the test's lifetime.
class PenScope {
 public:
  PenScope(HDC dc, int style, int width, COLORREF color) : m_dc(dc), m_pen(CreatePen(style, width, color)) {
    m_old = SelectObject(dc, m_pen);
  }
  ~PenScope() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_pen);
  }

 private:
  HDC m_dc;
  HPEN m_pen;
  HGDIOBJ m_old;
};

TEST(Lines, OnePixelLinesLeaveOutTheirEndPoint) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    const char* picture;
  };
  const Case cases[] = {
      {"right", 0, 1, 4, 1, ".....\n####.\n.....\n.....\n.....\n"},
      {"left", 4, 1, 0, 1, ".....\n.####\n.....\n.....\n.....\n"},
      {"down", 2, 0, 2, 4, "..#..\n..#..\n..#..\n..#..\n.....\n"},
      {"up", 1, 4, 1, 1, ".....\n.....\n.#...\n.#...\n.#...\n"},
      {"down through both edges", 4, -3, 4, 9, "....#\n....#\n....#\n....#\n....#\n"},
      {"up from below the bitmap", 0, 7, 0, 3, ".....\n.....\n.....\n.....\n#....\n"},
      {"column right of the bitmap", 5, 0, 5, 4, ".....\n.....\n.....\n.....\n.....\n"},
      {"column left of the bitmap", -1, 0, -1, 4, ".....\n.....\n.....\n.....\n.....\n"},
      {"diagonal", 0, 0, 4, 4, "#....\n.#...\n..#..\n...#.\n.....\n"},
      {"anti-diagonal", 4, 0, 0, 4, "....#\n...#.\n..#..\n.#...\n.....\n"},
      {"shallow", 0, 0, 4, 2, "##...\n..##.\n.....\n.....\n.....\n"},
      {"single point", 2, 2, 2, 2, ".....\n.....\n.....\n.....\n.....\n"},
  };
  for (const Case& c : cases) {
    TestDib dib(5, 5, 24);
    PenScope pen(dib.dc(), PS_SOLID, 1, RGB(255, 0, 0));
    POINT previous{};
    MoveToEx(dib.dc(), c.x0, c.y0, nullptr);
    ASSERT_TRUE(LineTo(dib.dc(), c.x1, c.y1));
    EXPECT_EQ(dib.Picture(kInk), c.picture) << c.what;
    MoveToEx(dib.dc(), 0, 0, &previous);
    EXPECT_EQ(previous.x, c.x1) << c.what;  // LineTo moved the current position
    EXPECT_EQ(previous.y, c.y1) << c.what;
  }
}

// Solid rows of every length up to the bitmap's width, clipped at both sides, at both depths:
// exactly the row's pixels, each the pen's colour with alpha 0.
TEST(Lines, SolidRowsCoverTheirPixelsAtBothDepths) {
  for (int bpp : {24, 32})
    for (int from = -2; from <= 9; ++from)
      for (int to = from; to <= 11; ++to) {
        TestDib dib(9, 3, bpp);
        dib.Fill(0x77000000u | kBack);
        PenScope pen(dib.dc(), PS_SOLID, 1, RGB(255, 0, 0));
        MoveToEx(dib.dc(), from, 1, nullptr);
        LineTo(dib.dc(), to, 1);
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < 9; ++x) {
            const bool inked = y == 1 && x >= from && x < to;
            const DWORD untouched = bpp == 32 ? 0x77000000u | kBack : kBack;
            ASSERT_EQ(dib.At(x, y), inked ? kInk : untouched) << bpp << " " << from << ".." << to << " at " << x << "," << y;
          }
      }
}

TEST(Lines, DottedPenDrawsThreeOnThreeOffAndKeepsThePictureInTransparentGaps) {
  TestDib dib(14, 1, 24);
  dib.Fill(kBack);
  PenScope pen(dib.dc(), PS_DOT, 1, RGB(255, 0, 0));
  SetBkMode(dib.dc(), TRANSPARENT);
  MoveToEx(dib.dc(), 0, 0, nullptr);
  LineTo(dib.dc(), 13, 0);
  EXPECT_EQ(dib.Picture(kInk), "###...###...#.\n");
  EXPECT_EQ(dib.Picture(kBack), "...###...###.#\n");
}

TEST(Lines, DottedPenFillsGapsWithTheBackgroundColourWhenOpaque) {
  TestDib dib(8, 1, 24);
  dib.Fill(kBack);
  PenScope pen(dib.dc(), PS_DOT, 1, RGB(255, 0, 0));
  ASSERT_EQ(SetBkMode(dib.dc(), OPAQUE), OPAQUE);  // the default
  MoveToEx(dib.dc(), 0, 0, nullptr);
  LineTo(dib.dc(), 8, 0);
  EXPECT_EQ(dib.Picture(kInk), "###...##\n");
  EXPECT_EQ(dib.Picture(0xFFFFFF), "...###..\n");
}

TEST(Lines, DotPatternRunsOnAcrossJoinedLinesAndRestartsAtMoveTo) {
  TestDib dib(5, 5, 24);
  PenScope pen(dib.dc(), PS_DOT, 1, RGB(255, 0, 0));
  SetBkMode(dib.dc(), TRANSPARENT);
  MoveToEx(dib.dc(), 0, 0, nullptr);
  LineTo(dib.dc(), 4, 0);  // steps 0-3
  LineTo(dib.dc(), 4, 4);  // steps 4-7: off, off, on, on
  EXPECT_EQ(dib.Picture(kInk), "###..\n.....\n....#\n....#\n.....\n");
  MoveToEx(dib.dc(), 0, 4, nullptr);
  LineTo(dib.dc(), 4, 4);
  EXPECT_EQ(dib.Picture(kInk), "###..\n.....\n....#\n....#\n###..\n");
}

TEST(Lines, DottedPolylineOutlineContinuesThePatternAroundTheCorners) {
  TestDib dib(5, 4, 24);
  PenScope pen(dib.dc(), PS_DOT, 1, RGB(255, 0, 0));
  SetBkMode(dib.dc(), TRANSPARENT);
  const POINT outline[5] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
  ASSERT_TRUE(Polyline(dib.dc(), outline, 5));
  // Steps: top 0-3, right 4-6, bottom 7-10 (x 4..1), left 11-13 (y 3..1).
  EXPECT_EQ(dib.Picture(kInk), "###..\n#....\n#...#\n...##\n");
  EXPECT_FALSE(Polyline(dib.dc(), outline, 1));
}

TEST(Lines, TwoPixelPenFramesACellWithBothEndsCovered) {
  TestDib dib(7, 7, 24);
  PenScope pen(dib.dc(), PS_SOLID, 2, RGB(255, 0, 0));
  const POINT frame[5] = {{2, 2}, {5, 2}, {5, 5}, {2, 5}, {2, 2}};
  ASSERT_TRUE(Polyline(dib.dc(), frame, 5));
  EXPECT_EQ(dib.Picture(kInk),
            ".......\n"
            ".#####.\n"
            ".#####.\n"
            ".##.##.\n"
            ".#####.\n"
            ".#####.\n"
            ".......\n");
}

TEST(Lines, WidePenIgnoresTheDotStyle) {
  TestDib dib(6, 2, 24);
  PenScope pen(dib.dc(), PS_DOT, 2, RGB(255, 0, 0));
  SetBkMode(dib.dc(), TRANSPARENT);
  MoveToEx(dib.dc(), 1, 1, nullptr);
  LineTo(dib.dc(), 5, 1);
  EXPECT_EQ(dib.Picture(kInk), "######\n######\n");
}

TEST(Lines, FarCoordinatesDrawOnlyTheVisiblePartAndReturnQuickly) {
  TestDib dib(4, 2, 24);
  PenScope pen(dib.dc(), PS_SOLID, 1, RGB(255, 0, 0));
  // Processor time, not wall-clock time: a loaded machine delays the test but adds no work.
  // Stepping over the invisible billions of pixels would take many seconds of it.
  std::clock_t start = std::clock();
  MoveToEx(dib.dc(), -2000000000, 1, nullptr);
  ASSERT_TRUE(LineTo(dib.dc(), 2000000000, 1));
  MoveToEx(dib.dc(), 0, -2147483647, nullptr);
  ASSERT_TRUE(LineTo(dib.dc(), 0, 2147483647));
  EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 1.0);
  EXPECT_EQ(dib.Picture(kInk), "#...\n####\n");
}

}  // namespace
