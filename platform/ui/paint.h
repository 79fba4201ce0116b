#pragma once
// The painting bracket. InvalidateRect marks a window's area for painting and posts it one
// WM_PAINT; UpdateWindow sends WM_PAINT at once when something is marked. BeginPaint answers the
// window's context (a picture item's back buffer; null for windows without a surface) and the
// marked area, and unmarks it; EndPaint shows what was drawn.

#include "platform/core/win_types.h"
#include "platform/gdi/gdi_types.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// Null rect: the whole client area.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
