#pragma once
// An RGB picture in memory that the sample generator draws its pixel art into, with the few
// shapes the art needs. Pixels outside the canvas are ignored, so shapes may overhang.

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// A colour in three shades (dark, base, light), the way the art shades every surface.
struct Ramp {
  Rgb dark, base, light;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill);

  int width() const { return m_width; }
  int height() const { return m_height; }
  Rgb At(int x, int y) const;
  const std::vector<Rgb>& pixels() const { return m_pixels; }

  void Set(int x, int y, Rgb c);
  void Fill(int x, int y, int w, int h, Rgb c);
  // A one-pixel frame inside the rectangle.
  void Frame(int x, int y, int w, int h, Rgb c);
  void Line(int x0, int y0, int x1, int y1, Rgb c);
  // Filled ellipse inside the box (x, y, w, h).
  void Ellipse(int x, int y, int w, int h, Rgb c);
  void Disc(int cx, int cy, int radius, Rgb c);
  void Ring(int cx, int cy, int radius, int thickness, Rgb c);
  void Triangle(int x0, int y0, int x1, int y1, int x2, int y2, Rgb c);
  // Draws a pixel outline in `c` around every pixel that is not `background` (one pixel out).
  void Outline(int x, int y, int w, int h, Rgb background, Rgb c);
  // Copies a part of another canvas, skipping pixels of colour `key`.
  void Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, Rgb key);
  // Copies with every source pixel of `from` drawn as `to` (for recolouring sprites).
  void BlitMapped(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, Rgb key,
                  const std::vector<std::pair<Rgb, Rgb>>& map);
  // Text in the built-in 5 x 7 capitals font, `scale` screen pixels per font pixel.
  void Text(int x, int y, const std::string& text, int scale, Rgb c);
  static int TextWidth(const std::string& text, int scale);

 private:
  int m_width;
  int m_height;
  std::vector<Rgb> m_pixels;
};
