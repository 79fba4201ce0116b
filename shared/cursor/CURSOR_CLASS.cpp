/*
 * Keeps a stack of cursor entries and moves the top one. m_pCurrent and m_pPrevious point into the
 * stack, so every push, pop or reset ends in Refresh before they are used again. MoveGrid and
 * MoveList change the top entry's index from direction bits, then derive its x and y from it.
 */
#include "shared/cursor/CURSOR_CLASS.h"

#include "shared/boxes/message_box.h"

#include <algorithm>

void CURSOR_CLASS::Refresh() {
  int n = m_Stack.count();
  m_pCurrent = n > 0 ? &m_Stack[static_cast<std::size_t>(n - 1)] : nullptr;
  m_pPrevious = n > 1 ? &m_Stack[static_cast<std::size_t>(n - 2)] : nullptr;
}

void CURSOR_CLASS::Reset() {
  m_Stack.assign(1, CURSOR_ENTRY{0, 0, 0, 0});
  Refresh();
}

void CURSOR_CLASS::ResetKeepTop() {
  // The top is copied out first because Reset overwrites the whole stack.
  CURSOR_ENTRY top = m_pCurrent ? *m_pCurrent : CURSOR_ENTRY{0, 0, 0, 0};
  Reset();
  *m_pCurrent = top;
}

void CURSOR_CLASS::Push(int mode) {
  CURSOR_ENTRY entry{0, 0, 0, 0};
  if (mode == 1 && m_pCurrent) entry = *m_pCurrent;
  m_Stack.push_back(entry);
  Refresh();
}

void CURSOR_CLASS::PushAt(int column, int row) {
  Push(0);
  m_pCurrent->nColumn = column;
  m_pCurrent->nRow = row;
}

// Mode 0 clears the uncovered entry, 2 overwrites it with the removed one, and other modes leave
// it as it was. The last entry is never popped.
void CURSOR_CLASS::Pop(int mode) {
  if (m_Stack.count() < 2) return;
  CURSOR_ENTRY removed = m_Stack.back();
  m_Stack.pop_back();
  Refresh();
  if (mode == 0) *m_pCurrent = CURSOR_ENTRY{0, 0, 0, 0};
  else if (mode == 2) *m_pCurrent = removed;
}

CURSOR_ENTRY* CURSOR_CLASS::GetMemory(int level) {
  int n = m_Stack.count();
  if (level < 0 || level >= n) {
    ECSP("CURSOR_CLASS::GetMemory Err %d", level);
    return nullptr;
  }
  // Levels count down from the top: with 3 entries, level 0 is index 2.
  return &m_Stack[static_cast<std::size_t>(n - 1 - level)];
}

void CURSOR_CLASS::MoveGrid(int directions, int x0, int y0, int dx, int dy, int columns,
                            int rows) {
  if (columns < 0 || rows < 0 || !m_pCurrent) return;
  CURSOR_ENTRY& e = *m_pCurrent;
  if (directions & 1) --e.nColumn;
  else if (directions & 2) ++e.nColumn;
  if (directions & 4) --e.nRow;
  else if (directions & 8) ++e.nRow;
  // Wraps round: with 4 rows, up from row 0 lands on row 3.
  if (e.nRow < 0) e.nRow = rows - 1;
  else if (e.nRow >= rows) e.nRow = 0;
  if (e.nColumn < 0) e.nColumn = columns - 1;
  else if (e.nColumn >= columns) e.nColumn = 0;
  e.x = x0 + dx * e.nColumn;
  e.y = y0 + dy * e.nRow;
}

void CURSOR_CLASS::MoveList(int directions, int vertical, int& offset, int origin, int step,
                            int fixed, int visible, int total, int pageKeys, CURSOR_ENTRY* mark) {
  if (!m_pCurrent) return;
  CURSOR_ENTRY& e = *m_pCurrent;
  int& index = vertical ? e.nRow : e.nColumn;
  const int c = visible, d = total;
  if (directions & 4) {
    // The view scrolls only when the cursor already stands on its edge row.
    if (index - offset <= 0) --offset;
    --index;
  } else if (directions & 8) {
    if (index - offset >= c - 1) ++offset;
    ++index;
  }
  if (pageKeys) {
    if (directions & 2) {
      // A page moves one less than the visible count, so one line stays in view: with 5 visible of
      // 20, offset 0 and index 2 become 4 and 6.
      if (offset == d - c) index = d - 1;
      else offset += c - 1, index += c - 1;
    } else if (directions & 1) {
      if (offset != 0) offset -= c - 1, index -= c - 1;
      else index = 0;
    }
  }
  index = std::max(0, std::min(index, d - 1));
  // The inner max keeps the offset at 0 when the list is shorter than the view.
  offset = std::max(0, std::min(offset, std::max(0, d - c)));
  int moving = origin + step * (index - offset);
  e.x = vertical ? fixed : moving;
  e.y = vertical ? moving : fixed;
  if (mark) {
    int markIndex = vertical ? mark->nRow : mark->nColumn;
    // A mark scrolled out of view is parked at -9999.
    int at = markIndex >= offset && markIndex <= offset + c - 1 ? origin + step * (markIndex - offset)
                                                                 : -9999;
    mark->x = vertical ? fixed : at;
    mark->y = vertical ? at : fixed;
  }
}
