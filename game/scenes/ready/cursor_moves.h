#pragma once
// Cursor moves shared by the formation scene and the skill shop: each answers whether the row
// changed, so the caller plays its own cursor sound.

#include "game/input/INPUT_CLASS.h"
#include "shared/cursor/CURSOR_CLASS.h"

#include <cstdint>

// Moves `cursor` along a list by the pad's `directions` (see CURSOR_CLASS::MoveList); true when
// the row changed.
inline bool MoveListRow(CURSOR_CLASS& cursor, int directions, int& offset, int origin, int step, int fixed,
                        int visible, int total, int pageKeys, CURSOR_ENTRY* mark) {
  int before = cursor.m_pCurrent->nRow;
  cursor.MoveList(directions, 1, offset, origin, step, fixed, visible, total, pageKeys, mark);
  return cursor.m_pCurrent->nRow != before;
}

// A command menu of `rows` 16-pixel rows at (x, y) that never scrolls; true when the row changed.
inline bool MoveMenuRow(CURSOR_CLASS& cursor, int directions, int x, int y, int rows) {
  int scroll = 0;
  return MoveListRow(cursor, directions, scroll, y, 16, x, rows, rows, 0, nullptr);
}

// The change an amount takes from the pad: up and down by one, right and left by ten.
inline int AmountStep(std::uint16_t directions) {
  int step = 0;
  if (directions & kDirUp) step += 1;
  if (directions & kDirDown) step -= 1;
  if (directions & kDirRight) step += 10;
  if (directions & kDirLeft) step -= 10;
  return step;
}
