#pragma once
// The Editor's stage editing state: the open stage's path, the work copies of events, the
// palette states of its three modes and the undo and redo histories of map chips, placed enemies
// and events. One program-wide object of the Editor.

#include "shared/containers/LIST_CLASS.h"
#include "shared/editing/PaletteState.h"
#include "shared/records/cEvent.h"
#include "shared/records/cPutEnemy.h"

#include <string>

class STAGE_EDIT {
 public:
  std::string m_strStagePath;
  cEvent m_EventToPut;   // the palette's event about to be placed
  cEvent m_Clipboard;    // the event copied by the context menu
  PaletteState m_Palette[3];  // map chips, enemies, events
  int m_bStageOpen = 0;

  LIST_CLASS<VECTOR_CLASS<int>> m_UndoChips, m_RedoChips;
  LIST_CLASS<VECTOR_CLASS<cPutEnemy>> m_UndoEnemies, m_RedoEnemies;
  LIST_CLASS<VECTOR_CLASS<cEvent>> m_UndoEvents, m_RedoEvents;

  STAGE_EDIT();
  // Back to the state without an open stage.
  void Reset();
  // Empties the six undo and redo lists.
  void ClearUndo();
};
