#pragma once
// Giving the keyboard back to a window when one it opened (a sheet, a dialog, an editor that hid
// it) closes.

#include "platform/core/win_types.h"

// Makes the shown top-level window `window` active and gives the keyboard to `focus` (the window
// itself when null). Nothing happens for a stale or hidden window.
void ActivateAndFocus(HWND window, HWND focus = nullptr);
