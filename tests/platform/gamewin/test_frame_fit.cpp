// Where the 640 x 480 picture goes in a client area of any size: proportions kept, centred,
// bars where the proportions differ, whole multiples marked for unsmoothed scaling.

#include "platform/gamewin/frame_fit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

TEST(FrameFitTest, PictureFillsTheLimitingSideAndIsCentred) {
  struct Case {
    int clientWidth, clientHeight;
    int x, y, width, height;
    bool whole;
  } cases[] = {
      {640, 480, 0, 0, 640, 480, true},          // the picture's own size
      {1280, 960, 0, 0, 1280, 960, true},        // twice, no bars
      {1400, 960, 60, 0, 1280, 960, true},       // wider: bars at the sides
      {1280, 1000, 0, 20, 1280, 960, true},      // taller: bars above and below
      {1920, 1080, 240, 0, 1440, 1080, false},   // a wide screen
      {1000, 600, 100, 0, 800, 600, false},      // 1.25 times
      {1001, 600, 100, 0, 800, 600, false},      // an odd bar total: the extra pixel on the right
      {800, 800, 0, 100, 800, 600, false},       // square
      {641, 481, 0, 0, 641, 481, false},         // one pixel more: the height rounds up
      {320, 240, 0, 0, 320, 240, false},         // smaller than the picture
      {100000, 480, 49680, 0, 640, 480, true},   // absurdly wide
      {1, 1, 0, 0, 1, 1, false},                 // never below one pixel
  };
  for (const Case& c : cases) {
    FrameFit fit = FitFrame(c.clientWidth, c.clientHeight, 640, 480);
    SCOPED_TRACE(::testing::Message() << c.clientWidth << " x " << c.clientHeight);
    EXPECT_EQ(fit.x, c.x);
    EXPECT_EQ(fit.y, c.y);
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.height);
    EXPECT_EQ(fit.wholeMultiple, c.whole);
  }
}

TEST(FrameFitTest, EmptyClientAreaOrPictureGivesNothing) {
  for (auto [cw, ch, fw, fh] : {std::array<int, 4>{0, 480, 640, 480}, {640, 0, 640, 480}, {-5, 300, 640, 480},
                                 {640, 480, 0, 480}, {640, 480, 640, -1}}) {
    EXPECT_EQ(FitFrame(cw, ch, fw, fh).width, 0) << cw << " " << ch << " " << fw << " " << fh;
  }
}

// Every client size from 200 x 150 to 2000 x 1500 in steps: inside the client area, centred,
// one side filled, the proportions within half a pixel.
TEST(FrameFitTest, EverySizeKeepsTheProportionsInsideTheClientArea) {
  for (int cw = 200; cw <= 2000; cw += 37) {
    for (int ch = 150; ch <= 1500; ch += 29) {
      FrameFit fit = FitFrame(cw, ch, 640, 480);
      ASSERT_GE(fit.x, 0);
      ASSERT_GE(fit.y, 0);
      ASSERT_LE(fit.x + fit.width, cw);
      ASSERT_LE(fit.y + fit.height, ch);
      ASSERT_TRUE(fit.width == cw || fit.height == ch) << cw << " x " << ch;
      ASSERT_LE(std::abs(cw - fit.width - 2 * fit.x), 1);
      ASSERT_LE(std::abs(ch - fit.height - 2 * fit.y), 1);
      // width / height = 4 / 3 within half a pixel of the rounded side.
      ASSERT_LE(std::abs(3 * fit.width - 4 * fit.height), 3) << cw << " x " << ch;
    }
  }
}

}  // namespace
