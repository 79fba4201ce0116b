#pragma once
// What the Editor's map views (the main window, the group editor) draw: the open stage with the
// project's lists, the Editor's pictures and its stage editing state; and the status bar line of
// the cell under the mouse.

#include "editor/stage/stage_view.h"
#include "platform/core/win_types.h"

StageViewInput EditorStageView(int scrollColumn, int scrollRow, MapPos cursor);

// "座標 (x,y)" in the first part of `statusBar`; nothing without a bar.
void ShowCellStatus(HWND statusBar, MapPos cell);
