#pragma once
// What the main window's modeless palettes (enemies, events) do alike with their window's
// messages once their own handling ran.

#include "platform/core/win_types.h"

class DLG_CLASS;
class cWndPosInfo;

// `handled` is the palette's OnMessage answer for `message` on `window`. On WM_DESTROY the
// window's outer rectangle goes into `placement`; Space and F5 go on to the main window (the
// palette switch and the test play); WM_CLOSE is refused (the main window closes palettes).
// After a handled message the initialised palette repaints. Answers the procedure's result.
LRESULT FinishPaletteMessage(DLG_CLASS& palette, HWND window, UINT message, WPARAM wParam, int handled,
                             cWndPosInfo& placement);

// Moves the palette's window to `placement` when it is usable; otherwise to (x, y), where each
// palette opens beside the main window, at its own size.
void PlacePalette(DLG_CLASS& palette, const cWndPosInfo& placement, int x, int y);
