// The record list's editing commands at their limits, checked against the records in the
// vectors; the clipboard; keys, accelerators and popup menus; the modal record editor.

#include "editor/framework/CTRL_LIST_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "resources/list_commands.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor/framework/list_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/report_capture.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Records = std::vector<std::string>;

bool Logged(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

class ListCommandTest : public testing::Test {
 protected:
  void SetUp() override { RegisterListTestDialogs(); }
  void TearDown() override {
    dlg_.reset();
    PumpMessages();
  }
  void Open(int eventMax = 999, int actMax = 999) {
    dlg_ = std::make_unique<DLG_LISTTEST>(&registry_, eventMax, actMax);
    ASSERT_EQ(dlg_->CreateModeless(0, true), 1);
    events_ = &dlg_->m_EventList;
    acts_ = &dlg_->m_ActList;
  }
  // Selects event rows as the user would.
  void SelectEvents(std::vector<int> rows, int caret) {
    HWND list = events_->m_hWnd;
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    for (int row : rows) SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(caret), 0);
    events_->SyncSelection();
    events_->EndUpdate();
  }
  Records Events() const { return DescribeAll(dlg_->m_Events); }
  Records Acts() const { return DescribeAll(dlg_->m_Acts); }

  WND_MANAGER registry_;
  std::unique_ptr<DLG_LISTTEST> dlg_;
  CTRL_LIST_CLASS<cEvent>* events_ = nullptr;
  CTRL_LIST_CLASS<cEventAct>* acts_ = nullptr;
  const std::string kDefaultEvent = Describe(cEvent());
};

TEST_F(ListCommandTest, CopyAndPasteInsertTheBlockBeforeTheCurrentRow) {
  Open();
  SelectEvents({0, 2}, 2);
  EXPECT_EQ(events_->Copy(), 1);
  EXPECT_EQ(DescribeAll(events_->m_ClipVector), (Records{"村 1 2 p1", "森 5 6 p1"}));
  EXPECT_EQ(Events(), (Records{"隠し 0 0 p1", "村 1 2 p1", "城 3 4 p1", "森 5 6 p1"}));  // unchanged
  EXPECT_TRUE(events_->HasClipboard());

  SelectEvents({1}, 1);
  EXPECT_EQ(events_->Paste(events_->m_ClipVector), 1);
  EXPECT_EQ(Events(), (Records{"隠し 0 0 p1", "村 1 2 p1", "村 1 2 p1", "森 5 6 p1", "城 3 4 p1", "森 5 6 p1"}));
  EXPECT_EQ(Describe(dlg_->m_EditEvent), "村 1 2 p1");  // the first pasted record
  EXPECT_EQ(DescribeAll(events_->m_ClipVector).size(), 2u);  // the clipboard stays for more pastes

  // Pasting on the terminator row appends.
  SelectEvents({5}, 5);
  EXPECT_EQ(events_->Paste(events_->m_ClipVector), 1);
  EXPECT_EQ(Events().back(), "森 5 6 p1");
  EXPECT_EQ(Events().size(), 8u);

  // Copy in a multiple selection with no record row flagged empties the clipboard.
  SelectEvents({7}, 7);
  EXPECT_EQ(events_->Copy(), 1);
  EXPECT_FALSE(events_->HasClipboard());
  size_t before = Events().size();
  EXPECT_EQ(events_->Paste(events_->m_ClipVector), 1);  // an empty paste refills, changes nothing
  EXPECT_EQ(Events().size(), before);
}

TEST_F(ListCommandTest, SingleSelectionCopyCutAndTheirRefusals) {
  Open();
  int beeps = MessageBeepCount();
  acts_->SelectSingle(3, 0);  // the terminator row
  EXPECT_EQ(acts_->Copy(), 0);
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  EXPECT_FALSE(acts_->HasClipboard());

  acts_->SelectSingle(1, 0);
  EXPECT_EQ(acts_->Cut(), 1);
  EXPECT_EQ(Acts(), (Records{"1 10 11", "3 30 31"}));
  EXPECT_EQ(DescribeAll(acts_->m_ClipVector), (Records{"2 20 21"}));
  EXPECT_EQ(acts_->GetCurSel(), 1);  // the next record moved up

  acts_->SelectSingle(0, 0);
  EXPECT_EQ(acts_->Paste(acts_->m_ClipVector), 1);
  EXPECT_EQ(Acts(), (Records{"2 20 21", "1 10 11", "3 30 31"}));

  VECTOR_CLASS<cEventAct> out;
  acts_->SelectSingle(2, 0);
  EXPECT_EQ(acts_->CopyTo(out), 1);
  EXPECT_EQ(DescribeAll(out), (Records{"3 30 31"}));
  EXPECT_EQ(DescribeAll(acts_->m_ClipVector), (Records{"2 20 21"}));  // CopyTo leaves the clipboard
  acts_->SelectSingle(3, 0);
  beeps = MessageBeepCount();
  EXPECT_EQ(acts_->CopyTo(out), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(MessageBeepCount(), beeps + 1);

  VECTOR_CLASS<cEvent> eventsOut;
  SelectEvents({0, 2}, 0);
  EXPECT_EQ(events_->CopyTo(eventsOut), 1);
  EXPECT_EQ(DescribeAll(eventsOut), (Records{"村 1 2 p1", "森 5 6 p1"}));
  SelectEvents({3}, 3);
  beeps = MessageBeepCount();
  EXPECT_EQ(events_->CopyTo(eventsOut), 0);  // nothing flagged: no beep
  EXPECT_TRUE(eventsOut.empty());
  EXPECT_EQ(MessageBeepCount(), beeps);
}

TEST_F(ListCommandTest, CutOfTheOnlyRecordAtTheMinimumKeepsTheCopy) {
  Open();
  ASSERT_EQ(events_->Resize(1), 1);
  SelectEvents({0}, 0);
  int beeps = MessageBeepCount();
  EXPECT_EQ(events_->Cut(), 0);
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  EXPECT_EQ(Events(), (Records{"隠し 0 0 p1", "村 1 2 p1"}));
  EXPECT_EQ(DescribeAll(events_->m_ClipVector), (Records{"村 1 2 p1"}));
}

// A paste never takes a list past its maximum: what fits goes in, with a beep and a report line.
TEST_F(ListCommandTest, PasteStopsAtTheMaximum) {
  Open(999, 4);
  ReportCapture report;
  acts_->m_ClipVector = {MakeAct(7), MakeAct(8)};
  acts_->SelectSingle(0, 0);
  int beeps = MessageBeepCount();
  EXPECT_EQ(acts_->Paste(acts_->m_ClipVector), 1);
  EXPECT_EQ(Acts(), (Records{"7 70 71", "1 10 11", "2 20 21", "3 30 31"}));
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  std::vector<std::string> lines = report.Lines();
  EXPECT_TRUE(Logged(lines, "貼り付け：2 件のうち 1 件だけ貼り付けました（最大 4 件）")) << lines.size();
  EXPECT_EQ(acts_->Paste(acts_->m_ClipVector), 0);  // full
  EXPECT_EQ(MessageBeepCount(), beeps + 2);
  EXPECT_EQ(Acts().size(), 4u);
  EXPECT_EQ(acts_->Append(), 0);
  EXPECT_EQ(acts_->Insert(), 0);
  EXPECT_EQ(MessageBeepCount(), beeps + 4);
  EXPECT_EQ(Acts().size(), 4u);
}

TEST_F(ListCommandTest, AppendInsertAndClear) {
  Open();
  SelectEvents({0, 1}, 1);
  EXPECT_EQ(events_->Append(), 1);
  EXPECT_EQ(Events(), (Records{"隠し 0 0 p1", "村 1 2 p1", "城 3 4 p1", "森 5 6 p1", kDefaultEvent}));
  EXPECT_EQ(SelectedRows(events_->m_hWnd), (std::vector<int>{3}));  // only the new row
  EXPECT_EQ(Describe(dlg_->m_EditEvent), kDefaultEvent);

  acts_->SelectSingle(1, 0);
  EXPECT_EQ(acts_->Insert(), 1);
  EXPECT_EQ(Acts(), (Records{"1 10 11", "0", "2 20 21", "3 30 31"}));
  EXPECT_EQ(acts_->GetCurSel(), 1);  // the current row shows the new record

  // With nothing selected, Insert goes before the first shown record (after the hidden one).
  events_->m_SelFlags.Fill(0);
  SendMessageA(events_->m_hWnd, LB_SETSEL, FALSE, -1);
  dlg_->m_EditEvent = dlg_->m_Events[1];  // the record being edited is another one
  EXPECT_EQ(events_->Insert(), 1);
  EXPECT_EQ(Events()[1], kDefaultEvent);
  EXPECT_EQ(Events()[2], "村 1 2 p1");
  EXPECT_EQ(Describe(dlg_->m_EditEvent), kDefaultEvent);  // the edited record is the new one

  SelectEvents({1, 2}, 2);  // 村 and 城 now
  dlg_->m_Events[2].m_Pages.clear();
  EXPECT_EQ(events_->ClearSelected(), 1);
  EXPECT_EQ(Events(), (Records{"隠し 0 0 p1", kDefaultEvent, kDefaultEvent, kDefaultEvent, "森 5 6 p1", kDefaultEvent}));
  acts_->SelectSingle(0, 0);
  EXPECT_EQ(acts_->ClearSelected(), 1);
  EXPECT_EQ(Acts()[0], Describe(cEventAct()));
}

TEST_F(ListCommandTest, DeleteRespectsTheMinimumAndMovesTheSelection) {
  Open();
  // Single selection: the last record goes, the one above becomes current.
  acts_->SelectSingle(2, 0);
  EXPECT_EQ(acts_->Delete(-1, 0), 1);
  EXPECT_EQ(Acts(), (Records{"1 10 11", "2 20 21"}));
  EXPECT_EQ(acts_->GetCurSel(), 1);
  acts_->SelectSingle(2, 0);  // the terminator row: nothing, no beep
  int beeps = MessageBeepCount();
  EXPECT_EQ(acts_->Delete(-1, 0), 1);
  EXPECT_EQ(MessageBeepCount(), beeps);
  EXPECT_EQ(Acts().size(), 2u);

  // Multiple selection, minimum 1, all three selected: two go, the third stays.
  SelectEvents({0, 1, 2}, 1);
  EXPECT_EQ(events_->Delete(-1, 0), 1);
  EXPECT_EQ(Events(), (Records{"隠し 0 0 p1", "森 5 6 p1"}));
  EXPECT_EQ(MessageBeepCount(), beeps);
  EXPECT_EQ(Describe(dlg_->m_EditEvent), "森 5 6 p1");
  SelectEvents({0}, 0);
  EXPECT_EQ(events_->Delete(-1, 0), 0);  // at the minimum
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  EXPECT_EQ(Events().size(), 2u);

  // Deleting the only record of a list with minimum 0 leaves no current row.
  acts_->SelectSingle(0, 0);
  acts_->Delete(-1, 0);
  acts_->SelectSingle(0, 0);
  EXPECT_EQ(acts_->Delete(-1, 0), 1);
  EXPECT_TRUE(dlg_->m_Acts.empty());
}

TEST_F(ListCommandTest, ResizeWithinTheLimits) {
  Open();
  int beeps = MessageBeepCount();
  EXPECT_EQ(events_->Resize(0), 0);  // below the minimum 1
  EXPECT_EQ(events_->Resize(1000), 0);
  EXPECT_EQ(MessageBeepCount(), beeps + 2);
  SelectEvents({1}, 1);
  EXPECT_EQ(events_->Resize(3), 1);  // the current count keeps records and selection
  EXPECT_EQ(Events(), (Records{"隠し 0 0 p1", "村 1 2 p1", "城 3 4 p1", "森 5 6 p1"}));
  EXPECT_EQ(SelectedRows(events_->m_hWnd), (std::vector<int>{1}));
  EXPECT_EQ(events_->Resize(5), 1);
  EXPECT_EQ(Events().size(), 6u);
  EXPECT_EQ(Events()[5], kDefaultEvent);
  SelectEvents({4}, 4);
  EXPECT_EQ(events_->Resize(2), 1);  // the current row is past the new end: row 0
  EXPECT_EQ(Events(), (Records{"隠し 0 0 p1", "村 1 2 p1", "城 3 4 p1"}));
  EXPECT_EQ(SelectedRows(events_->m_hWnd), (std::vector<int>{0}));
  EXPECT_EQ(Describe(dlg_->m_EditEvent), "村 1 2 p1");
}

// Keys of a modeless dialog go through the accelerator tables of the list windows: table 117
// on the action list, table 132 on the event list; only the list with the focus acts.
TEST_F(ListCommandTest, AcceleratorsRunTheFocusedListsCommands) {
  Open();
  auto serve = [&] { ServeThroughRegistry(registry_); };
  SetActiveWindow(dlg_->m_hWnd);
  SetFocus(acts_->m_hWnd);
  acts_->SelectSingle(0, 0);
  QTest::keyClick(NativeWidget(acts_->m_hWnd), Qt::Key_C, Qt::ControlModifier);
  serve();
  EXPECT_TRUE(Logged(dlg_->m_Log, "key acts 40031"));
  QTest::keyClick(NativeWidget(acts_->m_hWnd), Qt::Key_I, Qt::ControlModifier);
  serve();
  EXPECT_EQ(Acts(), (Records{"0", "1 10 11", "2 20 21", "3 30 31"}));
  QTest::keyClick(NativeWidget(acts_->m_hWnd), Qt::Key_Delete);
  serve();
  EXPECT_EQ(Acts(), (Records{"1 10 11", "2 20 21", "3 30 31"}));

  SetFocus(events_->m_hWnd);
  SelectEvents({0}, 0);
  QTest::keyClick(NativeWidget(events_->m_hWnd), Qt::Key_I, Qt::ControlModifier);  // append under table 132
  serve();
  EXPECT_EQ(Events().size(), 5u);
  SelectEvents({0}, 0);
  QTest::keyClick(NativeWidget(events_->m_hWnd), Qt::Key_Delete);  // clear under table 132
  serve();
  EXPECT_EQ(Events()[1], kDefaultEvent);
  EXPECT_EQ(Events().size(), 5u);
  EXPECT_EQ(Acts().size(), 3u);  // the other list was left alone
}

// In a modal dialog keys reach the lists through OnKeyDown: one command per key, Control where
// the slot needs it; only the list with the focus carries a command out.
TEST_F(ListCommandTest, KeyDownSendsOneCommandPerKey) {
  Open();
  acts_->SetKeyCommands(40030, 40031, 40032, 40082, 40069, 0, 40034);  // both Control+I slots
  struct Case {
    int key;
    int control;
    std::vector<std::string> commands;
  };
  const Case cases[] = {{'I', 1, {"command 40082 0"}}, {'V', 0, {}},           {'V', 1, {"command 40032 0"}},
                        {VK_DELETE, 0, {"command 40034 0"}}, {VK_DELETE, 1, {"command 40034 0"}}, {'Q', 1, {}}};
  for (const Case& test : cases) {
    dlg_->m_Log.clear();
    acts_->OnKeyDown(test.key, 0, test.control);
    std::vector<std::string> commands;
    for (const std::string& entry : dlg_->m_Log)
      if (entry.rfind("command 4", 0) == 0) commands.push_back(entry);
    EXPECT_EQ(commands, test.commands) << test.key << " " << test.control;
  }
  // Without the focus the dispatchers refuse.
  SetFocus(dlg_->m_EventList.m_hWnd);
  EXPECT_EQ(acts_->OnKeyCommand(40031), 0);
  EXPECT_EQ(acts_->OnMenuCommand(40024), 0);
  SetFocus(acts_->m_hWnd);
  acts_->SelectSingle(0, 0);
  EXPECT_EQ(acts_->OnKeyCommand(40031), 1);
  EXPECT_EQ(acts_->OnKeyCommand(0), 0);
}

TEST_F(ListCommandTest, PopupMenuCommandReachesTheListThatWasClicked) {
  Open();
  ASSERT_NE(acts_->m_hMenu, nullptr);
  ASSERT_NE(events_->m_hMenu, nullptr);
  SetActiveWindow(dlg_->m_hWnd);
  RECT own{};
  GetWindowRect(acts_->m_hWnd, &own);
  ASSERT_EQ(acts_->SelectAtPoint(POINT{own.left + 10, own.top + kListFrame + kListRowHeight + 2}), 1);
  // "切り取り", "コピー", "貼り付け", "新規挿入", "削除": five downs reach "削除".
  Later([] {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 5; ++i) QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  dlg_->ShowPopupMenu(acts_->m_hMenu);
  PumpMessages();
  EXPECT_TRUE(Logged(dlg_->m_Log, "menu acts 40029"));
  EXPECT_EQ(Acts(), (Records{"1 10 11", "3 30 31"}));
  EXPECT_EQ(Events().size(), 4u);
}

TEST_F(ListCommandTest, EditorOpensForTheCurrentRecord) {
  Open();
  DLG_ACTEDIT* holder = nullptr;
  DLG_ACTEDIT::s_nOpened = 0;
  acts_->SelectSingle(1, 0);
  DLG_ACTEDIT::s_nAnswer = IDOK;
  DLG_ACTEDIT::s_nNewKind = 9;
  EXPECT_EQ(acts_->EditSelected<DLG_ACTEDIT>(&holder, IDD_FW_ACTEDIT, &registry_, 2, 1), 1);
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(DLG_ACTEDIT::s_hAnchor, acts_->m_hWnd);
  EXPECT_EQ(Acts(), (Records{"1 10 11", "9 20 21", "3 30 31"}));
  EXPECT_TRUE(IsWindowEnabled(dlg_->m_hWnd));  // lock kind 2 enabled the registered windows again

  DLG_ACTEDIT::s_nAnswer = IDCANCEL;
  EXPECT_EQ(acts_->EditSelected<DLG_ACTEDIT>(&holder, IDD_FW_ACTEDIT, &registry_, 0, 0), 0);
  EXPECT_EQ(DLG_ACTEDIT::s_hAnchor, nullptr);
  EXPECT_EQ(Acts(), (Records{"1 10 11", "9 20 21", "3 30 31"}));
  acts_->SelectSingle(3, 0);  // the terminator row: no editor
  EXPECT_EQ(acts_->EditSelected<DLG_ACTEDIT>(&holder, IDD_FW_ACTEDIT, &registry_, 0, 0), 0);
  EXPECT_EQ(DLG_ACTEDIT::s_nOpened, 2);
}

TEST_F(ListCommandTest, InsertAndEditKeepsOrDropsTheNewRecord) {
  Open(999, 4);
  DLG_ACTEDIT* holder = nullptr;
  DLG_ACTEDIT::s_nOpened = 0;
  acts_->SelectSingle(1, 0);
  DLG_ACTEDIT::s_nAnswer = IDCANCEL;
  EXPECT_EQ(acts_->InsertAndEdit<DLG_ACTEDIT>(0, &holder, IDD_FW_ACTEDIT, &registry_, 0, 0), 0);
  EXPECT_EQ(Acts(), (Records{"1 10 11", "2 20 21", "3 30 31"}));

  DLG_ACTEDIT::s_nAnswer = IDOK;
  DLG_ACTEDIT::s_nNewKind = 6;
  EXPECT_EQ(acts_->InsertAndEdit<DLG_ACTEDIT>(0, &holder, IDD_FW_ACTEDIT, &registry_, 0, 0), 1);
  EXPECT_EQ(Acts(), (Records{"1 10 11", "6", "2 20 21", "3 30 31"}));
  EXPECT_EQ(acts_->GetCurSel(), 2);  // the record that was current before the insert
  EXPECT_EQ(DLG_ACTEDIT::s_nOpened, 2);

  int beeps = MessageBeepCount();
  EXPECT_EQ(acts_->InsertAndEdit<DLG_ACTEDIT>(0, &holder, IDD_FW_ACTEDIT, &registry_, 0, 0), 0);  // full
  EXPECT_EQ(DLG_ACTEDIT::s_nOpened, 2);
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  EXPECT_EQ(Acts().size(), 4u);
}

}  // namespace
