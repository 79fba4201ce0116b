#pragma once
// The zoom part of a map view's status bar: the bar split into the view's own text and a last
// part that shows the zoom ("200%").

#include "platform/core/win_types.h"

// Splits `statusBar` so that its last part, at the right of `width` client pixels, holds the zoom.
void SplitStatusForZoom(HWND statusBar, int width);
void ShowZoomStatus(HWND statusBar, int percent);
