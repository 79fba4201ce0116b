// The main window's event mode: the event palette opens, the event pen puts a copy of the chosen
// template on the clicked cell and undo takes it off again, and the initial event is edited and
// written to its file.

#include "editor/event/DLG_EVENT.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "resources/event_dialogs.h"
#include "resources/stage_resources.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <filesystem>

namespace {

// Runs the main window with the event palette open and clicks on map cells, then checks the
// stage's events, the undo count and the initial event's file. OpenEventPalette must come before a
// click that places or edits an event. Whether a click opens the modal editor depends on two
// settings in EditorConfig, and the steps for that editor are queued with Later before it opens.
class EventMode : public StageWindow {
 protected:
  // The template is stored before the palette opens, so that it is there to be selected. Both
  // settings are turned off to let a click place an event without opening an editor, and the main
  // window is activated last because the clicks go to its map.
  void OpenEventPalette() {
    cEvent chest;
    chest.ResetToDefault();
    chest.m_strName = "宝箱";
    palette.assign({chest});
    EditorConfig().m_bEventEditPlaced = 0;
    EditorConfig().m_bEventEditOnPut = 0;
    Command(ID_EVENT_PALETTE);
    PumpMessages();
    SetActiveWindow(main->m_hWnd);
  }
  void Click(int x, int y) {
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    Mouse(WM_LBUTTONUP, 0, x, y);
  }
};

// One click must count as one undo step. The undo has to clear the event both from the list and
// from the lookup by cell.
TEST_F(EventMode, ThePenPlacesATemplateCopyAndUndoRemovesIt) {
  OpenEventPalette();
  ASSERT_NE(main->m_pEvent, nullptr);
  EXPECT_EQ(StageEdit().m_nPaletteMode, kPaletteEvents);
  EXPECT_EQ(StageEdit().m_nSelected, 0);
  Click(3, 2);
  cStage& stage = ProjectStage();
  ASSERT_EQ(stage.m_Events.count(), 1);
  EXPECT_EQ(stage.m_Events[0].m_strName, "宝箱");
  EXPECT_EQ(stage.m_Events[0].m_nX, 3);
  EXPECT_EQ(stage.m_Events[0].m_nY, 2);
  EXPECT_EQ(StageEdit().m_bStageModified, 1);
  EXPECT_EQ(StageEdit().UndoCount(), 1);
  Command(ID_UNDO);
  EXPECT_EQ(stage.m_Events.count(), 0);
  EXPECT_EQ(stage.HasEventAt(3, 2), 0);
}

TEST_F(EventMode, EditingAPlacedEventCanBeUndone) {
  OpenEventPalette();
  Click(1, 1);
  // Turned on only after the first click, so that this one places the event and the second click
  // on the same cell edits it.
  EditorConfig().m_bEventEditPlaced = 1;
  Later([] {
    HWND editor = GetActiveWindow();
    SetWindowTextA(GetDlgItem(editor, IDC_EVS_NAME), "扉");
    // The editor is told of the new text explicitly, as SetWindowTextA is called from outside the
    // dialog.
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_EVS_NAME, EN_CHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(editor, IDC_EVS_NAME)));
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_EVS_OK, BN_CLICKED), 0);
  });
  Click(1, 1);
  cStage& stage = ProjectStage();
  ASSERT_EQ(stage.m_Events.count(), 1);
  EXPECT_EQ(stage.m_Events[0].m_strName, "扉");
  // Placing and editing are separate steps, so one undo restores the name 宝箱 but leaves the event
  // on its cell.
  EXPECT_EQ(StageEdit().UndoCount(), 2);
  Command(ID_UNDO);
  ASSERT_EQ(stage.m_Events.count(), 1);
  EXPECT_EQ(stage.m_Events[0].m_strName, "宝箱");
}

TEST_F(EventMode, InitialEventIsWrittenToItsFileOnOk) {
  // The directory has to exist before OK writes the file into it.
  std::filesystem::create_directories(std::filesystem::path(folder.path()) / "data" / "database");
  InitialEvent().ResetToDefault();
  InitialEvent().m_strName = "開始";
  Later([] { SendMessageA(GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDC_EVS_OK, BN_CLICKED), 0); });
  Command(ID_INITIAL_EVENT);
  // Loaded into a fresh event, so that the name can only come from the file and not from
  // InitialEvent.
  cEvent saved;
  ASSERT_TRUE(saved.LoadFile("data\\database\\StartEvent.dat"));
  EXPECT_EQ(saved.m_strName, "開始");
  // After the initial event's editor closes, event editing must apply to the stage.
  EXPECT_EQ(StageEdit().m_nEventEditMode, kEventEditStage);
}

}  // namespace
