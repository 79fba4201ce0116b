#pragma once
// Where a palette opens beside the main window on the desktop's work area, as a plain answer
// over rectangles (outer rectangles, in the window layer's coordinates).

#include "platform/core/win_types.h"

struct PaletteRequest {
  RECT work{};             // the desktop's work area
  RECT main{};             // the main window's outer rectangle
  int menusBottom = 0;     // the main window's title bar and menus lie above this y
  SIZE mainMinimum{};      // the main window's narrowest outer size
  POINT wanted{};          // the palette's place beside the main window when both fit
  SIZE palette{};          // the palette's outer size
};

struct PalettePlacement {
  RECT main{};     // the main window's rectangle; the request's own when it need not give way
  RECT palette{};  // wholly on the work area; its height cut to the room left below its top
};

// The palette at its wanted place when that lies on the work area. Otherwise the main window
// gives way: it stands at the work area's left, narrowed so that the palette fits at its right,
// and within the work area's height. On a work area too narrow for both at the main window's
// minimum (a scale factor of 2 on a 1280 pixel screen) it goes below that minimum, down to half
// of it. A palette that still overlaps the main window stands below its menus.
PalettePlacement PlaceBesideMain(const PaletteRequest& request);

// `window` made no larger than `work` (never below `minimum` nor larger than it was) and moved
// only as far as it must to lie on it.
RECT KeptOnWorkArea(const RECT& window, const RECT& work, SIZE minimum);

// Whether `rect` lies wholly on `work`.
bool WhollyOn(const RECT& rect, const RECT& work);

// Whether `rect` stands on `work` as a window a person can still reach and use: its top edge (the
// title bar) on it, and at least half its width and half its height on it. A person may leave a
// window partly past a screen edge; one from a larger screen or scale stands mostly off it.
bool MostlyOn(const RECT& rect, const RECT& work);
