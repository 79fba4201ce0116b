#include "platform/gamewin/frame_fit.h"

#include <cstdint>

FrameFit FitFrame(int clientWidth, int clientHeight, int frameWidth, int frameHeight) {
  FrameFit fit;
  if (clientWidth <= 0 || clientHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return fit;
  // The side that limits the scale fills the client area; the other one is rounded to the
  // nearest pixel. 64-bit products: a client area of any size is compared exactly.
  const std::int64_t across = static_cast<std::int64_t>(clientWidth) * frameHeight;
  const std::int64_t down = static_cast<std::int64_t>(clientHeight) * frameWidth;
  if (across <= down) {
    fit.width = clientWidth;
    fit.height = static_cast<int>((2 * across + frameWidth) / (2 * static_cast<std::int64_t>(frameWidth)));
  } else {
    fit.height = clientHeight;
    fit.width = static_cast<int>((2 * down + frameHeight) / (2 * static_cast<std::int64_t>(frameHeight)));
  }
  if (fit.width < 1) fit.width = 1;
  if (fit.height < 1) fit.height = 1;
  fit.x = (clientWidth - fit.width) / 2;
  fit.y = (clientHeight - fit.height) / 2;
  fit.wholeMultiple = fit.width % frameWidth == 0 && fit.height % frameHeight == 0 &&
                      fit.width / frameWidth == fit.height / frameHeight;
  return fit;
}
