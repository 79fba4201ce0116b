// The main window's commands on the stage's own settings.

#include "editor/stage/DLG_MAIN.h"

#include "editor/shell/editor_data.h"
#include "editor/stage/DLG_GROUPPOS.h"
#include "editor/stage/DLG_STAGE.h"
#include "editor/stage/STAGE_EDIT.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

// DLG_STAGE closes with 1 when accepted and with 0 on cancel, so after a cancel the stage, the
// undo history and the changed mark stay as they were.
void DLG_MAIN::EditStageSettings() {
  cStage& stage = ProjectStage();
  int result = 0;
  {
    DLG_STAGE settings(this, m_pManager, stage);
    result = settings.DoModal(DLG_DISABLE_OTHERS);
  }
  if (result != 1) return;
  stage.CheckReferences();
  STAGE_EDIT& edit = StageEdit();
  // The snapshots hold the map at its old size.
  edit.ClearUndo();
  Relayout();
  RefreshPalette();
  UpdateToolButtons();
  UpdateMenuItems();
  edit.MarkChangedOutsideHistory();
  UpdateTitle();
  OnPaint();
}

// The undo history is kept here and Relayout is not called, unlike in EditStageSettings, whose
// dialog can change the map's width and height.
void DLG_MAIN::EditGroups() {
  cStage& stage = ProjectStage();
  int result = 0;
  {
    DLG_GROUPPOS groups(this, m_pManager, stage);
    result = groups.DoModal(DLG_DISABLE_OTHERS);
  }
  if (result != IDOK) return;
  stage.CheckReferences();
  StageEdit().MarkChangedOutsideHistory();
  RefreshPalette();
  UpdateTitle();
  OnPaint();
}
