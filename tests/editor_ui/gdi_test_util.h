#pragma once
// A memory context with a DIB section selected, for drawing tests. Pixels are read and written
// through the Windows layouts directly: 24-bit rows top-down, 32-bit rows bottom-up.

#include "platform/gdi/gdi.h"

#include <string>

class TestDib {
 public:
  // 24: top-down BI_RGB; 32: bottom-up BI_BITFIELDS.
  TestDib(int width, int height, int bpp);
  ~TestDib();
  TestDib(const TestDib&) = delete;
  TestDib& operator=(const TestDib&) = delete;

  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  BYTE* bits() const { return m_bits; }
  int stride() const { return ((m_width * m_bpp + 31) / 32) * 4; }

  // 0xRRGGBB of pixel (x, y); for 32-bit the fourth byte in the top byte.
  DWORD At(int x, int y) const;
  void Set(int x, int y, DWORD value);
  void Fill(DWORD value);
  // One character per pixel, rows separated by '\n': '#' where the pixel equals `ink`, '.' else.
  std::string Picture(DWORD ink) const;

 private:
  BYTE* Address(int x, int y) const;

  int m_width;
  int m_height;
  int m_bpp;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  BYTE* m_bits = nullptr;
};
