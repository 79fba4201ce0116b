/*
 * Gathers what a map view needs for drawing and writes the cell coordinates to the status bar. The
 * input mostly holds addresses of program-wide objects, so it refers to the live stage, lists and
 * editing state.
 */
#include "editor/stage/editor_stage_view.h"

#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_data.h"
#include "platform/core/message_queue.h"
#include "platform/ui/toolbar.h"
#include "shared/containers/format_string.h"
#include "shared/records/project_objects.h"

#include <string>

StageViewInput EditorStageView(int scrollColumn, int scrollRow, MapPos cursor) {
  StageViewInput input;
  input.stage = &ProjectStage();
  input.lands = &LandList();
  input.enemies = &EnemyList();
  input.classes = &ClassList();
  input.pictures.mapChips = &EditorPicture(0);
  input.pictures.mapCharas = &EditorPicture(1);
  input.pictures.accessory = &EditorPicture(31);
  input.edit = &StageEdit();
  input.scrollColumn = scrollColumn;
  input.scrollRow = scrollRow;
  input.cursor = cursor;
  return input;
}

void ShowCellStatus(HWND statusBar, MapPos cell) {
  if (!statusBar) return;
  std::string status;
  FormatString(status, "座標 (%d,%d)", cell.x, cell.y);
  // SendMessageA returns only after the message is handled, so the local string lives long enough.
  SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(status.c_str()));
}
