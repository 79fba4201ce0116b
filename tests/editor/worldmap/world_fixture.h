#pragma once
// A small world map for the world-map editor's tests: 10 x 8 cells over 12 chip types, cell
// (x, y) holding chip (x + 3 * y) mod 12, and helpers to read cells and make stage events.

#include "shared/records/cWorldMap.h"

cWorldMap SmallWorld();
int CellAt(const cWorldMap& world, int x, int y);
// An event with one page of `kind` and `stage` number.
cWorldEvent WorldEventOf(int kind, int stage, const char* name = "");
