// The control base: binding to items, the typed vector operations, positions and copying.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_LABEL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "shared/boxes/message_box.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/report_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks what dialog controls share: being bound to dialog items, being found by id, moving and
// hit testing, and how copying treats their members. Each test gets a fresh modeless dialog, and
// message boxes are answered with IDOK while their text is collected in boxes_, so a test can
// require that a box appeared or that none did. AddCtrls stores addresses of the caller's vector
// elements in the dialog's m_Ctrls. Tests that add local vectors therefore take those entries out
// again before the vectors die, because the dialog lives on until TearDown.
class ControlBaseTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameworkTestDialogs();
    SetMessageBoxAnswerer([this](const std::string& text, const std::string&, UINT) {
      boxes_.push_back(text);
      return IDOK;
    });
    dlg_ = std::make_unique<DLG_FWTEST>(&registry_);
    ASSERT_EQ(dlg_->CreateModeless(0, true), 1);
  }
  // The dialog goes first, while boxes are still answered. The answerer captures `this`, so it
  // must be removed before the fixture is destroyed; the pump then handles messages left in the
  // queue.
  void TearDown() override {
    dlg_.reset();
    SetMessageBoxAnswerer(nullptr);
    PumpMessages();
  }

  // Declared before dlg_, which is given its address: members are destroyed in reverse order, so
  // the registry outlives the dialog.
  WND_MANAGER registry_;
  std::unique_ptr<DLG_FWTEST> dlg_;
  std::vector<std::string> boxes_;
};

TEST_F(ControlBaseTest, AddCtrlsBindsEveryElementInOrderAndCountsThem) {
  // An empty vector is valid input: it answers 0 and leaves the list as it was.
  std::vector<CTRL_BUTTON_CLASS> none;
  int before = dlg_->m_Ctrls.count();
  EXPECT_EQ(dlg_->AddCtrls(none), 0);
  EXPECT_EQ(dlg_->m_Ctrls.count(), before);

  std::vector<CTRL_LABEL_CLASS> labels{CTRL_LABEL_CLASS(IDC_FW_LABEL), CTRL_LABEL_CLASS(4444)};
  EXPECT_EQ(dlg_->AddCtrls(labels), 2);
  EXPECT_EQ(dlg_->m_Ctrls.count(), before + 2);
  EXPECT_EQ(dlg_->m_Ctrls[before], &labels[0]);
  EXPECT_EQ(labels[0].m_hWnd, GetDlgItem(dlg_->m_hWnd, IDC_FW_LABEL));
  EXPECT_EQ(labels[0].m_nType, CTRL_TYPE_LABEL);
  EXPECT_EQ(labels[0].m_lpDlg, dlg_.get());
  EXPECT_EQ(labels[0].m_hParent, dlg_->m_hWnd);
  EXPECT_EQ(labels[1].m_hWnd, nullptr);  // not in the template: no window, nothing reported
  EXPECT_TRUE(boxes_.empty());
  // Cuts the list back to its former length, since the added entries point into `labels`, which
  // ends with this test.
  dlg_->m_Ctrls.resize(static_cast<std::size_t>(before));
}

TEST_F(ControlBaseTest, FindCtrlTakesTheLowerIndexAndReportsAMissingId) {
  ReportCapture report;
  HWND main = CreateTopWindow("FwMainWindow", DefWindowProcA, WS_POPUP | WS_VISIBLE, 80, 60);
  SetMainWindowHandle(main);
  // The same id stands at index 0 and index 2, so returning &buttons[0] shows that the search runs
  // upward and stops at the first match.
  std::vector<CTRL_BUTTON_CLASS> buttons{CTRL_BUTTON_CLASS(IDC_FW_ADD), CTRL_BUTTON_CLASS(1), CTRL_BUTTON_CLASS(IDC_FW_ADD)};
  dlg_->AddCtrls(buttons);
  EXPECT_EQ(dlg_->FindCtrl(buttons, IDC_FW_ADD), &buttons[0]);
  EXPECT_EQ(dlg_->FindCtrl(buttons, 1), &buttons[1]);

  EXPECT_EQ(dlg_->FindCtrl(buttons, 0x1234), nullptr);
  // A missing id answers FALSE, just as a window that was enabled before does. Only the box and
  // the report tell the two apart.
  EXPECT_FALSE(dlg_->EnableCtrl(buttons, 0x1235, FALSE));
  ASSERT_EQ(boxes_.size(), 2u);
  // The message shows the id in decimal: 0x1234 is 4660, and 0x1235 below is 4661.
  EXPECT_EQ(boxes_[0], "コントロールID 【4660】 が見つかりません！");
  std::vector<std::string> lines = report.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "コントロールID 【4661】 が見つかりません！"), lines.end());
  PumpMessages();
  EXPECT_TRUE(IsWindow(main));  // the Editor stays open
  EXPECT_TRUE(IsWindow(dlg_->m_hWnd));
  EXPECT_TRUE(report.closes().empty());

  // EnableCtrl answers what EnableWindow answers: nonzero when the window was disabled before.
  EXPECT_FALSE(dlg_->EnableCtrl(buttons, IDC_FW_ADD, FALSE));
  EXPECT_FALSE(IsWindowEnabled(buttons[0].m_hWnd));
  EXPECT_TRUE(dlg_->EnableCtrl(buttons, IDC_FW_ADD, TRUE));
  EXPECT_TRUE(IsWindowEnabled(buttons[0].m_hWnd));
  // The handle is withdrawn before the window is destroyed, so it never names a dead window.
  SetMainWindowHandle(nullptr);
  DestroyWindow(main);
  // Empties the whole list, the dialog's own controls included; that is enough here because only
  // TearDown follows.
  dlg_->m_Ctrls.clear();
}

TEST_F(ControlBaseTest, PositionsMoveSizeAndHitTest) {
  CTRL_BUTTON_CLASS& add = dlg_->m_Buttons[0];
  add.Move(30, 40);
  EXPECT_EQ(add.m_ClientPos.x, 30);
  EXPECT_EQ(add.m_ClientPos.y, 40);
  RECT own{};
  GetWindowRect(add.m_hWnd, &own);
  // GetWindowRect answers in screen coordinates while Move takes client ones, so the corner is
  // converted before comparing. Move has to keep both m_ClientPos and m_ScreenPos current.
  POINT corner{own.left, own.top};
  ScreenToClient(dlg_->m_hWnd, &corner);
  EXPECT_EQ(corner.x, 30);
  EXPECT_EQ(corner.y, 40);
  EXPECT_EQ(add.m_ScreenPos.x, own.left);
  int width = own.right - own.left, height = own.bottom - own.top;

  add.SetSize(90, 25);
  GetWindowRect(add.m_hWnd, &own);
  EXPECT_EQ(own.right - own.left, 90);
  EXPECT_EQ(own.bottom - own.top, 25);
  corner = {own.left, own.top};
  ScreenToClient(dlg_->m_hWnd, &corner);
  EXPECT_EQ(corner.x, 30);  // SetSize keeps the place
  EXPECT_EQ(corner.y, 40);
  add.Move(10, 12);
  GetWindowRect(add.m_hWnd, &own);
  EXPECT_EQ(own.right - own.left, 90);  // Move keeps the size
  (void)width, (void)height;

  struct Case {
    LONG x, y;
    bool inside;
  };
  // HitTest takes screen points and counts the right and bottom edges as inside, unlike the usual
  // RECT rule: own.right hits, own.right + 1 misses. `own` was read after the last Move, so it is
  // current.
  const Case cases[] = {{own.left, own.top, true},      {own.right, own.bottom, true},
                        {own.right + 1, own.top, false}, {own.left, own.bottom + 1, false},
                        {own.left - 1, own.top, false}};
  for (const Case& test : cases) EXPECT_EQ(add.HitTest(POINT{test.x, test.y}), test.inside) << test.x << "," << test.y;

  add.SetCaption("登録");
  char text[16] = {};
  GetDlgItemTextA(dlg_->m_hWnd, IDC_FW_ADD, text, sizeof(text));
  EXPECT_STREQ(text, "登録");
  add.Show(0);
  EXPECT_FALSE(IsWindowVisible(add.m_hWnd));
  add.Show(1);
  EXPECT_TRUE(IsWindowVisible(add.m_hWnd));
}

TEST_F(ControlBaseTest, AssignmentCopiesOnlyWindowIdAndText) {
  CTRL_BUTTON_CLASS target(77);
  target.m_strText = "keep";
  CTRL_LABEL_CLASS& label = dlg_->m_Labels[0];
  label.m_strText = "名前";
  // Assigning through the base reference runs the base class's operator between two different
  // control types; the target has to stay a button with its own dialog, parent and position.
  CTRL_CLASS& base = target;
  base = label;
  EXPECT_EQ(target.m_hWnd, label.m_hWnd);
  EXPECT_EQ(target.m_nID, label.m_nID);
  EXPECT_EQ(target.m_strText, "名前");
  EXPECT_EQ(target.m_lpDlg, nullptr);
  EXPECT_EQ(target.m_hParent, nullptr);
  EXPECT_EQ(target.m_nType, CTRL_TYPE_BUTTON);
  EXPECT_EQ(target.m_ClientPos.x, 0);
  // A cleared text is copied as well, so the earlier one does not survive in the target.
  label.m_strText.clear();
  base = label;
  EXPECT_EQ(target.m_strText, "");

  CTRL_LABEL_CLASS copy(label);  // the copy constructor takes every base member
  EXPECT_EQ(copy.m_lpDlg, dlg_.get());
  EXPECT_EQ(copy.m_ClientPos.x, label.m_ClientPos.x);
}

TEST_F(ControlBaseTest, RemoveStyleClearsBitsOfTheItem) {
  CTRL_CLASS& edit = dlg_->m_Probes[0];
  // The bit must be set beforehand, otherwise the check after RemoveStyle would prove nothing.
  // WS_BORDER, checked last, shows that other bits are left alone.
  ASSERT_TRUE(GetWindowLongA(edit.m_hWnd, GWL_STYLE) & WS_TABSTOP);
  edit.RemoveStyle(WS_TABSTOP);
  EXPECT_FALSE(GetWindowLongA(edit.m_hWnd, GWL_STYLE) & WS_TABSTOP);
  EXPECT_TRUE(GetWindowLongA(edit.m_hWnd, GWL_STYLE) & WS_BORDER);
}

}  // namespace
