/*
 * Converts colours between 8-bit RGB and an HSV form with hue in degrees, and holds one
 * transparent colour for the process. The two conversions work in whole numbers at their edges, so
 * a round trip can lose a little.
 */
#include "shared/util/color_util.h"

#include <algorithm>
#include <atomic>

namespace {
// Atomic, so a thread reading the colour cannot see half of another thread's write.
std::atomic<std::uint32_t> gTransColor{0};
}

void RgbToHsv(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int16_t& hue,
              std::int16_t& saturation, std::int16_t& value) {
  int r = red, g = green, b = blue;
  int max = std::max({r, g, b});
  int min = std::min({r, g, b});
  if (max == 0) max = 1;
  int delta = max - min;
  // Keeps the hue division below defined for greys, where the difference is 0.
  if (delta == 0) delta = 1;
  double h;
  if (r == max)
    h = static_cast<double>(g - b) / delta;
  else if (g == max)
    h = 2 + static_cast<double>(b - r) / delta;
  else
    h = 4 + static_cast<double>(r - g) / delta;
  int degrees = static_cast<int>(h * 60);
  // Negative when red is largest and blue exceeds green: (255, 0, 128) gives -30, stored as 330.
  if (degrees < 0) degrees += 360;
  hue = static_cast<std::int16_t>(degrees);
  saturation = static_cast<std::int16_t>(delta * 255 / max);
  value = static_cast<std::int16_t>(max);
}

void HsvToRgb(std::int16_t hue, std::int16_t saturation, std::int16_t value, std::uint8_t& red,
              std::uint8_t& green, std::uint8_t& blue) {
  if (saturation == 0) {
    red = green = blue = static_cast<std::uint8_t>(value);
    return;
  }
  if (hue < 0 || hue > 359) return;
  int i = hue / 60;
  double f = hue / 60.0 - i;
  double s = saturation / 255.0;
  double v = value;
  // For hue 90, saturation 255 and value 200, i is 1 and f is 0.5, so p is 0 and q is 100: the
  // result is (100, 200, 0).
  auto p = static_cast<std::uint8_t>(static_cast<int>(v * (1 - s)));
  auto q = static_cast<std::uint8_t>(static_cast<int>(v * (1 - s * f)));
  auto t = static_cast<std::uint8_t>(static_cast<int>(v * (1 - s * (1 - f))));
  auto V = static_cast<std::uint8_t>(value);
  switch (i) {
    case 0: red = V; green = t; blue = p; break;
    case 1: red = q; green = V; blue = p; break;
    case 2: red = p; green = V; blue = t; break;
    case 3: red = p; green = q; blue = V; break;
    case 4: red = t; green = p; blue = V; break;
    case 5: red = V; green = p; blue = q; break;
    default: break;
  }
}

void SetTransColor(std::uint32_t color) { gTransColor = color; }
std::uint32_t GetTransColor() { return gTransColor; }
