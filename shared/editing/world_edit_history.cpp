/*
 * Keeps the world map's undo and redo histories as whole snapshots of cells and events. Undo and
 * Redo are one move in opposite directions: Restore pushes the present state onto the opposite
 * pair and then takes the newest snapshot from its own. PushUndo counts no step on the save point;
 * Undo and Redo do so after a successful restore.
 */
#include "shared/editing/WORLD_EDIT.h"

#include "shared/containers/undo_estimate.h"
#include "shared/log/report_log.h"

#include <vector>

std::uint32_t (*WORLD_EDIT::s_FreeMemory)() = &GetFreePhysMemory;

namespace {

std::uint32_t SnapshotSize(const VECTOR_CLASS<int>& cells, const VECTOR_CLASS<cWorldEvent>& events) {
  std::vector<int> pages;
  pages.reserve(events.size());
  for (const cWorldEvent& e : events) pages.push_back(e.m_Pages.count());
  return EstimateWorldUndoSize(cells.size(), pages);
}

}  // namespace

int WORLD_EDIT::PushUndo(LIST_CLASS<VECTOR_CLASS<int>>& cellList,
                         LIST_CLASS<VECTOR_CLASS<cWorldEvent>>& eventList, const VECTOR_CLASS<int>& cells,
                         const VECTOR_CLASS<cWorldEvent>& events) {
  if (s_FreeMemory() <= SnapshotSize(cells, events)) {
    ClearUndo();
    return 0;
  }
  // Room is made before the push: with 3 snapshots the oldest goes, and the push brings the count
  // back to 3.
  while (cellList.count() >= kUndoDepth) {
    cellList.pop_front();
    if (!eventList.empty()) eventList.pop_front();
  }
  cellList.push_back(cells);
  eventList.push_back(events);
  return 1;
}

int WORLD_EDIT::Restore(LIST_CLASS<VECTOR_CLASS<int>>& fromCells, LIST_CLASS<VECTOR_CLASS<cWorldEvent>>& fromEvents,
                        LIST_CLASS<VECTOR_CLASS<int>>& toCells, LIST_CLASS<VECTOR_CLASS<cWorldEvent>>& toEvents,
                        VECTOR_CLASS<int>& cells, VECTOR_CLASS<cWorldEvent>& events) {
  // The two lists of a pair are pushed and popped together; a pair out of step is treated as empty.
  if (fromCells.empty() || fromEvents.empty()) return 0;
  // A refusal has emptied the four member lists, so going on would call back() on an empty list.
  // Leaving here also keeps cells and events as they were.
  if (!PushUndo(toCells, toEvents, cells, events)) return 0;
  cells = fromCells.back();
  events = fromEvents.back();
  fromCells.pop_back();
  fromEvents.pop_back();
  return 1;
}

int WORLD_EDIT::Undo(VECTOR_CLASS<int>& cells, VECTOR_CLASS<cWorldEvent>& events) {
  if (!Restore(m_UndoCells, m_UndoEvents, m_RedoCells, m_RedoEvents, cells, events)) return 0;
  // Counted only after a real change: an undo from the saved state gives -1, and the matching redo
  // returns to 0.
  m_SavePoint.Undone();
  return 1;
}

int WORLD_EDIT::Redo(VECTOR_CLASS<int>& cells, VECTOR_CLASS<cWorldEvent>& events) {
  if (!Restore(m_RedoCells, m_RedoEvents, m_UndoCells, m_UndoEvents, cells, events)) return 0;
  m_SavePoint.Redone();
  return 1;
}
