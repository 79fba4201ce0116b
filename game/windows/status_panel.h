#pragma once
// A unit's portrait and its 608 x 160 status panel (name and class, level, experience and move,
// the nine parameters, senses, the equipped skill, the description below). Drawn from the unit
// record as it is.

#include "game/render/DD_SURFACE.h"

class cChara;

// Portrait 2 x class (+1 for the alternate) of the class textures, its 48 x 48 source drawn as a
// square of 48 x (scale + 1) pixels; nothing for class 0.
void DrawPortrait(DD_SURFACE* target, int x, int y, const cChara& unit, int scale, int alternate);

// The status panel at (x, y); with `showBase` the parameters 攻撃 .. 敏捷 also show the unit's own
// value. Digit counts of the parameter table are held to 0-10 places.
// `keepClearAbove`: a y the description's window starts at or below (its place under the panel
// when that is lower), so that a mark standing above that y on the screen stays uncovered.
void DrawStatus(DD_SURFACE* target, int x, int y, const cChara& unit, int showBase, int keepClearAbove = 0);

// A printf width from designer data, held to what a 32-bit number can use.
int BoundedDigits(int digits);
