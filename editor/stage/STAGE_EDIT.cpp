/*
 * Keeps the stage editor's palette and pen state and its undo and redo histories. An edit calls
 * PushEdit with the state before the change; Undo and Redo both run through Step, which trades the
 * caller's lists for the newest snapshot of one side and puts the old state on the other. Each
 * side is three parallel lists that must grow and shrink together. The save point is told of every
 * step and clearing, so that it can tell whether the history stands at the saved state.
 */
#include "editor/stage/STAGE_EDIT.h"

#include "shared/containers/undo_estimate.h"
#include "shared/log/report_log.h"

#include <algorithm>
#include <vector>

STAGE_EDIT::FreeMemoryFn STAGE_EDIT::s_pFreeMemory = &GetFreePhysMemory;

std::uint32_t EstimateSnapshotSize(const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cPutEnemy>& enemies,
                                   const VECTOR_CLASS<cEvent>& events) {
  // Move-AI entries and pages are lists inside each enemy and event, so their counts are gathered
  // one by one for the estimate.
  std::vector<int> moveAI, pages;
  moveAI.reserve(enemies.size());
  pages.reserve(events.size());
  for (const cPutEnemy& enemy : enemies) moveAI.push_back(enemy.m_MoveAI.count());
  for (const cEvent& event : events) pages.push_back(event.m_Pages.count());
  return EstimateUndoSize(chips.size(), moveAI, pages);
}

STAGE_EDIT::STAGE_EDIT() {
  for (StagePaletteView& view : m_Views) view = StagePaletteView{};
  Reset();
}

// Leaves the undo and redo lists, the clipboard and the chip view as they are. With 3 events the
// event view starts on entry 0 with a 1x1 block; with none it gets -1 and 0x0.
void STAGE_EDIT::Reset(int stageEventCount) {
  m_bStageOpen = 0;
  m_strStagePath.clear();
  MarkSaved();
  m_bPaletteModified = 0;
  m_nPaletteMode = kPaletteChips;
  m_nPenTool = kPenNormal;
  m_nCursorMode = kPenNormal;
  m_nSelected = 0;
  m_nBlockWidth = 1;
  m_nBlockHeight = 1;
  m_RangeAnchor = MapPos(-1, -1);
  m_pCurrentEvent = nullptr;
  StagePaletteView& enemies = m_Views[kPaletteEnemies];
  enemies.nSelected = -1;
  enemies.nBlockWidth = enemies.nBlockHeight = 0;
  StagePaletteView& events = m_Views[kPaletteEvents];
  bool anyEvent = stageEventCount > 0;
  events.nSelected = anyEvent ? 0 : -1;
  events.nBlockWidth = events.nBlockHeight = anyEvent ? 1 : 0;
}

void STAGE_EDIT::SavePaletteView(int mode) {
  if (mode < 0 || mode >= kPaletteModeCount) return;
  m_Views[mode] = StagePaletteView{m_nPenTool, m_nCursorMode, m_nSelected, m_nCompanion, m_nBlockWidth,
                                   m_nBlockHeight};
}

void STAGE_EDIT::RestorePaletteView(int mode) {
  if (mode < 0 || mode >= kPaletteModeCount) return;
  const StagePaletteView& view = m_Views[mode];
  m_nPenTool = view.nPenTool;
  m_nCursorMode = view.nCursorMode;
  m_nSelected = view.nSelected;
  m_nCompanion = view.nCompanion;
  m_nBlockWidth = view.nBlockWidth;
  m_nBlockHeight = view.nBlockHeight;
}

void STAGE_EDIT::SetPenTool(int tool) {
  // Also refuses kCursorRange (5), which is a cursor mode and not a pen tool.
  if (tool < 0 || tool >= kPenToolCount) return;
  m_nPenTool = tool;
  m_nCursorMode = tool;
}

void STAGE_EDIT::SelectSingle(int number) {
  m_nSelected = number;
  // Only the first cell is written; the others keep old numbers, so readers must stay within the
  // block's width and height.
  Block(0, 0) = number;
  m_nBlockWidth = 1;
  m_nBlockHeight = 1;
}

void STAGE_EDIT::SetUndoDepth(int depth) { m_nUndoDepth = std::max(depth, 1); }

int STAGE_EDIT::PushUndo(bool redo, const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cPutEnemy>& enemies,
                         const VECTOR_CLASS<cEvent>& events) {
  // Free memory exactly equal to the estimate already counts as too little.
  if (s_pFreeMemory() <= EstimateSnapshotSize(chips, enemies, events)) {
    ClearUndo();
    return 0;
  }
  auto& sideChips = redo ? m_RedoChips : m_UndoChips;
  auto& sideEnemies = redo ? m_RedoEnemies : m_UndoEnemies;
  auto& sideEvents = redo ? m_RedoEvents : m_UndoEvents;
  // Makes room before the push, so a side never exceeds the depth. With depth 3 and 3 snapshots
  // one is dropped; after lowering the depth to 2, two are dropped and the push brings the side
  // back to 2.
  while (sideChips.count() >= m_nUndoDepth) {
    sideChips.pop_front();
    sideEnemies.pop_front();
    sideEvents.pop_front();
  }
  sideChips.push_back(chips);
  sideEnemies.push_back(enemies);
  sideEvents.push_back(events);
  return 1;
}

void STAGE_EDIT::PushEdit(const VECTOR_CLASS<int>& chips, const VECTOR_CLASS<cPutEnemy>& enemies,
                          const VECTOR_CLASS<cEvent>& events) {
  // The answer is not checked: the edit goes ahead even when no snapshot could be kept.
  PushUndo(false, chips, enemies, events);
  ClearRedo();
  m_SavePoint.StepTaken();
}

int STAGE_EDIT::Undo(VECTOR_CLASS<int>& chips, VECTOR_CLASS<cPutEnemy>& enemies, VECTOR_CLASS<cEvent>& events) {
  return Step(false, chips, enemies, events);
}

int STAGE_EDIT::Redo(VECTOR_CLASS<int>& chips, VECTOR_CLASS<cPutEnemy>& enemies, VECTOR_CLASS<cEvent>& events) {
  return Step(true, chips, enemies, events);
}

int STAGE_EDIT::Step(bool fromRedo, VECTOR_CLASS<int>& chips, VECTOR_CLASS<cPutEnemy>& enemies,
                     VECTOR_CLASS<cEvent>& events) {
  auto& fromChips = fromRedo ? m_RedoChips : m_UndoChips;
  auto& fromEnemies = fromRedo ? m_RedoEnemies : m_UndoEnemies;
  auto& fromEvents = fromRedo ? m_RedoEvents : m_UndoEvents;
  if (fromChips.empty()) return 0;
  // The current state must fit before anything moves: a step that cannot keep it stops here.
  if (s_pFreeMemory() <= EstimateSnapshotSize(chips, enemies, events)) return 0;
  // Copies the current state before the swap replaces it. With 2 undo and 0 redo snapshots, an
  // undo ends with 1 and 1.
  PushUndo(!fromRedo, chips, enemies, events);
  // Swapping takes the snapshot over without copying it; the old state lands in the back element
  // and is dropped by the pops below.
  chips.swap(fromChips.back());
  enemies.swap(fromEnemies.back());
  events.swap(fromEvents.back());
  fromChips.pop_back();
  fromEnemies.pop_back();
  fromEvents.pop_back();
  // m_bStageModified is not touched here; AtSavedStep tells the caller whether the step led back
  // to the saved state.
  if (fromRedo) m_SavePoint.Redone();
  else m_SavePoint.Undone();
  return 1;
}

void STAGE_EDIT::ClearUndo() {
  m_UndoChips.clear();
  m_UndoEnemies.clear();
  m_UndoEvents.clear();
  m_SavePoint.HistoryCleared();
  // Redo goes too, so clearing the undo side always empties the whole history.
  ClearRedo();
}

void STAGE_EDIT::ClearRedo() {
  m_RedoChips.clear();
  m_RedoEnemies.clear();
  m_RedoEvents.clear();
}

void STAGE_EDIT::MarkSaved() {
  m_bStageModified = 0;
  m_SavePoint.MarkSaved();
}

void STAGE_EDIT::MarkChanged() {
  m_bStageModified = 1;
  m_SavePoint.ChangedInPlace();
}

void STAGE_EDIT::MarkChangedOutsideHistory() {
  m_bStageModified = 1;
  m_SavePoint.ChangedOutsideHistory();
}
