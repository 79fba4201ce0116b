// The kind dialogs of the stage-scene actions, offscreen and modal through the action chooser:
// what a new action shows and stores, what the controls switch, the clamps of the value edits,
// stored values outside a combo's items, OK and cancel (by the bytes of the action), the
// message text's wrapping, the symbol preview, the renaming of a common variable, and a message
// inserted through the event editor.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/event/DLG_EVENTACT.h"
#include "editor/event/DLG_EVENT_SET.h"
#include "editor/event/kind_dialogs.h"
#include "editor/event/message_picture_dialogs.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_images.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_dialogs.h"
#include "resources/event_stage_action_dialogs.h"
#include "resources/input_dialogs.h"
#include "resources/list_commands.h"
#include "shared/files/cSerial_templates.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEvent.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/event/summary_fixture.h"
#include "tests/editor/worldmap/window_shot.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// RunKind sets it just before the step, and TearDown clears it. The helpers that take only a
// control id go through it, so they work only inside a step.
HWND g_dialog = nullptr;  // the kind dialog under test while it runs

HWND Item(WORD id) { return GetDlgItem(g_dialog, id); }
bool Enabled(WORD id) { return IsWindowEnabled(Item(id)) != FALSE; }

// Holds up to 4095 bytes. Longer text would be cut off.
std::string Text(WORD id) {
  char text[4096] = {};
  GetWindowTextA(Item(id), text, sizeof text);
  return text;
}

// Answers "(none)" when nothing is selected, which keeps that case apart from an item with empty
// text. CB_GETLBTEXT takes no buffer size, so items must stay shorter than 256 bytes.
std::string ComboText(WORD id) {
  HWND combo = Item(id);
  int index = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
  if (index < 0) return "(none)";
  char text[256] = {};
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

int ComboCount(WORD id) { return static_cast<int>(SendMessageA(Item(id), CB_GETCOUNT, 0, 0)); }

// CB_SETCURSEL does not notify the parent, so the selection change is sent by hand. Without it the
// dialog would not enable or disable the controls that depend on the combo. The pump then handles
// posted messages before the test looks at the result.
void Choose(WORD combo, int index) {
  SendMessageA(Item(combo), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageA(g_dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(combo)));
  PumpMessages(g_dialog);
}

// Replaces the whole text at once without key messages, so out-of-range values such as "1500" or
// "-3" reach the edit as written.
void Type(WORD edit, const char* text) {
  SetWindowTextA(Item(edit), text);
  PumpMessages(g_dialog);
}

void Click(WORD button) {
  SendMessageA(Item(button), BM_CLICK, 0, 0);
  PumpMessages(g_dialog);
}

// For windows other than the kind dialog, such as the chooser or the event editor. The call lasts
// as long as the handler, including any modal dialog that the button opens.
void ClickIn(HWND dialog, WORD id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

bool Ticked(WORD box) { return SendMessageA(Item(box), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The action's kind, counts, slots and texts, byte for byte as the action holds them (the file
// writer would bring the slots to the project's limits first).
std::string Bytes(const cEventAct& act) {
  std::string bytes;
  auto put = [&bytes](const void* data, std::size_t size) { bytes.append(static_cast<const char*>(data), size); };
  // The counts go first, so moving a value from one list to another cannot give the same bytes.
  int counts[] = {act.m_nKind, act.m_Params.count(), act.m_Texts.count()};
  put(counts, sizeof counts);
  for (int value : act.m_Params) put(&value, sizeof value);
  for (const std::string& text : act.m_Texts) {
    // The length in front of each text keeps the boundaries visible: "ab", "c" and "a", "bc" come
    // out different.
    int size = static_cast<int>(text.size());
    put(&size, sizeof size);
    bytes += text;
  }
  return bytes;
}

// Copies the slots into a standard vector, which the tests can compare with a literal list and
// which is printed in full on a mismatch.
std::vector<int> Slots(const cEventAct& act) { return std::vector<int>(act.m_Params.begin(), act.m_Params.end()); }

// Kinds count from 1, so kind 1 is the first button. The button ids must follow each other in the
// order of the kinds.
WORD Button(int kind) { return static_cast<WORD>(IDC_EVENTACT_FIRST_BUTTON + kind - 1); }

// Runs `step` from the running loop once `ready` holds (a modal dialog has opened and is set
// up). It goes through the window-message queue, which every nested modal loop serves.
void WhenReady(std::function<bool()> ready, std::function<void()> step) {
  // Each failed try queues a new one behind the messages already waiting, so the dialog can go on
  // opening in between. There is no limit on the tries. Both functions are captured by value
  // because the queued call outlives this one, but whatever they refer to must still exist when it
  // runs.
  AfterQueue([ready, step] {
    if (ready())
      step();
    else
      WhenReady(ready, step);
  });
}

template <class T>
void Name(VECTOR_CLASS<T>& list, std::vector<std::string> names) {
  // The list takes exactly the number of names given, so it can shrink as well as grow. Only the
  // names are written.
  list.resize(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) list[i].m_strName = names[i];
}

// Gives the kind dialogs small, known project lists to fill their combos from, and runs them
// through the real action chooser. The tests expect item texts and numbers that follow from these
// lists.
class StageActionDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    RegisterEventActionDialogs();
    RegisterEventDialogs();
    RegisterListCommandResources();
    RegisterKindDialogs();
    // The project lists are global, so they are copied before being overwritten, and TearDown puts
    // them back.
    pictures_ = ProjectDatabase().m_Pictures;
    friends_ = FriendList();
    lands_ = LandList();
    groups_ = ProjectStage().m_GroupPos;
    variables_ = CommonVariableList();
    // Entry 0 of the pictures, friends and groups is not offered in the combos tested here, where
    // the first item is entry 1. The lands are offered from entry 0, although their labels count
    // from 1, as in "001 草原".
    Name(ProjectDatabase().m_Pictures, {"なし", "顔A", "顔B"});
    Name(FriendList(), {"", "アレス", "リナ"});
    Name(LandList(), {"草原", "森", "岩山"});
    Name(ProjectStage().m_GroupPos, {"", "北の砦", "南の門", "本陣"});
    CommonVariableList().resize(1000);
    Name(CommonVariableList(), {"", "所持金", "難易度"});
    // Naming shrank the list to three entries. This brings it back to 1000, the count that the
    // rename test expects in the saved file.
    CommonVariableList().resize(1000);
  }
  void TearDown() override {
    // Takes the dialog creators for kinds 1 to 23 away again, so they do not carry over into other
    // tests.
    for (int kind = 1; kind <= 23; ++kind) DLG_EVENTACT::SetCreator(DLG_EVENTACT::Entry(kind).wDialogId, nullptr);
    ProjectDatabase().m_Pictures = pictures_;
    FriendList() = friends_;
    LandList() = lands_;
    ProjectStage().m_GroupPos = groups_;
    CommonVariableList() = variables_;
    // Drops the symbol sheet that the preview test may have created in the shared picture.
    EditorPicture(IMG_SYMBOL).Release();
    g_dialog = nullptr;
    PumpMessages();
  }

  // Opens the kind dialog of `kind` on `act` through the chooser (a new action when `newAction`,
  // by its button; else straight away), runs `step` inside it and answers the chooser's result.
  // A dialog that the step leaves open is a failure and is cancelled.
  int RunKind(cEventAct& act, int kind, int newAction, std::function<void()> step) {
    DLG_EVENTACT chooser(nullptr, &registry_, nullptr, &act, newAction, 0);
    // The pointer alone is not enough, as the dialog may exist before it has been initialised. The
    // step must wait for both.
    auto open = [&chooser] { return chooser.m_lpKindDialog && chooser.m_lpKindDialog->m_bInit; };
    // Runs inside the open kind dialog. The pump settles messages left from opening before the
    // step looks at any control.
    auto inDialog = [&] {
      g_dialog = chooser.m_lpKindDialog->m_hWnd;
      PumpMessages(g_dialog);
      step();
      // The pointer is tested again because the step normally closes the dialog. One left open
      // would keep DoModal from returning, so it is reported as a failure and cancelled.
      if (chooser.m_lpKindDialog && IsWindowVisible(chooser.m_lpKindDialog->m_hWnd)) {
        ADD_FAILURE() << "the kind dialog is still open";
        Click(IDC_EACT_CANCEL);
      }
    };
    // A new action needs two waits, first for the chooser and then for the kind dialog that its
    // button opens. With an existing action the chooser goes straight to the kind dialog, so one
    // wait is enough.
    if (newAction)
      WhenReady([&chooser] { return chooser.m_bInit != 0; },
                [&] {
                  // Queued before the click, because the click does not return while the kind
                  // dialog is open.
                  WhenReady(open, inDialog);
                  ClickIn(chooser.m_hWnd, Button(kind));
                });
    else
      WhenReady(open, inDialog);
    // Its loop runs the steps queued above. They refer to the chooser and to local functions, all
    // of which live until this call returns.
    return chooser.DoModal(0);
  }

  // The summary that the action list would show, built from the current project data and the
  // common variables.
  std::string Line(const cEventAct& act) const { return ActionLine(act, ProjectSummarySources(&CommonVariableList())); }

  WND_MANAGER registry_;
  // The project's own lists, held here while a test uses the small ones.
  VECTOR_CLASS<cEdPicture> pictures_;
  VECTOR_CLASS<cFriend> friends_;
  VECTOR_CLASS<cLand> lands_;
  VECTOR_CLASS<cGroupPos> groups_;
  VECTOR_CLASS<cGValInfo> variables_;
};

// Looks at all 25 buttons but requires only the listed kinds to be enabled. The other kinds may be
// either way. Closing the chooser without a choice answers 0.
TEST_F(StageActionDialogTest, TheChooserOffersTheKindsWhoseDialogsExist) {
  cEventAct act;
  std::vector<int> enabled;
  DLG_EVENTACT chooser(nullptr, &registry_, nullptr, &act, 1, 0);
  Later([&] {
    for (int kind = 1; kind <= 25; ++kind)
      if (IsWindowEnabled(GetDlgItem(chooser.m_hWnd, Button(kind)))) enabled.push_back(kind);
    SendMessageA(chooser.m_hWnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(chooser.DoModal(0), 0);
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 24, 25})
    EXPECT_NE(std::find(enabled.begin(), enabled.end(), kind), enabled.end()) << kind;
}

// A new action of each kind: what its dialog shows, what OK stores, and its line.
TEST_F(StageActionDialogTest, NewActionsShowAndStoreTheirDefaults) {
  // For each kind, the look function checks the fresh dialog, then OK is pressed without a change.
  // The slots are the complete list expected afterwards, so an extra or missing slot fails too.
  struct Case {
    int kind;
    std::function<void()> look;
    std::vector<int> slots;
    const char* line;
    const char* shot;
  } cases[] = {
      {1,
       [] {
         EXPECT_EQ(ComboText(IDC_MSG_ANCHOR), "下");
         EXPECT_EQ(ComboText(IDC_MSG_PICTURE), "001 顔A");
         EXPECT_EQ(Text(IDC_MSG_TIME), "30");
         // The time edit shows 30 but is disabled for the initial duration, and OK still stores
         // the 30 in slot 8.
         EXPECT_FALSE(Enabled(IDC_MSG_TIME));
         EXPECT_FALSE(Enabled(IDC_MSG_CHIP_X));
         EXPECT_FALSE(Enabled(IDC_MSG_PICTURE));
         EXPECT_FALSE(Enabled(IDC_MSG_ID));
         EXPECT_TRUE(Enabled(IDC_MSG_WIDTH));
         EXPECT_TRUE(Ticked(IDC_MSG_SHOW_WINDOW));
         EXPECT_EQ(ComboText(IDC_MSG_GVAL), "001 所持金");
       },
       {3, 0, 0, 0, 0, 1, 1, 0, 30, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 255, 1, 100},
       "メッセージ : ",
       "event_action_message.png"},
      {2,
       [] {
         EXPECT_EQ(ComboText(IDC_PIC_ANCHOR), "中心");
         EXPECT_EQ(ComboText(IDC_PIC_PICTURE), "001 顔A");
         EXPECT_FALSE(Enabled(IDC_PIC_TIME));
         EXPECT_FALSE(Enabled(IDC_PIC_ID));
       },
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 1, 1, 100, 0, 30, 0},
       "ピクチャー : 顔A",
       "event_action_picture.png"},
      {3, [] { EXPECT_EQ(Text(IDC_WAIT_TIME), "10"); }, {10}, "ウエイト : 10", "event_action_wait.png"},
      {4,
       [] {
         // The group combo already shows its first group while disabled, which is why slot 1 is
         // stored as 1 and not 0.
         EXPECT_EQ(ComboText(IDC_MOVE_GROUP), "01 北の砦");
         EXPECT_FALSE(Enabled(IDC_MOVE_GROUP));
         EXPECT_FALSE(Enabled(IDC_MOVE_X));
       },
       {0, 1, 0, 0},
       "マップカーソルの移動 : このイベント",
       "event_action_map_cursor.png"},
      {5, [] { EXPECT_TRUE(Ticked(IDC_WARP_FAIL_OCCUPIED)); }, {0, 0, 0, 1}, "ワープ : (0,0)", "event_action_warp.png"},
      {6, [] { EXPECT_EQ(ComboText(IDC_EGRP_SWITCH), "ON"); }, {1, 1, 0}, "敵グループの操作 : グループ 1 を ON",
       "event_action_enemy_group.png"},
      {7,
       [] {
         EXPECT_TRUE(Ticked(IDC_ECPY_FAIL));
         EXPECT_FALSE(Ticked(IDC_ECPY_STATE));
       },
       {1, 1, 0},
       "敵のコピー : グループ 1",
       "event_action_copy_enemy.png"},
      {8,
       [] {
         EXPECT_EQ(ComboText(IDC_PUTF_FRIEND), "001 アレス");
         EXPECT_FALSE(Enabled(IDC_PUTF_JOIN_AFTER));
         EXPECT_FALSE(Enabled(IDC_PUTF_X));
       },
       {1, 1, 1, 0, 0, 0},
       "味方の配置 : アレス",
       "event_action_put_friend.png"},
      {9, [] { EXPECT_EQ(ComboText(IDC_START_GROUP), "01 北の砦"); }, {1}, "初期位置の変更",
       "event_action_start_position.png"},
      {12,
       [] {
         // Whole map and all chips are the first choices, so neither the old chip nor the group
         // can be picked yet. The new chip "001 草原" is stored as 0, its place in the list.
         EXPECT_EQ(ComboText(IDC_CHIP_AREA), "マップ全範囲内");
         EXPECT_EQ(ComboText(IDC_CHIP_SCOPE), "全て");
         EXPECT_EQ(ComboText(IDC_CHIP_TO), "001 草原");
         EXPECT_FALSE(Enabled(IDC_CHIP_FROM));
         EXPECT_FALSE(Enabled(IDC_CHIP_GROUP));
       },
       {0, 0, 0, 0, 1},
       "マップチップの変更 : マップ全範囲内 の 全て を 草原 に変更",
       "event_action_map_chip.png"},
  };
  for (const Case& test : cases) {
    // A default action for each case, so nothing carries over from the kind before.
    cEventAct act;
    int result = RunKind(act, test.kind, 1, [&] {
      test.look();
      SaveWindowPng(g_dialog, test.shot);
      Click(IDC_EACT_OK);
    });
    EXPECT_EQ(result, 1) << test.kind;
    EXPECT_EQ(act.m_nKind, test.kind);
    EXPECT_EQ(Slots(act), test.slots) << test.kind;
    EXPECT_EQ(Line(act), test.line) << test.kind;
  }
}

// Typed values are clamped to each edit's range when OK stores them.
TEST_F(StageActionDialogTest, ValueEditsClampWhatIsTyped) {
  // Each row types one value and names the slot where the clamped one must land. In the wait
  // dialog "1500" becomes 999, and a group of "0" is raised to 1.
  struct Case {
    int kind;
    WORD edit;
    const char* typed;
    int slot;
    int stored;
  } cases[] = {
      {3, IDC_WAIT_TIME, "1500", 0, 999},     {6, IDC_EGRP_GROUP, "0", 0, 1},   {6, IDC_EGRP_GROUP, "150", 0, 100},
      {7, IDC_ECPY_GROUP, "150", 0, 100},     {5, IDC_MOVE_X, "64", 1, 63},     {5, IDC_MOVE_Y, "-3", 2, 0},
      {4, IDC_MOVE_X, "99", 2, 63},           {8, IDC_PUTF_Y, "70", 4, 63},     {1, IDC_MSG_TIME, "0", 8, 1},
      {1, IDC_MSG_FACE_ZOOM, "5000", 25, 1000}, {1, IDC_MSG_CHIP_X, "-30", 1, -20}, {2, IDC_PIC_ALPHA, "300", 11, 255},
      {2, IDC_PIC_ID, "1000", 2, 999},
  };
  for (const Case& test : cases) {
    cEventAct act;
    RunKind(act, test.kind, 1, [&] {
      Type(test.edit, test.typed);
      Click(IDC_EACT_OK);
    });
    // Stops before the slot is read if the dialog stored a shorter list than expected.
    ASSERT_GT(act.m_Params.count(), test.slot);
    EXPECT_EQ(act.m_Params[static_cast<std::size_t>(test.slot)], test.stored) << test.kind << " " << test.typed;
  }
}

// Changing controls and pressing OK stores each into its slot, disabled controls included.
TEST_F(StageActionDialogTest, OkStoresEveryControlOfAnExistingAction) {
  // Each case starts from stored slots, changes some controls and expects the full slot list.
  // Slots that were not touched must come back unchanged.
  struct Case {
    const char* what;
    cEventAct act;
    std::function<void()> edit;
    std::vector<int> slots;
    const char* line;
  } cases[] = {
      {"map cursor keeps group and cell when its target changes", MakeAction(4, {2, 3, 5, 6}),
       [] {
         // Target 2 uses the group, target 3 the cell and target 1 neither. Group 3 and cell (5,6)
         // survive both switches, though their controls end up disabled.
         EXPECT_TRUE(Enabled(IDC_MOVE_GROUP));
         Choose(IDC_MOVE_TARGET, 3);
         EXPECT_FALSE(Enabled(IDC_MOVE_GROUP));
         EXPECT_TRUE(Enabled(IDC_MOVE_X));
         Choose(IDC_MOVE_TARGET, 1);
         EXPECT_FALSE(Enabled(IDC_MOVE_X));
       },
       {1, 3, 5, 6}, "マップカーソルの移動 : リーダー"},
      {"warp to a cell", MakeAction(5, {0, 0, 0, 1}),
       [] {
         Type(IDC_MOVE_X, "12");
         Type(IDC_MOVE_Y, "34");
         // The box was ticked by the stored 1, so one click clears it and slot 3 becomes 0.
         Click(IDC_WARP_FAIL_OCCUPIED);
         Choose(IDC_MOVE_TARGET, 1);
       },
       {1, 12, 34, 0}, "ワープ : (12,34)"},
      {"enemy group switched off", MakeAction(6, {3, 1, 0}),
       [] {
         Choose(IDC_EGRP_SWITCH, 0);
         Click(IDC_EGRP_NOT_ON_UNIT);
       },
       {3, 0, 1}, "敵グループの操作 : グループ 3 を OFF"},
      {"enemy copy with its state", MakeAction(7, {2, 1, 0}),
       [] {
         // The two clicks turn the stored 1, 0 into 0, 1.
         Click(IDC_ECPY_FAIL);
         Click(IDC_ECPY_STATE);
       },
       {2, 0, 1}, "敵のコピー : グループ 2"},
      {"friend from outside the party at a cell", MakeAction(8, {1, 1, 1, 0, 0, 1}),
       [] {
         // Item 1 is "リナ", friend 2, as the list starts at friend 1. Slot 0 therefore becomes 2.
         Choose(IDC_PUTF_FRIEND, 1);
         // Clearing the box frees the cell edits, and slot 2 goes from 1 to 0.
         Click(IDC_PUTF_AT_EVENT);
         EXPECT_TRUE(Enabled(IDC_PUTF_X));
         Type(IDC_PUTF_X, "4");
         Type(IDC_PUTF_Y, "7");
         Click(IDC_PUTF_FROM_PARTY);
         EXPECT_TRUE(Enabled(IDC_PUTF_JOIN_AFTER));
         Click(IDC_PUTF_FROM_PARTY);  // ticked again: the join box is disabled but keeps its value
         EXPECT_FALSE(Enabled(IDC_PUTF_JOIN_AFTER));
         EXPECT_TRUE(Ticked(IDC_PUTF_JOIN_AFTER));
       },
       {2, 1, 0, 4, 7, 1}, "味方の配置 : リナ (4,7)"},
      {"start positions from another group", MakeAction(9, {1}), [] { Choose(IDC_START_GROUP, 2); }, {3},
       "初期位置の変更"},
      {"some chips inside a group", MakeAction(12, {0, 0, 0, 0, 1}),
       [] {
         // Scope 1 enables the old-chip combo, and area 6 enables the group combo.
         Choose(IDC_CHIP_SCOPE, 1);
         EXPECT_TRUE(Enabled(IDC_CHIP_FROM));
         Choose(IDC_CHIP_FROM, 2);
         Choose(IDC_CHIP_TO, 1);
         Choose(IDC_CHIP_AREA, 6);
         EXPECT_TRUE(Enabled(IDC_CHIP_GROUP));
         // Item 1 is group 2, so slot 4 is stored as 2 even after area 2 has disabled the combo.
         Choose(IDC_CHIP_GROUP, 1);
         Choose(IDC_CHIP_AREA, 2);
         EXPECT_FALSE(Enabled(IDC_CHIP_GROUP));  // disabled, and OK still stores it
       },
       {2, 1, 2, 1, 2}, "マップチップの変更 : このイベントの上 の 岩山 を 森 に変更"},
      {"picture erased", MakeAction(2, {2, 1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 255, 1, 1, 100, 0, 30, 0}),
       [] {
         EXPECT_TRUE(Enabled(IDC_PIC_ID));
         // Erasing disables the picture and the duration but leaves the id usable, since the id
         // tells which picture to erase.
         Click(IDC_PIC_ERASE);
         EXPECT_FALSE(Enabled(IDC_PIC_PICTURE));
         EXPECT_FALSE(Enabled(IDC_PIC_DURATION));
         EXPECT_TRUE(Enabled(IDC_PIC_ID));
         // Anchor 10 normally enables the chip cell, as the next case shows. While erase is ticked
         // it must stay disabled.
         Choose(IDC_PIC_ANCHOR, 10);
         EXPECT_FALSE(Enabled(IDC_PIC_CHIP_X));
       },
       {2, 1, 7, 1, 10, 0, 0, 0, 0, 0, 0, 255, 1, 1, 100, 0, 30, 0}, "ピクチャー : ピクチャーの消去"},
      {"picture placed on the stage for a time", MakeAction(2, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 1, 1, 100, 0, 30, 0}),
       [] {
         // The changes land in separate slots: anchor 10 in slot 4, chip column -4 in slot 5, the
         // flip in slot 10, duration 2 in slot 15 and the time 55 in slot 16.
         Choose(IDC_PIC_ANCHOR, 10);
         EXPECT_TRUE(Enabled(IDC_PIC_CHIP_X));
         Type(IDC_PIC_CHIP_X, "-4");
         Choose(IDC_PIC_DURATION, 2);
         EXPECT_TRUE(Enabled(IDC_PIC_TIME));
         EXPECT_FALSE(Enabled(IDC_PIC_AKEY));
         Type(IDC_PIC_TIME, "55");
         Click(IDC_PIC_FLIP_Y);
       },
       {1, 0, 0, 0, 10, -4, 0, 0, 0, 0, 1, 255, 1, 1, 100, 2, 55, 0}, "ピクチャー : 顔A"},
  };
  for (const Case& test : cases) {
    // The dialog writes into the action it is given, so it works on a copy of the constant case.
    cEventAct act = test.act;
    int result = RunKind(act, act.m_nKind, 0, [&] {
      test.edit();
      Click(IDC_EACT_OK);
    });
    EXPECT_EQ(result, 1) << test.what;
    EXPECT_EQ(Slots(act), test.slots) << test.what;
    EXPECT_EQ(Line(act), test.line) << test.what;
  }
}

// Cancel leaves the action's bytes as they were, whatever was changed in the dialog.
TEST_F(StageActionDialogTest, CancelLeavesEveryActionAsItWas) {
  // Every case changes at least one control, so a dialog that wrote its values on cancel would
  // alter the bytes.
  struct Case {
    cEventAct act;
    std::function<void()> edit;
  } cases[] = {
      {MakeAction(1, {3, 0, 0, 0, 0, 1, 1, 0, 30, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 255, 1, 100}, {"元の文"}),
       [] {
         Type(IDC_MSG_TEXT, "新しい文");
         Click(IDC_MSG_ERASE);
         Choose(IDC_MSG_ANCHOR, 9);
       }},
      {MakeAction(2, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 1, 1, 100, 0, 30, 0}),
       [] {
         Click(IDC_PIC_ERASE);
         Type(IDC_PIC_ZOOM, "300");
       }},
      {MakeAction(3, {10}), [] { Type(IDC_WAIT_TIME, "77"); }},
      {MakeAction(4, {0, 1, 0, 0}), [] { Choose(IDC_MOVE_TARGET, 3); }},
      {MakeAction(5, {0, 1, 2, 1}), [] { Type(IDC_MOVE_X, "9"); }},
      {MakeAction(6, {1, 1, 0}), [] { Choose(IDC_EGRP_SWITCH, 0); }},
      {MakeAction(7, {1, 1, 0}), [] { Click(IDC_ECPY_STATE); }},
      {MakeAction(8, {1, 1, 1, 0, 0, 0}), [] { Click(IDC_PUTF_AT_EVENT); }},
      {MakeAction(9, {1}), [] { Choose(IDC_START_GROUP, 2); }},
      {MakeAction(12, {0, 0, 0, 0, 1}), [] { Choose(IDC_CHIP_AREA, 6); }},
      // Lists longer than the kind's: cancel keeps them too.
      {MakeAction(3, {10, 4, 4}, {"余分"}), [] { Type(IDC_WAIT_TIME, "1"); }},
  };
  for (Case& test : cases) {
    // Taken before the dialog opens, so a change made merely by opening it would be found as well.
    std::string before = Bytes(test.act);
    int result = RunKind(test.act, test.act.m_nKind, 0, [&] {
      test.edit();
      Click(IDC_EACT_CANCEL);
    });
    EXPECT_EQ(result, 0) << test.act.m_nKind;
    EXPECT_EQ(Bytes(test.act), before) << test.act.m_nKind;
  }
}

// A value from a file that no item carries is shown as "?" and kept unless another item is
// chosen; the summaries show a placeholder for it.
TEST_F(StageActionDialogTest, StoredValuesOutsideTheChoicesAreShownAndKept) {
  // Each case names the combo and the slot with the unusual value, and the summary line expected
  // for it. The summary need not show "?": switch 5, for example, reads as OFF.
  struct Case {
    const char* what;
    cEventAct act;
    WORD combo;
    int slot;
    const char* line;
  } cases[] = {
      {"switch 5", MakeAction(6, {3, 5, 0}), IDC_EGRP_SWITCH, 1, "敵グループの操作 : グループ 3 を OFF"},
      {"group past the stage's", MakeAction(4, {2, 9, 0, 0}), IDC_MOVE_GROUP, 1, "マップカーソルの移動 : 位置グループで指定"},
      {"start group 0", MakeAction(9, {0}), IDC_START_GROUP, 0, "初期位置の変更"},
      {"friend past the list", MakeAction(8, {7, 1, 1, 0, 0, 0}), IDC_PUTF_FRIEND, 0, "味方の配置 : ?"},
      {"new chip past the list", MakeAction(12, {0, 0, 0, 9, 1}), IDC_CHIP_TO, 3,
       "マップチップの変更 : マップ全範囲内 の 全て を ? に変更"},
      {"area past the seven", MakeAction(12, {8, 0, 0, 0, 1}), IDC_CHIP_AREA, 0,
       "マップチップの変更 : ? の 全て を 草原 に変更"},
      {"picture past the list", MakeAction(2, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 1, 1, 100, 0, 30, 0}),
       IDC_PIC_PICTURE, 0, "ピクチャー : ?"},
      {"anchor past the list",
       MakeAction(1, {12, 0, 0, 0, 0, 1, 1, 0, 30, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 255, 1, 100}, {"文"}),
       IDC_MSG_ANCHOR, 0, "メッセージ : 文"},
  };
  for (const Case& test : cases) {
    cEventAct act = test.act;
    const int stored = act.m_Params[static_cast<std::size_t>(test.slot)];
    RunKind(act, act.m_nKind, 0, [&] {
      EXPECT_EQ(ComboText(test.combo), "?") << test.what;
      // OK without touching the combo. Storing the combo's position instead of the original value
      // would lose it here.
      Click(IDC_EACT_OK);
    });
    EXPECT_EQ(act.m_Params[static_cast<std::size_t>(test.slot)], stored) << test.what;
    EXPECT_EQ(Line(act), test.line) << test.what;

    // Choosing a listed item replaces the value.
    cEventAct chosen = test.act;
    RunKind(chosen, chosen.m_nKind, 0, [&] {
      // The first item always stands for a value other than the stored one here. Start group 0,
      // for example, becomes 1, because the first item is group 1.
      Choose(test.combo, 0);
      Click(IDC_EACT_OK);
    });
    EXPECT_NE(chosen.m_Params[static_cast<std::size_t>(test.slot)], stored) << test.what;
  }
}

// Walks through the message dialog's dependent controls in one go, then checks that OK stores them
// all, even those that erase has disabled.
TEST_F(StageActionDialogTest, MessageSwitchesAndStoresItsControls) {
  cEventAct act;
  RunKind(act, 1, 1, [] {
    Type(IDC_MSG_TEXT, "消える文");
    Choose(IDC_MSG_ANCHOR, 10);
    EXPECT_TRUE(Enabled(IDC_MSG_CHIP_X));
    EXPECT_TRUE(Enabled(IDC_MSG_CHIP_Y));
    Type(IDC_MSG_CHIP_Y, "-7");
    // Duration 1 enables the follow and key boxes but not the time, so the default of 30 stays in
    // slot 8.
    Choose(IDC_MSG_DURATION, 1);
    EXPECT_FALSE(Enabled(IDC_MSG_TIME));
    EXPECT_TRUE(Enabled(IDC_MSG_FOLLOW));
    EXPECT_TRUE(Enabled(IDC_MSG_AKEY));
    Click(IDC_MSG_SHOW_WINDOW);
    EXPECT_FALSE(Enabled(IDC_MSG_WIDTH));
    Click(IDC_MSG_SHOW_PICTURE);
    // Showing a picture enables the picture combo but not yet the face offsets. Those wait for
    // face position 8, chosen below.
    EXPECT_TRUE(Enabled(IDC_MSG_PICTURE));
    EXPECT_FALSE(Enabled(IDC_MSG_FACE_X));
    Choose(IDC_MSG_FACE_POS, 8);
    EXPECT_TRUE(Enabled(IDC_MSG_FACE_X));
    Choose(IDC_MSG_PICTURE, 1);
    Click(IDC_MSG_HAS_ID);
    EXPECT_TRUE(Enabled(IDC_MSG_ID));
    Type(IDC_MSG_ID, "12");
    // Erasing overrides the switches made above and disables the text, anchor, picture and face
    // controls. The id, symbol and rename controls stay usable.
    Click(IDC_MSG_ERASE);
    EXPECT_FALSE(Enabled(IDC_MSG_TEXT));
    EXPECT_FALSE(Enabled(IDC_MSG_ANCHOR));
    EXPECT_FALSE(Enabled(IDC_MSG_PICTURE));
    EXPECT_FALSE(Enabled(IDC_MSG_FACE_X));
    EXPECT_TRUE(Enabled(IDC_MSG_ID));
    EXPECT_TRUE(Enabled(IDC_MSG_HAS_ID));
    EXPECT_TRUE(Enabled(IDC_MSG_SYMBOL));
    EXPECT_TRUE(Enabled(IDC_MSG_GVAL_RENAME));
    Click(IDC_EACT_OK);
  });
  // Some slots to follow: anchor 10 in slot 0, chip row -7 in slot 2, duration in 7, hidden window
  // in 10, id 12 in 14, erase in 15, picture 2 in 17 and face position 8 in 18.
  EXPECT_EQ(Slots(act), (std::vector<int>{10, 0, -7, 0, 0, 1, 1, 1, 30, 0, 0, 0, 1, 1, 12, 1, 1, 2, 8, 0, 0, 0, 0, 255,
                                          1, 100}));
  // The text is kept although the message is now an erase action, whose summary line no longer
  // shows it.
  EXPECT_EQ(act.m_Texts[0], "消える文");
  EXPECT_EQ(Line(act), "メッセージ : メッセージの消去");
}

// Lines wrap at 30 displayed characters; a "#P" code with its number counts as one.
TEST_F(StageActionDialogTest, MessageTextWrapsAtThirtyDisplayedCharacters) {
  // 29 full-width characters, one short of a full line. One more fits and the next one wraps. With
  // "#P12." in front the line is already full at 1 + 29, so "い" moves down. Digits count one each,
  // just like full-width characters, so the limit goes by characters and not by bytes or width.
  const std::string a29 = [] {
    std::string s;
    for (int i = 0; i < 29; ++i) s += "あ";
    return s;
  }();
  struct Case {
    const char* what;
    std::string typed;
    std::string stored;
  } cases[] = {
      {"thirty fit", a29 + "い", a29 + "い"},
      {"thirty-one wrap", a29 + "いう", a29 + "い\r\nう"},
      {"a symbol code counts once", "#P12." + a29 + "い", "#P12." + a29 + "\r\nい"},
      {"thirty half-width digits", std::string(30, '1') + "2", std::string(30, '1') + "\r\n2"},
  };
  for (const Case& test : cases) {
    cEventAct act;
    RunKind(act, 1, 1, [&] {
      Type(IDC_MSG_TEXT, test.typed.c_str());
      Click(IDC_EACT_OK);
    });
    EXPECT_EQ(act.m_Texts[0], test.stored) << test.what;
  }
}

// The preview shows the chosen 16 x 16 symbol; a sheet narrower than one symbol offers none
// and leaves the preview black.
TEST_F(StageActionDialogTest, SymbolPreviewShowsTheChosenSymbol) {
  // The sheet is filled with blue 0x10, and from column 16 on with blue 0xC0. Symbol 0 therefore
  // gives 0x10 and symbol 1 gives 0xC0. A sheet 8 pixels wide holds no whole symbol, so nothing is
  // chosen and the preview stays 0.
  struct Case {
    int width;
    int symbols;
    int choose;
    BYTE blue;
  } cases[] = {{32, 2, 1, 0xC0}, {32, 2, 0, 0x10}, {8, 0, -1, 0}};
  for (const Case& test : cases) {
    DIB_CLASS& sheet = EditorPicture(IMG_SYMBOL);
    // Created before the dialog opens, since the symbol combo is read without any later refresh.
    ASSERT_TRUE(sheet.Create(test.width, 16, 32, 0));
    sheet.ClearBGR(0x10, 0x20, 0x30);
    if (test.width > 16) sheet.FillRows(16, test.width, 16, RGB(0x30, 0x20, 0xC0));
    cEventAct act;
    // Neither 0xFF nor the -1 below is an expected result, so a step that did not run cannot pass.
    BYTE blue = 0xFF;
    int count = -1;
    RunKind(act, 1, 1, [&] {
      count = ComboCount(IDC_MSG_SYMBOL);
      if (test.choose >= 0) Choose(IDC_MSG_SYMBOL, test.choose);
      auto* dialog = static_cast<DLG_EACT_MESSAGE*>(DLG_INSTANCE<DLG_EACT_MESSAGE>::s_pCurrent);
      BYTE* bits = dialog->m_Previews[0].GetBackBits();
      // A failure here leaves only the step, not the test. RunKind then finds the dialog open and
      // cancels it.
      ASSERT_NE(bits, nullptr);
      // The first byte of a pixel is blue, as pixels are stored in the order blue, green, red.
      blue = bits[0];
      Click(IDC_EACT_CANCEL);
    });
    EXPECT_EQ(count, test.symbols) << test.width;
    EXPECT_EQ(blue, test.blue) << test.width << " " << test.choose;
  }
}

// The rename is written to the common-variable file at once and survives cancelling the dialog.
TEST_F(StageActionDialogTest, RenamingACommonVariableIsSavedAtOnce) {
  // Becomes the current folder, so the relative data path below is created inside it.
  TempFolder folder;
  std::filesystem::create_directories("data");
  cEventAct act;
  std::string shown;
  int result = RunKind(act, 1, 1, [&] {
    // Item 1 is variable 2, "難易度", because the list starts at variable 1. The new name therefore
    // shows as "002 勇気".
    Choose(IDC_MSG_GVAL, 1);
    HWND kindDialog = g_dialog;
    // The input box opens on top of the kind dialog. It is recognised as an active window other
    // than that dialog which has the input edit.
    auto inputOpen = [kindDialog] {
      HWND active = GetActiveWindow();
      return active && active != kindDialog && GetDlgItem(active, IDC_INPUT_EDIT);
    };
    // Queued first, because the rename click returns only after the input box has closed.
    WhenReady(inputOpen, [] {
      HWND input = GetActiveWindow();
      SetWindowTextA(GetDlgItem(input, IDC_INPUT_EDIT), "勇気");
      SendMessageA(input, WM_COMMAND, MAKEWPARAM(IDC_INPUT_OK, BN_CLICKED), 0);
    });
    Click(IDC_MSG_GVAL_RENAME);
    shown = ComboText(IDC_MSG_GVAL);
    Click(IDC_EACT_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(shown, "002 勇気");
  EXPECT_EQ(CommonVariableList()[2].m_strName, "勇気");
  VECTOR_CLASS<cGValInfo> saved;
  ASSERT_TRUE(LoadVectorFile(saved, "data\\GValInfo.dat"));
  // The whole list is written, not just the renamed entry. The unchanged name of entry 1 is
  // checked below as well.
  ASSERT_EQ(saved.count(), 1000);
  EXPECT_EQ(saved[2].m_strName, "勇気");
  EXPECT_EQ(saved[1].m_strName, "所持金");
}

TEST_F(StageActionDialogTest, RenameWithNoVariableChosenOnlyBeeps) {
  TempFolder folder;
  cEventAct act;
  RunKind(act, 1, 1, [&] {
    // Index -1 clears the selection, leaving the rename button with no variable to work on.
    SendMessageA(Item(IDC_MSG_GVAL), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    int beeps = MessageBeepCount();
    Click(IDC_MSG_GVAL_RENAME);
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    // Had an input box opened, it would be the active window instead of the kind dialog.
    EXPECT_EQ(GetActiveWindow(), g_dialog);
    Click(IDC_EACT_CANCEL);
  });
  // An empty read shows that no variable file was written.
  EXPECT_TRUE(folder.ReadBytes("data/GValInfo.dat").empty());
}

// A designer's first event: a message inserted through the event editor's action list.
TEST_F(StageActionDialogTest, AMessageInsertedInTheEventEditorShowsItsLine) {
  // Three modal windows are nested here: the event editor, the chooser and the message dialog.
  // Each wait is queued before the click that opens the window it waits for.
  cEvent event;
  event.ResetToDefault();
  DLG_EVENT_SET editor(nullptr, &registry_, &event, 0);
  std::string line;
  // The chooser belongs to the editor and appears only after insert is clicked, so its pointer is
  // tested before its state.
  auto chooserOpen = [&editor] { return editor.m_lpChooser && editor.m_lpChooser->m_bInit; };
  auto messageOpen = [&editor] {
    return editor.m_lpChooser && editor.m_lpChooser->m_lpKindDialog && editor.m_lpChooser->m_lpKindDialog->m_bInit;
  };
  WhenReady([&editor] { return editor.m_bInit != 0; }, [&] {
    WhenReady(chooserOpen, [&] {
      WhenReady(messageOpen, [&] {
        g_dialog = editor.m_lpChooser->m_lpKindDialog->m_hWnd;
        Type(IDC_MSG_TEXT, "ようこそ");
        Click(IDC_EACT_OK);
      });
      // Returns once the message dialog has been accepted.
      ClickIn(editor.m_lpChooser->m_hWnd, Button(1));
    });
    // Returns only after the chooser and the message dialog have both closed, so the list already
    // holds the new line when it is read below.
    ClickIn(editor.m_hWnd, IDC_EVS_ACT_INSERT);
    char text[256] = {};
    SendMessageA(GetDlgItem(editor.m_hWnd, IDC_EVS_ACTIONS), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    line = text;
    ClickIn(editor.m_hWnd, IDC_EVS_OK);
  });
  EXPECT_EQ(editor.DoModal(0), 1);
  EXPECT_EQ(line, "メッセージ : ようこそ");
  ASSERT_EQ(event.m_Pages[0].m_Acts.count(), 1);
  EXPECT_EQ(event.m_Pages[0].m_Acts[0].m_Texts[0], "ようこそ");
  // The dialog was accepted with just a text typed in, so slot 0 keeps the default anchor value 3.
  EXPECT_EQ(event.m_Pages[0].m_Acts[0].m_Params[0], 3);
}

}  // namespace
