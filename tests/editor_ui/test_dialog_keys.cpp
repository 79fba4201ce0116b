// Keys of the dialog manager as a person meets them: a text field reached by Tab or Shift+Tab
// holds its whole text selected, so that typing replaces it; Space and Delete go to the focused
// control.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/dialogs.h"
#include "resources/sample_dialog.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string ItemText(HWND dialog, int id) {
  char buffer[256];
  GetDlgItemTextA(dialog, id, buffer, sizeof(buffer));
  return buffer;
}

// The name field holds "1"; the focus starts on the field, leaves it with `away` and comes back
// with `back`; "90" typed then stands alone in the field.
TEST(DialogKeys, AFieldReachedByTabOrShiftTabHasItsWholeTextSelected) {
  EnsureUiLayer();
  struct Case {
    const char* name;
    Qt::KeyboardModifiers away, back;
  };
  const Case cases[] = {{"Tab", Qt::ShiftModifier, Qt::NoModifier}, {"Shift+Tab", Qt::NoModifier, Qt::ShiftModifier}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::string typed;
    DialogLog log;
    log.react = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
      if (message != WM_INITDIALOG) return FALSE;
      SetDlgItemTextA(dialog, IDC_SAMPLE_EDIT, "1");
      Later([&, dialog] {
        HWND field = GetDlgItem(dialog, IDC_SAMPLE_EDIT);
        SetFocus(field);
        QTest::keyClick(NativeWidget(field), Qt::Key_Tab, test.away);
        AfterQueue([&, dialog, field] {
          QTest::keyClick(NativeWidget(GetFocus()), Qt::Key_Tab, test.back);
          AfterQueue([&, dialog, field] {
            EXPECT_EQ(GetFocus(), field);
            QTest::keyClicks(NativeWidget(field), "90");
            AfterQueue([&, dialog] {
              typed = ItemText(dialog, IDC_SAMPLE_EDIT);
              EndDialog(dialog, 1);
            });
          });
        });
      });
      return FALSE;
    };
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), nullptr, LoggingDialogProc,
                              reinterpret_cast<LPARAM>(&log)),
              1);
    EXPECT_EQ(typed, "90");
  }
}

// Space presses the focused check box or button, and Delete deletes in the focused text field
// (caret at the start of "abc"): the dialog manager takes these keys only when the dialog window
// itself has the focus.
TEST(DialogKeys, SpaceAndDeleteGoToTheFocusedControl) {
  EnsureUiLayer();
  struct Case {
    const char* name;
    int control;
    Qt::Key key;
  };
  const Case cases[] = {{"Space on a check box", IDC_SAMPLE_CHECK, Qt::Key_Space},
                        {"Space on a button", IDC_SAMPLE_CANCEL, Qt::Key_Space},
                        {"Delete in a text field", IDC_SAMPLE_EDIT, Qt::Key_Delete}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<int> clicked;
    std::string text;
    LRESULT checked = BST_UNCHECKED;
    DialogLog log;
    log.react = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
      if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) clicked.push_back(LOWORD(wParam));
      if (message != WM_INITDIALOG) return FALSE;
      SetDlgItemTextA(dialog, IDC_SAMPLE_EDIT, "abc");
      Later([&, dialog] {
        HWND control = GetDlgItem(dialog, test.control);
        SetFocus(control);
        if (test.control == IDC_SAMPLE_EDIT) SendMessageA(control, EM_SETSEL, 0, 0);
        QTest::keyClick(NativeWidget(control), test.key);
        AfterQueue([&, dialog] {
          text = ItemText(dialog, IDC_SAMPLE_EDIT);
          checked = SendMessageA(GetDlgItem(dialog, IDC_SAMPLE_CHECK), BM_GETCHECK, 0, 0);
          EndDialog(dialog, 1);
        });
      });
      return FALSE;
    };
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), nullptr, LoggingDialogProc,
                              reinterpret_cast<LPARAM>(&log)),
              1);
    const bool button = test.control != IDC_SAMPLE_EDIT;
    EXPECT_EQ(clicked, button ? std::vector<int>{test.control} : std::vector<int>{});
    EXPECT_EQ(checked, LRESULT{test.control == IDC_SAMPLE_CHECK ? BST_CHECKED : BST_UNCHECKED});
    EXPECT_EQ(text, button ? "abc" : "bc");
  }
}

}  // namespace

namespace {

constexpr int kName = 10, kMagic = 11, kKind = 12, kAdd = 13, kOk = 14, kCancel = 15;
constexpr DWORD kItem = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// A dialog whose cancel button has an id of its own, as the Editor's dialogs have, and
// captions that underline letters.
const DlgTemplate kMnemonics{0, "ステージの設定", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 90,
                             {{kStaticClass, 0xFFFF, "名前(&N)", WS_CHILD | WS_VISIBLE | SS_LEFT, 4, 6, 40, 10},
                              {kEditClass, kName, "", kItem | WS_BORDER | ES_AUTOHSCROLL, 46, 4, 90, 12},
                              {kButtonClass, kMagic, "魔法(&M)", kItem | BS_AUTOCHECKBOX, 4, 22, 60, 10},
                              {kComboBoxClass, kKind, "", kItem | CBS_DROPDOWNLIST, 70, 20, 60, 60},
                              {kButtonClass, kAdd, "追加(&D)", kItem, 4, 40, 50, 14},
                              {kButtonClass, kOk, "OK", kItem | BS_DEFPUSHBUTTON, 90, 70, 50, 14},
                              {kButtonClass, kCancel, "ｷｬﾝｾﾙ", kItem, 144, 70, 50, 14}}};

// The dialog above, shown, its procedure logging into `log`.
HWND OpenMnemonicsDialog(DialogLog* log) {
  HWND dialog =
      CreateDialogIndirectParamA(nullptr, &kMnemonics, nullptr, LoggingDialogProc, reinterpret_cast<LPARAM>(log));
  if (dialog) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

// Keys typed in the name field (holding "ab", the caret at its end) or the drop-down list: Alt
// with an underlined letter presses that control (a label's letter moves to its field, whose
// whole text is then selected: "9" typed after it replaces the text), a letter no caption
// underlines does nothing, Escape presses the cancel button; the field's text never takes the
// letter, and "9" typed in it after the key lands at the caret.
TEST(DialogKeys, AltLettersAndEscapePressTheControlsTheyName) {
  EnsureUiLayer();
  struct Case {
    const char* name;
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> commands;
    int focus;  // the control with the focus after the key
    bool checked;
    const char* typed;  // the name field after "9" typed in it, when it has the focus
  };
  const std::string added = "command 13 0", cancelled = "command 15 0", ticked = "command 11 0";
  const Case cases[] = {
      {"Alt+D", kName, Qt::Key_D, Qt::AltModifier, {added}, kName, false, "ab9"},
      {"Alt+Shift+D", kName, Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, {added}, kName, false, "ab9"},
      {"Alt+M", kName, Qt::Key_M, Qt::AltModifier, {ticked}, kMagic, true, nullptr},
      {"Alt+N", kKind, Qt::Key_N, Qt::AltModifier, {}, kName, false, "9"},
      {"Alt+N in the field itself", kName, Qt::Key_N, Qt::AltModifier, {}, kName, false, "9"},
      {"Alt+Q", kName, Qt::Key_Q, Qt::AltModifier, {}, kName, false, "ab9"},
      {"Alt+T", kName, Qt::Key_T, Qt::AltModifier, {}, kName, false, "ab9"},
      {"Escape", kName, Qt::Key_Escape, Qt::NoModifier, {cancelled}, kName, false, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    DialogLog log;
    log.react = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_INITDIALOG; };
    HWND dialog = OpenMnemonicsDialog(&log);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, kName, "ab");
    SendMessageA(GetDlgItem(dialog, kName), EM_SETSEL, 2, 2);
    HWND from = GetDlgItem(dialog, test.from);
    SetFocus(from);
    PumpMessages(dialog);
    log.entries.clear();
    QTest::keyClick(NativeWidget(from), test.key, test.modifiers);
    PumpMessages(dialog);
    std::vector<std::string> commands;
    // The clicks (code 0); a field's and a list's notices carry codes of their own.
    for (const std::string& entry : log.entries)
      if (entry.rfind("command", 0) == 0 && entry.compare(entry.size() - 2, 2, " 0") == 0) commands.push_back(entry);
    EXPECT_EQ(commands, test.commands);
    EXPECT_EQ(ItemText(dialog, kName), "ab");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, test.focus));
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, kMagic), BM_GETCHECK, 0, 0), test.checked ? BST_CHECKED : BST_UNCHECKED);
    if (test.typed) {
      QTest::keyClicks(NativeWidget(GetFocus()), "9");
      PumpMessages(dialog);
      EXPECT_EQ(ItemText(dialog, kName), test.typed);
    }
    DestroyWindow(dialog);
    PumpMessages();
  }
}

// Alt+F4 in a field asks the dialog, not the field, to close (WM_CLOSE); the field stays.
TEST(DialogKeys, AltF4InAFieldClosesTheDialog) {
  EnsureUiLayer();
  DialogLog log;
  HWND dialog = OpenMnemonicsDialog(&log);
  ASSERT_NE(dialog, nullptr);
  HWND field = GetDlgItem(dialog, kName);
  SetFocus(field);
  PumpMessages(dialog);
  QTest::keyClick(NativeWidget(field), Qt::Key_F4, Qt::AltModifier);
  PumpMessages(dialog);
  EXPECT_NE(std::find(log.entries.begin(), log.entries.end(), "close"), log.entries.end());
  EXPECT_TRUE(IsWindow(field));
  DestroyWindow(dialog);
  PumpMessages();
}

// A captioned top-level window without a system menu (a palette that stays open) has no close
// box in its frame; one with a system menu has it.
TEST(DialogKeys, OnlyAWindowWithASystemMenuHasACloseBox) {
  EnsureUiLayer();
  for (DWORD style : {WS_POPUP | WS_CAPTION | WS_THICKFRAME, WS_POPUP | WS_CAPTION | WS_SYSMENU}) {
    const DlgTemplate frame{0, "パレット", style, 100, 60, {}};
    HWND window = CreateDialogIndirectParamA(nullptr, &frame, nullptr, LoggingDialogProc, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ((NativeWidget(window)->windowFlags() & Qt::WindowCloseButtonHint) != 0, (style & WS_SYSMENU) != 0);
    DestroyWindow(window);
  }
}

// Alt+Down and Alt+Up open a drop-down list as F4 does, and leave its choice alone.
TEST(DialogKeys, AltDownOpensADropDownList) {
  EnsureUiLayer();
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_F4}) {
    SCOPED_TRACE(key);
    DialogLog log;
    HWND dialog = OpenMnemonicsDialog(&log);
    ASSERT_NE(dialog, nullptr);
    HWND combo = GetDlgItem(dialog, kKind);
    for (const char* row : {"歩兵", "騎兵", "弓兵"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SetFocus(combo);
    PumpMessages(dialog);
    QTest::keyClick(NativeWidget(combo), key, key == Qt::Key_F4 ? Qt::NoModifier : Qt::AltModifier);
    PumpMessages(dialog);
    auto* box = qobject_cast<QComboBox*>(NativeWidget(combo));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    box->hidePopup();
    DestroyWindow(dialog);
    PumpMessages();
  }
}

}  // namespace
