#include "shared/app/app_icon.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

// `top` painted over `under`.
Rgba Over(const Rgba& under, const Rgba& top) {
  const double a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {};
  auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

Rgba Colour(int rgb) { return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, 1}; }

// Distance from the point to the segment (ax, ay)-(bx, by), and where along it (0 to 1).
double SegmentDistance(double x, double y, double ax, double ay, double bx, double by, double* along) {
  const double dx = bx - ax, dy = by - ay;
  double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
  t = std::clamp(t, 0.0, 1.0);
  if (along) *along = t;
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

bool InRoundedSquare(double x, double y, double half, double radius) {
  const double qx = std::max(std::fabs(x - 0.5) - (half - radius), 0.0);
  const double qy = std::max(std::fabs(y - 0.5) - (half - radius), 0.0);
  return std::fabs(x - 0.5) <= half && std::fabs(y - 0.5) <= half && std::hypot(qx, qy) <= radius;
}

// The icon's colour at a point of the unit square (y downwards).
Rgba Paint(double x, double y) {
  Rgba c;
  if (!InRoundedSquare(x, y, 0.47, 0.13)) return c;
  // The background: deep blue, lighter at the top.
  const Rgba top = Colour(0x3a64b4), bottom = Colour(0x1b2b5a);
  c = {top.r + (bottom.r - top.r) * y, top.g + (bottom.g - top.g) * y, top.b + (bottom.b - top.b) * y, 1};
  // The map: a 4 x 4 grid of grass cells in two shades.
  constexpr double kMap = 0.15, kCell = 0.175;
  if (x >= kMap && x < kMap + 4 * kCell && y >= kMap && y < kMap + 4 * kCell) {
    const int column = static_cast<int>((x - kMap) / kCell), row = static_cast<int>((y - kMap) / kCell);
    const double inX = x - kMap - column * kCell, inY = y - kMap - row * kCell;
    c = Over(c, Colour((column + row) % 2 ? 0x4f9a3c : 0x62b24a));
    if (inX < 0.012 || inY < 0.012) c = Over(c, Colour(0x2f6a25));
    // The cursor's frame around one cell.
    if (column == 2 && row == 1 && (inX < 0.03 || inY < 0.03 || inX > kCell - 0.03 || inY > kCell - 0.03))
      c = Over(c, Colour(0xffd23c));
  }
  // The sword, from its pommel at the bottom left to its point at the top right.
  double along = 0;
  const double blade = SegmentDistance(x, y, 0.36, 0.64, 0.80, 0.20, &along);
  if (blade < 0.05 - 0.03 * std::max(0.0, (along - 0.85) / 0.15)) {
    c = Over(c, Colour(0x1e1e28));
    if (blade < 0.036 - 0.03 * std::max(0.0, (along - 0.85) / 0.15))
      c = Over(c, (x + y < 1.0) ? Colour(0xf0f4fa) : Colour(0xb4bccb));
  }
  if (SegmentDistance(x, y, 0.27, 0.55, 0.45, 0.73, nullptr) < 0.04) c = Over(c, Colour(0x1e1e28));
  if (SegmentDistance(x, y, 0.27, 0.55, 0.45, 0.73, nullptr) < 0.027) c = Over(c, Colour(0xe6b43c));
  if (SegmentDistance(x, y, 0.36, 0.64, 0.22, 0.78, nullptr) < 0.035) c = Over(c, Colour(0x1e1e28));
  if (SegmentDistance(x, y, 0.36, 0.64, 0.22, 0.78, nullptr) < 0.022) c = Over(c, Colour(0x8a5a2b));
  const double pommel = std::hypot(x - 0.20, y - 0.80);
  if (pommel < 0.05) c = Over(c, Colour(0x1e1e28));
  if (pommel < 0.036) c = Over(c, Colour(0xe6b43c));
  return c;
}

}  // namespace

// Each pixel is the mean of 4 x 4 samples, so edges are smooth at every size.
std::vector<std::uint8_t> DrawAppIcon(int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  constexpr int kSamples = 4;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba c = Paint((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      out[0] = static_cast<std::uint8_t>(a > 0 ? std::lround(255 * r / a) : 0);
      out[1] = static_cast<std::uint8_t>(a > 0 ? std::lround(255 * g / a) : 0);
      out[2] = static_cast<std::uint8_t>(a > 0 ? std::lround(255 * b / a) : 0);
      out[3] = static_cast<std::uint8_t>(std::lround(255 * a / (kSamples * kSamples)));
    }
  return rgba;
}


std::shared_future<std::vector<std::vector<std::uint8_t>>> DrawAppIconsAhead(std::vector<int> sizes) {
  auto draw = [sizes] {
    std::vector<std::vector<std::uint8_t>> icons;
    for (int size : sizes) icons.push_back(DrawAppIcon(size));
    return icons;
  };
  try {
    return std::async(std::launch::async, draw).share();
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, draw).share();
  }
}
