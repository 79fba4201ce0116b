#pragma once
// The control classes of the Editor's dialogs. Each is a window class whose procedure keeps the
// Qt widget and answers the control messages. Programmatic changes notify nobody, except where
// the system they replace does (edits send EN_UPDATE for every text change); user actions send
// their notifications synchronously to the parent's window procedure.

#include "platform/core/win_types.h"

#include <string>

class QtWindowBackend;
class QWidget;

void RegisterControlClasses(QtWindowBackend* backend);
// The back-end's text change of a control (WM_SETTEXT reached DefWindowProc).
void SetControlText(HWND window, QWidget* widget, const std::string& text);

void RegisterEditClass(QtWindowBackend* backend);
void RegisterButtonClass(QtWindowBackend* backend);
void RegisterStaticClass(QtWindowBackend* backend);
void RegisterListBoxClass(QtWindowBackend* backend);
void RegisterComboBoxClass(QtWindowBackend* backend);
void RegisterUpDownClass(QtWindowBackend* backend);
void RegisterTrackbarClass(QtWindowBackend* backend);
void RegisterProgressClass(QtWindowBackend* backend);
void RegisterScrollBarClass(QtWindowBackend* backend);
void RegisterDialogClass();

// Registers a control class with `procedure` and the factory of its widget.
void RegisterControl(QtWindowBackend* backend, const char* className, WNDPROC procedure,
                     QWidget* (*factory)(HWND, const CREATESTRUCTA&, QWidget*), int extraBytes = 0);
// Whether the control takes this key itself rather than leave it to dialog navigation.
bool ControlWantsKey(HWND control, int virtualKey);
// Whether the window is of the class named (case does not matter).
bool IsClass(HWND window, const char* name);
