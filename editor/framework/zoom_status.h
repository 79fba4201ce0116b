#pragma once
// The zoom part of a map view's status bar: the bar split into the view's own text and a last
// part that shows the zoom ("200%").

#include "platform/core/win_types.h"

// Splits `statusBar` so that its last part, at the right of `width` client pixels, holds the zoom;
// with `middleWidth`, a part of that width comes before it (the zoom is then part 2).
void SplitStatusForZoom(HWND statusBar, int width, int middleWidth = 0);
void ShowZoomStatus(HWND statusBar, int percent, int part = 1);
