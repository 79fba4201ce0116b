#pragma once
// Device contexts of windows. A picture item (a static with SS_OWNERDRAW) keeps a 32-bit back
// buffer the size of its client area: GetDC answers a memory context with it selected, and
// ReleaseDC shows what was drawn. Other windows have no drawing surface (null).

#include "platform/core/win_types.h"
#include "platform/gdi/gdi_types.h"

HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
