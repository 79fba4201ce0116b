#pragma once
// The Editor's world-map editing state: mode, tool, brush, the world event to place, the
// clipboard, the palette selection, the saved palette states of both modes and the undo and redo
// histories of cells and placed world events. One program-wide object of the Editor.

#include "shared/containers/LIST_CLASS.h"
#include "shared/editing/PaletteState.h"
#include "shared/editing/UndoSavePoint.h"
#include "shared/records/cWorldEvent.h"
#include "shared/records/MapPos.h"

#include <cstdint>

class cWorldMap;

class WORLD_EDIT {
 public:
  static constexpr int kBrushMaxWidth = 200;
  static constexpr int kBrushMaxHeight = 150;

  int m_nEditMode = 0;        // 0 map chips, 1 world events
  int m_nTool = 0;            // which mouse handler of the world-map window draws
  int m_bBrushFromMap = 0;    // the brush holds chips picked up from the map
  int m_Brush[kBrushMaxWidth * kBrushMaxHeight] = {};  // row after row, rows 200 long
  cWorldEvent m_EventToPut;   // copy of the selected palette entry
  int m_nMenuTarget = -1;     // index in m_Events of the event under the context menu; -1 none
  int m_bHasClipboard = 0;
  cWorldEvent m_Clipboard;
  int m_nSelected = 0;        // chip number, or index into the event palette; -1 none
  int m_nSelectedRow = 0;
  MapPos m_DragStart{-1, -1};
  int m_nBrushWidth = 1;
  int m_nBrushHeight = 1;
  int m_bRightButton = 0;
  PaletteState m_Saved[2];    // per edit mode

  LIST_CLASS<VECTOR_CLASS<int>> m_UndoCells;
  LIST_CLASS<VECTOR_CLASS<cWorldEvent>> m_UndoEvents;
  LIST_CLASS<VECTOR_CLASS<int>> m_RedoCells;
  LIST_CLASS<VECTOR_CLASS<cWorldEvent>> m_RedoEvents;
  UndoSavePoint m_SavePoint;  // where the world map file stands in the history

  WORLD_EDIT();
  // Back to the start values against the program's world map.
  void Reset();
  void Reset(const cWorldMap& world);
  void ClearUndo();
  // Stores the current palette state in the old mode's record and loads the new mode's.
  void ChangeMode(int mode);
  void SavePaletteState(int mode);
  void RestorePaletteState(int mode);
  // Tool 0 (the brush) also returns to stamping.
  void SetTool(int tool);

  // --- History (world_edit_history.cpp) ---
  static constexpr int kUndoDepth = 3;
  // One snapshot of `cells` and `events` appended to the pair, the oldest dropped beyond the
  // depth. When the free memory is not above the snapshot's estimate the whole history is
  // emptied and 0 is answered.
  int PushUndo(LIST_CLASS<VECTOR_CLASS<int>>& cellList, LIST_CLASS<VECTOR_CLASS<cWorldEvent>>& eventList,
               const VECTOR_CLASS<int>& cells, const VECTOR_CLASS<cWorldEvent>& events);
  // Restore the newest snapshot after saving the current state on the other pair; nothing
  // changes when the history is empty or the saving snapshot was refused. Answer 1 on a change.
  int Undo(VECTOR_CLASS<int>& cells, VECTOR_CLASS<cWorldEvent>& events);
  int Redo(VECTOR_CLASS<int>& cells, VECTOR_CLASS<cWorldEvent>& events);
  // The free physical memory in bytes; tests replace it.
  static std::uint32_t (*s_FreeMemory)();

 private:
  int Restore(LIST_CLASS<VECTOR_CLASS<int>>& fromCells, LIST_CLASS<VECTOR_CLASS<cWorldEvent>>& fromEvents,
              LIST_CLASS<VECTOR_CLASS<int>>& toCells, LIST_CLASS<VECTOR_CLASS<cWorldEvent>>& toEvents,
              VECTOR_CLASS<int>& cells, VECTOR_CLASS<cWorldEvent>& events);
};

// The Editor's one world-map editing state.
WORLD_EDIT& WorldEdit();
