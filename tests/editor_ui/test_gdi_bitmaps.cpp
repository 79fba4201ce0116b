// DIB sections keep the Windows memory layouts; contexts, selection and deletion of objects.

#include "platform/gdi/gdi.h"
#include "tests/editor_ui/gdi_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Bytes(const BYTE* p, int n) { return std::string(reinterpret_cast<const char*>(p), n); }

void DrawPoint(HDC dc, int x, int y, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x, y, nullptr);
  LineTo(dc, x + 1, y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

TEST(DibSection, TwentyFourBitIsTopDownBgrWithRowsPaddedToFourBytes) {
  TestDib dib(5, 2, 24);
  ASSERT_NE(dib.bitmap(), nullptr);
  // Fresh memory is zero; three red pixels on row 1, then a blue one at (4, 0).
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dib.dc(), red);
  MoveToEx(dib.dc(), 0, 1, nullptr);
  LineTo(dib.dc(), 3, 1);
  SelectObject(dib.dc(), old);
  DeleteObject(red);
  DrawPoint(dib.dc(), 4, 0, RGB(0, 0, 255));

  const std::string row0("\0\0\0" "\0\0\0" "\0\0\0" "\0\0\0" "\xFF\0\0" "\0", 16);
  const std::string row1("\0\0\xFF" "\0\0\xFF" "\0\0\xFF" "\0\0\0" "\0\0\0" "\0", 16);
  EXPECT_EQ(Bytes(dib.bits(), 32), row0 + row1);

  DIBSECTION ds{};
  ASSERT_EQ(GetObjectA(dib.bitmap(), sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 5);
  EXPECT_EQ(ds.dsBm.bmHeight, 2);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 16);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
  EXPECT_EQ(ds.dsBm.bmBits, dib.bits());
  EXPECT_EQ(ds.dsBmih.biHeight, -2);
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(dib.bitmap(), sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidthBytes, 16);
}

TEST(DibSection, ThirtyTwoBitIsBottomUpBgra) {
  TestDib dib(3, 2, 32);
  ASSERT_NE(dib.bitmap(), nullptr);
  dib.Fill(0xAA000000);  // alpha bytes that drawing must reset
  DrawPoint(dib.dc(), 1, 0, RGB(0x10, 0x20, 0x30));  // top row: the second stored row
  DrawPoint(dib.dc(), 2, 1, RGB(0xFF, 0, 0));          // bottom row: the first stored row
  const std::string stored("\0\0\0\xAA" "\0\0\0\xAA" "\0\0\xFF\0"
                           "\0\0\0\xAA" "\x30\x20\x10\0" "\0\0\0\xAA", 24);
  EXPECT_EQ(Bytes(dib.bits(), 24), stored);

  DIBSECTION ds{};
  GetObjectA(dib.bitmap(), sizeof ds, &ds);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
  EXPECT_EQ(ds.dsBmih.biHeight, 2);
  EXPECT_EQ(ds.dsBitfields[0], 0xFF0000u);
  EXPECT_EQ(ds.dsBitfields[2], 0xFFu);
}

TEST(DibSection, MasksInsideALongerHeaderAreAccepted) {
  BYTE info[108 + 4] = {};
  BITMAPINFOHEADER header{108, 2, 2, 1, 32, BI_BITFIELDS, 0, 0, 0, 0, 0};
  const DWORD masks[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
  std::memcpy(info, &header, sizeof header);
  std::memcpy(info + 40, masks, sizeof masks);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_NE(bits, nullptr);
  DeleteObject(bitmap);
}

TEST(DibSection, UnsupportedRequestsAnswerNull) {
  struct Case {
    const char* what;
    LONG width, height;
    WORD bpp;
    DWORD compression;
    DWORD redMask;
  };
  const Case cases[] = {
      {"16 bits", 4, 4, 16, BI_RGB, 0},        {"8 bits", 4, 4, 8, BI_RGB, 0},
      {"24-bit fields", 4, 4, 24, BI_BITFIELDS, 0xFF0000}, {"other masks", 4, 4, 32, BI_BITFIELDS, 0xF800},
      {"zero width", 0, 4, 24, BI_RGB, 0},     {"zero height", 4, 0, 24, BI_RGB, 0},
      {"negative width", -4, 4, 24, BI_RGB, 0}, {"huge", 1 << 20, 1 << 20, 32, BI_RGB, 0},
  };
  for (const Case& c : cases) {
    struct {
      BITMAPINFOHEADER header;
      DWORD masks[3];
    } info{};
    info.header = {sizeof(BITMAPINFOHEADER), c.width, c.height, 1, c.bpp, c.compression, 0, 0, 0, 0, 0};
    info.masks[0] = c.redMask;
    info.masks[1] = 0xFF00;
    info.masks[2] = 0xFF;
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr)
        << c.what;
    EXPECT_EQ(bits, nullptr) << c.what;
  }
}

HBITMAP SmallDib() {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
}

TEST(GdiObjects, ABitmapIsSelectedIntoOneContextAtATime) {
  HBITMAP bitmap = SmallDib();
  ASSERT_NE(bitmap, nullptr);
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HGDIOBJ stock = SelectObject(a, bitmap);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);
  EXPECT_EQ(SelectObject(a, bitmap), bitmap);  // selected again: no change
  EXPECT_EQ(SelectObject(a, stock), bitmap);
  // Released, it moves; the stock bitmap is shared by every context.
  EXPECT_EQ(SelectObject(b, bitmap), stock);
  EXPECT_EQ(SelectObject(b, stock), bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
  DeleteDC(a);
  DeleteDC(b);
}

TEST(GdiObjects, DeletingASelectedPenWaitsUntilItIsDeselected) {
  TestDib dib(4, 1, 24);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ stockPen = SelectObject(dib.dc(), red);
  ASSERT_NE(stockPen, nullptr);
  EXPECT_TRUE(DeleteObject(red));
  // Still drawing with it is safe and draws red.
  MoveToEx(dib.dc(), 0, 0, nullptr);
  LineTo(dib.dc(), 2, 0);
  EXPECT_EQ(dib.At(1, 0), 0xFF0000u);
  // Deselected, it is gone: its handle no longer selects.
  EXPECT_EQ(SelectObject(dib.dc(), stockPen), red);
  EXPECT_EQ(SelectObject(dib.dc(), red), nullptr);
}

TEST(GdiObjects, BadHandlesFailWithoutEffect) {
  int notAnObject = 0;
  EXPECT_FALSE(DeleteObject(&notAnObject));
  EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(&notAnObject)));
  EXPECT_EQ(SelectObject(nullptr, nullptr), nullptr);
  EXPECT_EQ(GetObjectA(&notAnObject, sizeof(BITMAP), &notAnObject), 0);
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(LineTo(nullptr, 1, 1));
  EXPECT_EQ(CreatePen(7, 1, 0), nullptr);
}

TEST(GdiObjects, DeletedContextReleasesItsBitmapForAnother) {
  HDC a = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = SmallDib();
  ASSERT_NE(SelectObject(a, bitmap), nullptr);
  EXPECT_TRUE(DeleteDC(a));
  HDC b = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(b, bitmap);
  EXPECT_NE(old, nullptr);
  SelectObject(b, old);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(b));
}

}  // namespace
