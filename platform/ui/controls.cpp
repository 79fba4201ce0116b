/*
 * Holds what the control classes share. Registration pairs a window class, whose procedure answers
 * messages, with a factory that makes its Qt widget. The other helpers set a widget's caption and
 * tell the dialog manager which keys a control keeps, judging by its window class name.
 */
#include "platform/ui/controls.h"

#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/ui_types.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <cstring>

// A null `factory` registers the window class alone, with no widget maker for the back-end.
void RegisterControl(QtWindowBackend* backend, const char* className, WNDPROC procedure,
                     QWidget* (*factory)(HWND, const CREATESTRUCTA&, QWidget*), int extraBytes) {
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  info.lpfnWndProc = procedure;
  info.cbWndExtra = extraBytes;
  info.lpszClassName = className;
  RegisterClassExA(&info);
  if (factory) backend->RegisterFactory(className, factory);
}

void RegisterControlClasses(QtWindowBackend* backend) {
  RegisterDialogClass();
  RegisterEditClass(backend);
  RegisterButtonClass(backend);
  RegisterStaticClass(backend);
  RegisterListBoxClass(backend);
  RegisterComboBoxClass(backend);
  RegisterUpDownClass(backend);
  RegisterTrackbarClass(backend);
  RegisterProgressClass(backend);
  RegisterScrollBarClass(backend);
}

// Push buttons and check boxes both match QAbstractButton. A widget of none of the three kinds is
// left unchanged.
void SetControlText(HWND, QWidget* widget, const std::string& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(FromCp932(text));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(FromCp932(text));
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(FromCp932(text));
  }
}

bool IsClass(HWND window, const char* name) {
  char buffer[64];
  GetClassNameA(window, buffer, sizeof(buffer));
  return strcasecmp(buffer, name) == 0;
}

// HandleDialogKey asks this before it navigates: Down stays with a focused list box but moves the
// focus within the group from a button.
bool ControlWantsKey(HWND control, int virtualKey) {
  DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
  bool arrow = virtualKey == VK_LEFT || virtualKey == VK_RIGHT || virtualKey == VK_UP || virtualKey == VK_DOWN;
  if (IsClass(control, kEditClass)) {
    // Return stays in an edit only with both styles set; otherwise the dialog uses it to press a
    // button.
    if (virtualKey == VK_RETURN) return (style & ES_MULTILINE) && (style & ES_WANTRETURN);
    return arrow;
  }
  if (IsClass(control, kListBoxClass) || IsClass(control, kComboBoxClass) ||
      IsClass(control, kTrackbarClass) || IsClass(control, kScrollBarClass) || IsClass(control, kTabControlClass))
    return arrow;
  return false;
}
