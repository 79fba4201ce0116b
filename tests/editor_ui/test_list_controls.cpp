// The list box's own model (selection flags, caret, anchor, top row, row geometry), the combo
// box's selection and the scroll bars' clamping.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/scroll_bars.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives each test a popup parent to hang its controls on. The tests drive the controls by messages
// and, in several cases, compare the answers with the state of the Qt widget behind them.
class ListTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    parent = CreateWindowExA(0, kDialogClass, "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
  }
  void TearDown() override { DestroyWindow(parent); }
  // Creates a child control holding the rows "行0", "行1" and so on. The height is exactly five list
  // rows plus the frame at top and bottom, which the top-index test relies on.
  HWND Make(const char* cls, DWORD style, int rows) {
    HWND control = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 120, 2 * kListFrame + 5 * kListRowHeight,
                                   parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(20)), nullptr, nullptr);
    // List and combo boxes use different message numbers for adding a row. The class is compared
    // as a std::string, since comparing two char pointers would compare addresses. A class other
    // than the list box is filled as a combo box.
    UINT add = std::string(cls) == kListBoxClass ? LB_ADDSTRING : CB_ADDSTRING;
    for (int i = 0; i < rows; ++i) {
      std::string row = "行" + std::to_string(i);
      // SendMessageA returns only after the message is handled, so the pointer into the local
      // string is valid throughout the call.
      SendMessageA(control, add, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    return control;
  }
  HWND parent = nullptr;
};

TEST_F(ListTest, SingleSelectionMessages) {
  HWND list = Make(kListBoxClass, LBS_NOTIFY, 3);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(static_cast<QListWidget*>(NativeWidget(list))->item(2)->isSelected());
  // Clearing with -1 answers LB_ERR although it works, so the return value alone cannot tell
  // clearing from failure; the next line checks the state.
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);  // clears
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 3, 0), LB_ERR);  // no such row: cleared too
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETSEL, TRUE, 0), LB_ERR);  // a single-selection list has no flags to set
  char text[16];
  EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 3);  // one double-byte character and a digit
  EXPECT_STREQ(text, "行1");
  EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), LB_ERR);
  // The answer is the number of rows left: three less one.
  EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 2);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  // Checks the widget as well as the message answer, so the two cannot drift apart.
  EXPECT_EQ(static_cast<QListWidget*>(NativeWidget(list))->count(), 0);
}

TEST_F(ListTest, ExtendedSelectionKeepsCaretAndAnchorApartFromFlags) {
  HWND list = Make(kListBoxClass, LBS_NOTIFY | LBS_EXTENDEDSEL, 6);
  // An lParam of -1 addresses every row instead of one.
  EXPECT_EQ(SendMessageA(list, LB_SETSEL, TRUE, static_cast<LPARAM>(-1)), LB_OKAY);  // all rows
  EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 6);
  EXPECT_EQ(SendMessageA(list, LB_SETSEL, FALSE, 1), LB_OKAY);
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 1, 0), 0);
  // A selected row answers a positive number, an unselected one 0 and a bad index LB_ERR, which is
  // negative. Testing for greater than 0 tells selected from both others.
  EXPECT_GT(SendMessageA(list, LB_GETSEL, 2, 0), 0);
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETSEL, TRUE, 9), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETCARETINDEX, 4, 0), LB_OKAY);
  EXPECT_EQ(SendMessageA(list, LB_SETANCHORINDEX, 1, 0), LB_OKAY);
  EXPECT_EQ(SendMessageA(list, LB_GETCARETINDEX, 0, 0), 4);
  EXPECT_EQ(SendMessageA(list, LB_GETANCHORINDEX, 0, 0), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 4);  // a multi-selection list answers its caret
  EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 5);  // caret and anchor changed no flag
  // Six rows run from 0 to 5, so 6 is the first bad index; the refused call leaves the caret at 4.
  EXPECT_EQ(SendMessageA(list, LB_SETCARETINDEX, 6, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETCARETINDEX, 0, 0), 4);
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 2, 0), LB_ERR);
}

// The widget shows exactly the flagged rows, whatever runs they form (the list is shown as a
// whole on each change).
TEST_F(ListTest, TheWidgetShowsExactlyTheFlaggedRows) {
  // The sets cover none, either end, all, separate runs, one inner run, alternate rows and a mix.
  // Keep each in ascending order, because the shown rows are collected from top to bottom and
  // compared as a list.
  const std::vector<std::vector<int>> cases = {
      {}, {0}, {7}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 5, 6, 7}, {2, 3, 4}, {1, 3, 5, 7}, {0, 2, 3, 7}};
  // One list serves all the cases, so each starts from the selection the one before left.
  HWND list = Make(kListBoxClass, LBS_EXTENDEDSEL, 8);
  auto* widget = static_cast<QListWidget*>(NativeWidget(list));
  for (const std::vector<int>& rows : cases) {
    SendMessageA(list, LB_SETSEL, TRUE, static_cast<LPARAM>(-1));  // every row first: the clearing is seen too
    SendMessageA(list, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    for (int row : rows) SendMessageA(list, LB_SETSEL, TRUE, row);
    std::vector<int> shown;
    for (int i = 0; i < widget->count(); ++i)
      if (widget->item(i)->isSelected()) shown.push_back(i);
    EXPECT_EQ(shown, rows) << "case of " << rows.size() << " rows";
    EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), static_cast<LRESULT>(rows.size()));
  }
}

TEST_F(ListTest, TopIndexAndRowsUnderPoints) {
  HWND list = Make(kListBoxClass, LBS_NOTIFY, 20);
  // With five rows in view, 7 at the top shows rows 7 to 11, well short of the end of the 20 rows.
  EXPECT_EQ(SendMessageA(list, LB_SETTOPINDEX, 7, 0), LB_OKAY);
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 7);
  // An index past the last row is refused and does not scroll to the end instead.
  EXPECT_EQ(SendMessageA(list, LB_SETTOPINDEX, 25, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 7);
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 8, 0), 8);  // already in view
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 7);
  struct Case {
    int y;
    LRESULT expected;
  };
  // The low word is the row and the high word is 1 when the point lies outside the client area.
  // The first row shown is 7, so its pixels run from kListFrame to kListFrame + kListRowHeight -
  // 1, and the next pixel belongs to row 8. The last point lies far below the control and gets the
  // last row, 19.
  const Case cases[] = {
      {kListFrame, MAKELRESULT(7, 0)},
      {kListFrame + kListRowHeight - 1, MAKELRESULT(7, 0)},
      {kListFrame + kListRowHeight, MAKELRESULT(8, 0)},
      {kListFrame + 20 * kListRowHeight, MAKELRESULT(19, 1)},  // below the last row
  };
  for (const Case& test : cases)
    EXPECT_EQ(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, test.y)), test.expected) << "y " << test.y;
}

TEST_F(ListTest, RedrawOffAndOn) {
  HWND list = Make(kListBoxClass, 0, 2);
  QWidget* widget = NativeWidget(list);
  // Turning redraw off only stops painting: the content changes made below still take effect and
  // are there when it is turned on again.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  EXPECT_FALSE(widget->updatesEnabled());
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("新"));
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  EXPECT_TRUE(widget->updatesEnabled());
  EXPECT_EQ(static_cast<QListWidget*>(widget)->item(0)->text(), QString::fromUtf8(u8"新"));
}

TEST_F(ListTest, ComboSelection) {
  HWND combo = Make(kComboBoxClass, CBS_DROPDOWNLIST, 3);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  // Three rows end at index 2, so 3 fails, and it also drops the earlier selection of row 1, both
  // in the message answer and in the widget.
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 3, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(static_cast<QComboBox*>(NativeWidget(combo))->currentIndex(), -1);
  char text[16];
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text)), 3);  // one double-byte character and a digit
  EXPECT_STREQ(text, "行2");
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListTest, ScrollPositionIsClampedToTheLastPage) {
  HWND bar = CreateWindowExA(0, kScrollBarClass, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17, 100, parent, nullptr,
                             nullptr, nullptr);
  struct Case {
    int min, max;
    UINT page;
    int pos;
    int expected;
  };
  // The highest position is max - page + 1: for 0 to 99 with page 10 that is 90, so 95 becomes 90
  // and 50 stays. With page 0 the limit is max itself, so 120 becomes 99. A position below the
  // minimum rises to it, 3 to 10. A page larger than the range leaves only the minimum, 0.
  const Case cases[] = {
      {0, 99, 10, 95, 90}, {0, 99, 10, 50, 50}, {0, 99, 0, 120, 99}, {10, 20, 5, 3, 10}, {0, 5, 20, 3, 0},
  };
  for (const Case& test : cases) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, test.min, test.max, test.page, test.pos, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), test.expected) << test.min << ".." << test.max << " page " << test.page;
    // Starts zeroed, so the values compared below come from GetScrollInfo. The page must read back
    // as it was given, even 20 for a range of 0 to 5.
    SCROLLINFO read{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &read));
    EXPECT_EQ(read.nPos, test.expected);
    EXPECT_EQ(read.nMin, test.min);
    EXPECT_EQ(read.nMax, test.max);
    EXPECT_EQ(read.nPage, test.page);
  }
}

TEST_F(ListTest, WindowBarsSendToTheWindowItself) {
  // The same clamping applies to a window's own bar: 50 - 10 + 1 = 41, so 45 becomes 41. SB_VERT
  // picks the bar of the window, where SB_CTL means the handle is itself a scroll bar.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50, 10, 45, 0};
  EXPECT_EQ(SetScrollInfo(parent, SB_VERT, &info, TRUE), 41);
  SCROLLINFO read{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(parent, SB_VERT, &read));
  EXPECT_EQ(read.nPos, 41);
  EXPECT_FALSE(GetScrollInfo(parent, SB_HORZ, &read));  // never set
}

TEST_F(ListTest, TrackbarRangeSizesAndPosition) {
  HWND slider = CreateWindowExA(0, kTrackbarClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr, nullptr, nullptr);
  // This message packs both ends into 16-bit halves, so the low one must be read as signed: -5
  // travels as 65531.
  SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(-5, 300));
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), -5);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 300);
  SendMessageA(slider, TBM_SETPOS, TRUE, 400);
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 300);  // kept in the range
  SendMessageA(slider, TBM_SETPAGESIZE, 0, 25);
  // Setting a page size answers the previous one, here the 25 set just before.
  EXPECT_EQ(SendMessageA(slider, TBM_SETPAGESIZE, 0, 30), 25);
  EXPECT_EQ(SendMessageA(slider, TBM_GETPAGESIZE, 0, 0), 30);
  SendMessageA(slider, TBM_SETLINESIZE, 0, 3);
  EXPECT_EQ(SendMessageA(slider, TBM_GETLINESIZE, 0, 0), 3);
}

// Ends outside -32768 to 32767 do not fit the packed message, so each is sent alone with the whole
// lParam. The position 65537 would come back as 1 if it were cut to 16 bits.
TEST_F(ListTest, TrackbarEndsBeyondSixteenBits) {
  HWND slider = CreateWindowExA(0, kTrackbarClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr, nullptr, nullptr);
  SendMessageA(slider, TBM_SETRANGEMIN, FALSE, -100000);
  SendMessageA(slider, TBM_SETRANGEMAX, TRUE, 70000);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), -100000);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 70000);
  SendMessageA(slider, TBM_SETPOS, TRUE, 65537);
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 65537);
}

std::vector<int> gVertical;
// Starts at a value other than 0, so that a 0 after the test proves the message arrived and
// carried it.
LPARAM gBarParam = 1;

LRESULT BarOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The low word of wParam is the scroll code. A zero lParam marks a window's own bar; a scroll
  // bar control sends its handle there.
  if (message == WM_VSCROLL) gVertical.push_back(LOWORD(wParam)), gBarParam = lParam;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(ListTest, UserOnAWindowBarScrollsTheWindow) {
  gVertical.clear();
  gBarParam = 1;
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  info.lpfnWndProc = BarOwnerProc;
  info.lpszClassName = "BarOwner";
  RegisterClassExA(&info);
  HWND owner = CreateWindowExA(0, "BarOwner", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
  // Position 0 with a limit of 41 leaves room for a page down to move the bar.
  SCROLLINFO scroll{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50, 10, 0, 0};
  SetScrollInfo(owner, SB_VERT, &scroll, TRUE);
  auto* bar = NativeWidget(owner)->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->orientation(), Qt::Vertical);
  // Triggers the slider action as a user's click in the trough would, unlike setting the value
  // from code. The owner must get the page step and then the end of scrolling.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(gVertical, (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(gBarParam, 0);
  // This window has no parent, so TearDown, which destroys only the fixture's popup, would not
  // reach it.
  DestroyWindow(owner);
}

}  // namespace
