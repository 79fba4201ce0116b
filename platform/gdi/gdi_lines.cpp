// Pens drawing lines: 1-pixel lines without their end point, the dot pattern, wide pens.

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

void Plot(const HBITMAP__& b, long x, long y, DWORD pixel) {
  if (x < 0 || y < 0 || x >= b.width || y >= b.height) return;
  WritePixel(b, static_cast<int>(x), static_cast<int>(y), pixel);
}

void PlotPoint(HDC__& dc, long x, long y) {
  const HPEN__& pen = *dc.pen;
  const HBITMAP__& b = *dc.bitmap;
  if (pen.width > 1) {
    long left = x - pen.width / 2, top = y - pen.width / 2;
    for (long row = top; row < top + pen.width; ++row)
      for (long col = left; col < left + pen.width; ++col) Plot(b, col, row, ColorToPixel(pen.color));
    return;
  }
  if (pen.style == PS_DOT) {
    bool on = dc.dashPhase % kDotPeriod < kDotOn;
    dc.dashPhase = (dc.dashPhase + 1) % kDotPeriod;
    if (!on) {
      if (dc.bkMode == OPAQUE) Plot(b, x, y, ColorToPixel(dc.bkColor));
      return;
    }
  }
  Plot(b, x, y, ColorToPixel(pen.color));
}

// Range [first, last) of steps whose major coordinate (start + dir * i) lies within
// [-margin, size + margin): far-away parts of a line are not walked.
void VisibleSteps(long start, long dir, long size, long margin, long count, long& first, long& last) {
  long lo = -margin, hi = size + margin;  // wanted: lo <= start + dir * i < hi
  long a = dir > 0 ? lo - start : start - hi + 1;
  long b = dir > 0 ? hi - start : start - lo + 1;
  first = a < 0 ? 0 : a;
  last = b > count ? count : b;
}

// i * minor / major rounded to the nearest, halves down (wide enough for any int line).
long Rounded(long i, long minor, long major) {
  __int128 n = static_cast<__int128>(2) * i * minor + major - 1;
  return static_cast<long>(n / (static_cast<__int128>(2) * major));
}

// A solid 1-pixel horizontal line (surfaces are cleared row by row with these).
void DrawRow(const HBITMAP__& b, long x0, long x1, long y, DWORD pixel) {
  if (y < 0 || y >= b.height) return;
  long from = x0 <= x1 ? x0 : x1 + 1, to = x0 <= x1 ? x1 : x0 + 1;  // [from, to)
  from = from < 0 ? 0 : from;
  to = to > b.width ? b.width : to;
  if (from >= to) return;
  const std::size_t bytes = static_cast<std::size_t>(b.bpp / 8);
  BYTE* row = b.Row(static_cast<int>(y)) + from * static_cast<long>(bytes);
  row[0] = static_cast<BYTE>(pixel);
  row[1] = static_cast<BYTE>(pixel >> 8);
  row[2] = static_cast<BYTE>(pixel >> 16);
  if (bytes == 4) row[3] = 0;
  // The first pixel copied onward in doubling runs.
  const std::size_t total = static_cast<std::size_t>(to - from) * bytes;
  for (std::size_t done = bytes; done < total;) {
    const std::size_t run = std::min(done, total - done);
    std::memcpy(row + done, row, run);
    done += run;
  }
}

// Steps along the major axis; the minor coordinate is rounded, halves toward the start.
void DrawLine(HDC__& dc, long x0, long y0, long x1, long y1) {
  long dx = std::labs(x1 - x0), dy = std::labs(y1 - y0);
  long sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  long steps = dx > dy ? dx : dy;
  bool wide = dc.pen->width > 1;
  if (dy == 0 && !wide && dc.pen->style == PS_SOLID) {
    DrawRow(*dc.bitmap, x0, x1, y0, ColorToPixel(dc.pen->color));
    return;
  }
  long count = wide ? steps + 1 : steps;  // wide pens cover the end point
  const HBITMAP__& b = *dc.bitmap;
  long first, last;
  if (dx >= dy)
    VisibleSteps(x0, sx, b.width, dc.pen->width, count, first, last);
  else
    VisibleSteps(y0, sy, b.height, dc.pen->width, count, first, last);
  if (first >= last) {
    dc.dashPhase = static_cast<int>((dc.dashPhase + count) % kDotPeriod);
    return;
  }
  dc.dashPhase = static_cast<int>((dc.dashPhase + first) % kDotPeriod);
  if (dx == 0 && !wide && dc.pen->style == PS_SOLID) {
    // A solid 1-pixel vertical line (a grid's columns): the same pixels, without the stepping.
    if (x0 >= 0 && x0 < b.width) {
      const DWORD pixel = ColorToPixel(dc.pen->color);
      for (long i = first; i < last; ++i) {
        const long y = y0 + sy * i;
        if (y >= 0 && y < b.height) WritePixel(b, static_cast<int>(x0), static_cast<int>(y), pixel);
      }
    }
    dc.dashPhase = static_cast<int>((dc.dashPhase + (count - last)) % kDotPeriod);
    return;
  }
  for (long i = first; i < last; ++i) {
    long x, y;
    if (dx >= dy) {
      x = x0 + sx * i;
      y = y0 + sy * (dx ? Rounded(i, dy, dx) : 0);
    } else {
      y = y0 + sy * i;
      x = x0 + sx * Rounded(i, dx, dy);
    }
    PlotPoint(dc, x, y);
  }
  dc.dashPhase = static_cast<int>((dc.dashPhase + (count - last)) % kDotPeriod);
}

}  // namespace

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
  HDC__* dc = FindDC(handle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->position;
  dc->position = POINT{x, y};
  dc->dashPhase = 0;
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  HDC__* dc = FindDC(handle);
  if (!dc) return FALSE;
  DrawLine(*dc, dc->position.x, dc->position.y, x, y);
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  HDC__* dc = FindDC(handle);
  if (!dc || !points || count < 2) return FALSE;
  int phase = dc->dashPhase;
  dc->dashPhase = 0;
  for (int i = 1; i < count; ++i) DrawLine(*dc, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
  dc->dashPhase = phase;
  return TRUE;
}
