#pragma once
// The objects behind the drawing handles, and the table that checks a handle before use.
// Only the drawing layer's own sources include this.

#include "platform/gdi/gdi_types.h"

#include <memory>
#include <string>

struct GdiObject {
  enum Kind { kBitmap, kPen, kFont };
  explicit GdiObject(Kind k) : kind(k) {}
  virtual ~GdiObject() = default;
  Kind kind;
  bool stock = false;
  bool deletePending = false;  // DeleteObject came while selected
  int selectCount = 0;         // contexts that hold it
  HGDIOBJ handle = nullptr;    // the handle it was registered under
};

// Pixel memory from calloc: large blocks arrive zeroed from the system, without a pass over them.
struct PixelMemoryFree {
  void operator()(BYTE* memory) const;
};

struct HBITMAP__ : GdiObject {
  HBITMAP__() : GdiObject(kBitmap) {}
  std::unique_ptr<BYTE[], PixelMemoryFree> memory;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes per row, a multiple of 4
  int bpp = 0;     // 24 or 32
  bool topDown = false;
  BITMAPINFOHEADER header{};
  DWORD masks[3] = {0, 0, 0};
  HDC__* selectedIn = nullptr;

  // Row y counted from the top of the picture.
  BYTE* Row(int y) const { return memory.get() + static_cast<long>(topDown ? y : height - 1 - y) * stride; }
  BYTE* Pixel(int x, int y) const { return Row(y) + x * (bpp / 8); }
};

struct HPEN__ : GdiObject {
  HPEN__() : GdiObject(kPen) {}
  int style = 0;
  int width = 1;
  COLORREF color = 0;
};

struct FontCache;

struct HFONT__ : GdiObject {
  HFONT__();
  ~HFONT__() override;
  int height = 0;
  int width = 0;
  int weight = 0;
  bool italic = false;
  std::string face;  // CP932, as given
  std::unique_ptr<FontCache> cache;  // built at first use (needs the application object)
};

struct HDC__ {
  HBITMAP__* bitmap = nullptr;
  HPEN__* pen = nullptr;
  HFONT__* font = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  POINT position{0, 0};
  int dashPhase = 0;  // pixels of the dot pattern used since MoveToEx
};

// The live object for a handle, or null; `kind` < 0 accepts any kind.
GdiObject* FindGdiObject(HGDIOBJ handle);
HBITMAP__* FindBitmap(HGDIOBJ handle);
HDC__* FindDC(HDC dc);

void RegisterGdiObject(GdiObject* object, HGDIOBJ handle);

// The stock objects every new context starts with.
HBITMAP__* StockBitmap();
HPEN__* StockPen();
HFONT__* StockFont();

// Pixel value as 0xAARRGGBB (alpha 0 from 24-bit bitmaps), and its store.
inline DWORD ReadPixel(const HBITMAP__& b, int x, int y) {
  const BYTE* p = b.Pixel(x, y);
  DWORD v = p[0] | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16);
  if (b.bpp == 32) v |= static_cast<DWORD>(p[3]) << 24;
  return v;
}
inline void WritePixel(const HBITMAP__& b, int x, int y, DWORD v) {
  BYTE* p = b.Pixel(x, y);
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  if (b.bpp == 32) p[3] = static_cast<BYTE>(v >> 24);
}
// COLORREF (0x00BBGGRR) as a pixel value (0x00RRGGBB).
inline DWORD ColorToPixel(COLORREF c) {
  return static_cast<DWORD>(GetBValue(c)) | (static_cast<DWORD>(GetGValue(c)) << 8) |
         (static_cast<DWORD>(GetRValue(c)) << 16);
}
