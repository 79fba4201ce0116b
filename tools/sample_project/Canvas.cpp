/*
 * Draws shapes, sprites and text into one row-major array of RGB pixels. Writes end in Set, which
 * drops pixels outside the canvas, and Outline and the blits read through At, which answers black
 * there. Later drawing replaces earlier pixels without blending, so the order of calls decides
 * what shows. Outline depends on this most: it reads back finished art and finds its edge by
 * comparing with the background colour.
 */
#include "tools/sample_project/Canvas.h"

#include "tools/sample_project/pixel_font.h"

#include <algorithm>
#include <cstdlib>

Canvas::Canvas(int width, int height, Rgb fill)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

Rgb Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Rgb{};
  return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                  static_cast<std::size_t>(x)];
}

void Canvas::Set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
           static_cast<std::size_t>(x)] = c;
}

void Canvas::Fill(int x, int y, int w, int h, Rgb c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Canvas::Frame(int x, int y, int w, int h, Rgb c) {
  Fill(x, y, w, 1, c);
  Fill(x, y + h - 1, w, 1, c);
  Fill(x, y, 1, h, c);
  Fill(x + w - 1, y, 1, h, c);
}

// Bresenham's line with both ends included; equal ends give one pixel. dy is kept negative so one
// error term serves both axes. From (0,0) to (2,1) it sets (0,0), (1,1) and (2,1).
void Canvas::Line(int x0, int y0, int x1, int y1, Rgb c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void Canvas::Ellipse(int x, int y, int w, int h, Rgb c) {
  if (w <= 0 || h <= 0) return;
  // Centre and radii in doubled units, so that even sizes stay symmetric.
  int cx2 = 2 * x + w - 1, cy2 = 2 * y + h - 1;
  // In doubled units the radius is the full width: w = 4 at x = 0 gives centre 3 and distances -3,
  // -1, 1, 3.
  long rx = w, ry = h;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      long dx = 2 * i - cx2, dy = 2 * j - cy2;
      if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) Set(i, j, c);
    }
}

// The extra radius / 2 rounds the rim: radius 2 allows 5, which takes in (2,1) but not (2,2).
void Canvas::Disc(int cx, int cy, int radius, Rgb c) {
  for (int j = -radius; j <= radius; ++j)
    for (int i = -radius; i <= radius; ++i)
      if (i * i + j * j <= radius * radius + radius / 2) Set(cx + i, cy + j, c);
}

void Canvas::Ring(int cx, int cy, int radius, int thickness, Rgb c) {
  // Leaves out exactly what Disc would fill with the inner radius. Radius 3, thickness 1 keeps
  // squared distances 6 to 10.
  int inner = radius - thickness;
  for (int j = -radius; j <= radius; ++j)
    for (int i = -radius; i <= radius; ++i) {
      int d = i * i + j * j;
      if (d <= radius * radius + radius / 2 && d > inner * inner + inner / 2) Set(cx + i, cy + j, c);
    }
}

void Canvas::Triangle(int x0, int y0, int x1, int y1, int x2, int y2, Rgb c) {
  int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
  int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
  auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      // Each value tells the side of one edge. Accepting all three signs either way lets the
      // corners come in any order, and zero includes the edges.
      int a = edge(x0, y0, x1, y1, x, y), b = edge(x1, y1, x2, y2, x, y), d = edge(x2, y2, x0, y0, x, y);
      if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) Set(x, y, c);
    }
}

void Canvas::Outline(int x, int y, int w, int h, Rgb background, Rgb c) {
  std::vector<std::pair<int, int>> edge;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      if (At(i, j) != background) continue;
      bool nextToArt = false;
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : d) {
        int ni = i + s[0], nj = j + s[1];
        // Neighbours outside the box don't count, so art in an adjoining sprite cell causes no
        // outline here.
        if (ni < x || nj < y || ni >= x + w || nj >= y + h) continue;
        Rgb n = At(ni, nj);
        // Pixels already in `c` aren't art, so a repeated call adds no second layer.
        if (n != background && n != c) nextToArt = true;
      }
      if (nextToArt) edge.emplace_back(i, j);
    }
  for (const auto& p : edge) Set(p.first, p.second, c);
}

void Canvas::Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, Rgb key) {
  BlitMapped(src, sx, sy, w, h, dx, dy, key, {});
}

void Canvas::BlitMapped(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, Rgb key,
                        const std::vector<std::pair<Rgb, Rgb>>& map) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Rgb p = src.At(sx + i, sy + j);
      // Tested before the mapping, so a colour mapped to `key` is still drawn.
      if (p == key) continue;
      // The first match wins and isn't mapped again, so a map can swap two colours.
      for (const auto& m : map)
        if (p == m.first) { p = m.second; break; }
      Set(dx + i, dy + j, p);
    }
}

void Canvas::Text(int x, int y, const std::string& text, int scale, Rgb c) {
  int pen = x;
  for (char ch : text) {
    const unsigned char* rows = PixelGlyph(ch);
    if (rows)
      for (int r = 0; r < 7; ++r)
        for (int b = 0; b < 5; ++b)
          if (rows[r] & (0x10 >> b)) Fill(pen + b * scale, y + r * scale, scale, scale, c);
    // Five columns and a gap; an unknown character leaves a blank.
    pen += 6 * scale;
  }
}

int Canvas::TextWidth(const std::string& text, int scale) {
  // The last gap isn't counted: three characters at scale 2 give 36 - 2 = 34.
  return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}
