// Drawing costs of an Editor repaint: clearing a 640 x 480 surface by rows, masked cell blits,
// and a halving stretch.

#include "platform/gdi/gdi.h"

#include <benchmark/benchmark.h>

namespace {

// Owns a memory DC with a 24-bit bitmap selected into it, so the benchmarks draw off screen; `old`
// holds the DC's first bitmap for the destructor.
struct Surface {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  Surface(int width, int height) {
    BITMAPINFO info{};
    // The negative height makes the rows run top-down, row 0 first.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Surface() {
    // The bitmap must leave the DC before it is deleted, since GDI does not delete a selected one.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

void ClearByRows(benchmark::State& state) {
  Surface screen(640, 480);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(screen.dc, pen);
  for (auto _ : state) {
    for (int y = 0; y < 480; ++y) {
      // LineTo leaves out its end point, so ending at 640 paints pixels 0 to 639.
      MoveToEx(screen.dc, 0, y, nullptr);
      LineTo(screen.dc, 640, y);
    }
  }
  SelectObject(screen.dc, old);
  DeleteObject(pen);
}
BENCHMARK(ClearByRows);

void MaskedCellsOfAMap(benchmark::State& state) {
  Surface screen(640, 480), sheet(256, 256), mask(256, 256);
  for (auto _ : state) {
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 20; ++x) {
        // AND keeps the screen where the mask is white and blackens it where black; the OR then
        // adds the sheet's colours there.
        BitBlt(screen.dc, x * 32, y * 32, 32, 32, mask.dc, 32, 32, SRCAND);
        BitBlt(screen.dc, x * 32, y * 32, 32, 32, sheet.dc, 32, 32, SRCPAINT);
      }
    }
  }
}
BENCHMARK(MaskedCellsOfAMap);

void HalvedIcons(benchmark::State& state) {
  Surface screen(640, 480), sheet(256, 256);
  for (auto _ : state) {
    // Icon 299 lands at column 19, row 14: pixel (608, 448).
    for (int i = 0; i < 300; ++i) StretchBlt(screen.dc, (i % 20) * 32, (i / 20) * 32, 16, 16, sheet.dc, 0, 0, 32, 32, SRCCOPY);
  }
}
BENCHMARK(HalvedIcons);

}  // namespace

BENCHMARK_MAIN();
