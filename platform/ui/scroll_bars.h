#pragma once
// Scroll bars: a scroll bar control (SB_CTL) or a window's own bars (SB_HORZ, SB_VERT). The
// position is kept within [min, max - max(page - 1, 0)]. A bar never moves by itself: the user's
// actions arrive as WM_HSCROLL / WM_VSCROLL (to the control's parent with the control as lParam,
// or to the window with lParam 0) and the program sets the new position.

#include "platform/core/win_types.h"
#include "platform/ui/ui_types.h"

// Answers the new position.
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
