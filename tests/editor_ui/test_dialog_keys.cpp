// Keys of the dialog manager as a person meets them: a text field reached by Tab or Shift+Tab
// holds its whole text selected, so that typing replaces it; Space and Delete go to the focused
// control.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "resources/sample_dialog.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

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
