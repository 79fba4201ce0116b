#pragma once
// A unit's 32 x 32 map icon from the map-character sheet (greyed when placed or done), with the
// equipped skill's category, the leader mark and the HP bar; and the terrain information box.

#include "game/render/DD_SURFACE.h"

class cChara;
class cLand;
class cParty;

// The icon at (x, y); nothing for an empty slot or a fallen unit. With `gridFlag` the greyed
// sheet marks a unit placed on the map, without it a unit that has acted. The HP bar shows only
// in the map scene (`mapScene`) while the party's HP-bar switch is on.
void DrawUnitIcon(DD_SURFACE* target, int x, int y, const cChara& unit, int gridFlag,
                  int mapScene, const cParty& party);
// The greyed sheet is made again before its next use (the sheet changed or was restored).
void MarkGreyUnitSheetStale();
void ReleaseGreyUnitSheet();

// Width of the HP bar (0 to 30) and the mark-sheet row it is taken from (97, or 98 at 40 % or
// less).
void HpBar(int current, int maximum, int& width, int& row);

// The terrain box: with the header the name and the move cost (or "impassable"), then the
// description; nothing when the text is empty.
void DrawLandInfo(DD_SURFACE* target, int x, int y, const cLand& land, int header);
