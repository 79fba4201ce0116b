// Which changes notify the parent, for every control kind: a change made by the program (a
// message) against the same change made by the user (keys and clicks on the widgets).

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scroll_bars.h"
#include "resources/sample_dialog.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The focus notices (EN_SETFOCUS and the like) are left out: the cases are about values.
bool IsFocusNotice(const std::string& entry) {
  // The whole entry is compared, id and code together, so the same code from another control is
  // still reported.
  for (const char* notice : {"command 1077 256", "command 1077 512", "command 1050 256", "command 1050 512",
                             "command 1020 4", "command 1020 5"})
    if (entry == notice) return true;
  return false;
}

// Opens the sample dialog with filled controls for each test and records what its procedure hears.
// The members are public because the case functions, which are not members, reach them through a
// reference.
class ControlNoticeTest : public testing::Test {

 public:
  void SetUp() override {
    EnsureUiLayer();
    // The dialog gets the address of the fixture's log, so the log has to outlive the window;
    // TearDown destroys the dialog while the log still exists.
    dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), nullptr, LoggingDialogProc,
                                reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    for (const char* row : {"剣士", "弓兵", "魔術師", "僧侶"}) {
      SendMessageA(Item(IDC_SAMPLE_LIST), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
      SendMessageA(Item(IDC_SAMPLE_COMBO), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    }
    // Range 0 to 99, page 10, position 20: there is room to move both ways by a line or a page.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 20, 0};
    SetScrollInfo(Item(IDC_SAMPLE_SCROLL), SB_CTL, &info, TRUE);
    SendMessageA(Item(IDC_SAMPLE_SPIN), UDM_SETRANGE32, 0, 10);
    // Messages left from the setup are handled before the log is cleared, otherwise they would
    // show up as notices of the first step tested.
    PumpMessages(dialog);
    log.entries.clear();
  }
  void TearDown() override {
    // The dialog may be gone already if a test closed it.
    if (IsWindow(dialog)) DestroyWindow(dialog);
    PumpMessages();
  }
  HWND Item(int id) const { return GetDlgItem(dialog, id); }
  QWidget* Widget(int id) const { return NativeWidget(Item(id)); }
  // Keeps the order of the log and drops only the focus entries. Tests about the focus read
  // log.entries themselves.
  std::vector<std::string> Notices() const {
    std::vector<std::string> result;
    for (const std::string& entry : log.entries)
      if (!IsFocusNotice(entry)) result.push_back(entry);
    return result;
  }

  HWND dialog = nullptr;
  DialogLog log;
};

// One row of the table: a label for failures, the change to make, and the exact notices wanted, in
// order.
struct NoticeCase {
  const char* name;
  std::function<void(ControlNoticeTest&)> act;
  std::vector<std::string> expected;
};

void TypeInto(QWidget* widget, const char* keys) { QTest::keyClicks(widget, keys); }

// Runs each change on the same dialog and compares the notices it caused. An empty list means the
// parent must hear nothing.
TEST_F(ControlNoticeTest, ProgrammaticAgainstUserChanges) {
  using T = ControlNoticeTest;
  // The cases share one dialog, so state carries over from one to the next and their order
  // matters.
  const std::vector<NoticeCase> cases = {
      // Edits notify every text change, the program's too, even an unchanged text.
      {"edit: SetDlgItemText", [](T& t) { SetDlgItemTextA(t.dialog, IDC_SAMPLE_EDIT, "12"); },
       {"command 1077 1024", "command 1077 768"}},
      {"edit: same text again", [](T& t) { SetDlgItemTextA(t.dialog, IDC_SAMPLE_EDIT, ""); },
       {"command 1077 1024", "command 1077 768"}},
      {"edit: EM_SETSEL", [](T& t) { SendMessageA(t.Item(IDC_SAMPLE_EDIT), EM_SETSEL, 0, -1); }, {}},
      {"edit: user types two characters", [](T& t) { TypeInto(t.Widget(IDC_SAMPLE_EDIT), "7x"); },
       {"command 1077 1024", "command 1077 768", "command 1077 1024", "command 1077 768"}},
      {"edit: user presses Backspace",
       [](T& t) { QTest::keyClick(t.Widget(IDC_SAMPLE_EDIT), Qt::Key_Backspace); },
       {"command 1077 1024", "command 1077 768"}},
      {"check box: BM_SETCHECK", [](T& t) { SendMessageA(t.Item(IDC_SAMPLE_CHECK), BM_SETCHECK, BST_CHECKED, 0); }, {}},
      {"check box: user click", [](T& t) { QTest::mouseClick(t.Widget(IDC_SAMPLE_CHECK), Qt::LeftButton); },
       {"command 1010 0"}},
      {"push button: user click", [](T& t) { QTest::mouseClick(t.Widget(IDC_SAMPLE_OK), Qt::LeftButton); },
       {"command 1006 0"}},
      {"list: LB_SETSEL and caret", [](T& t) {
         SendMessageA(t.Item(IDC_SAMPLE_LIST), LB_SETSEL, TRUE, 2);
         SendMessageA(t.Item(IDC_SAMPLE_LIST), LB_SETCARETINDEX, 2, 0);
       }, {}},
      {"list: user click on a row", [](T& t) {
         auto* list = static_cast<QListWidget*>(t.Widget(IDC_SAMPLE_LIST));
         // The list takes its mouse events on the viewport, and visualItemRect answers in the
         // viewport's coordinates.
         QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
       }, {"command 1020 1"}},
      {"list: user double click", [](T& t) {
         auto* list = static_cast<QListWidget*>(t.Widget(IDC_SAMPLE_LIST));
         QPoint at = list->visualItemRect(list->item(3)).center();
         // The single click gives the selection change (1), the double click then adds its own
         // notice (2).
         QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
         QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
       }, {"command 1020 1", "command 1020 2"}},
      {"list: user presses Up", [](T& t) {
         // The case before clicked row 3, so Up has a row to move to. The notice of the focus
         // change is filtered out.
         SetFocus(t.Item(IDC_SAMPLE_LIST));
         QTest::keyClick(t.Widget(IDC_SAMPLE_LIST), Qt::Key_Up);
       }, {"command 1020 1"}},
      {"combo: CB_SETCURSEL", [](T& t) { SendMessageA(t.Item(IDC_SAMPLE_COMBO), CB_SETCURSEL, 2, 0); }, {}},
      {"combo: user presses Down", [](T& t) {
         // Starts from row 0 so that Down has a row to go to; setting it adds no notice, as the
         // case above shows.
         SendMessageA(t.Item(IDC_SAMPLE_COMBO), CB_SETCURSEL, 0, 0);
         SetFocus(t.Item(IDC_SAMPLE_COMBO));
         QTest::keyClick(t.Widget(IDC_SAMPLE_COMBO), Qt::Key_Down);
       }, {"command 1030 1"}},
      {"trackbar: TBM_SETPOS", [](T& t) { SendMessageA(t.Item(IDC_SAMPLE_SLIDER), TBM_SETPOS, TRUE, 40); }, {}},
      {"trackbar: user presses Right", [](T& t) {
         // A user's step gives two messages: the move (1, a line down) and the end of tracking
         // (8).
         SetFocus(t.Item(IDC_SAMPLE_SLIDER));
         QTest::keyClick(t.Widget(IDC_SAMPLE_SLIDER), Qt::Key_Right); },
       {"hscroll 1040 1", "hscroll 1040 8"}},
      {"trackbar: user pages", [](T& t) {
         // triggerAction takes the path of a user's action, without a key or a mouse position; 2
         // is a page up.
         static_cast<QSlider*>(t.Widget(IDC_SAMPLE_SLIDER))->triggerAction(QAbstractSlider::SliderPageStepSub);
       }, {"hscroll 1040 2", "hscroll 1040 8"}},
      {"scroll bar: SetScrollInfo", [](T& t) {
         // Only SIF_POS is set, so the zeros for range and page are ignored and the bar keeps its
         // 0 to 99.
         SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 30, 0};
         SetScrollInfo(t.Item(IDC_SAMPLE_SCROLL), SB_CTL, &info, TRUE);
       }, {}},
      {"scroll bar: user line and page", [](T& t) {
         // Each action ends with its own end-of-scroll message (8), so two actions give four
         // entries.
         auto* bar = static_cast<QScrollBar*>(t.Widget(IDC_SAMPLE_SCROLL));
         bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         bar->triggerAction(QAbstractSlider::SliderPageStepSub);
       }, {"hscroll 1196 1", "hscroll 1196 8", "hscroll 1196 2", "hscroll 1196 8"}},
      {"scroll bar: user goes to both ends", [](T& t) {
         // 6 and 7 are the codes for the two ends, left and right.
         auto* bar = static_cast<QScrollBar*>(t.Widget(IDC_SAMPLE_SCROLL));
         bar->triggerAction(QAbstractSlider::SliderToMinimum);
         bar->triggerAction(QAbstractSlider::SliderToMaximum);
       }, {"hscroll 1196 6", "hscroll 1196 8", "hscroll 1196 7", "hscroll 1196 8"}},
      {"scroll bar: user drags the thumb", [](T& t) {
         auto* bar = static_cast<QScrollBar*>(t.Widget(IDC_SAMPLE_SCROLL));
         // Pressing, moving and letting go must come in this order: the move while held gives
         // thumb track (5), the release gives thumb position (4) and the end (8).
         bar->setSliderDown(true);
         bar->setSliderPosition(50);
         bar->setSliderDown(false);
       }, {"hscroll 1196 5", "hscroll 1196 4", "hscroll 1196 8"}},
      {"up-down: user clicks up", [](T& t) {
         // -722 is UDN_DELTAPOS and the number after it the step asked for; the vscroll follows
         // once the step is accepted.
         QTest::mouseClick(t.Widget(IDC_SAMPLE_SPIN)->findChild<QToolButton*>(QStringLiteral("up")), Qt::LeftButton);
       }, {"notify 1078 -722 1", "vscroll 1078 4"}},
      {"up-down: user clicks down", [](T& t) {
         QTest::mouseClick(t.Widget(IDC_SAMPLE_SPIN)->findChild<QToolButton*>(QStringLiteral("down")), Qt::LeftButton);
       }, {"notify 1078 -722 -1", "vscroll 1078 4"}},
      {"up-down: user clicks down at the bottom of the range", [](T& t) {
         // The two cases before went from 0 to 1 and back to 0, so this step can't move the value,
         // yet the parent still hears both messages.
         QTest::mouseClick(t.Widget(IDC_SAMPLE_SPIN)->findChild<QToolButton*>(QStringLiteral("down")), Qt::LeftButton);
       }, {"notify 1078 -722 -1", "vscroll 1078 4"}},
      {"up-down: UDM_SETRANGE32", [](T& t) { SendMessageA(t.Item(IDC_SAMPLE_SPIN), UDM_SETRANGE32, 0, 5); }, {}},
  };
  for (const NoticeCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Clearing before and pumping after the change ties the notices to this case alone, posted
    // ones included.
    log.entries.clear();
    test.act(*this);
    PumpMessages(dialog);
    EXPECT_EQ(Notices(), test.expected);
  }
}

// Checks the values rather than the notices: what the user changes is read by message, and what a
// message changes is read from the widget.
TEST_F(ControlNoticeTest, UserChangesTakeEffectAndProgrammaticOnesAreRead) {
  QTest::mouseClick(Widget(IDC_SAMPLE_CHECK), Qt::LeftButton);
  EXPECT_EQ(SendMessageA(Item(IDC_SAMPLE_CHECK), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  SendMessageA(Item(IDC_SAMPLE_CHECK), BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_FALSE(static_cast<QAbstractButton*>(Widget(IDC_SAMPLE_CHECK))->isChecked());

  // From row 1, Down must give row 2.
  SendMessageA(Item(IDC_SAMPLE_COMBO), CB_SETCURSEL, 1, 0);
  SetFocus(Item(IDC_SAMPLE_COMBO));
  QTest::keyClick(Widget(IDC_SAMPLE_COMBO), Qt::Key_Down);
  PumpMessages(dialog);
  EXPECT_EQ(SendMessageA(Item(IDC_SAMPLE_COMBO), CB_GETCURSEL, 0, 0), 2);

  // The range is packed with the minimum in the low word. Right then moves by one line, from 4 to
  // 5.
  SendMessageA(Item(IDC_SAMPLE_SLIDER), TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  SendMessageA(Item(IDC_SAMPLE_SLIDER), TBM_SETPOS, TRUE, 4);
  SetFocus(Item(IDC_SAMPLE_SLIDER));
  QTest::keyClick(Widget(IDC_SAMPLE_SLIDER), Qt::Key_Right);
  PumpMessages(dialog);
  EXPECT_EQ(SendMessageA(Item(IDC_SAMPLE_SLIDER), TBM_GETPOS, 0, 0), 5);
}

TEST_F(ControlNoticeTest, ScrollBarWaitsForTheProgramToMove) {
  auto* bar = static_cast<QScrollBar*>(Widget(IDC_SAMPLE_SCROLL));
  // A page of 10 from 20 would reach 30. As in Windows, the bar only reports the request, and the
  // program has to set the new position.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(Item(IDC_SAMPLE_SCROLL), SB_CTL, &info));
  EXPECT_EQ(info.nPos, 20);  // nobody handled the page: the bar stays
  EXPECT_EQ(bar->value(), 20);
}

TEST_F(ControlNoticeTest, UpDownAnswerNonZeroCancelsTheStep) {
  HWND spin = Item(IDC_SAMPLE_SPIN);
  constexpr UINT UDM_GETPOS32 = WM_USER + 114;
  auto* up = Widget(IDC_SAMPLE_SPIN)->findChild<QToolButton*>(QStringLiteral("up"));
  // A non-zero answer to UDN_DELTAPOS refuses the step, so neither the vscroll nor a new position
  // may follow.
  log.notifyResult = 1;
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(Notices(), std::vector<std::string>{"notify 1078 -722 1"});
  EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 0);
  // The same click with a zero answer goes through, from 0 to 1, which shows that the answer alone
  // made the difference.
  log.notifyResult = 0;
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 1);
}

TEST_F(ControlNoticeTest, FocusLeavingEditAndListIsNotified) {
  SetFocus(Item(IDC_SAMPLE_EDIT));
  // Cleared after the edit got the focus, so that the first entry is the one for losing it.
  log.entries.clear();
  QTest::keyClick(Widget(IDC_SAMPLE_EDIT), Qt::Key_Tab);
  PumpMessages(dialog);
  EXPECT_EQ(log.entries.front(), "command 1077 512");  // EN_KILLFOCUS
  EXPECT_EQ(GetFocus(), Item(IDC_SAMPLE_CHECK));
  SetFocus(Item(IDC_SAMPLE_LIST));
  log.entries.clear();
  // The log is read without pumping, so the notice has to arrive during SetFocus itself. The
  // button taking the focus must add no entry.
  SetFocus(Item(IDC_SAMPLE_OK));
  EXPECT_EQ(log.entries, std::vector<std::string>{"command 1020 5"});  // LBN_KILLFOCUS
}

// Right and Left move the focus between the two buttons, while Down in the list must leave the
// focus where it is.
TEST_F(ControlNoticeTest, ArrowsMoveAmongButtonsButStayInLists) {
  SetFocus(Item(IDC_SAMPLE_OK));
  QTest::keyClick(Widget(IDC_SAMPLE_OK), Qt::Key_Right);
  PumpMessages(dialog);
  EXPECT_EQ(GetFocus(), Item(IDC_SAMPLE_CANCEL));
  QTest::keyClick(Widget(IDC_SAMPLE_CANCEL), Qt::Key_Left);
  PumpMessages(dialog);
  EXPECT_EQ(GetFocus(), Item(IDC_SAMPLE_OK));
  SetFocus(Item(IDC_SAMPLE_LIST));
  QTest::keyClick(Widget(IDC_SAMPLE_LIST), Qt::Key_Down);
  PumpMessages(dialog);
  EXPECT_EQ(GetFocus(), Item(IDC_SAMPLE_LIST));
}

}  // namespace
