#pragma once
// The placements of the world-map windows kept in the Editor's configuration: stored when a
// window is destroyed (and the configuration file saved), read when it opens again.

#include "platform/core/win_types.h"

class cWndPosInfo;

// Stores the window's position and, with `clientSize`, its client size (else its window size),
// each counted as right - left + 1 and bottom - top + 1, with the valid flag; then saves the
// configuration to its file (a failure goes to the report).
void StoreWindowPlacement(HWND window, int slot, bool clientSize);
// The configuration's record of `slot` when it is valid, else null.
const cWndPosInfo* RememberedPlacement(int slot);
