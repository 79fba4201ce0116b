/*
 * Wraps a memory device context with a DIB section selected into it, plus an optional mask
 * surface, a pen and a font, and draws lines, text and copies through GDI. MakeSurface builds the
 * contexts and Release frees them, while the pen and font outlive a rebuild until they are
 * replaced or deleted. Pens and bitmaps are selected out of their context before they are deleted.
 * InstallWindowSurfaces hands the window code functions that create, destroy and copy these
 * surfaces.
 */
#include "editor/framework/DIB_CLASS.h"

#include "platform/gdi/gdi.h"
#include "shared/window/WND_CLASS.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// A DIB section of the surface's kind: 32 bits bottom-up with the colour masks, else top-down RGB.
HBITMAP MakeSection(HDC dc, int width, int height, int depth, BYTE** bits) {
  // The masks follow the header directly, where GDI looks for them under BI_BITFIELDS.
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[4];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  // A negative height means top-down rows. For height 100, depth 32 gives 100 with the bottom row
  // first in memory, and depth 24 gives -100 with the top row first.
  info.header.biHeight = depth == 32 ? height : -height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(depth);
  info.header.biCompression = depth == 32 ? BI_BITFIELDS : BI_RGB;
  info.masks[0] = 0xFF0000;
  info.masks[1] = 0xFF00;
  info.masks[2] = 0xFF;
  info.masks[3] = 0xFF000000;
  void* memory = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &memory, nullptr, 0);
  *bits = static_cast<BYTE*>(memory);
  return bitmap;
}

// A memory context with a new section selected; false (nothing kept) on failure.
bool MakeContext(int width, int height, int depth, HDC& dc, HBITMAP& bitmap, HGDIOBJ& old, BYTE*& bits) {
  dc = CreateCompatibleDC(nullptr);
  bitmap = dc ? MakeSection(dc, width, height, depth, &bits) : nullptr;
  if (!bitmap) {
    if (dc) DeleteDC(dc);
    dc = nullptr;
    bits = nullptr;
    return false;
  }
  old = SelectObject(dc, bitmap);
  return true;
}

// Each handle is tested, so a context that was never made is accepted. The original bitmap goes
// back first so that the section is no longer selected when it is deleted.
void FreeContext(HDC& dc, HBITMAP& bitmap, HGDIOBJ& old, BYTE*& bits) {
  if (dc && old) SelectObject(dc, old);
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  dc = nullptr;
  bitmap = nullptr;
  old = nullptr;
  bits = nullptr;
}

}  // namespace

DIB_CLASS::~DIB_CLASS() { ReleaseAll(); }

bool DIB_CLASS::Create(int width, int height, int depth, int mask) {
  if (!MakeSurface(width, height, depth, mask)) return false;
  // WHITENESS needs no source context. Only the colour surface is whitened, not the mask.
  BitBlt(m_hDC, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
  return true;
}

bool DIB_CLASS::MakeSurface(int width, int height, int depth, int mask) {
  Release();
  if (!MakeContext(width, height, depth, m_hDC, m_hBitmap, m_hOldBitmap, m_pBits)) return false;
  // A surface with a mask is made whole or not at all: if the mask fails, the colour context is
  // freed too.
  if (mask && !MakeContext(width, height, depth, m_hMaskDC, m_hMaskBitmap, m_hOldMaskBitmap, m_pMaskBits)) {
    Release();
    return false;
  }
  m_nWidth = width;
  m_nHeight = height;
  m_nDepth = depth;
  m_bAlpha = 0;
  GetObjectA(m_hBitmap, sizeof(BITMAP), &m_Info);
  // Release keeps the pen, so one set before this call is selected into the new context.
  if (m_hPen) m_hOldPen = SelectObject(m_hDC, m_hPen);
  return true;
}

void DIB_CLASS::Release() {
  // The pen goes back to the previous one of its context before the context goes.
  if (m_hPen && m_hDC && m_hOldPen) SelectObject(m_hDC, m_hOldPen);
  m_hOldPen = nullptr;
  FreeContext(m_hDC, m_hBitmap, m_hOldBitmap, m_pBits);
  FreeContext(m_hMaskDC, m_hMaskBitmap, m_hOldMaskBitmap, m_pMaskBits);
  m_Info = BITMAP{};
}

void DIB_CLASS::DeletePen() {
  if (!m_hPen) return;
  if (m_hDC && m_hOldPen) SelectObject(m_hDC, m_hOldPen);
  DeleteObject(m_hPen);
  m_hPen = nullptr;
  m_hOldPen = nullptr;
}

void DIB_CLASS::DeleteFont() {
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = nullptr;
}

void DIB_CLASS::ReleaseAll() {
  DeletePen();
  Release();
  DeleteFont();
}

BOOL DIB_CLASS::Blt(int x, int y, int width, int height, const DIB_CLASS* source, int srcX, int srcY, int opaque) {
  if (!source || !m_hDC || !source->m_hDC) return FALSE;
  if (source->m_hMaskDC && !opaque) {
    // AND with the mask keeps the target where the mask is white and blackens it where the mask is
    // black; OR then adds the source. A target byte 0x40 under mask 0xFF and source 0 stays 0x40;
    // under mask 0 and source 0x80 it becomes 0x80. The source must therefore be black wherever
    // its mask is white.
    BitBlt(m_hDC, x, y, width, height, source->m_hMaskDC, srcX, srcY, SRCAND);
    return BitBlt(m_hDC, x, y, width, height, source->m_hDC, srcX, srcY, SRCPAINT);
  }
  return BitBlt(m_hDC, x, y, width, height, source->m_hDC, srcX, srcY, SRCCOPY);
}

BOOL DIB_CLASS::StretchBlt(int x, int y, int width, int height, const DIB_CLASS* source, int srcX, int srcY,
                           int srcWidth, int srcHeight, int opaque) {
  if (!source || !m_hDC || !source->m_hDC) return FALSE;
  if (source->m_hMaskDC && !opaque) {
    ::StretchBlt(m_hDC, x, y, width, height, source->m_hMaskDC, srcX, srcY, srcWidth, srcHeight, SRCAND);
    // The :: prefix is needed because the member's own name hides the GDI function.
    return ::StretchBlt(m_hDC, x, y, width, height, source->m_hDC, srcX, srcY, srcWidth, srcHeight, SRCPAINT);
  }
  return ::StretchBlt(m_hDC, x, y, width, height, source->m_hDC, srcX, srcY, srcWidth, srcHeight, SRCCOPY);
}

void DIB_CLASS::Line(int x1, int y1, int x2, int y2) {
  if (!m_hDC) return;
  MoveToEx(m_hDC, x1, y1, nullptr);
  // LineTo leaves out the end point: Line(0, 5, 10, 5) with a one-pixel pen paints columns 0 to 9.
  LineTo(m_hDC, x2, y2);
}

void DIB_CLASS::FrameRect(int x, int y, int width, int height) {
  if (!m_hDC) return;
  // The far edges lie at x + width and y + height, so a frame at 0, 0 of size 10 by 5 touches
  // columns 0 to 10 and rows 0 to 5.
  const POINT corners[5] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}, {x, y}};
  Polyline(m_hDC, corners, 5);
}

void DIB_CLASS::Grid(int x, int y, int width, int height, int cellWidth, int cellHeight, COLORREF color) {
  if (cellWidth == 0 || cellHeight == 0) return;
  SetPen(PS_SOLID, 1, color);
  // Width 100 with cells of 32 gives 100 / 32 = 3, so lines at 0, 32, 64 and 96; the separate line
  // at 99 closes the cut-off last cell. Rows work the same way.
  for (int k = 0; k <= width / cellWidth; ++k) Line(x + k * cellWidth, y, x + k * cellWidth, y + height);
  Line(x + width - 1, y, x + width - 1, y + height);
  for (int k = 0; k <= height / cellHeight; ++k) Line(x, y + k * cellHeight, x + width, y + k * cellHeight);
  Line(x, y + height - 1, x + width, y + height - 1);
  // SetPen above has already deleted the caller's pen, so a caller that goes on drawing must set
  // its pen again.
  DeletePen();
}

bool DIB_CLASS::SetPen(int style, int width, COLORREF color) {
  // The old pen goes even if CreatePen then fails. With no context yet, the new pen is just stored
  // and MakeSurface selects it later.
  DeletePen();
  HPEN pen = CreatePen(style, width, color);
  if (!pen) return false;
  m_hPen = pen;
  if (m_hDC) {
    m_hOldPen = SelectObject(m_hDC, pen);
    if (style == PS_DOT) SetBkMode(m_hDC, TRANSPARENT);
  }
  return true;
}

void DIB_CLASS::FillRows(int left, int right, int rows, COLORREF color) {
  SetPen(PS_SOLID, 1, color);
  // Line leaves out its end point, so column right is not painted and Clear covers exactly 0 to
  // m_nWidth - 1. The fill pen stays selected afterwards.
  for (int y = 0; y < rows; ++y) Line(left, y, right, y);
}

void DIB_CLASS::Clear(COLORREF color) { FillRows(0, m_nWidth, m_nHeight, color); }

void DIB_CLASS::ClearBGR(BYTE blue, BYTE green, BYTE red) { Clear(RGB(red, green, blue)); }

bool DIB_CLASS::CreateFont(const char* face, int width, int height) {
  HFONT font = CreateFontA(height, width, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face ? face : "");
  if (!font) return false;
  // The old font is deleted only once the new one exists, so a failed call keeps it. Text selects
  // the font out after use, so it can be deleted here directly.
  DeleteFont();
  m_hFont = font;
  return true;
}

void DIB_CLASS::Text(int x, int y, const char* text, COLORREF color, int bkMode) {
  if (!m_hDC || !text) return;
  SetTextColor(m_hDC, color);
  SetBkMode(m_hDC, bkMode);
  HGDIOBJ previous = m_hFont ? SelectObject(m_hDC, m_hFont) : nullptr;
  // Lines are 20 pixels apart whatever the font's height: "A\nB" at y 10 puts A at 10 and B at 30.
  // LineLength stops at a newline or the terminator, and the character found there decides whether
  // to go on.
  for (const char* line = text;; y += 20) {
    int length = LineLength(line);
    TextOutA(m_hDC, x, y, line, length);
    if (line[length] != '\n') break;
    line += length + 1;
  }
  if (previous) SelectObject(m_hDC, previous);
}

void DIB_CLASS::TextF(int x, int y, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // Longer output is cut to 1023 characters plus the terminator.
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  Text(x, y, buffer, 0xFFFFFF, TRANSPARENT);
}

int LineLength(const char* text) {
  const char* end = std::strchr(text, '\n');
  return static_cast<int>(end ? end - text : std::strlen(text));
}

void InstallWindowSurfaces() {
  WindowSurfaceHooks hooks;
  hooks.create = [] { return new DIB_CLASS; };
  hooks.destroy = [](DIB_CLASS* surface) { delete surface; };
  hooks.blitBack = [](DIB_CLASS* content, DIB_CLASS* screen, int x, int y) {
    // The final 0 lets a content surface that has a mask be copied through it. Both pointers are
    // used without a null test, so the caller must pass existing surfaces.
    screen->Blt(x, y, content->m_nWidth, content->m_nHeight, content, 0, 0, 0);
  };
  SetWindowSurfaceHooks(hooks);
}
