#pragma once
// What the main window's modeless palettes (enemies, events) do alike with their window's
// messages once their own handling ran.

#include "platform/core/win_types.h"

class DLG_CLASS;
class cWndPosInfo;

// `handled` is the palette's OnMessage answer for `message` on `window`. On WM_DESTROY the
// window's outer rectangle goes into `placement`; Space and F5 go on to the main window (the
// palette switch and the test play); WM_CLOSE hides the palette (HidePaletteOnClose). After a
// handled message the initialised palette repaints. Answers the procedure's result.
LRESULT FinishPaletteMessage(DLG_CLASS& palette, HWND window, UINT message, WPARAM wParam, int handled,
                             cWndPosInfo& placement);

// A palette's close (its frame's close box, which some window managers show on any window, or
// Alt+F4) hides it and hands the keyboard to its owner; only the owner destroys a palette.
// Choosing the palette again shows it (ShowPaletteAgain).
void HidePaletteOnClose(HWND window);
// Shows a palette hidden by its close again, without taking the keyboard; nothing for none.
void ShowPaletteAgain(DLG_CLASS* palette);

// Moves the palette's window to `placement` when it is usable and mostly on the work area;
// otherwise beside its parent dialog (the main window), at its own size cut to the work area,
// from (x, y) as PaletteBeside places it.
void PlacePalette(DLG_CLASS& palette, const cWndPosInfo& placement, int x, int y);

// The same for a palette that keeps its own size and takes only the position of `placement`
// (none: no stored one); a stored top above the screen is moved down to y = 8.
void PlacePaletteAt(DLG_CLASS& palette, const cWndPosInfo* placement, POINT wanted);

// Whether the stored placement is usable (valid, of some size) and mostly on the desktop's work
// area (MostlyOn): a window left partly past a screen edge opens where it was left.
bool PlacementOnWorkArea(const cWndPosInfo& placement);

// Where a palette of outer size `size` opens beside the main window `main`, wanted at `wanted`
// (PlaceBesideMain's rule on the layer's work area). When the main window gives way it is moved
// and resized through its object, so that the size it keeps for its next layout is the new one.
// Answers the palette's outer rectangle; without a main window, `wanted` at `size`.
RECT PaletteBeside(DLG_CLASS* main, POINT wanted, SIZE size);
