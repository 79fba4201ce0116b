#pragma once
// The Editor's stage editing state, shared by the main window, its three palettes and the event
// editor: whether a stage is open and where it lives, the palette mode and pen tool, the block the
// pens put down, the event work copies, and the undo and redo histories of the stage's map chips,
// placed enemies and events. One program-wide object, StageEdit() (editor/shell/editor_data.h).

#include "shared/containers/LIST_CLASS.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/editing/UndoSavePoint.h"
#include "shared/records/MapPos.h"
#include "shared/records/cEvent.h"
#include "shared/records/cPutEnemy.h"

#include <cstdint>
#include <string>

// The selected block holds at most this many columns and rows.
constexpr int kBlockSide = 64;

// Palette modes and pen tools.
enum StagePaletteMode { kPaletteChips = 0, kPaletteEnemies = 1, kPaletteEvents = 2, kPaletteModeCount = 3 };
enum StagePenTool { kPenNormal = 0, kPenLine = 1, kPenRect = 2, kPenFill = 3, kPenToolCount = 4 };
// The cursor mode while a range is being selected with the right button.
constexpr int kCursorRange = 5;

// What the main window's event editor is editing: an event of the stage or of the event
// palette, or the project's initial event.
enum EventEditMode { kEventEditStage = 0, kEventEditInitial = 1 };

// The six values each palette mode keeps while another mode is shown.
struct StagePaletteView {
  int nPenTool = 0;
  int nCursorMode = 0;
  int nSelected = 0;
  int nCompanion = 0;
  int nBlockWidth = 1;
  int nBlockHeight = 1;
};

class STAGE_EDIT {
 public:
  // --- The open stage ---
  int m_bStageOpen = 0;
  std::string m_strStagePath;    // relative to the project folder; empty for a new stage
  int m_bStageModified = 0;       // set through MarkChanged, cleared through MarkSaved
  int m_bPaletteModified = 0;    // the event palette's list changed since it was written

  // --- Palettes and pens ---
  int m_nPaletteMode = kPaletteChips;
  int m_nPenTool = kPenNormal;
  int m_nCursorMode = kPenNormal;  // the pen tool, or kCursorRange during a range selection
  int m_nSelected = 0;             // the open palette's chosen entry; -1 none
  int m_nCompanion = 0;            // kept with the selection in the per-mode views
  int m_nBlockWidth = 1;
  int m_nBlockHeight = 1;
  int m_Block[kBlockSide * kBlockSide] = {};       // chip numbers, row-major, 64 per row
  int m_EnemyBlock[kBlockSide * kBlockSide] = {};  // placed-enemy indices, -1 none
  MapPos m_RangeAnchor{-1, -1};
  MapPos m_LineStart{0, 0};
  MapPos m_RectCorner{0, 0};
  StagePaletteView m_Views[kPaletteModeCount];

  // --- Events ---
  int m_nEventEditMode = kEventEditStage;
  int m_bEditExisting = 0;         // the event editor edits an event already on the stage
  cEvent m_TemplateEvent;          // copy of the event chosen in the event palette
  cEvent m_NewEvent;               // work copy of an event about to be put on the stage
  cEvent* m_pCurrentEvent = nullptr;  // the event the event editor is to edit; null when none
  cEvent m_Clipboard;
  int m_bClipboardValid = 0;

  // --- Undo history: element k of the three lists of a side belong to one snapshot ---
  LIST_CLASS<VECTOR_CLASS<int>> m_UndoChips, m_RedoChips;
  LIST_CLASS<VECTOR_CLASS<cPutEnemy>> m_UndoEnemies, m_RedoEnemies;
  LIST_CLASS<VECTOR_CLASS<cEvent>> m_UndoEvents, m_RedoEvents;

  // Free physical memory in bytes; tests replace it.
  using FreeMemoryFn = std::uint32_t (*)();
  static FreeMemoryFn s_pFreeMemory;

  STAGE_EDIT();

  int& Block(int row, int column) { return m_Block[row * kBlockSide + column]; }
  int& EnemyBlock(int row, int column) { return m_EnemyBlock[row * kBlockSide + column]; }

  // Back to the state without an open stage. `stageEventCount` decides the event mode's view.
  void Reset(int stageEventCount = 0);
  void SavePaletteView(int mode);
  void RestorePaletteView(int mode);
  // The tool (0 to 3) becomes the pen tool and the cursor mode.
  void SetPenTool(int tool);
  // A single-chip (or single-entry) selection, as a palette click makes it.
  void SelectSingle(int number);

  // --- Undo ---
  // The configured depth; below 1 counts as 1.
  void SetUndoDepth(int depth);
  int UndoDepth() const { return m_nUndoDepth; }
  // Pushes copies onto the undo side (redo = false) or the redo side. Answers 0, with the whole
  // history cleared, when the free memory is not above the snapshot's estimated size.
  int PushUndo(bool redo, const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cPutEnemy>& enemies,
               const VECTOR_CLASS<cEvent>& events);
  // The step before every edit: the current state onto the undo side, then the redo side emptied.
  void PushEdit(const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cPutEnemy>& enemies,
                const VECTOR_CLASS<cEvent>& events);
  // Swaps the given state with the newest snapshot of the undo (or redo) side. Answers 1 when the
  // state changed; 0 with nothing changed when that side is empty or the snapshot of the current
  // state does not fit in memory.
  int Undo(VECTOR_CLASS<int>& chips, VECTOR_CLASS<cPutEnemy>& enemies, VECTOR_CLASS<cEvent>& events);
  int Redo(VECTOR_CLASS<int>& chips, VECTOR_CLASS<cPutEnemy>& enemies, VECTOR_CLASS<cEvent>& events);
  void ClearUndo();
  void ClearRedo();
  int UndoCount() const { return m_UndoChips.count(); }
  int RedoCount() const { return m_RedoChips.count(); }

  // --- The unsaved mark ---
  // The stage as it stands is the file's (opened, saved, or a new one): not modified, and an
  // undo or redo that comes back to this step clears the mark again.
  void MarkSaved();
  // The chips, enemies or events changed: modified. A change that took no undo step first
  // alters the step it is made on, so when that is the saved one no step leads back to the file.
  void MarkChanged();
  // A change the history does not hold (settings, groups): no undo leads back to the file.
  void MarkChangedOutsideHistory();
  // Whether the history stands at the step that was saved.
  bool AtSavedStep() const { return m_SavePoint.AtSaved(); }

 private:
  int Step(bool fromRedo, VECTOR_CLASS<int>& chips, VECTOR_CLASS<cPutEnemy>& enemies,
           VECTOR_CLASS<cEvent>& events);
  int m_nUndoDepth = 3;
  UndoSavePoint m_SavePoint;
};

// Estimated bytes of one snapshot of these three lists.
std::uint32_t EstimateSnapshotSize(const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cPutEnemy>& enemies,
                                   const VECTOR_CLASS<cEvent>& events);
