// The status operation's dialog through the chooser: which controls each chosen kind enables,
// the initial event's refusals of OK (the dialog stays open and stores nothing) and its note,
// and the common-variable rename of either side.

#include "editor/event/DLG_EACT_STATUS.h"
#include "editor/shell/editor_data.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_value_dialogs.h"
#include "resources/input_dialogs.h"
#include "shared/records/cGValInfo.h"
#include "tests/editor/event/kind_dialog_fixture.h"
#include "tests/editor/event/summary_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The order matters: EnabledOf reports controls in this sequence and the tests compare lists, so
// the expected lists must name their controls in the same sequence. A control missing here is not
// checked by them.
constexpr WORD kSwitched[] = {IDC_ST_LEFT_OWNER,  IDC_ST_LEFT_STATUS,  IDC_ST_LEFT_VARKIND,  IDC_ST_LEFT_GVAL,
                              IDC_ST_LEFT_RENAME, IDC_ST_CONST,        IDC_ST_RAND_LOW,      IDC_ST_RAND_HIGH,
                              IDC_ST_RIGHT_OWNER, IDC_ST_RIGHT_STATUS, IDC_ST_RIGHT_VARKIND, IDC_ST_RIGHT_GVAL,
                              IDC_ST_RIGHT_RENAME};

std::vector<WORD> EnabledOf(HWND dialog) {
  std::vector<WORD> on;
  for (WORD id : kSwitched)
    if (Enabled(dialog, id)) on.push_back(id);
  return on;
}

// Sets the kind and no slots of its own. The refusal test fits the lists itself before it opens
// the dialog.
cEventAct NewStatus() {
  cEventAct act;
  act.m_nKind = 16;
  return act;
}

class StatusDialogTest : public KindDialogTest {};

TEST_F(StatusDialogTest, EnabledControlsFollowTheChosenKinds) {
  struct Case {
    const char* what;
    // Positions in the four combos. Left kind 0 is a status and 1 a variable; right kind 0 is a
    // constant, 1 random, 2 a status and 3 a variable. Variable kind 0 is a common variable and 1
    // an event variable, and it affects the controls only when its side is a variable.
    int leftKind, leftVarKind, rightKind, rightVarKind;
    std::vector<WORD> on;
  } cases[] = {
      {"new action", 0, 0, 0, 0, {IDC_ST_LEFT_OWNER, IDC_ST_LEFT_STATUS, IDC_ST_CONST}},
      {"random", 0, 0, 1, 0, {IDC_ST_LEFT_OWNER, IDC_ST_LEFT_STATUS, IDC_ST_RAND_LOW, IDC_ST_RAND_HIGH}},
      {"status", 0, 0, 2, 0, {IDC_ST_LEFT_OWNER, IDC_ST_LEFT_STATUS, IDC_ST_RIGHT_OWNER, IDC_ST_RIGHT_STATUS}},
      {"common variable on the right",
       0,
       0,
       3,
       0,
       {IDC_ST_LEFT_OWNER, IDC_ST_LEFT_STATUS, IDC_ST_RIGHT_VARKIND, IDC_ST_RIGHT_GVAL, IDC_ST_RIGHT_RENAME}},
      {"event variable on the right", 0, 0, 3, 1, {IDC_ST_LEFT_OWNER, IDC_ST_LEFT_STATUS, IDC_ST_RIGHT_VARKIND}},
      {"common variable on the left",
       1,
       0,
       0,
       0,
       {IDC_ST_LEFT_VARKIND, IDC_ST_LEFT_GVAL, IDC_ST_LEFT_RENAME, IDC_ST_CONST}},
      {"event variable on the left", 1, 1, 0, 0, {IDC_ST_LEFT_VARKIND, IDC_ST_CONST}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cEventAct act = NewStatus();
    // Filled while the dialog is open and compared after Run returns, because the controls can be
    // read only as long as the dialog exists.
    std::vector<WORD> on;
    std::map<WORD, std::string> texts;
    Run(act, 1, 0, [&](HWND dialog) {
      Choose(dialog, IDC_ST_LEFT_KIND, c.leftKind);
      Choose(dialog, IDC_ST_LEFT_VARKIND, c.leftVarKind);
      Choose(dialog, IDC_ST_RIGHT_KIND, c.rightKind);
      Choose(dialog, IDC_ST_RIGHT_VARKIND, c.rightVarKind);
      on = EnabledOf(dialog);
      for (WORD id : {IDC_ST_LEFT_OWNER, IDC_EACT_OPERATOR, IDC_ST_CONST, IDC_ST_LEFT_GVAL})
        texts[id] = TextOf(dialog, id);
      // Ends the dialog so that Run can return; nothing needs to be stored for this test.
      Click(dialog, IDC_EACT_CANCEL);
    });
    EXPECT_EQ(on, c.on);
    // These texts are the same in each case, including those where the control is disabled: the
    // dialog fills a control whether or not the chosen kinds use it.
    EXPECT_EQ(texts[IDC_ST_LEFT_OWNER], "キャラ");
    EXPECT_EQ(texts[IDC_EACT_OPERATOR], "＝");
    EXPECT_EQ(texts[IDC_ST_CONST], "0");
    EXPECT_EQ(texts[IDC_ST_LEFT_GVAL], "001 所持金");
  }
}

// In the initial event OK is refused while a side names the character's status or an event
// variable; the note says so there and is hidden for stage events. Disabled controls keep
// their slots and OK stores them all.
TEST_F(StatusDialogTest, InitialEventRefusesCharacterStatusAndEventVariables) {
  struct Case {
    const char* what;
    int initialEvent;
    // Makes its choices before OK is clicked. An empty function keeps the initial choices, where
    // the left side is the character's status, which is enough for a refusal in the initial event.
    std::function<void(HWND)> choose;
    std::vector<std::string> boxes;
    int result;
  } cases[] = {
      {"character status on the left", 1, [](HWND) {},
       {"初期イベントではキャラのステータスは利用できません！"}, 0},
      {"event variable on the right", 1,
       [](HWND d) {
         // Moves the left side away from the character's status, so that the event variable on the
         // right is the only reason left to refuse.
         Choose(d, IDC_ST_LEFT_KIND, 1);
         Choose(d, IDC_ST_RIGHT_KIND, 3);
         Choose(d, IDC_ST_RIGHT_VARKIND, 1);
       },
       {"初期イベントではイベント変数は利用できません！"}, 0},
      {"common variables only", 1,
       [](HWND d) {
         Choose(d, IDC_ST_LEFT_KIND, 1);
         Choose(d, IDC_ST_RIGHT_KIND, 3);
       },
       {}, 1},
      {"a stage event may use the character", 0, [](HWND) {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorded boxes are shared by all cases; without clearing them a case would also see the
    // messages of the one before.
    boxes_->texts.clear();
    cEventAct act = NewStatus();
    // The lists are fitted before the copy is made, so the later comparison shows only what the
    // dialog itself wrote.
    FitActionToKind(act);
    const cEventAct before = act;
    bool note = false, stillOpen = false;
    int result = Run(act, 0, c.initialEvent, [&](HWND dialog) {
      // Read before any choice is made, since the note depends on the event being the initial one
      // and not on what is chosen.
      note = Visible(dialog, IDC_ST_INITIAL_NOTE);
      c.choose(dialog);
      Click(dialog, IDC_EACT_OK);
      // An accepted OK ends the dialog, so the handle is tested before its visibility is asked
      // for.
      stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
      // After a refusal the dialog still waits for input and Run would not return without this.
      // The expected result of 0 is then that of the cancel.
      if (stillOpen) Click(dialog, IDC_EACT_CANCEL);
    });
    EXPECT_EQ(note, c.initialEvent == 1);
    EXPECT_EQ(boxes_->texts, c.boxes);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(stillOpen, c.result == 0);
    if (c.result == 0) {
      EXPECT_EQ(act.m_Params, before.m_Params);
    }
  }
}

TEST_F(StatusDialogTest, EitherSideRenamesOnlyACommonVariable) {
  struct Case {
    const char* what;
    WORD button;
    std::function<void(HWND)> choose;
    bool opens;
    int beeps;
    // Defaults to false so that only the row that empties the list has to state it.
    bool noVariables = false;
  } cases[] = {
      {"left common variable", IDC_ST_LEFT_RENAME, [](HWND d) { Choose(d, IDC_ST_LEFT_KIND, 1); }, true, 0},
      {"right common variable", IDC_ST_RIGHT_RENAME, [](HWND d) { Choose(d, IDC_ST_RIGHT_KIND, 3); }, true, 0},
      {"left side is a status", IDC_ST_LEFT_RENAME, [](HWND) {}, false, 0},
      {"right side is an event variable", IDC_ST_RIGHT_RENAME,
       [](HWND d) {
         Choose(d, IDC_ST_RIGHT_KIND, 3);
         Choose(d, IDC_ST_RIGHT_VARKIND, 1);
       },
       false, 0},
      // A project without common variables offers none to choose (last: it empties the list);
      // the stored number shows as "?", which names no variable to rename.
      {"nothing chosen", IDC_ST_LEFT_RENAME,
       [](HWND d) {
         Choose(d, IDC_ST_LEFT_KIND, 1);
         EXPECT_EQ(TextOf(d, IDC_ST_LEFT_GVAL), "?");
       },
       false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list outlives a case, and a successful rename leaves 軍資金 in it. Entry 1 gets its name
    // back before each case so that every rename starts from 所持金.
    CommonVariableList()[1].m_strName = "所持金";
    // Keeps only entry 0, so the stored number 1 no longer matches an item. This must follow the
    // line above, which needs entry 1.
    if (c.noVariables) CommonVariableList().resize(1);
    cEventAct act = MakeAction(16, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0});
    bool opened = false;
    // The counter keeps running across cases, so only the difference to this value belongs to the
    // current one.
    const int beeps = MessageBeepCount();
    Run(act, 0, 0, [&](HWND dialog) {
      c.choose(dialog);
      if (c.opens)
        Later([&] {
          // Queued before the command is sent, because the send does not return until the name
          // input is closed; this step runs while that input is open and closes it.
          opened = true;
          // The test gets no handle to the input dialog and finds it by its title.
          HWND input = FindWindowA(nullptr, "変数名の入力");
          SetWindowTextA(GetDlgItem(input, IDC_INPUT_EDIT), "軍資金");
          Click(input, IDC_INPUT_OK);
        });
      // The button is disabled where the side names no common variable: send its command.
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
      Click(dialog, IDC_EACT_CANCEL);
    });
    EXPECT_EQ(opened, c.opens);
    // Entry 1 does not exist after the resize, so it may be read only in the other cases.
    if (!c.noVariables) {
      EXPECT_EQ(CommonVariableList()[1].m_strName, c.opens ? "軍資金" : "所持金");
    }
    // A side that is not a common variable ignores the command silently; the one beep belongs to a
    // common variable side with no variable chosen.
    EXPECT_EQ(MessageBeepCount() - beeps, c.beeps);
  }
}

}  // namespace
