/*
 * Hands the map's cells and events to the editing state's history as a pair, so both layers step
 * together.
 */
#include "editor/worldmap/world_history.h"

#include "shared/editing/WORLD_EDIT.h"
#include "shared/records/cWorldMap.h"

int PushWorldUndo(WORLD_EDIT& edit, const cWorldMap& world) {
  int pushed = edit.PushUndo(edit.m_UndoCells, edit.m_UndoEvents, world.m_Cells, world.m_Events);
  // Emptied even when the snapshot was refused, since the coming change makes the redone states
  // stale.
  edit.m_RedoCells.clear();
  edit.m_RedoEvents.clear();
  edit.m_SavePoint.StepTaken();
  return pushed;
}

int UndoWorld(WORLD_EDIT& edit, cWorldMap& world) { return edit.Undo(world.m_Cells, world.m_Events); }

int RedoWorld(WORLD_EDIT& edit, cWorldMap& world) { return edit.Redo(world.m_Cells, world.m_Events); }
