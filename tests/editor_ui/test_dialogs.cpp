// Dialogs from templates: the modal loop, WM_INITDIALOG before showing, typing and pressing
// buttons through the layer, keyboard navigation and the close box.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/dialogs.h"
#include "resources/sample_dialog.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

QWidget* Item(HWND dialog, int id) { return NativeWidget(GetDlgItem(dialog, id)); }

std::string ItemText(HWND dialog, int id) {
  char buffer[256];
  GetDlgItemTextA(dialog, id, buffer, sizeof(buffer));
  return buffer;
}

// Only the entries of `log` that appear in `wanted`, in their order.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::vector<std::string>& wanted) {
  std::vector<std::string> result;
  for (const std::string& entry : log)
    if (std::find(wanted.begin(), wanted.end(), entry) != wanted.end()) result.push_back(entry);
  return result;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const std::string kEditUpdate = "command 1077 1024";
const std::string kOkClicked = "command 1006 0";
const std::string kCancelClicked = "command 2 0";

class DialogTest : public testing::Test {
 protected:
  void SetUp() override { EnsureUiLayer(); }
  INT_PTR Run() {
    return DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), nullptr, LoggingDialogProc,
                           reinterpret_cast<LPARAM>(&log));
  }
  DialogLog log;
};

TEST_F(DialogTest, TypedTextAndOkReachTheProcedureInOrder) {
  std::string textAtOk;
  log.react = [&textAtOk](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) Later([dialog] { QTest::keyClicks(Item(dialog, IDC_SAMPLE_EDIT), "ab"); });
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDC_SAMPLE_EDIT && HIWORD(wParam) == EN_UPDATE && ItemText(dialog, IDC_SAMPLE_EDIT) == "ab")
      Later([dialog] { QTest::mouseClick(Item(dialog, IDC_SAMPLE_OK), Qt::LeftButton); });
    if (LOWORD(wParam) == IDC_SAMPLE_OK) {
      textAtOk = ItemText(dialog, IDC_SAMPLE_EDIT);
      EndDialog(dialog, 77);
    }
    return TRUE;
  };
  EXPECT_EQ(Run(), 77);
  EXPECT_EQ(textAtOk, "ab");
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.front(), "init");  // not yet visible
  EXPECT_EQ(Only(log.entries, {"init", kEditUpdate, kOkClicked}),
            (std::vector<std::string>{"init", kEditUpdate, kEditUpdate, kOkClicked}));
}

TEST_F(DialogTest, KeysOfTheDialog) {
  struct Case {
    const char* name;
    Qt::Key key;
    int sourceId;
    std::string expected;
  };
  const Case cases[] = {
      // The sample's キャンセル button has an id of its own: Escape does what it does.
      {"escape presses the cancel button", Qt::Key_Escape, IDC_SAMPLE_EDIT, "command 1007 0"},
      {"return presses the default button", Qt::Key_Return, IDC_SAMPLE_EDIT, kOkClicked},
      {"return in a want-return edit is a line break", Qt::Key_Return, IDC_SAMPLE_NOTE, "command 1050 1024"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    log = DialogLog();
    log.react = [&test](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
      if (message == WM_INITDIALOG) {
        Later([dialog, &test] {
          SetFocus(GetDlgItem(dialog, test.sourceId));
          QTest::keyClick(Item(dialog, test.sourceId), test.key);
          AfterQueue([dialog] { EndDialog(dialog, 5); });
        });
      }
      return message == WM_COMMAND;
    };
    EXPECT_EQ(Run(), 5);
    std::vector<std::string> commands;  // clicks and text updates only
    for (const std::string& entry : log.entries) {
      bool clickOrUpdate = EndsWith(entry, " 0") || EndsWith(entry, " 1024");
      if (entry.rfind("command", 0) == 0 && clickOrUpdate) commands.push_back(entry);
    }
    EXPECT_EQ(commands, std::vector<std::string>{test.expected});
  }
}

TEST_F(DialogTest, EndDialogValueIsReturnedAndMissingTemplateFails) {
  log.react = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) EndDialog(dialog, -42);
    return FALSE;
  };
  EXPECT_EQ(Run(), -42);
  EXPECT_EQ(log.entries, std::vector<std::string>{"init"});  // ended before it ever showed
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(9999), nullptr, LoggingDialogProc, 0), -1);
}

TEST_F(DialogTest, CloseBoxSendsCloseThenCancel) {
  log.react = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) Later([dialog] { NativeWidget(dialog)->close(); });
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
    return FALSE;
  };
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(Only(log.entries, {"close", kCancelClicked}), (std::vector<std::string>{"close", kCancelClicked}));
}

TEST_F(DialogTest, TabMovesAlongTabStopsInZOrderAndOwnerIsDisabled) {
  HWND owner = CreateWindowExA(0, kDialogClass, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  std::vector<int> focusIds;
  bool ownerDisabled = false;
  log.react = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message != WM_INITDIALOG) return FALSE;
    // The cancel button moves right after the edit in the tab order.
    SetWindowPos(GetDlgItem(dialog, IDC_SAMPLE_CANCEL), GetDlgItem(dialog, IDC_SAMPLE_EDIT), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
    Later([&, dialog] {
      ownerDisabled = !IsWindowEnabled(owner) && !NativeWidget(owner)->isEnabled();
      SetFocus(GetDlgItem(dialog, IDC_SAMPLE_EDIT));
      QTest::keyClick(Item(dialog, IDC_SAMPLE_EDIT), Qt::Key_Tab);
      AfterQueue([&, dialog] {
        focusIds.push_back(GetDlgCtrlID(GetFocus()));
        QTest::keyClick(NativeWidget(GetFocus()), Qt::Key_Tab);
        AfterQueue([&, dialog] {
          focusIds.push_back(GetDlgCtrlID(GetFocus()));
          EndDialog(dialog, 1);
        });
      });
    });
    return FALSE;
  };
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), owner, LoggingDialogProc,
                            reinterpret_cast<LPARAM>(&log)),
            1);
  EXPECT_EQ(focusIds, (std::vector<int>{IDC_SAMPLE_CANCEL, IDC_SAMPLE_CHECK}));
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

// Disabling the owner leaves the modal dialog over it usable: its buttons take clicks, while an
// item the dialog disabled itself stays disabled.
TEST_F(DialogTest, ModalDialogOverItsDisabledOwnerTakesClicks) {
  HWND owner = CreateWindowExA(0, kDialogClass, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  bool okEnabled = false, checkEnabled = true;
  log.react = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      EnableWindow(GetDlgItem(dialog, IDC_SAMPLE_CHECK), FALSE);
      Later([&, dialog] {
        okEnabled = Item(dialog, IDC_SAMPLE_OK)->isEnabled();
        checkEnabled = Item(dialog, IDC_SAMPLE_CHECK)->isEnabled();
        QTest::mouseClick(Item(dialog, IDC_SAMPLE_OK), Qt::LeftButton);
        AfterQueue([dialog] {
          if (IsWindowVisible(dialog)) EndDialog(dialog, 0);  // the click did not arrive
        });
      });
      return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_SAMPLE_OK) EndDialog(dialog, 5);
    return FALSE;
  };
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), owner, LoggingDialogProc,
                            reinterpret_cast<LPARAM>(&log)),
            5);
  EXPECT_TRUE(okEnabled);
  EXPECT_FALSE(checkEnabled);
  EXPECT_TRUE(NativeWidget(owner)->isEnabled());
  DestroyWindow(owner);
}

// An ended modal dialog gives the activation back to its owner and the focus back to the
// owner's window that had it (or to the owner when none of its windows had it).
TEST_F(DialogTest, EndedModalDialogGivesActivationAndFocusBackToItsOwner) {
  HWND owner = CreateWindowExA(0, kDialogClass, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, owner, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  ShowWindow(owner, SW_SHOW);
  log.react = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) Later([dialog] { EndDialog(dialog, 1); });
    return message == WM_INITDIALOG;
  };
  for (HWND focusBefore : {edit, HWND{nullptr}}) {
    SetActiveWindow(owner);
    SetFocus(focusBefore);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), owner, LoggingDialogProc,
                              reinterpret_cast<LPARAM>(&log)),
              1);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), focusBefore ? edit : owner);
  }
  DestroyWindow(owner);
}

TEST_F(DialogTest, ItemsArePlacedInDialogUnits) {
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), nullptr, LoggingDialogProc,
                                   reinterpret_cast<LPARAM>(&log));
  ASSERT_NE(dialog, nullptr);
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, 240 * kDialogBaseX / 4);
  EXPECT_EQ(client.bottom, 160 * kDialogBaseY / 8);
  HWND edit = GetDlgItem(dialog, IDC_SAMPLE_EDIT);
  RECT outer{};
  GetWindowRect(edit, &outer);
  POINT origin{outer.left, outer.top};
  ScreenToClient(dialog, &origin);
  EXPECT_EQ(origin.x, 50 * kDialogBaseX / 4);
  EXPECT_EQ(origin.y, 8 * kDialogBaseY / 8);
  EXPECT_EQ(Item(dialog, IDC_SAMPLE_EDIT)->geometry(), QRect(75, 12, 135, 21));
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  EXPECT_EQ(units.right, kDialogBaseX);
  EXPECT_EQ(units.bottom, kDialogBaseY);
  EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
  char buffer[8] = "x";
  EXPECT_EQ(GetDlgItemTextA(dialog, 4242, buffer, sizeof(buffer)), 0u);
  EXPECT_STREQ(buffer, "");
  DestroyWindow(dialog);
}

INT_PTR PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// A dialog opens centred on its owner, but never with an edge off the work area: a sheet wider
// than the window it belongs to would lose its list's first column, and a dialog of an owner
// near the right or bottom edge its buttons.
TEST(DialogPlacement, CentredOnTheOwnerAndKeptOnTheScreen) {
  EnsureUiLayer();
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  struct Case {
    const char* name;
    RECT owner;  // outer rectangle
    short cx, cy;
  };
  const Case cases[] = {
      {"fits: centred", {200, 150, 800, 550}, 100, 60},
      {"wider than a narrow owner near the left edge", {10, 40, 210, 200}, 300, 60},
      {"taller than an owner near the top", {300, 5, 700, 105}, 100, 200},
      {"wider than a narrow owner near the right edge", {work.right - 210, 40, work.right - 10, 200}, 300, 60},
      {"taller than an owner near the bottom", {300, work.bottom - 105, 700, work.bottom - 5}, 100, 200},
      {"an owner partly past the bottom right corner",
       {work.right - 100, work.bottom - 80, work.right + 300, work.bottom + 200}, 150, 100},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HWND owner = CreateTopWindow("PlacementOwner", DefWindowProcA, WS_OVERLAPPED, 100, 100);
    MoveWindow(owner, test.owner.left, test.owner.top, test.owner.right - test.owner.left,
               test.owner.bottom - test.owner.top, TRUE);
    const DlgTemplate dialogTemplate{0, "位置", WS_POPUP | WS_CAPTION, test.cx, test.cy, {}};
    HWND dialog = CreateDialogIndirectParamA(nullptr, &dialogTemplate, owner, PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    RECT placed{};
    GetWindowRect(dialog, &placed);
    int width = placed.right - placed.left, height = placed.bottom - placed.top;
    int centredX = test.owner.left + (test.owner.right - test.owner.left - width) / 2;
    int centredY = test.owner.top + (test.owner.bottom - test.owner.top - height) / 2;
    EXPECT_EQ(placed.left, std::clamp(centredX, static_cast<int>(work.left), static_cast<int>(work.right) - width));
    EXPECT_EQ(placed.top, std::clamp(centredY, static_cast<int>(work.top), static_cast<int>(work.bottom) - height));
    EXPECT_GE(placed.left, work.left);
    EXPECT_GE(placed.top, work.top);
    EXPECT_LE(placed.right, work.right);
    EXPECT_LE(placed.bottom, work.bottom);
    DestroyWindow(dialog);
    DestroyWindow(owner);
  }
}

// A dialog larger than the work area is laid out smaller, its items and its text alike, so that
// the whole of it, its OK and キャンセル row too, is on the screen; a sheet's pages follow their
// sheet. A dialog that fits keeps its size, and one with a sizing frame is sized by the person.
TEST(DialogPlacement, ADialogLargerThanTheWorkAreaFitsItLaidOutSmaller) {
  EnsureUiLayer();
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  // As wide as the work area and half as tall again, in dialog units.
  const short cx = static_cast<short>(workWidth * 4 / kDialogBaseX), cy = static_cast<short>(workHeight * 12 / kDialogBaseY);
  struct Case {
    const char* name;
    DWORD style;
    short cx, cy;
    bool smaller;
  };
  const Case cases[] = {
      {"taller and wider than the work area", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, cx, cy, true},
      {"fits", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 100, false},
      {"with a sizing frame", WS_POPUP | WS_CAPTION | WS_THICKFRAME, cx, cy, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    DlgTemplate big{0, "大きい", test.style, test.cx, test.cy, {}};
    short buttonY = static_cast<short>(test.cy - 20);
    big.items = {{kEditClass, 10, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 8, 8, 100, 14},
                 {kButtonClass, IDOK, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                  static_cast<short>(test.cx - 112), buttonY, 50, 14},
                 {kButtonClass, IDCANCEL, "キャンセル", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                  static_cast<short>(test.cx - 58), buttonY, 50, 14}};
    HWND dialog = CreateDialogIndirectParamA(nullptr, &big, nullptr, PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    RECT outer{}, client{}, cancel{};
    GetWindowRect(dialog, &outer);
    GetClientRect(dialog, &client);
    GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancel);
    RECT whole{0, 0, test.cx, test.cy};
    MapDialogRect(dialog, &whole);
    // The items stand where the dialog's own units put them.
    EXPECT_EQ(client.right, whole.right);
    EXPECT_EQ(client.bottom, whole.bottom);
    EXPECT_EQ(client.right < test.cx * kDialogBaseX / 4, test.smaller);
    if (test.style & WS_THICKFRAME) {
      DestroyWindow(dialog);
      continue;
    }
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);
    EXPECT_GE(cancel.left, outer.left);
    EXPECT_LE(cancel.right, outer.right);
    EXPECT_LE(cancel.bottom, outer.bottom);
    EXPECT_EQ(NativeWidget(dialog)->font().pixelSize() < 12, test.smaller);
    DestroyWindow(dialog);
  }
}

// Two drop-down lists a box's height (16 units) apart, as the database sheet's class page has
// its two 通常攻撃 lists, in a dialog that fits and in one laid out smaller: the closed boxes
// never stand over each other, and each stays at least a text line high. Laid out smaller, the
// boxes used to keep the toolkit's full height, frame and padding unscaled, and overlapped.
TEST(DialogPlacement, DropDownListsOneBoxApartNeverOverlap) {
  EnsureUiLayer();
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const short tall = static_cast<short>((work.bottom - work.top) * 12 / kDialogBaseY);
  const DWORD list = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
  for (short cy : {short{120}, tall}) {
    SCOPED_TRACE(cy == tall ? "laid out smaller" : "fits");
    DlgTemplate lists{0, "通常攻撃", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, cy, {}};
    lists.items = {{kComboBoxClass, 10, "", list, 8, 8, 138, 120}, {kComboBoxClass, 11, "", list, 8, 24, 138, 120}};
    HWND dialog = CreateDialogIndirectParamA(nullptr, &lists, nullptr, PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    PumpMessages();
    const QWidget* upper = NativeWidget(GetDlgItem(dialog, 10));
    const QWidget* lower = NativeWidget(GetDlgItem(dialog, 11));
    ASSERT_TRUE(upper && lower);
    EXPECT_LE(upper->geometry().bottom(), lower->geometry().top() - 1)
        << "boxes at " << upper->y() << " (" << upper->height() << " high) and " << lower->y();
    EXPECT_GE(upper->height(), upper->fontMetrics().height());
    DestroyWindow(dialog);
  }
}

}  // namespace
