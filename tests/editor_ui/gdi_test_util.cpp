/*
 * Creates a memory context with a DIB section and works on the pixels in its memory. Reading,
 * writing, filling and the text picture all find a pixel through Address, so its row order must
 * match the sign of the height given to the constructor.
 */
#include "tests/editor_ui/gdi_test_util.h"

#include <cstring>

TestDib::TestDib(int width, int height, int bpp) : m_width(width), m_height(height), m_bpp(bpp) {
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[4];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  // A negative height makes the DIB top-down, a positive one bottom-up.
  info.header.biHeight = bpp == 24 ? -height : height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bpp);
  info.header.biCompression = bpp == 32 ? BI_BITFIELDS : BI_RGB;
  info.masks[0] = 0xFF0000;
  info.masks[1] = 0xFF00;
  info.masks[2] = 0xFF;
  info.masks[3] = 0xFF000000;
  m_dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(m_dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  m_bits = static_cast<BYTE*>(bits);
  if (m_bitmap) m_old = SelectObject(m_dc, m_bitmap);
}

TestDib::~TestDib() {
  // A bitmap can't be deleted while a context has it selected, so the former one goes back first.
  if (m_old) SelectObject(m_dc, m_old);
  DeleteObject(m_bitmap);
  DeleteDC(m_dc);
}

BYTE* TestDib::Address(int x, int y) const {
  // In a 32-bit surface 4 rows high, y = 0 is row 3 in memory.
  int row = m_bpp == 24 ? y : m_height - 1 - y;
  return m_bits + row * stride() + x * (m_bpp / 8);
}

DWORD TestDib::At(int x, int y) const {
  const BYTE* p = Address(x, y);
  DWORD v = p[0] | (p[1] << 8) | (p[2] << 16);
  if (m_bpp == 32) v |= static_cast<DWORD>(p[3]) << 24;
  return v;
}

void TestDib::Set(int x, int y, DWORD value) {
  BYTE* p = Address(x, y);
  p[0] = static_cast<BYTE>(value);
  p[1] = static_cast<BYTE>(value >> 8);
  p[2] = static_cast<BYTE>(value >> 16);
  if (m_bpp == 32) p[3] = static_cast<BYTE>(value >> 24);
}

void TestDib::Fill(DWORD value) {
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) Set(x, y, value);
}

std::string TestDib::Picture(DWORD ink) const {
  std::string text;
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) text += At(x, y) == ink ? '#' : '.';
    text += '\n';
  }
  return text;
}
