#pragma once
// The dialog manager: dialogs from registered templates, modal with their own loop or
// modeless, keyboard navigation and the item calls. A dialog window keeps its dialog procedure
// and the message result in its extra bytes (DWLP_DLGPROC, DWLP_MSGRESULT); a handled message
// answers its sender DWLP_MSGRESULT, as the system it replaces does.

#include "platform/core/win_types.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

// Shows the dialog `name` (MAKEINTRESOURCEA(id)) modally with `parent` disabled, and answers
// EndDialog's value; -1 when the template is missing or the window cannot be made.
INT_PTR DialogBoxParamA(HINSTANCE instance, const char* name, HWND parent, DLGPROC procedure, LPARAM param);
// A modeless dialog; shown when its template has WS_VISIBLE. Null on failure.
HWND CreateDialogParamA(HINSTANCE instance, const char* name, HWND parent, DLGPROC procedure, LPARAM param);
HWND CreateDialogIndirectParamA(HINSTANCE instance, const DlgTemplate* dialog, HWND parent,
                                DLGPROC procedure, LPARAM param);
// Ends a modal dialog's loop after the current message with `result` (hides it at once).
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size);
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);
// Keyboard navigation for the dialog's windows: Tab and arrows move the focus, Return sends the
// default push button's command, Escape IDCANCEL. Other messages of the dialog's windows are
// translated and dispatched here. FALSE for messages of other windows.
BOOL IsDialogMessageA(HWND dialog, MSG* message);
// The id of the template the dialog window was made from; 0 for a window that is no dialog.
WORD DialogTemplateId(HWND dialog);
BOOL MapDialogRect(HWND dialog, RECT* rect);
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

inline INT_PTR DialogBoxParam(HINSTANCE instance, const char* name, HWND parent, DLGPROC procedure, LPARAM param) {
  return DialogBoxParamA(instance, name, parent, procedure, param);
}
inline HWND CreateDialogParam(HINSTANCE instance, const char* name, HWND parent, DLGPROC procedure, LPARAM param) {
  return CreateDialogParamA(instance, name, parent, procedure, param);
}
inline BOOL IsDialogMessage(HWND dialog, MSG* message) { return IsDialogMessageA(dialog, message); }
inline UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  return GetDlgItemTextA(dialog, id, buffer, size);
}
inline BOOL SetDlgItemText(HWND dialog, int id, const char* text) { return SetDlgItemTextA(dialog, id, text); }
