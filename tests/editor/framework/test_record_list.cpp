// The record list over a test dialog: filling, numbering, the terminator row, the start index,
// selection single and multiple, the edit record and the source vector.

#include "editor/framework/CTRL_LIST_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "tests/editor/framework/list_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines ListLines(HWND list) {
  Lines lines;
  int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    lines.push_back(text);
  }
  return lines;
}

const std::string kDashes(64, '-');

class RecordListTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterListTestDialogs();
    dlg_ = std::make_unique<DLG_LISTTEST>(&registry_);
    ASSERT_EQ(dlg_->CreateModeless(0, true), 1);
    events_ = dlg_->m_EventList.m_hWnd;
    acts_ = dlg_->m_ActList.m_hWnd;
  }
  void TearDown() override {
    dlg_.reset();
    PumpMessages();
  }

  // The user selects rows of the event list (as clicks would) and the dialog hears of it.
  void UserSelectsEvents(std::vector<int> rows, int caret) {
    SendMessageA(events_, LB_SETSEL, FALSE, -1);
    for (int row : rows) SendMessageA(events_, LB_SETSEL, TRUE, row);
    SendMessageA(events_, LB_SETCARETINDEX, static_cast<WPARAM>(caret), 0);
    SendMessageA(dlg_->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FW_EVENTS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(events_));
  }

  WND_MANAGER registry_;
  std::unique_ptr<DLG_LISTTEST> dlg_;
  HWND events_ = nullptr;
  HWND acts_ = nullptr;
};

TEST_F(RecordListTest, CreateFillsNumberedLinesFromTheStartIndex) {
  EXPECT_EQ(DescribeAll(dlg_->m_Events), DescribeAll(dlg_->m_SrcEvents));  // working := source
  EXPECT_EQ(ListLines(events_), (Lines{"1 村 (1,2)", "2 城 (3,4)", "3 森 (5,6)", kDashes}));
  EXPECT_FALSE(GetWindowLongA(events_, GWL_STYLE) & LBS_SORT);
  EXPECT_EQ(dlg_->m_EventList.GetCurSel(), 0);
  EXPECT_EQ(dlg_->m_EventList.GetDataPos(), 1);  // row 0 shows record 1
  EXPECT_EQ(Describe(dlg_->m_EditEvent), "村 1 2 p1");
  EXPECT_EQ(SelectedRows(events_), (std::vector<int>{0}));
  EXPECT_TRUE(dlg_->m_EventList.IsEndRow(3));
  EXPECT_FALSE(dlg_->m_EventList.IsEndRow(2));

  EXPECT_EQ(ListLines(acts_), (Lines{"[0] 種類 1", "[1] 種類 2", "[2] 種類 3", kDashes}));
  EXPECT_EQ(dlg_->m_ActList.GetCurSel(), 0);
  EXPECT_EQ(dlg_->m_ActList.m_bNoSel, 0);  // minimum 0 but a terminator row
}

TEST_F(RecordListTest, NumbersArePaddedToTheWidthOfTheShownCount) {
  struct Case {
    int shown;
    const char* first;
    const char* last;
  };
  for (Case test : {Case{9, "1 ", "9 "}, Case{10, "01 ", "10 "}, Case{100, "001 ", "100 "}}) {
    ASSERT_EQ(dlg_->m_EventList.Resize(test.shown), 1);
    Lines lines = ListLines(events_);
    ASSERT_EQ(static_cast<int>(lines.size()), test.shown + 1);
    EXPECT_EQ(lines.front().substr(0, std::string(test.first).size()), test.first) << test.shown;
    EXPECT_EQ(lines[static_cast<std::size_t>(test.shown - 1)].substr(0, std::string(test.last).size()), test.last)
        << test.shown;
    EXPECT_EQ(lines.back(), kDashes);
  }
}

TEST_F(RecordListTest, EmptyListShowsOnlyTheTerminatorRow) {
  CTRL_LIST_CLASS<cEventAct>& list = dlg_->m_ActList;
  ASSERT_EQ(list.Resize(0), 1);
  EXPECT_TRUE(dlg_->m_Acts.empty());
  EXPECT_EQ(ListLines(acts_), (Lines{kDashes}));
  EXPECT_EQ(list.GetCurSel(), 0);  // the terminator row, selected by EndUpdate
  EXPECT_EQ(list.GetDataPos(), -1);

  // Minimum 0 without a terminator row always allows an empty selection.
  LIST_PARAM<cEventAct> param = dlg_->m_ActParam;
  param.bEndRow = 0;
  param.bNoSel = 0;
  list.Create(dlg_.get(), &param);
  EXPECT_EQ(list.m_bNoSel, 1);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurSel(), -1);
}

TEST_F(RecordListTest, SingleSelectionRulesAtEndUpdate) {
  CTRL_LIST_CLASS<cEventAct>& list = dlg_->m_ActList;
  list.SetCurSel(2, 0);
  list.EndUpdate();
  EXPECT_EQ(list.m_nPrevCur, 2);
  list.m_nCur = -1;  // lost: the previous row comes back
  list.EndUpdate();
  EXPECT_EQ(list.GetCurSel(), 2);
  list.m_nCur = 9;  // beyond the lines: row 0
  list.EndUpdate();
  EXPECT_EQ(list.GetCurSel(), 0);
  list.m_nCur = list.m_nPrevCur = -1;
  list.EndUpdate();
  EXPECT_EQ(list.GetCurSel(), 0);

  list.SetCurSel(-1, 0);  // none becomes row 0 unless no selection is allowed
  EXPECT_EQ(list.m_nCur, 0);
  list.SetCurSel(7, 0);  // past the last line: nothing
  EXPECT_EQ(list.m_nCur, -1);
  EXPECT_EQ(SendMessageA(acts_, LB_GETCURSEL, 0, 0), LB_ERR);
}

// A row past the end in a multiple selection takes the last row; it never selects every row.
TEST_F(RecordListTest, SetCurSelPastTheEndNeverSelectsEveryRow) {
  CTRL_LIST_CLASS<cEvent>& list = dlg_->m_EventList;
  list.SelectSingle(1, 0);
  list.SetCurSel(50, 0);
  EXPECT_EQ(list.m_nCur, 3);  // the terminator row, the last flag
  EXPECT_EQ(SelectedRows(events_), (std::vector<int>{1, 3}));
  list.SelectSingle(0, 0);
  list.m_SelFlags.clear();
  SendMessageA(events_, LB_SETSEL, FALSE, -1);
  list.SetCurSel(50, 0);
  EXPECT_EQ(list.m_nCur, -1);
  EXPECT_TRUE(SelectedRows(events_).empty());
}

TEST_F(RecordListTest, MultipleSelectionFollowsTheUserAndLoadsTheCaretRecord) {
  CTRL_LIST_CLASS<cEvent>& list = dlg_->m_EventList;
  UserSelectsEvents({0, 2}, 2);
  EXPECT_EQ(list.m_SelFlags, (VECTOR_CLASS<int>{1, 0, 1, 0}));
  EXPECT_EQ(list.m_nCur, 2);
  EXPECT_EQ(Describe(dlg_->m_EditEvent), "森 5 6 p1");

  // The caret row unselected while others stay: the first selected row becomes current.
  UserSelectsEvents({0, 1}, 2);
  EXPECT_EQ(list.m_nCur, 0);
  EXPECT_EQ(Describe(dlg_->m_EditEvent), "村 1 2 p1");
  // No row left: the caret row stays current and is loaded.
  SendMessageA(events_, LB_SETSEL, FALSE, -1);
  SendMessageA(events_, LB_SETCARETINDEX, 1, 0);
  EXPECT_EQ(list.SyncSelection(), 1);
  EXPECT_EQ(list.m_nCur, 1);
  EXPECT_EQ(Describe(dlg_->m_EditEvent), "城 3 4 p1");
  // The selection was lost: EndUpdate gives the previous one back.
  list.EndUpdate();
  EXPECT_EQ(SelectedRows(events_), (std::vector<int>{0, 1}));
  EXPECT_EQ(list.m_nCur, 0);
  // Caret on the terminator row: the default record, result 0.
  SendMessageA(events_, LB_SETSEL, FALSE, -1);
  SendMessageA(events_, LB_SETSEL, TRUE, 3);
  SendMessageA(events_, LB_SETCARETINDEX, 3, 0);
  EXPECT_EQ(list.SyncSelection(), 0);
  EXPECT_EQ(Describe(dlg_->m_EditEvent), Describe(cEvent()));
}

TEST_F(RecordListTest, FewerLinesThanFlagsCutsTheFlagsAndSelectsRowZero) {
  CTRL_LIST_CLASS<cEvent>& list = dlg_->m_EventList;
  UserSelectsEvents({2}, 2);
  dlg_->m_Events.resize(2);  // only one record shown now
  list.FillList();
  list.EndUpdate();
  EXPECT_EQ(list.m_SelFlags.count(), 2);
  EXPECT_EQ(list.m_SelFlags, (VECTOR_CLASS<int>{1, 0}));
  EXPECT_EQ(list.m_nCur, 0);
  EXPECT_EQ(SelectedRows(events_), (std::vector<int>{0}));
}

TEST_F(RecordListTest, StoreEditAndTransfersWithTheSource) {
  CTRL_LIST_CLASS<cEvent>& list = dlg_->m_EventList;
  list.SelectSingle(1, 1);
  dlg_->m_EditEvent.m_strName = "港";
  EXPECT_EQ(list.StoreEdit(), 1);
  EXPECT_EQ(Describe(dlg_->m_Events[2]), "港 3 4 p1");
  EXPECT_EQ(Describe(dlg_->m_SrcEvents[2]), "城 3 4 p1");  // not yet written back
  EXPECT_EQ(ListLines(events_)[1], "2 港 (3,4)");

  dlg_->m_bStoreLock = 1;
  list.UpdateVar();
  EXPECT_EQ(Describe(dlg_->m_SrcEvents[2]), "城 3 4 p1");
  dlg_->m_bStoreLock = 0;
  list.UpdateVar();
  EXPECT_EQ(Describe(dlg_->m_SrcEvents[2]), "港 3 4 p1");

  // The source shrank below the current row: the last record is selected and loaded.
  list.SelectSingle(2, 1);
  dlg_->m_SrcEvents.resize(3);
  list.UpdateCtrl();
  EXPECT_EQ(dlg_->m_Events.count(), 3);
  EXPECT_EQ(list.GetDataPos(), 2);
  EXPECT_EQ(Describe(dlg_->m_EditEvent), "港 3 4 p1");

  list.SelectSingle(2, 0);  // the terminator row
  EXPECT_EQ(list.StoreEdit(), 0);
}

// The right button selects the row under the point, by the list box's own row geometry.
TEST_F(RecordListTest, SelectAtPointHitsRowsOfTheActiveDialogOnly) {
  CTRL_LIST_CLASS<cEventAct>& list = dlg_->m_ActList;
  SetActiveWindow(dlg_->m_hWnd);
  RECT own{};
  GetWindowRect(acts_, &own);
  dlg_->m_Log.clear();
  EXPECT_EQ(list.SelectAtPoint(POINT{own.left + 10, own.top + 1}), 1);  // 1 pixel below the top edge
  EXPECT_EQ(list.m_nCur, 0);
  EXPECT_EQ(list.SelectAtPoint(POINT{own.left + 10, own.top + kListFrame + 2 * kListRowHeight + 3}), 1);
  EXPECT_EQ(list.m_nCur, 2);
  EXPECT_EQ(GetFocus(), acts_);
  EXPECT_EQ(dlg_->m_Log.back().substr(0, 16), "command 1021 1");

  EXPECT_EQ(list.SelectAtPoint(POINT{own.left + 10, own.top + kListFrame + 8 * kListRowHeight}), 0);  // below the lines
  EXPECT_EQ(list.SelectAtPoint(POINT{own.left - 5, own.top + 5}), 0);                               // outside
  HWND other = CreateTopWindow("FwPlainWindow", DefWindowProcA, WS_POPUP | WS_VISIBLE, 20, 20);
  SetActiveWindow(other);
  EXPECT_EQ(list.SelectAtPoint(POINT{own.left + 10, own.top + 5}), 0);
  DestroyWindow(other);

  // A press on a selected row of a multiple selection keeps the whole selection.
  SetActiveWindow(dlg_->m_hWnd);
  UserSelectsEvents({0, 2}, 2);
  RECT events{};
  GetWindowRect(events_, &events);
  EXPECT_EQ(dlg_->m_EventList.SelectAtPoint(POINT{events.left + 10, events.top + kListFrame + 1}), 1);
  EXPECT_EQ(SelectedRows(events_), (std::vector<int>{0, 2}));
  EXPECT_EQ(dlg_->m_EventList.SelectAtPoint(POINT{events.left + 10, events.top + kListFrame + kListRowHeight + 1}), 1);
  EXPECT_EQ(SelectedRows(events_), (std::vector<int>{1}));
}

}  // namespace
