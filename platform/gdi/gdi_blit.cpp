// Blits and stretches between the bitmaps of two memory contexts.

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool KnownRop(DWORD rop) { return rop == SRCCOPY || rop == SRCAND || rop == SRCPAINT; }

DWORD Combine(DWORD rop, DWORD src, DWORD dst) {
  switch (rop) {
    case SRCAND: return src & dst;
    case SRCPAINT: return src | dst;
    default: return src;
  }
}

void Fill(const HBITMAP__& b, int x, int y, int width, int height, DWORD pixel) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(static_cast<long>(b.width), static_cast<long>(x) + width);
  int y1 = std::min(static_cast<long>(b.height), static_cast<long>(y) + height);
  if (x0 >= x1) return;
  // Black, and white without alpha, are one byte repeated: whole spans of each row at once.
  if ((b.bpp == 24 && (pixel == 0 || pixel == 0x00FFFFFF)) || (b.bpp == 32 && pixel == 0)) {
    const std::size_t span = static_cast<std::size_t>(x1 - x0) * (b.bpp / 8);
    for (int row = y0; row < y1; ++row) std::memset(b.Pixel(x0, row), pixel == 0 ? 0 : 0xFF, span);
    return;
  }
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) WritePixel(b, col, row, pixel);
}

// A rectangle of source pixels, read before anything is written so that source and
// destination may be the same bitmap. A pixel with valid 0 has no source and is left alone.
struct Block {
  int width = 0;
  int height = 0;
  std::vector<DWORD> pixels;
  std::vector<char> valid;
};

void Apply(const Block& block, const HBITMAP__& dst, int x, int y, DWORD rop) {
  for (int row = 0; row < block.height; ++row) {
    int dy = y + row;
    if (dy < 0 || dy >= dst.height) continue;
    for (int col = 0; col < block.width; ++col) {
      int dx = x + col;
      std::size_t i = static_cast<std::size_t>(row) * block.width + col;
      if (dx < 0 || dx >= dst.width || !block.valid[i]) continue;
      WritePixel(dst, dx, dy, Combine(rop, block.pixels[i], ReadPixel(dst, dx, dy)));
    }
  }
}

// Source pixels [first, last] that one destination pixel takes: the ones that fall on it when
// shrinking, the nearest one when enlarging.
void SourceSpan(long i, long dstLen, long srcLen, long& first, long& last) {
  if (srcLen > dstLen) {
    first = (i * srcLen + dstLen - 1) / dstLen;
    last = ((i + 1) * srcLen + dstLen - 1) / dstLen - 1;
  } else {
    first = last = i * srcLen / dstLen;
  }
}

// Combines the source pixels of one destination pixel by AND, as the default stretch mode does.
bool StretchPixel(const HBITMAP__& src, long x0, long x1, long y0, long y1, DWORD& out) {
  x0 = std::max(x0, 0L);
  y0 = std::max(y0, 0L);
  x1 = std::min(x1, static_cast<long>(src.width) - 1);
  y1 = std::min(y1, static_cast<long>(src.height) - 1);
  if (x0 > x1 || y0 > y1) return false;
  DWORD v = 0xFFFFFFFF;
  for (long y = y0; y <= y1; ++y)
    for (long x = x0; x <= x1; ++x) v &= ReadPixel(src, static_cast<int>(x), static_cast<int>(y));
  out = v;
  return true;
}

// One row between depths, as ReadPixel and WritePixel would: a 24-bit source gives alpha 0,
// a 24-bit destination drops alpha.
// A copy between depths, with the steps known to the compiler.
template <int kDstStep, int kSrcStep>
void CopyRow(BYTE* d, const BYTE* s, int width) {
  for (int i = 0; i < width; ++i, d += kDstStep, s += kSrcStep) {
    d[0] = s[0], d[1] = s[1], d[2] = s[2];
    if constexpr (kDstStep == 4) d[3] = 0;
  }
}

// 24-bit pixels into 32-bit ones with alpha 0: four bytes read at once (the fourth is the next
// pixel's, so not for the last one).
void Copy24To32(BYTE* d, const BYTE* s, int width) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  for (; width > 1; --width, d += 4, s += 3) {
    std::uint32_t v;
    std::memcpy(&v, s, 4);
    v &= 0x00FFFFFFu;
    std::memcpy(d, &v, 4);
  }
#endif
  CopyRow<4, 3>(d, s, width);
}

void MixedRow(BYTE* d, int dstStep, const BYTE* s, int srcStep, int width, DWORD rop) {
  if (rop == SRCCOPY && dstStep == 4 && srcStep == 3) return Copy24To32(d, s, width);
  if (rop == SRCCOPY && dstStep == 3 && srcStep == 4) return CopyRow<3, 4>(d, s, width);
  for (int i = 0; i < width; ++i, d += dstStep, s += srcStep) {
    if (rop == SRCCOPY) {
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
    } else if (rop == SRCAND) {
      d[0] &= s[0], d[1] &= s[1], d[2] &= s[2];
    } else {
      d[0] |= s[0], d[1] |= s[1], d[2] |= s[2];
    }
    if (dstStep == 4 && rop != SRCPAINT) d[3] = 0;
  }
}

// Unscaled blits between two bitmaps work on whole rows: AND and OR of pixels are AND and OR
// of their bytes; between depths, pixel by pixel along the row.
bool FastBlt(const HBITMAP__& dst, int x, int y, int width, int height, const HBITMAP__& src,
             int sx, int sy, DWORD rop) {
  if (&dst == &src) return false;
  // Clip to both bitmaps.
  if (x < 0) { sx -= x; width += x; x = 0; }
  if (y < 0) { sy -= y; height += y; y = 0; }
  if (sx < 0) { x -= sx; width += sx; sx = 0; }
  if (sy < 0) { y -= sy; height += sy; sy = 0; }
  width = static_cast<int>(std::min<long>({width, static_cast<long>(dst.width) - x, static_cast<long>(src.width) - sx}));
  height = static_cast<int>(std::min<long>({height, static_cast<long>(dst.height) - y, static_cast<long>(src.height) - sy}));
  if (width <= 0 || height <= 0) return true;
  std::size_t bytes = static_cast<std::size_t>(width) * (dst.bpp / 8);
  for (int row = 0; row < height; ++row) {
    BYTE* d = dst.Pixel(x, y + row);
    const BYTE* s = src.Pixel(sx, sy + row);
    if (dst.bpp != src.bpp)
      MixedRow(d, dst.bpp / 8, s, src.bpp / 8, width, rop);
    else if (rop == SRCCOPY)
      std::memcpy(d, s, bytes);
    else if (rop == SRCAND)
      for (std::size_t i = 0; i < bytes; ++i) d[i] &= s[i];
    else
      for (std::size_t i = 0; i < bytes; ++i) d[i] |= s[i];
  }
  return true;
}

}  // namespace

BOOL BitBlt(HDC dstHandle, int x, int y, int width, int height, HDC srcHandle, int srcX, int srcY,
            DWORD rop) {
  HDC__* dst = FindDC(dstHandle);
  if (!dst || width < 0 || height < 0) return FALSE;
  if (rop == WHITENESS || rop == BLACKNESS) {
    Fill(*dst->bitmap, x, y, width, height, rop == WHITENESS ? 0x00FFFFFF : 0);
    return TRUE;
  }
  HDC__* src = FindDC(srcHandle);
  if (!src || !KnownRop(rop)) return FALSE;
  if (FastBlt(*dst->bitmap, x, y, width, height, *src->bitmap, srcX, srcY, rop)) return TRUE;
  return StretchBlt(dstHandle, x, y, width, height, srcHandle, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dstHandle, int x, int y, int width, int height, HDC srcHandle, int srcX,
                int srcY, int srcWidth, int srcHeight, DWORD rop) {
  HDC__* dst = FindDC(dstHandle);
  HDC__* src = FindDC(srcHandle);
  if (!dst || !src || !KnownRop(rop)) return FALSE;
  if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return FALSE;
  if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
  const HBITMAP__& s = *src->bitmap;
  const HBITMAP__& d = *dst->bitmap;
  // Only the part of the destination inside its bitmap is computed.
  long c0 = std::max(0L, -static_cast<long>(x)), r0 = std::max(0L, -static_cast<long>(y));
  long c1 = std::min(static_cast<long>(width), static_cast<long>(d.width) - x);
  long r1 = std::min(static_cast<long>(height), static_cast<long>(d.height) - y);
  if (c0 >= c1 || r0 >= r1) return TRUE;
  Block block;
  block.width = static_cast<int>(c1 - c0);
  block.height = static_cast<int>(r1 - r0);
  block.pixels.assign(static_cast<std::size_t>(block.width) * block.height, 0);
  block.valid.assign(block.pixels.size(), 0);
  for (long row = r0; row < r1; ++row) {
    long sy0, sy1;
    SourceSpan(row, height, srcHeight, sy0, sy1);
    for (long col = c0; col < c1; ++col) {
      long sx0, sx1;
      SourceSpan(col, width, srcWidth, sx0, sx1);
      std::size_t i = static_cast<std::size_t>(row - r0) * block.width + (col - c0);
      DWORD v;
      if (StretchPixel(s, srcX + sx0, srcX + sx1, srcY + sy0, srcY + sy1, v)) {
        block.pixels[i] = v;
        block.valid[i] = 1;
      }
    }
  }
  Apply(block, d, static_cast<int>(x + c0), static_cast<int>(y + r0), rop);
  return TRUE;
}
