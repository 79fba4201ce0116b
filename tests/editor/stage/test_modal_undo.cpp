// Ctrl+Z on the main window after each of its modal dialogs was closed by OK and by Cancel, and
// after the palettes that bring their own list tables were opened: a stroke painted afterwards
// is taken back by the key as the Editor's loop serves it.

#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "resources/event_dialogs.h"
#include "resources/group_dialogs.h"
#include "resources/stage_resources.h"
#include "resources/stage_settings_dialogs.h"
#include "resources/testplay_dialog.h"
#include "shared/records/cEvent.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QTest>

#include <filesystem>
#include <string>

namespace {

constexpr int kPaint = 2;

struct ModalDialog {
  const char* name;
  WORD command;
  WORD ok, cancel;
};

const ModalDialog kDialogs[] = {
    {"stage settings", ID_STAGE_SETTINGS, IDC_STG_OK, IDC_STG_CANCEL},
    {"position groups", ID_GROUP_POSITIONS, IDC_GP_OK, IDC_GP_CANCEL},
    {"test play settings", ID_TEST_PLAY_SETTINGS, IDC_TP_OK, IDC_TP_CANCEL},
    {"initial event", ID_INITIAL_EVENT, IDC_EVS_OK, IDC_EVS_CANCEL},
};

class ModalUndo : public StageWindow {
 protected:
  void SetUp() override {
    StageWindow::SetUp();
    std::filesystem::create_directories(std::filesystem::path(folder.path()) / "data" / "database");
    InitialEvent().ResetToDefault();
  }
  // Opens the dialog with the main window's command and presses `button` in it.
  void OpenAndClose(const ModalDialog& dialog, WORD button) {
    HWND seen = nullptr;
    Later([&seen, button] {
      seen = GetActiveWindow();
      SendMessageA(seen, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    });
    Command(dialog.command);
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(seen, main->m_hWnd);
    PumpMessages();
  }
  // A one-cell stroke on a fresh cell, then Ctrl+Z: the cell is as before the stroke.
  void ExpectStrokeUndone(int x) {
    StageEdit().SelectSingle(kPaint);
    ASSERT_EQ(Chip(x, 2), 0);
    LeftDrag({x, 2}, {x, 2});
    ASSERT_EQ(Chip(x, 2), kPaint);
    Key(Qt::Key_Z, true);
    EXPECT_EQ(Chip(x, 2), 0);
  }
};

TEST_F(ModalUndo, CtrlZUndoesAStrokePaintedAfterEachDialogClosed) {
  int x = 0;
  for (const ModalDialog& dialog : kDialogs) {
    for (WORD button : {dialog.ok, dialog.cancel}) {
      SCOPED_TRACE(std::string(dialog.name) + (button == dialog.ok ? " OK" : " Cancel"));
      OpenAndClose(dialog, button);
      EXPECT_EQ(GetActiveWindow(), main->m_hWnd);
      ExpectStrokeUndone(x++ % 8);
    }
  }
}

TEST_F(ModalUndo, CtrlZUndoesAfterTheEnemyAndEventPalettesOpened) {
  for (WORD palette : {ID_ENEMY_PALETTE, ID_EVENT_PALETTE}) {
    Command(palette);
    PumpMessages();
  }
  Command(ID_CHIP_PALETTE);
  PumpMessages();
  SetActiveWindow(main->m_hWnd);
  ExpectStrokeUndone(3);
}

}  // namespace
