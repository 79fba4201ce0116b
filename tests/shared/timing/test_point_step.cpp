/*
 * Steps a double position toward an integer point at 1.0 per call until the step reports arrival,
 * judging the result after truncation to int.
 */
#include "shared/timing/point_step.h"

#include <gtest/gtest.h>

namespace {

TEST(PointStepTest, ThreeCallsFromOriginToThreeOne) {
  double x = 0, y = 0;
  EXPECT_FALSE(StepTowardPoint(x, y, 3, 1, 1.0));
  EXPECT_LT(x, 1.0) << "ten additions of 0.1 stay just below 1";
  EXPECT_GT(x, 0.99);
  EXPECT_FALSE(StepTowardPoint(x, y, 3, 1, 1.0));
  EXPECT_GT(x, 2.0);
  EXPECT_TRUE(StepTowardPoint(x, y, 3, 1, 1.0));
  EXPECT_EQ(static_cast<int>(x), 3);
  EXPECT_EQ(static_cast<int>(y), 1);
}

TEST(PointStepTest, ReachesTargetsInEveryDirectionWithinTheCallLimit) {
  struct Case {
    double x, y;
    int tx, ty;
  };
  // The rows cover both diagonals, a negative target, a purely vertical move and a start already
  // on its target.
  const Case cases[] = {{5, 5, 0, 0}, {0, 0, -4, 2}, {2, 9, 2, 1}, {0, 0, 6, 6}, {3, 3, 3, 3}};
  for (const Case& c : cases) {
    double x = c.x, y = c.y;
    int calls = 0;
    while (!StepTowardPoint(x, y, c.tx, c.ty, 1.0) && calls < 200) ++calls;
    EXPECT_LT(calls, 200) << c.tx << "," << c.ty;
    EXPECT_EQ(static_cast<int>(x), c.tx);
    EXPECT_EQ(static_cast<int>(y), c.ty);
  }
}

}  // namespace
