/*
 * Moves a point by ten small steps, picking the axis with the larger distance as the major one and
 * spreading the minor steps evenly among them.
 */
#include "shared/timing/point_step.h"

#include <cstdlib>

namespace {

// Walks the major axis `major` and the minor one `minor` (differences dMajor, dMinor).
bool Walk(double& major, double& minor, int dMajor, int dMinor, double majorStep, double minorStep,
          const double& x, const double& y, int targetX, int targetY) {
  // x and y refer to the same variables as major and minor, so the target test sees each move.
  // With differences 10 and 4 the error starts at 5, and ten rounds make 4 minor steps.
  int absMajor = std::abs(dMajor), absMinor = std::abs(dMinor);
  int error = absMajor / 2;
  for (int i = 0; i < 10; ++i) {
    error += absMinor;
    if (error >= absMajor) {
      minor += minorStep;
      error -= absMajor;
    }
    major += majorStep;
    if (static_cast<int>(x) == targetX && static_cast<int>(y) == targetY) return true;
  }
  return false;
}

}  // namespace

bool StepTowardPoint(double& x, double& y, int targetX, int targetY, double speed) {
  int dx = targetX - static_cast<int>(x);
  int dy = targetY - static_cast<int>(y);
  double stepX = (dx >= 0 ? 0.1 : -0.1) * speed;
  double stepY = (dy >= 0 ? 0.1 : -0.1) * speed;
  if (std::abs(dx) > std::abs(dy)) return Walk(x, y, dx, dy, stepX, stepY, x, y, targetX, targetY);
  return Walk(y, x, dy, dx, stepY, stepX, x, y, targetX, targetY);
}
