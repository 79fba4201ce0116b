// The dialog base over a test dialog made from a template table: opening modal and modeless,
// the start flags, command routing by control type, the store lock, focus and bar layout.

#include "editor/framework/DLG_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "shared/boxes/message_box.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/report_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

bool Contains(const Log& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

class DialogBaseTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameworkTestDialogs();
    SetMessageBoxAnswerer([this](const std::string& text, const std::string&, UINT) {
      boxes_.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    SetMessageBoxAnswerer(nullptr);
    PumpMessages();
  }

  WND_MANAGER registry_;
  std::vector<std::string> boxes_;
};

TEST_F(DialogBaseTest, ModalDialogRegistersControlsAndAnswersTheCloseValue) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  int second = -5;
  bool ran = false;
  Later([&] {
    ran = true;
    ASSERT_NE(dlg->m_hWnd, nullptr);
    // Three probes, four lists' worth of controls: bars, probes, buttons, label.
    EXPECT_EQ(dlg->m_Ctrls.count(), 2 + 4 + 3 + 1);
    EXPECT_EQ(dlg->m_Ctrls[0], &dlg->m_HScroll);
    EXPECT_EQ(dlg->m_Ctrls[1], &dlg->m_VScroll);
    EXPECT_EQ(dlg->m_Probes[0].m_hWnd, GetDlgItem(dlg->m_hWnd, IDC_FW_EDIT));
    char text[16] = {};
    GetDlgItemTextA(dlg->m_hWnd, IDC_FW_EDIT, text, sizeof(text));
    EXPECT_STREQ(text, "42");
    second = dlg->DoModal(0);  // refused while the window is open
    SetDlgItemTextA(dlg->m_hWnd, IDC_FW_EDIT, "17");
    SendMessageA(GetDlgItem(dlg->m_hWnd, 1), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(dlg->DoModal(0), 7);
  EXPECT_TRUE(ran);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(dlg->m_nValue, 17);
  EXPECT_EQ(dlg->m_hWnd, nullptr);
  EXPECT_EQ(dlg->m_Ctrls.count(), 0);
  // A modal dialog never registers.
  EXPECT_EQ(registry_.m_Windows.count(), 0);
}

TEST_F(DialogBaseTest, ModelessDialogRegistersOnceAndIsMadeAfreshBySecondCreate) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  HWND first = dlg->m_hWnd;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(IsWindowVisible(first));
  EXPECT_EQ(dlg->m_bModeless, 1);
  ASSERT_EQ(registry_.m_Windows.count(), 1);
  EXPECT_EQ(registry_.m_Windows[0], dlg.get());
  EXPECT_EQ(dlg->m_pRegistered, dlg.get());

  ASSERT_EQ(dlg->CreateModeless(0, false), 1);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_NE(dlg->m_hWnd, nullptr);
  EXPECT_FALSE(IsWindowVisible(dlg->m_hWnd));
  EXPECT_EQ(registry_.m_Windows.count(), 1);
  EXPECT_EQ(dlg->DoModal(0), 0);  // a window exists

  HWND window = dlg->m_hWnd;
  dlg->Close(0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dlg->m_hWnd, nullptr);
  dlg.reset();
  EXPECT_EQ(registry_.m_Windows.count(), 0);
}

// Two registered windows, one disabled by its owner beforehand: a modal dialog with flag 4
// disables the other one and, on close, enables only that one again; flag 2 hides and shows.
TEST_F(DialogBaseTest, StartFlagsHideOrDisableOthersAndRestoreThem) {
  auto a = std::make_unique<DLG_FWOTHER>(&registry_);
  ASSERT_EQ(a->CreateModeless(0, true), 1);
  WND_CLASS b;
  b.m_hWnd = CreateTopWindow("FwPlainWindow", DefWindowProcA, WS_POPUP | WS_VISIBLE, 50, 40);
  registry_.m_Windows.push_back(&b);
  b.AddStyle(WS_DISABLED);

  struct Case {
    int flags;
    bool aVisible, aEnabled;
  };
  for (Case test : {Case{4, true, false}, Case{2, false, true}, Case{6, false, false}}) {
    DLG_FWTEST modal(&registry_);
    bool seen = false;
    Later([&] {
      seen = true;
      EXPECT_EQ(IsWindowVisible(a->m_hWnd) != 0, test.aVisible) << test.flags;
      EXPECT_EQ(IsWindowEnabled(a->m_hWnd) != 0, test.aEnabled) << test.flags;
      modal.Close(3);
    });
    EXPECT_EQ(modal.DoModal(test.flags), 3);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(IsWindowVisible(a->m_hWnd)) << test.flags;
    EXPECT_TRUE(IsWindowEnabled(a->m_hWnd)) << test.flags;
    EXPECT_FALSE(IsWindowEnabled(b.m_hWnd)) << test.flags;  // disabled before: stays so
    EXPECT_TRUE(registry_.m_DisabledBatches.empty());
  }

  // A modeless dialog with flag 4 restores when its window goes.
  auto c = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(c->CreateModeless(4, true), 1);
  EXPECT_FALSE(IsWindowEnabled(a->m_hWnd));
  EXPECT_TRUE(IsWindowEnabled(c->m_hWnd));  // registered after the switch
  c->Close(0);
  EXPECT_TRUE(IsWindowEnabled(a->m_hWnd));
  EXPECT_FALSE(IsWindowEnabled(b.m_hWnd));
  c.reset();
  registry_.Remove(&b);
  DestroyWindow(b.m_hWnd);
}

TEST_F(DialogBaseTest, NestedDisableCallsRestoreOnlyTheirOwnWindows) {
  WND_CLASS a, b;
  a.m_hWnd = CreateTopWindow("FwPlainWindow", DefWindowProcA, WS_POPUP, 20, 20);
  b.m_hWnd = CreateTopWindow("FwPlainWindow", DefWindowProcA, WS_POPUP, 20, 20);
  registry_.m_Windows.push_back(&a);
  registry_.EnableAll(false);  // disables a
  registry_.m_Windows.push_back(&b);
  registry_.EnableAll(false);  // disables b only
  EXPECT_FALSE(IsWindowEnabled(a.m_hWnd));
  EXPECT_FALSE(IsWindowEnabled(b.m_hWnd));
  registry_.EnableAll(true);
  EXPECT_FALSE(IsWindowEnabled(a.m_hWnd));  // the outer call still holds it
  EXPECT_TRUE(IsWindowEnabled(b.m_hWnd));
  registry_.EnableAll(true);
  EXPECT_TRUE(IsWindowEnabled(a.m_hWnd));
  registry_.EnableAll(true);  // nothing left to undo
  EXPECT_TRUE(IsWindowEnabled(a.m_hWnd));

  registry_.ShowAll(true);
  EXPECT_TRUE(IsWindowVisible(a.m_hWnd) && IsWindowVisible(b.m_hWnd));
  registry_.ShowAll(false);
  EXPECT_FALSE(IsWindowVisible(a.m_hWnd) || IsWindowVisible(b.m_hWnd));
  DestroyWindow(a.m_hWnd);
  DestroyWindow(b.m_hWnd);
}

TEST_F(DialogBaseTest, DialogThatCannotBeMadeIsReportedAndTheMainWindowStays) {
  ReportCapture report;
  HWND main = CreateTopWindow("FwMainWindow", DefWindowProcA, WS_POPUP | WS_VISIBLE, 80, 60);
  SetMainWindowHandle(main);
  auto other = std::make_unique<DLG_FWOTHER>(&registry_);
  ASSERT_EQ(other->CreateModeless(0, true), 1);
  int beeps = MessageBeepCount();

  DLG_FWTEST missing(&registry_, nullptr, 0, IDD_FW_MISSING);
  EXPECT_EQ(missing.CreateModeless(4, true), 0);
  EXPECT_EQ(missing.DoModal(4), -1);
  PumpMessages();
  EXPECT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindowEnabled(other->m_hWnd));
  EXPECT_TRUE(registry_.m_DisabledBatches.empty());
  EXPECT_EQ(MessageBeepCount(), beeps + 2);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], "システムリソース不足です！");
  Log lines = report.Lines();
  EXPECT_TRUE(Contains(lines, "システムリソース不足です！ (999)")) << lines.size();
  EXPECT_TRUE(report.closes().empty());
  SetMainWindowHandle(nullptr);
  DestroyWindow(main);
}

// One live object per dialog class: a second one built while the first has its window is
// refused with a report line and opens nothing, so no message reaches the wrong object.
TEST_F(DialogBaseTest, SecondLiveObjectOfAClassIsRefused) {
  ReportCapture report;
  auto first = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(first->CreateModeless(0, true), 1);
  auto second = std::make_unique<DLG_FWTEST>(&registry_);
  EXPECT_EQ(second->CreateModeless(0, true), 0);
  EXPECT_EQ(second->DoModal(0), 0);
  EXPECT_EQ(second->m_hWnd, nullptr);
  Log lines = report.Lines();
  EXPECT_TRUE(Contains(lines, "ダイアログ 901 は既に開いています"));
  // Messages of the first window still reach the first object.
  first->m_Log.clear();
  SendMessageA(first->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FW_ADD, BN_CLICKED), 0);
  EXPECT_TRUE(Contains(first->m_Log, "command 1100 0"));
  EXPECT_TRUE(second->m_Log.empty());
  second.reset();
  first.reset();
  // Once the first is gone a new object takes the class.
  auto third = std::make_unique<DLG_FWTEST>(&registry_);
  EXPECT_EQ(third->CreateModeless(0, false), 1);
}

// WM_COMMAND reaches the first control whose id and type take the notification code; a
// control with the right id but another type does not stop the search. After every command
// each record list has drawing turned off and BeginUpdate called.
TEST_F(DialogBaseTest, CommandsAreRoutedToControlsByType) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  // A label-typed probe with the list's id, registered before the list.
  dlg->m_Probes.insert(dlg->m_Probes.begin(), CTRL_PROBE(IDC_FW_LIST, CTRL_TYPE_LABEL, &dlg->m_Log));
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  struct Case {
    WORD id, code;
    const char* expected;  // null: no control call
  };
  const Case cases[] = {
      {IDC_FW_EDIT, EN_UPDATE, "change 1077"},   {IDC_FW_EDIT, EN_KILLFOCUS, "kill 1077"},
      {IDC_FW_EDIT, EN_CHANGE, nullptr},         {IDC_FW_COMBO, CBN_SELCHANGE, "change 1030"},
      {IDC_FW_COMBO, 7, nullptr},                {IDC_FW_LIST, LBN_SELCHANGE, "change 1020"},
      {IDC_FW_LIST, LBN_KILLFOCUS, "kill 1020"}, {IDC_FW_LIST, LBN_DBLCLK, nullptr},
      {IDC_FW_ADD, BN_CLICKED, nullptr},
  };
  for (const Case& test : cases) {
    dlg->m_Log.clear();
    SendMessageA(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(test.id, test.code), 0);
    Log expected;
    if (test.expected) expected.push_back(test.expected);
    // A probe's OnChange collects its value.
    if (test.expected && std::string(test.expected).rfind("change", 0) == 0)
      expected.push_back("store" + std::string(test.expected).substr(6));
    expected.push_back("begin 1020");
    expected.push_back("begin 1021");
    expected.push_back("command " + std::to_string(test.id) + " " + std::to_string(test.code));
    expected.push_back("end 1020");  // the handler's RedrawList
    expected.push_back("end 1021");
    EXPECT_EQ(dlg->m_Log, expected) << test.id << " " << test.code;
  }
}

TEST_F(DialogBaseTest, ChangedControlIsReportedOnlyForValueNotifications) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  dlg->m_Probes.push_back(CTRL_PROBE(IDC_FW_EDIT2, CTRL_TYPE_CHECK, &dlg->m_Log));
  ASSERT_EQ(dlg->CreateModeless(0, false), 1);
  struct Case {
    WORD id, code, expected;
  };
  const Case cases[] = {
      {IDC_FW_EDIT, EN_UPDATE, IDC_FW_EDIT}, {IDC_FW_EDIT, EN_KILLFOCUS, 0},
      {IDC_FW_COMBO, CBN_SELCHANGE, IDC_FW_COMBO}, {IDC_FW_COMBO, 9, 0},
      {IDC_FW_LIST, LBN_SELCHANGE, 0},       {IDC_FW_ADD, BN_CLICKED, IDC_FW_ADD},
      {IDC_FW_ADD, 5, 0},                    {IDC_FW_EDIT2, 123, IDC_FW_EDIT2},
      {4321, BN_CLICKED, 0},
  };
  for (const Case& test : cases)
    EXPECT_EQ(dlg->GetChangedCtrl(MAKEWPARAM(test.id, test.code)), test.expected) << test.id << " " << test.code;
}

// The edit's EN_UPDATE caused by UpdateCtrls does not write the text back (store lock); the
// user's typing does. UpdateCtrlsExcept skips the control being edited.
TEST_F(DialogBaseTest, StoreLockKeepsUpdateCtrlsFromWritingBack) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  dlg->m_nValue = 5;
  dlg->m_Log.clear();
  dlg->UpdateCtrls();
  EXPECT_TRUE(Contains(dlg->m_Log, "change 1077"));  // the edit did notify
  EXPECT_TRUE(Contains(dlg->m_Log, "locked 1077"));
  EXPECT_FALSE(Contains(dlg->m_Log, "store 1077"));
  EXPECT_EQ(dlg->m_bStoreLock, 0);

  dlg->m_nValue = 0;
  SetDlgItemTextA(dlg->m_hWnd, IDC_FW_EDIT, "88");  // as the user's change: EN_UPDATE, unlocked
  EXPECT_EQ(dlg->m_nValue, 88);

  dlg->m_Log.clear();
  EXPECT_EQ(dlg->UpdateCtrlsExcept(&dlg->m_Probes[0]), dlg->m_Ctrls.count());
  EXPECT_FALSE(Contains(dlg->m_Log, "update 1077"));
  EXPECT_TRUE(Contains(dlg->m_Log, "update 1030"));

  // The reload flag belongs to the pages: the base only starts it at 0 and leaves it alone.
  EXPECT_EQ(dlg->m_bReload, 0);
  dlg->m_bReload = 1;
  dlg->m_nValue = 31;
  dlg->RefreshCtrls(-1);
  EXPECT_EQ(dlg->m_bReload, 1);
  char text[16] = {};
  GetDlgItemTextA(dlg->m_hWnd, IDC_FW_EDIT, text, sizeof(text));
  EXPECT_STREQ(text, "31");
}

TEST_F(DialogBaseTest, NotificationsAndScrollsStopAtTheFirstControlThatTakesThem) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  dlg->m_Probes[1].m_nAnswer = 1;  // the combo takes them
  NMHDR header{dlg->m_Probes[0].m_hWnd, IDC_FW_EDIT, 0};
  dlg->m_Log.clear();
  SendMessageA(dlg->m_hWnd, WM_NOTIFY, IDC_FW_EDIT, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(dlg->m_Log, (Log{"notify 1077", "notify 1030"}));
  dlg->m_Log.clear();
  SendMessageA(dlg->m_hWnd, WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(dlg->m_Log, (Log{"hscroll 1 none", "scroll 1077", "scroll 1030"}));
}

// Clicking a scroll bar never keeps the keyboard focus away from the drawing area.
TEST_F(DialogBaseTest, FocusOnABarGoesToThePicture) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  SetActiveWindow(dlg->m_hWnd);
  SetFocus(dlg->m_VScroll.m_hWnd);
  SendMessageA(dlg->m_hWnd, WM_NULL, 0, 0);
  EXPECT_EQ(GetFocus(), dlg->m_Picture.m_hWnd);
  SetFocus(dlg->m_Probes[0].m_hWnd);
  SendMessageA(dlg->m_hWnd, WM_NULL, 0, 0);
  EXPECT_EQ(GetFocus(), dlg->m_Probes[0].m_hWnd);
  // Before the dialog is initialised the rule does not apply.
  dlg->m_bInit = 0;
  SetFocus(dlg->m_HScroll.m_hWnd);
  SendMessageA(dlg->m_hWnd, WM_NULL, 0, 0);
  EXPECT_EQ(GetFocus(), dlg->m_HScroll.m_hWnd);
}

// The bars lie along the view's bottom and right edges and follow the window's size.
TEST_F(DialogBaseTest, SizeLaysTheBarsAlongTheView) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  auto check = [&](const char* when) {
    RECT client{}, h{}, v{};
    GetClientRect(dlg->m_hWnd, &client);
    int barH = GetSystemMetrics(SM_CYHSCROLL), barW = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(dlg->m_nViewW, client.right - barW) << when;
    EXPECT_EQ(dlg->m_nViewH, client.bottom - barH) << when;
    GetWindowRect(dlg->m_HScroll.m_hWnd, &h);
    GetWindowRect(dlg->m_VScroll.m_hWnd, &v);
    POINT hp{h.left, h.top}, vp{v.left, v.top};
    ScreenToClient(dlg->m_hWnd, &hp);
    ScreenToClient(dlg->m_hWnd, &vp);
    EXPECT_EQ(hp.x, dlg->m_nViewX) << when;
    EXPECT_EQ(hp.y, dlg->m_nViewY + dlg->m_nViewH) << when;
    EXPECT_EQ(h.right - h.left, dlg->m_nViewW) << when;
    EXPECT_EQ(h.bottom - h.top, barH) << when;
    EXPECT_EQ(vp.x, dlg->m_nViewX + dlg->m_nViewW) << when;
    EXPECT_EQ(vp.y, dlg->m_nViewY) << when;
    EXPECT_EQ(v.right - v.left, barW) << when;
    EXPECT_EQ(v.bottom - v.top, dlg->m_nViewH) << when;
  };
  check("at init");
  RECT outer{};
  GetWindowRect(dlg->m_hWnd, &outer);
  MoveWindow(dlg->m_hWnd, outer.left, outer.top, 500, 420, TRUE);
  PumpMessages();
  check("after sizing");
}

TEST_F(DialogBaseTest, TabOrderFollowsTheIdList) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  const WORD order[] = {IDC_FW_LIST, IDC_FW_EDIT2, IDC_FW_EDIT, 0};
  dlg->SetTabOrder(order);
  SetFocus(GetDlgItem(dlg->m_hWnd, IDC_FW_LIST));
  MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
  IsDialogMessageA(dlg->m_hWnd, &tab);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_FW_EDIT2);
  tab.hwnd = GetFocus();
  IsDialogMessageA(dlg->m_hWnd, &tab);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_FW_EDIT);
}

// Deleting an object whose window is still open takes the window, the start flags and the
// registry entry with it, so no message reaches freed memory.
TEST_F(DialogBaseTest, DeletingAnOpenDialogClosesItsWindowAndUndoesItsFlags) {
  auto other = std::make_unique<DLG_FWOTHER>(&registry_);
  ASSERT_EQ(other->CreateModeless(0, true), 1);
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(DLG_DISABLE_OTHERS, true), 1);
  HWND window = dlg->m_hWnd;
  EXPECT_FALSE(IsWindowEnabled(other->m_hWnd));
  EXPECT_EQ(registry_.m_Windows.count(), 2);
  dlg.reset();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(IsWindowEnabled(other->m_hWnd));
  EXPECT_EQ(registry_.m_Windows.count(), 1);
  EXPECT_EQ(DLG_INSTANCE<DLG_FWTEST>::s_pCurrent, nullptr);
}

TEST_F(DialogBaseTest, HookIsRemovedOnceAndReinstalledByTheNextDialog) {
  auto dlg = std::make_unique<DLG_FWTEST>(&registry_);
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  EXPECT_TRUE(cHook::IsInstalled());
  EXPECT_TRUE(cHook::Unhook());
  EXPECT_FALSE(cHook::IsInstalled());
  EXPECT_FALSE(cHook::Unhook());
  ASSERT_EQ(dlg->CreateModeless(0, true), 1);
  EXPECT_TRUE(cHook::IsInstalled());
}

}  // namespace
