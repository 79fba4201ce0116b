// The action chooser and the base of the kind dialogs, offscreen and modal: which kinds the
// chooser offers, what a button does to the action, and what OK and cancel of a kind dialog
// leave in it. A test kind dialog (one value edit bound to slot 0) stands in for the kind
// dialogs that later work adds; it is registered for the wait kind's template id.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/event/DLG_EVENTACT.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "shared/records/cEventAct.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/event/summary_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The tests set the probe's opener under this id and then use kind 3, so that kind's table entry
// has to name the same id.
constexpr WORD kWaitDialog = 186;
constexpr WORD kEdit = 1315;
constexpr WORD kSpin = 1316;

const DlgTemplate kProbeTemplate{
    kWaitDialog,
    "試験",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    120,
    60,
    {{kStaticClass, IDC_EACT_PICTURE, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
     {kEditClass, kEdit, "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, 10, 10, 40, 14},
     {kUpDownClass, kSpin, "", WS_CHILD | WS_VISIBLE, 50, 10, 10, 14},
     {kButtonClass, IDC_EACT_OK, "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 10, 40, 40, 14},
     {kButtonClass, IDC_EACT_CANCEL, "ｷｬﾝｾﾙ", WS_CHILD | WS_VISIBLE, 60, 40, 40, 14}}};

// What the next probe dialog does once it is open.
std::function<void(HWND)> gProbeStep;
// Counts OnControlChanged calls of the probe since SetUp.
int gChanges = 0;
// Holds -1 until a probe is constructed, then 0 for an existing action or 1 for a new one, so a
// dialog that did not open can be told from both.
int gNewSeen = -1;

// A minimal kind dialog. The constructor fills the default and describes the edit, OnInitDialog
// attaches it and queues the test's step, and the base class supplies the rest, including what OK
// and cancel do.
class DLG_EACT_PROBE : public DLG_EACT_BASE {
 public:
  DLG_EACT_PROBE(WORD id, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor, int flag)
      : DLG_EACT_BASE(id, chooser, registry, anchor, flag) {
    BindClass<DLG_EACT_PROBE>();
    gNewSeen = IsNewAction();
    // Only a new action gets the default of 10; an existing one keeps its slot, which is how the 7
    // in the OK test survives.
    if (IsNewAction()) m_lpAct->m_Params[0] = 10;
    EDITVAL_PARAM<int> param;
    param.nID = kEdit;
    // The edit is bound to the address of slot 0, so the slot must exist by now and the list must
    // not be resized while the edit is in use.
    param.lpValue = &m_lpAct->m_Params[0];
    param.Min = 0;
    param.Max = 999;
    param.nSpinID = kSpin;
    param.Step = 1;
    m_Edits.emplace_back(param);
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_EACT_BASE::OnInitDialog(wParam, lParam);
    AddCtrls(m_Edits);
    UpdateCtrls();
    // Called by hand for the opening state, which gives the first of the two changes that the
    // new-action test expects.
    OnControlChanged();
    m_bInit = 1;
    HWND window = m_hWnd;
    // The step is queued, not called here, because it may close the dialog, which is still being
    // set up. The handle is copied since the lambda runs after this method has returned.
    Later([window] {
      if (gProbeStep) gProbeStep(window);
    });
  }
  void OnControlChanged() override { ++gChanges; }
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Edits;
};

// Has the signature SetCreator takes, so one function can open the probe for whichever dialog id
// it is set under.
int OpenProbe(DLG_EVENTACT* chooser, WORD id) { return chooser->OpenKindDialog<DLG_EACT_PROBE>(id); }

void Click(HWND dialog, WORD id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void Type(HWND dialog, const char* text) {
  SetWindowTextA(GetDlgItem(dialog, kEdit), text);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kEdit, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, kEdit)));
}

// Kinds count from 1, so kind 3 has the id of the first button plus 2.
WORD Button(int kind) { return static_cast<WORD>(IDC_EVENTACT_FIRST_BUTTON + kind - 1); }

class ChooserTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    RegisterEventActionDialogs();
    RegisterDialogTemplate(&kProbeTemplate);
    // Reset for each test, since these globals would otherwise carry the last test's step and
    // counts over.
    gProbeStep = nullptr;
    gChanges = 0;
    gNewSeen = -1;
  }
  void TearDown() override {
    // Creators are set through static calls and would outlast the test that set them. The loop
    // stops at 23 because kinds 24 and 25 open no dialog.
    for (int kind = 1; kind <= 23; ++kind) DLG_EVENTACT::SetCreator(DLG_EVENTACT::Entry(kind).wDialogId, nullptr);
    gProbeStep = nullptr;
    PumpMessages();
  }
  // Runs the chooser on `act`; `inChooser` runs once it is open (null when it closes at once).
  int Run(cEventAct& act, int newAction, int initialEvent, std::function<void(HWND)> inChooser) {
    DLG_EVENTACT chooser(nullptr, &registry_, nullptr, &act, newAction, initialEvent);
    // Queued before DoModal, which blocks. Capturing by reference works because this frame stays
    // alive until the modal loop has ended.
    if (inChooser) Later([&] { inChooser(chooser.m_hWnd); });
    return chooser.DoModal(0);
  }
  static std::vector<int> EnabledKinds(HWND chooser) {
    std::vector<int> kinds;
    // Goes through all 25 buttons in order, so the result is ascending and can be compared with a
    // plain list.
    for (int kind = 1; kind <= 25; ++kind)
      if (IsWindowEnabled(GetDlgItem(chooser, Button(kind)))) kinds.push_back(kind);
    return kinds;
  }
  WND_MANAGER registry_;
};

TEST_F(ChooserTest, ButtonsCarryTheKindNamesAndOnlyKindsWithADialogOrNoneNeededAreOffered) {
  cEventAct act;
  std::vector<int> enabled;
  std::string caption11, caption24;
  EXPECT_EQ(Run(act, 1, 0,
                [&](HWND chooser) {
                  // The controls have to be read before WM_CLOSE is sent, so the values are copied
                  // out to the test's locals and checked after Run.
                  enabled = EnabledKinds(chooser);
                  char text[64] = {};
                  GetWindowTextA(GetDlgItem(chooser, Button(11)), text, sizeof(text));
                  caption11 = text;
                  GetWindowTextA(GetDlgItem(chooser, Button(24)), text, sizeof(text));
                  caption24 = text;
                  SendMessageA(chooser, WM_CLOSE, 0, 0);
                }),
            0);
  // The kinds whose dialog exists, and those that need none.
  EXPECT_EQ(enabled, (std::vector<int>{10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
  EXPECT_EQ(caption11, "コモン変数の操作");
  EXPECT_EQ(caption24, "ステージクリア");
  // Closing without a choice leaves the kind at the 0 of a fresh action.
  EXPECT_EQ(act.m_nKind, 0);
}

TEST_F(ChooserTest, InitialEventOffersExactlyTheKindsItAllows) {
  // With the probe set for all dialog kinds, a missing dialog cannot disable a button, and only
  // the initial-event rule is left to decide.
  for (int kind = 1; kind <= 23; ++kind) DLG_EVENTACT::SetCreator(DLG_EVENTACT::Entry(kind).wDialogId, OpenProbe);
  struct Case {
    int initialEvent;
    std::vector<int> kinds;
  } cases[] = {
      {1, {11, 15, 16, 17, 19, 20, 21, 22, 23}},
      {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
  };
  for (const Case& test : cases) {
    cEventAct act;
    std::vector<int> enabled;
    Run(act, 1, test.initialEvent, [&](HWND chooser) {
      enabled = EnabledKinds(chooser);
      // A command naming a disabled kind does nothing.
      SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(Button(24), BN_CLICKED), 0);
      SendMessageA(chooser, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(enabled, test.kinds) << test.initialEvent;
    // The same command for kind 24 is sent in both cases. It is ignored when initialEvent is 1,
    // and the kind stays 0; otherwise the chooser takes it and the kind becomes 24.
    EXPECT_EQ(act.m_nKind, test.initialEvent ? 0 : 24);
  }
}

TEST_F(ChooserTest, NewActionTakesTheKindAndTheDefaultsOfItsDialogOnOk) {
  DLG_EVENTACT::SetCreator(kWaitDialog, OpenProbe);
  cEventAct act;
  gProbeStep = [](HWND dialog) {
    Type(dialog, "1500");
    Click(dialog, IDC_EACT_OK);
  };
  // Button 3 opens the probe while the click is still being handled. The probe's own step then
  // types and presses OK, and the chooser ends with 1.
  EXPECT_EQ(Run(act, 1, 0, [](HWND chooser) { Click(chooser, Button(3)); }), 1);
  EXPECT_EQ(gNewSeen, 1);
  EXPECT_EQ(act.m_nKind, 3);
  EXPECT_EQ(act.m_Params, (VECTOR_CLASS<int>{999}));  // clamped to the edit's range
  EXPECT_GE(gChanges, 2);  // once at the start, once for the typing
}

TEST_F(ChooserTest, EditingGoesStraightToTheKindDialogAndCancelLeavesTheActionAsItWas) {
  DLG_EVENTACT::SetCreator(kWaitDialog, OpenProbe);
  struct Case {
    const char* what;
    std::function<void(HWND)> leave;
  } cases[] = {
      {"cancel", [](HWND dialog) { Click(dialog, IDC_EACT_CANCEL); }},
      {"close box", [](HWND dialog) { SendMessageA(dialog, WM_CLOSE, 0, 0); }},
  };
  for (const Case& test : cases) {
    // A hand-made action: more slots than its kind holds, and a text it should not have.
    cEventAct act = MakeAction(3, {7, 8, 9}, {"余分"});
    // Kept for comparison: the 55 typed below must not show up in the action after either way of
    // leaving.
    cEventAct before = act;
    // Refers to the loop's current case, so the step is replaced on each round and Run finishes
    // before the case goes out of scope.
    gProbeStep = [&](HWND dialog) {
      Type(dialog, "55");
      test.leave(dialog);
    };
    // No chooser step is given, because an existing action of kind 3 opens its dialog without a
    // button press.
    EXPECT_EQ(Run(act, 0, 0, nullptr), 0) << test.what;
    EXPECT_EQ(gNewSeen, 0);
    EXPECT_EQ(act.m_nKind, before.m_nKind) << test.what;
    EXPECT_EQ(act.m_Params, before.m_Params) << test.what;
    EXPECT_EQ(act.m_Texts, before.m_Texts) << test.what;
  }
}

TEST_F(ChooserTest, OkFitsTheListsToTheKindAndKeepsEditedValues) {
  DLG_EVENTACT::SetCreator(kWaitDialog, OpenProbe);
  cEventAct act = MakeAction(3, {7, 8, 9}, {"余分"});
  gProbeStep = [](HWND dialog) { Click(dialog, IDC_EACT_OK); };
  EXPECT_EQ(Run(act, 0, 0, nullptr), 1);
  // Kind 3 holds one integer slot and no text, so {7, 8, 9} is cut to {7} and the extra text is
  // dropped. The 7 also shows that the default of 10 was not applied.
  EXPECT_EQ(act.m_Params, (VECTOR_CLASS<int>{7}));
  EXPECT_TRUE(act.m_Texts.empty());
}

TEST_F(ChooserTest, KindsWithoutADialogEndTheChooserAtOnce) {
  cEventAct stageClear = MakeAction(24, {});
  // An existing action of such a kind ends with 1 without input, whereas the new one below needs
  // its button pressed first.
  EXPECT_EQ(Run(stageClear, 0, 0, nullptr), 1);
  EXPECT_EQ(stageClear.m_nKind, 24);
  cEventAct gameOver;
  EXPECT_EQ(Run(gameOver, 1, 0, [](HWND chooser) { Click(chooser, Button(25)); }), 1);
  EXPECT_EQ(gameOver.m_nKind, 25);
}

TEST_F(ChooserTest, AnActionOfAKindWithoutAButtonShowsTheChooser) {
  // Kind 26 lies past the 25 buttons. Closing the chooser answers 0 and keeps 26; choosing button
  // 24 answers 1 and replaces the kind.
  struct Case {
    bool choose;
    int kind;
    int result;
  } cases[] = {{false, 26, 0}, {true, 24, 1}};
  for (const Case& test : cases) {
    cEventAct back = MakeAction(26, {});
    bool shown = false;
    int result = Run(back, 0, 0, [&](HWND chooser) {
      shown = IsWindowVisible(chooser) != 0;
      if (test.choose)
        Click(chooser, Button(24));
      else
        SendMessageA(chooser, WM_CLOSE, 0, 0);
    });
    // Starts as false, so this also fails if the chooser step did not run.
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, test.result);
    EXPECT_EQ(back.m_nKind, test.kind);
  }
}

}  // namespace
