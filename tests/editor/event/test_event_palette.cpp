// The event palette window (modeless, offscreen) over the project's template list and the stage
// editing state, and the event pen that places the chosen template on a stage.

#include "editor/event/DLG_EVENT.h"
#include "editor/event/DLG_EVENT_SET.h"
#include "editor/event/event_pen.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_dialogs.h"
#include "resources/input_dialogs.h"
#include "resources/list_commands.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds a palette entry for the tests. The name is assigned after the reset, so the reset cannot
// overwrite it.
cEvent Template(const char* name) {
  cEvent event;
  event.ResetToDefault();
  event.m_strName = name;
  return event;
}

// Opens a fresh palette window over three templates for each test. The palette list, the stage
// editing state and the configuration are reached through global accessors and outlive a test, so
// SetUp puts back the parts that the tests compare.
class EventPaletteTest : public testing::Test {
 protected:
  // The dialog resources are registered and the list is filled before the window is created. Rows
  // 0 to 2 then hold the templates and row 3 is the end line. If creation fails, the assertion
  // skips the test body, but TearDown still runs.
  void SetUp() override {
    EnsureUiLayer();
    RegisterEventActionDialogs();
    RegisterEventDialogs();
    RegisterListCommandResources();
    RegisterInputDialogs();
    EventPalette().assign({Template("宝箱"), Template("扉"), Template("村人")});
    // Both flags start at 0, so a 1 seen later comes from what the test did.
    StageEdit().m_bPaletteModified = 0;
    StageEdit().m_bClipboardValid = 0;
    EditorConfig().ResetToDefault();
    palette_ = new DLG_EVENT(nullptr, &registry_);
    ASSERT_EQ(palette_->CreateModeless(0, true), 1);
    PumpMessages();
  }
  // The window goes before the list it works on is cleared. The object is deleted here even when a
  // test has already closed its window.
  void TearDown() override {
    delete palette_;
    PumpMessages();
    EventPalette().clear();
  }
  HWND Window() const { return palette_->m_hWnd; }
  // Clears the whole selection first, because LB_SETSEL adds to a multiple selection instead of
  // replacing it, then selects the row and moves the caret to it.
  void Select(int row) {
    HWND list = GetDlgItem(Window(), IDC_EVP_LIST);
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    // Selecting by message sends no notification to the parent, so the test reports the change
    // itself. Without it the palette would not react to the new row.
    SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(IDC_EVP_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
  // Returns only when the button's handler has finished. If the handler opens a modal dialog, the
  // steps for that dialog must be queued before this call.
  void Click(WORD id) { SendMessageA(GetDlgItem(Window(), id), BM_CLICK, 0, 0); }
  WND_MANAGER registry_;
  DLG_EVENT* palette_ = nullptr;
};

// A template row puts its index and a copy of the template into the editing state with a 1 x 1
// block. The end line holds no template, so it gives index -1 and a 0 x 0 block.
TEST_F(EventPaletteTest, SelectionDrivesThePen) {
  STAGE_EDIT& edit = StageEdit();
  Select(1);
  EXPECT_EQ(edit.m_nSelected, 1);
  EXPECT_EQ(edit.m_TemplateEvent.m_strName, "扉");
  EXPECT_EQ(edit.m_nBlockWidth, 1);
  EXPECT_EQ(edit.m_nBlockHeight, 1);
  Select(3);  // the end line
  EXPECT_EQ(edit.m_nSelected, -1);
  EXPECT_EQ(edit.m_nBlockWidth, 0);
  EXPECT_EQ(edit.m_nBlockHeight, 0);
}

TEST_F(EventPaletteTest, InsertCancelledInTheEditorLeavesThePaletteAsItWas) {
  Select(0);
  // Queued before the click, since the click does not return until the event editor closes. By the
  // time the step runs, the editor is the active window.
  Later([] {
    HWND editor = GetActiveWindow();
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_EVS_CANCEL, BN_CLICKED), 0);
  });
  Click(IDC_EVP_INSERT);
  EXPECT_EQ(EventPalette().count(), 3);
  EXPECT_EQ(EventPalette()[0].m_strName, "宝箱");
  EXPECT_EQ(StageEdit().m_bPaletteModified, 0);
}

// The new template goes in at the selected row: with row 1 selected it becomes entry 1 and "扉"
// moves to entry 2. The pen's template changes to the new one as well.
TEST_F(EventPaletteTest, InsertAcceptedAddsATemplateAndMarksThePalette) {
  Select(1);
  Later([] {
    HWND editor = GetActiveWindow();
    SetWindowTextA(GetDlgItem(editor, IDC_EVS_NAME), "新しい");
    // Reports the edited name explicitly before OK is pressed.
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_EVS_NAME, EN_CHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(editor, IDC_EVS_NAME)));
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_EVS_OK, BN_CLICKED), 0);
  });
  Click(IDC_EVP_INSERT);
  ASSERT_EQ(EventPalette().count(), 4);
  EXPECT_EQ(EventPalette()[1].m_strName, "新しい");
  EXPECT_EQ(EventPalette()[2].m_strName, "扉");
  EXPECT_EQ(StageEdit().m_bPaletteModified, 1);
  EXPECT_EQ(StageEdit().m_TemplateEvent.m_strName, "新しい");
}

// The cases build on each other. Typing 2 drops the last of the three templates, then typing 4
// appends two unnamed ones to the two that are left.
TEST_F(EventPaletteTest, CountDropsOrAppendsTemplatesAtTheEnd) {
  struct Case {
    const char* typed;
    std::vector<std::string> names;
  } cases[] = {{"2", {"宝箱", "扉"}}, {"4", {"宝箱", "扉", "", ""}}};
  for (const Case& test : cases) {
    // Capturing the loop's case by reference works because the click below runs this step before
    // the iteration ends.
    Later([&] {
      HWND input = GetActiveWindow();
      SetWindowTextA(GetDlgItem(input, IDC_INPUT_EDIT), test.typed);
      SendMessageA(input, WM_COMMAND, MAKEWPARAM(IDC_INPUT_OK, BN_CLICKED), 0);
    });
    Click(IDC_EVP_COUNT);
    std::vector<std::string> names;
    for (const cEvent& event : EventPalette()) names.push_back(event.m_strName);
    EXPECT_EQ(names, test.names) << test.typed;
  }
  EXPECT_EQ(StageEdit().m_bPaletteModified, 1);
}

TEST_F(EventPaletteTest, CopyHandsTheTemplateToTheMainWindowsClipboard) {
  Select(2);
  // The copy command below carries no control handle, so the list is given the focus first.
  SetFocus(GetDlgItem(Window(), IDC_EVP_LIST));
  SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(ID_LIST_MENU_COPY, 0), 0);
  EXPECT_EQ(StageEdit().m_bClipboardValid, 1);
  EXPECT_EQ(StageEdit().m_Clipboard.m_strName, "村人");
}

TEST_F(EventPaletteTest, OptionsAndPlacementAreKeptInTheConfiguration) {
  // The switches are compared with their earlier values, so the test does not depend on the
  // defaults. The negation yields 0 or 1, so the switches must hold just those values.
  int placedBefore = EditorConfig().m_bEventEditPlaced;
  int onPutBefore = EditorConfig().m_bEventEditOnPut;
  Click(IDC_EVP_EDIT_PLACED);  // stored at once, each box into its own switch
  EXPECT_EQ(EditorConfig().m_bEventEditPlaced, !placedBefore);
  EXPECT_EQ(EditorConfig().m_bEventEditOnPut, onPutBefore);
  Click(IDC_EVP_EDIT_BEFORE);
  EXPECT_EQ(EditorConfig().m_bEventEditOnPut, !onPutBefore);
  MoveWindow(Window(), 123, 45, 300, 420, TRUE);
  // The position is read from the configuration only after the window has closed.
  palette_->Close(0);
  PumpMessages();
  const cWndPosInfo& placed = EditorConfig().m_WndPos[cEditConfig::kEventPalette];
  EXPECT_EQ(placed.m_bValid, 1);
  EXPECT_EQ(placed.m_nX, 123);
  EXPECT_EQ(placed.m_nY, 45);
}

// The event pen on a 4 x 4 stage.
class EventPenTest : public testing::Test {
 protected:
  // Valid cells run from 0 to 3 on both axes. Selection 0 means that a template is chosen, and it
  // is set after the reset so that the reset cannot undo it.
  void SetUp() override {
    stage_.ResetToDefault();
    stage_.ResizeMap(4, 4);
    stage_.m_Events.clear();
    stage_.EventsChanged();
    edit_.Reset(0);
    edit_.m_nSelected = 0;
    edit_.m_TemplateEvent = Template("宝箱");
  }
  // Makes the callback that the pen calls before a change. It stores the chips, enemies and events
  // as one undo step.
  std::function<void()> Undo() {
    return [this] { edit_.PushEdit(stage_.m_Chips, stage_.m_PutEnemy, stage_.m_Events); };
  }
  cStage stage_;
  STAGE_EDIT edit_;
};

TEST_F(EventPenTest, PlacesATemplateCopyThatUndoRemoves) {
  EXPECT_EQ(EventPenClick(stage_, edit_, MapPos{2, 1}, 0, 0, Undo(), nullptr), 1);
  ASSERT_EQ(stage_.m_Events.count(), 1);
  EXPECT_EQ(stage_.m_Events[0].m_strName, "宝箱");
  EXPECT_EQ(stage_.m_Events[0].m_nX, 2);
  EXPECT_EQ(stage_.m_Events[0].m_nY, 1);
  EXPECT_EQ(edit_.m_TemplateEvent.m_nX, 0);  // the template itself stays where it was
  EXPECT_EQ(edit_.Undo(stage_.m_Chips, stage_.m_PutEnemy, stage_.m_Events), 1);
  // Undo replaces the event list directly, so the stage must be told before its lookup by cell is
  // asked.
  stage_.EventsChanged();
  EXPECT_EQ(stage_.m_Events.count(), 0);
  EXPECT_EQ(stage_.HasEventAt(2, 1), 0);
}

// Column 4 is the first one outside the map. Neither refused click may leave an undo step behind.
TEST_F(EventPenTest, NothingHappensWithoutATemplateOrOutsideTheMap) {
  EXPECT_EQ(EventPenClick(stage_, edit_, MapPos{4, 0}, 0, 0, Undo(), nullptr), 0);
  edit_.m_nSelected = -1;
  EXPECT_EQ(EventPenClick(stage_, edit_, MapPos{1, 1}, 0, 0, Undo(), nullptr), 0);
  EXPECT_EQ(stage_.m_Events.count(), 0);
  EXPECT_EQ(edit_.UndoCount(), 0);
}

TEST_F(EventPenTest, EditingAPlacedEventTakesTheUndoStepBeforeTheChange) {
  EventPenClick(stage_, edit_, MapPos{1, 1}, 0, 0, Undo(), nullptr);
  int before = edit_.UndoCount();
  // Plays the part of the editor dialog: it calls the callback before it changes the event, and
  // returns 1 as OK does.
  auto rename = [](cEvent* event, const std::function<void()>& beforeApply) {
    if (beforeApply) beforeApply();
    event->m_strName = "改";
    return 1;
  };
  EXPECT_EQ(EventPenClick(stage_, edit_, MapPos{1, 1}, 1, 0, Undo(), rename), 1);
  EXPECT_EQ(edit_.UndoCount(), before + 1);
  ASSERT_EQ(stage_.m_Events.count(), 1);
  EXPECT_EQ(stage_.m_Events[0].m_strName, "改");
  edit_.Undo(stage_.m_Chips, stage_.m_PutEnemy, stage_.m_Events);
  EXPECT_EQ(stage_.m_Events[0].m_strName, "宝箱");
}

// The fake editor renames the event even when it returns 0 for cancel. The stage must still stay
// empty, and the template must keep its own name after OK too, so the pen has to hand out a copy.
TEST_F(EventPenTest, EditingBeforePlacingPlacesOnlyAfterOk) {
  int result = 0;
  auto editor = [&result](cEvent* event, const std::function<void()>&) {
    event->m_strName = "編集済み";
    return result;
  };
  EXPECT_EQ(EventPenClick(stage_, edit_, MapPos{3, 3}, 0, 1, Undo(), editor), 0);
  EXPECT_EQ(stage_.m_Events.count(), 0);
  result = 1;
  EXPECT_EQ(EventPenClick(stage_, edit_, MapPos{3, 3}, 0, 1, Undo(), editor), 1);
  ASSERT_EQ(stage_.m_Events.count(), 1);
  EXPECT_EQ(stage_.m_Events[0].m_strName, "編集済み");
  EXPECT_EQ(edit_.m_TemplateEvent.m_strName, "宝箱");
}

}  // namespace
