#pragma once
// Saves a window of the world-map tests as a PNG in test_output/ of the build tree, its caption
// drawn above the client area, so that its layout and Japanese texts can be looked at.

#include "platform/core/win_types.h"

#include <string>

void SaveWindowPng(HWND window, const std::string& name);

class DIB_CLASS;
// Pixel (x, y) of a surface as 0xRRGGBB.
unsigned PixelOf(const DIB_CLASS& dib, int x, int y);
