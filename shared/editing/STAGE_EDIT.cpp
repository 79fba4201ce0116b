/*
 * Sets up the stage editor's start state; Reset closes the stage and empties the histories but
 * keeps palettes and clipboard.
 */
#include "shared/editing/STAGE_EDIT.h"

STAGE_EDIT::STAGE_EDIT() {
  for (PaletteState& state : m_Palette) state = PaletteState{0, 0, 0, 0, 1, 1};
  Reset();
}

void STAGE_EDIT::Reset() {
  m_bStageOpen = 0;
  ClearUndo();
}

void STAGE_EDIT::ClearUndo() {
  m_UndoChips.clear();
  m_UndoEnemies.clear();
  m_UndoEvents.clear();
  m_RedoChips.clear();
  m_RedoEnemies.clear();
  m_RedoEvents.clear();
}
