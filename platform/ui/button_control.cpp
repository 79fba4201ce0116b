// Push buttons, check boxes and group boxes. A click by the user (or BM_CLICK) toggles an auto
// check box first and then sends BN_CLICKED; BM_SETCHECK notifies nobody.

#include "platform/ui/controls.h"

#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/ui_types.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

DWORD TypeOf(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & BS_TYPEMASK; }

void Clicked(HWND window) {
  auto* box = qobject_cast<QCheckBox*>(NativeWidget(window));
  // Qt has toggled the box already; a plain check box keeps its state for the program to set.
  if (box && TypeOf(window) == BS_CHECKBOX) {
    QSignalBlocker block(box);
    box->setChecked(!box->isChecked());
  }
  NotifyParent(window, BN_CLICKED);
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* button = qobject_cast<QAbstractButton*>(NativeWidget(window));
  switch (message) {
    case BM_GETCHECK: return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      if (button && button->isCheckable()) {
        QSignalBlocker block(button);
        button->setChecked(wParam == BST_CHECKED);
      }
      return 0;
    case BM_CLICK:
      if (button && IsWindowEnabled(window)) button->click();
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (wParam == VK_SPACE) QtBackend()->ReplayKey(window, message, wParam);
      return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

QWidget* CreateButton(HWND window, const CREATESTRUCTA& create, QWidget* parent) {
  QString text = FromCp932(create.lpszName ? create.lpszName : "");
  DWORD type = static_cast<DWORD>(create.style) & BS_TYPEMASK;
  if (type == BS_GROUPBOX) return new QGroupBox(text, parent);
  QAbstractButton* button;
  if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
    button = new QCheckBox(text, parent);
  } else {
    auto* push = new QPushButton(text, parent);
    push->setAutoDefault(false);
    push->setDefault(type == BS_DEFPUSHBUTTON);
    button = push;
  }
  QObject::connect(button, &QAbstractButton::clicked, button, [window](bool) { Clicked(window); });
  return button;
}

}  // namespace

void RegisterButtonClass(QtWindowBackend* backend) {
  RegisterControl(backend, kButtonClass, ButtonProc, CreateButton);
}
