#pragma once
// The Editor's world-map editing state: mode, tool, brush, the world event to place, the
// clipboard, the palette selection, the saved palette states of both modes and the undo and redo
// histories of cells and placed world events. One program-wide object of the Editor.

#include "shared/containers/LIST_CLASS.h"
#include "shared/editing/PaletteState.h"
#include "shared/records/cWorldEvent.h"
#include "shared/records/MapPos.h"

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

  WORLD_EDIT();
  // Back to the start values against the program's world map.
  void Reset();
  void Reset(const cWorldMap& world);
  void ClearUndo();
  // Stores the current palette state in the old mode's record and loads the new mode's.
  void ChangeMode(int mode);
};
