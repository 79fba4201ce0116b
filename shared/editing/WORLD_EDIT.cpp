/*
 * Holds the world-map editor's working state and switches it between the two edit modes. The tool,
 * brush and selection fields describe the current mode, while m_Saved holds a record per mode that
 * ChangeMode stores to and loads from. Reset prepares the event mode's record from the world's
 * event palette and ends by emptying the history.
 */
#include "shared/editing/WORLD_EDIT.h"

#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

// The object is built on the first call, and its constructor already reads ProjectWorldMap().
WORLD_EDIT& WorldEdit() {
  static WORLD_EDIT edit;
  return edit;
}

WORLD_EDIT::WORLD_EDIT() {
  m_Saved[0] = PaletteState{0, 0, 0, 0, 1, 1};
  m_Saved[1] = PaletteState{0, 0, 0, 0, 1, 1};
  Reset();
}

void WORLD_EDIT::Reset() { Reset(ProjectWorldMap()); }

// Leaves m_Saved[0] alone: the live fields now belong to mode 0, and ChangeMode(1) stores them
// there.
void WORLD_EDIT::Reset(const cWorldMap& world) {
  m_nMenuTarget = -1;
  m_nEditMode = 0;
  m_nTool = 0;
  m_bBrushFromMap = 0;
  m_nSelected = 0;
  m_nSelectedRow = 0;
  m_nBrushWidth = 1;
  m_nBrushHeight = 1;
  m_DragStart = MapPos(-1, -1);
  m_bRightButton = 0;
  m_bHasClipboard = 0;
  // The world-event mode starts on palette entry 0 when the palette has one (the entry that is
  // copied must exist); otherwise with nothing selected.
  PaletteState& events = m_Saved[1];
  if (!world.m_EventPalette.empty()) {
    events.nSelected = 0;
    events.nSelectedRow = 0;
    events.nBrushWidth = 1;
    events.nBrushHeight = 1;
    m_EventToPut = world.m_EventPalette.at(0);
  } else {
    events.nSelected = -1;
    events.nSelectedRow = -1;
    events.nBrushWidth = 0;
    events.nBrushHeight = 0;
  }
  ClearUndo();
}

void WORLD_EDIT::ClearUndo() {
  m_UndoCells.clear();
  m_UndoEvents.clear();
  m_RedoCells.clear();
  m_RedoEvents.clear();
  // With the lists empty no undo leads back, so the saved state stays reachable only when it is
  // the current one.
  m_SavePoint.HistoryCleared();
}

void WORLD_EDIT::ChangeMode(int mode) {
  if (mode == m_nEditMode || mode < 0 || mode > 1) return;
  // Saving must come first, because restoring overwrites the live fields. With entry 7 selected in
  // mode 0, ChangeMode(1) puts 7 in m_Saved[0] and then loads m_Saved[1].
  SavePaletteState(m_nEditMode);
  RestorePaletteState(mode);
  m_nEditMode = mode;
}

void WORLD_EDIT::SavePaletteState(int mode) {
  if (mode < 0 || mode > 1) return;
  m_Saved[mode] = PaletteState{m_nTool, m_bBrushFromMap, m_nSelected, m_nSelectedRow,
                               m_nBrushWidth, m_nBrushHeight};
}

void WORLD_EDIT::RestorePaletteState(int mode) {
  if (mode < 0 || mode > 1) return;
  const PaletteState& next = m_Saved[mode];
  m_nTool = next.nTool;
  m_bBrushFromMap = next.bBrushFromMap;
  m_nSelected = next.nSelected;
  m_nSelectedRow = next.nSelectedRow;
  m_nBrushWidth = next.nBrushWidth;
  m_nBrushHeight = next.nBrushHeight;
}

void WORLD_EDIT::SetTool(int tool) {
  m_nTool = tool;
  if (tool == 0) m_bBrushFromMap = 0;
}
