#pragma once
// A menu or cell cursor with a stack of remembered positions, one entry per open menu level
// (bottom first). The top entry is the one that moves. Owned by the scene, dialog or program-wide
// object that uses it; the two pointers always point into its own stack.

#include "shared/containers/VECTOR_CLASS.h"

struct CURSOR_ENTRY {
  int nColumn;
  int nRow;
  int x;  // screen position
  int y;
};
static_assert(sizeof(CURSOR_ENTRY) == 16, "cursor entry layout");

class CURSOR_CLASS {
 public:
  CURSOR_ENTRY* m_pCurrent = nullptr;   // top of the stack
  CURSOR_ENTRY* m_pPrevious = nullptr;  // the entry below the top, or null
  VECTOR_CLASS<CURSOR_ENTRY> m_Stack;

  CURSOR_CLASS() { Reset(); }
  CURSOR_CLASS(const CURSOR_CLASS& other) : m_Stack(other.m_Stack) { Refresh(); }
  CURSOR_CLASS& operator=(const CURSOR_CLASS& other) {
    m_Stack = other.m_Stack;
    Refresh();
    return *this;
  }

  // One zero entry.
  void Reset();
  // One entry holding the current entry's values.
  void ResetKeepTop();
  // Mode 0 a zero entry, mode 1 a copy of the old top.
  void Push(int mode);
  void PushAt(int column, int row);
  // Nothing with fewer than 2 entries. The revealed entry: mode 0 zeroed, 1 unchanged, 2 the
  // removed entry's values.
  void Pop(int mode);
  // The entry `level` places below the top (0 the top); null (and an error-capture line) when
  // there is none.
  CURSOR_ENTRY* GetMemory(int level);

  // Direction bits: 1 left, 2 right, 4 up, 8 down. Wraps around; negative sizes do nothing.
  void MoveGrid(int directions, int x0, int y0, int dx, int dy, int columns, int rows);
  // Moves along a list of `total` rows of which `visible` show from `offset` on; no wrap.
  void MoveList(int directions, int vertical, int& offset, int origin, int step, int fixed,
                int visible, int total, int pageKeys, CURSOR_ENTRY* mark);

 private:
  void Refresh();
};
