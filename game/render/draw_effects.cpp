/*
 * Makes picture effects in two ways: by moving strips of an image and by recolouring pixels. The
 * wave and interlace effects send shifted strips through DDBltFast inside one sprite batch, so
 * clipping and mirrors are handled there. The colour shifts lock the surface and take pixels
 * through HSV and back, either in place or from a source to the same coordinates of a target. They
 * need a 16- or 32-bit screen and a lock with four bytes per pixel; otherwise the target stays as
 * it was.
 */
#include "game/render/draw_effects.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/DD_LOCK.h"
#include "game/render/draw_batch.h"
#include "game/render/draw_blit.h"
#include "game/render/surface_mirror.h"
#include "shared/util/color_util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Runs the blits inside one sprite batch; a batch that is already on takes them instead, so
// that its earlier entries are not thrown away.
template <class Draw>
int InOneBatch(Draw draw) {
  // Only the call that opened the batch ends it; within a caller's batch the strips stay queued
  // until the caller's own end.
  bool own = !SpriteBatchOn();
  if (own) DDBatchBegin(0);
  draw();
  if (own) DDBatchEnd();
  return 1;
}

std::uint32_t ShiftPixel(std::uint32_t c, int hue, int saturation, int value) {
  std::int16_t h, s, v;
  RgbToHsv(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
           static_cast<std::uint8_t>(c), h, s, v);
  // The hue is brought back by one turn at most: 350 + 20 becomes 10, and 10 - 30 becomes 340.
  // Offsets of more than a full turn would stay out of range.
  int nh = h + hue;
  if (nh > 359) nh -= 360;
  else if (nh < 0) nh += 360;
  // Saturation and value stop at the ends of 0 to 255, so 200 + 100 gives 255.
  int ns = std::clamp(s + saturation, 0, 255);
  int nv = std::clamp(v + value, 0, 255);
  std::uint8_t r = 0, g = 0, b = 0;
  HsvToRgb(static_cast<std::int16_t>(nh), static_cast<std::int16_t>(ns),
           static_cast<std::int16_t>(nv), r, g, b);
  return (c & 0xFF000000u) | (static_cast<std::uint32_t>(r) << 16) |
         (static_cast<std::uint32_t>(g) << 8) | b;
}

// Multiplies the two opacities and drops the fraction: 128 at alpha 128 gives 64, and alpha 255
// leaves the old value.
std::uint32_t ScaleAlpha(std::uint32_t oldAlpha, int alpha) {
  return static_cast<std::uint32_t>(static_cast<int>(alpha / 255.0 * oldAlpha)) & 0xFF;
}

bool ScreenDepthSupported() { return g_DD.nColorBits == 16 || g_DD.nColorBits == 32; }

}  // namespace

int DDBltWave(DD_SURFACE* target, int x, int y, int w, int h, double frequency, double amplitude,
              double phase, int strip, DD_SURFACE* source, int sx, int sy, int keyFlags,
              int vertical) {
  if (strip <= 0 || w <= 0 || h <= 0) return 0;
  return InOneBatch([&] {
    int length = vertical ? w : h;
    for (int k = 0; k * strip < length; ++k) {
      // The last strip takes what remains: 50 rows in strips of 16 give 16, 16, 16 and 2.
      int size = std::min(strip, length - k * strip);
      // The strips share out one full turn over the picture: 64 rows in strips of 16 get 90, 180,
      // 270 and 360 degrees. With frequency 1, phase 0 and amplitude 8 the first strip moves by 8
      // pixels. The phase is added before the frequency multiplies, so it is scaled as well.
      double angle = (k + 1) * strip * 360.0 / length;
      int shift = static_cast<int>(std::sin((angle + phase) * frequency * kPi / 180.0) * amplitude);
      // Vertical strips are columns that move up and down; the others are rows that move sideways.
      if (vertical)
        DDBltFast(target, x + k * strip, y + shift, size, h, source, sx + k * strip, sy, keyFlags);
      else
        DDBltFast(target, x + shift, y + k * strip, w, size, source, sx, sy + k * strip, keyFlags);
    }
  });
}

int DDBltInterlace(DD_SURFACE* target, int x, int y, int w, int h, int strip, int offset,
                   DD_SURFACE* source, int sx, int sy, int keyFlags, int vertical) {
  // Without a usable strip size the picture is drawn whole and unshifted, where DDBltWave draws
  // nothing.
  if (strip <= 0) return DDBltFast(target, x, y, w, h, source, sx, sy, keyFlags);
  return InOneBatch([&] {
    int count = (vertical ? w : h) / strip;
    for (int k = 0; k < count; ++k) {
      // Even strips move by the offset and odd ones against it, so an offset of 4 puts neighbours
      // 8 pixels apart.
      int shift = (k % 2) ? -offset : offset;
      if (vertical)
        DDBltFast(target, x + k * strip, y + shift, strip, h, source, sx + k * strip, sy, keyFlags);
      else
        DDBltFast(target, x + shift, y + k * strip, w, strip, source, sx, sy + k * strip, keyFlags);
    }
  });
}

void DDColorShift(DD_SURFACE* target, int x, int y, int w, int h, int hue, int saturation,
                  int value, int alpha) {
  if (!target || !ScreenDepthSupported()) return;
  DD_LOCK lock;
  if (!lock.DDLockSurface(target, g_DD.nColorBits) || lock.nBytes != 4) return;
  // Cutting to the locked area allows a rectangle that starts outside: x = -5 with a width of 20
  // covers columns 0 to 14.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, lock.nWidth), y1 = std::min(y + h, lock.nHeight);
  // Pictures repeat colours in runs: a pixel like the one before takes its result.
  std::uint32_t last = 0, lastResult = 0;
  bool hasLast = false;
  for (int j = y0; j < y1; ++j) {
    std::uint32_t* row = lock.Row32(j);
    for (int i = x0; i < x1; ++i) {
      std::uint32_t c = row[i];
      // Transparent pixels leave the remembered colour alone, so a run of one colour continues
      // across them.
      if ((c >> 24) == 0) continue;
      if (hasLast && c == last) {
        row[i] = lastResult;
        continue;
      }
      last = c;
      // Without offsets the colour stays exact (the HSV round trip would move it by a step).
      if (hue != 0 || saturation != 0 || value != 0) c = ShiftPixel(c, hue, saturation, value);
      // The pixel's own alpha is scaled, not replaced, so repeated calls with a value below 255
      // fade the picture further each time.
      if (alpha != 255) c = (c & 0x00FFFFFFu) | (ScaleAlpha(c >> 24, alpha) << 24);
      lastResult = c;
      hasLast = true;
      row[i] = c;
    }
  }
}

void DDColorShiftCopy(DD_SURFACE* target, DD_SURFACE* source, int x, int y, int w, int h,
                      int hue, int saturation, int value, int alpha) {
  if (!target || !source || !ScreenDepthSupported()) return;
  DD_LOCK dst, srcLock;
  if (!dst.DDLockSurface(target, g_DD.nColorBits) || dst.nBytes != 4) return;
  // The comparison below needs the surfaces behind any mirrors: an image and its mirror share
  // their pixels and must share one lock. Copies are resolved so that the parameters keep pointing
  // to what the caller passed.
  DD_SURFACE* resolvedTarget = target;
  DD_SURFACE* resolvedSource = source;
  ResolveMirror(resolvedTarget);
  ResolveMirror(resolvedSource);
  const DD_LOCK* src = &dst;
  if (resolvedSource != resolvedTarget) {
    if (!srcLock.DDLockSurface(source, g_DD.nColorBits) || srcLock.nBytes != 4) return;
    src = &srcLock;
  }
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // One pair of coordinates serves both surfaces, so the smallest size limits the loop for reading
  // and for writing.
  int x1 = std::min({x + w, dst.nWidth, src->nWidth, resolvedSource->nWidth});
  int y1 = std::min({y + h, dst.nHeight, src->nHeight, resolvedSource->nHeight});
  // Pictures repeat colours in runs: a pixel like the one before takes its result.
  std::uint32_t last = 0, lastResult = 0;
  bool hasLast = false;
  for (int j = y0; j < y1; ++j) {
    const std::uint32_t* s = src->Row32(j);
    std::uint32_t* d = dst.Row32(j);
    for (int i = x0; i < x1; ++i) {
      std::uint32_t pixel = s[i];
      // A first pixel of 0 would equal the starting value of `last`, and hasLast makes sure that
      // it is converted all the same. Fully transparent pixels are copied too, unlike in
      // DDColorShift, so they replace what the target held.
      if (!hasLast || pixel != last) {
        std::uint32_t c = ShiftPixel(pixel, hue, saturation, value);
        lastResult = (c & 0x00FFFFFFu) | (ScaleAlpha(pixel >> 24, alpha) << 24);
        last = pixel;
        hasLast = true;
      }
      d[i] = lastResult;
    }
  }
}
