#include "editor/event/event_pen.h"

#include "editor/stage/STAGE_EDIT.h"
#include "shared/records/cStage.h"

int EventPenClick(cStage& stage, STAGE_EDIT& edit, MapPos cell, int editPlaced, int editBeforePlacing,
                  const std::function<void()>& pushUndo, const EventEditorRunner& runEditor) {
  if (edit.m_nSelected < 0) return 0;
  // Cells run from 0 to size minus 1: on a stage 20 wide, x = 19 passes and x = 20 is ignored.
  if (cell.x < 0 || cell.y < 0 || cell.x >= stage.m_nWidth || cell.y >= stage.m_nHeight) return 0;
  if (editPlaced) {
    if (cEvent* placed = stage.FindEventAt(cell.x, cell.y)) {
      edit.m_nEventEditMode = kEventEditStage;
      edit.m_bEditExisting = 1;
      edit.m_pCurrentEvent = placed;
      int result = runEditor ? runEditor(placed, pushUndo) : 0;
      // Cleared as soon as the editor returns, so the editing state does not go on pointing at an
      // event that may later be replaced. The change notice below goes out after a cancel too.
      edit.m_pCurrentEvent = nullptr;
      stage.EventsChanged();
      return result == 1;
    }
  }
  // Works on a copy, so edits made before placing leave the palette's template as it was.
  edit.m_NewEvent = edit.m_TemplateEvent;
  if (editBeforePlacing) {
    edit.m_nEventEditMode = kEventEditStage;
    edit.m_bEditExisting = 0;
    edit.m_NewEvent.m_nX = cell.x;
    edit.m_NewEvent.m_nY = cell.y;
    edit.m_pCurrentEvent = &edit.m_NewEvent;
    // No undo callback is passed, because the stage is still untouched; the undo step is taken
    // below, once OK is certain.
    int result = runEditor ? runEditor(&edit.m_NewEvent, nullptr) : 0;
    edit.m_pCurrentEvent = nullptr;
    if (result != 1) return 0;
  }
  if (pushUndo) pushUndo();
  stage.PutEvent(edit.m_NewEvent, cell.x, cell.y);
  return 1;
}
