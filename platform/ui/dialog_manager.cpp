#include "platform/ui/dialogs.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/text/cp932.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/controls.h"
#include "platform/ui/tab_control.h"

#include <QComboBox>
#include <QFont>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace {

struct DialogState {
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  double scale = 1.0;  // below 1 for a dialog laid out smaller to fit the work area
  WORD templateId = 0;
};

std::map<HWND, DialogState> gDialogs;
std::map<WORD, const DlgTemplate*> gTemplates;

// The smallest a dialog is laid out to fit the work area; its text stays legible.
constexpr double kLeastScale = 0.6;
constexpr int kFontPixels = 12;

int ToPixelsX(int units, double scale = 1.0) {
  return scale == 1.0 ? units * kDialogBaseX / 4 : static_cast<int>(units * kDialogBaseX * scale / 4);
}
int ToPixelsY(int units, double scale = 1.0) {
  return scale == 1.0 ? units * kDialogBaseY / 8 : static_cast<int>(units * kDialogBaseY * scale / 8);
}

double ScaleOf(HWND dialog) {
  auto it = gDialogs.find(dialog);
  return it == gDialogs.end() ? 1.0 : it->second.scale;
}

// The scale at which a top-level dialog of `cx` x `cy` units with frame `style` fits the work
// area with its frame (its OK and キャンセル row on screen); 1 when it fits as it is.
double FittingScale(short cx, short cy, DWORD style, const RECT& work) {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
  int width = ToPixelsX(cx) + frameWidth, height = ToPixelsY(cy) + frameHeight;
  int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  // A window with a sizing frame (the main window, a palette) is sized by the person instead.
  if ((width <= workWidth && height <= workHeight) || (style & WS_THICKFRAME)) return 1.0;
  double fit = std::min(static_cast<double>(workWidth - frameWidth) / ToPixelsX(cx),
                        static_cast<double>(workHeight - frameHeight) / ToPixelsY(cy));
  return std::max(kLeastScale, fit);
}

QFont DialogFont(double scale) {
  QFont font(QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPixelSize(scale == 1.0 ? kFontPixels : std::max(8, static_cast<int>(kFontPixels * scale + 0.5)));
  return font;
}

// A drop-down list's closed box is as high as the toolkit makes it for the dialog's font, frame
// and padding included. Laid out smaller, it is that height scaled as the rest: the frame and
// padding do not shrink with the font, and boxes placed a box's height apart would overlap.
void FitClosedBox(HWND control, double scale) {
  static int fullHeight = 0;
  if (!fullHeight) {
    QComboBox probe;
    probe.setFont(DialogFont(1.0));
    fullHeight = probe.sizeHint().height();
  }
  if (QWidget* box = NativeWidget(control)) box->setMaximumHeight(static_cast<int>(fullHeight * scale));
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }

bool IsButtonOfType(HWND window, DWORD type) {
  return IsClass(window, kButtonClass) && (StyleOf(window) & BS_TYPEMASK) == type;
}

bool CanFocus(HWND window) { return IsWindowVisible(window) && IsWindowEnabled(window); }

// The next (or previous) tab stop after `from` among the dialog's children, wrapping.
HWND NextTabStop(HWND dialog, HWND from, bool backward) {
  std::vector<HWND> children = QtBackend()->Children(dialog);
  if (children.empty()) return nullptr;
  int count = static_cast<int>(children.size());
  int start = -1;
  for (int i = 0; i < count; ++i)
    if (children[static_cast<std::size_t>(i)] == from) start = i;
  for (int step = 1; step <= count; ++step) {
    int index = ((start < 0 ? (backward ? 0 : -1) : start) + (backward ? -step : step) % count + count) % count;
    HWND child = children[static_cast<std::size_t>(index)];
    if ((StyleOf(child) & WS_TABSTOP) && CanFocus(child)) return child;
  }
  return nullptr;
}

// The next (or previous) focusable control of `from`'s group (a group starts at WS_GROUP).
HWND NextInGroup(HWND dialog, HWND from, bool backward) {
  std::vector<HWND> children = QtBackend()->Children(dialog);
  std::size_t at = 0;
  while (at < children.size() && children[at] != from) ++at;
  if (at == children.size()) return nullptr;
  std::size_t first = at, last = at;
  while (first > 0 && !(StyleOf(children[first]) & WS_GROUP)) --first;
  while (last + 1 < children.size() && !(StyleOf(children[last + 1]) & WS_GROUP)) ++last;
  std::size_t size = last - first + 1;
  for (std::size_t step = 1; step < size; ++step) {
    std::size_t offset = (at - first + (backward ? size - step : step)) % size;
    HWND child = children[first + offset];
    if (CanFocus(child)) return child;
  }
  return nullptr;
}

HWND DefaultButton(HWND dialog) {
  for (HWND child : QtBackend()->Children(dialog))
    if (IsButtonOfType(child, BS_DEFPUSHBUTTON)) return child;
  return nullptr;
}

void SendCommand(HWND dialog, int id, HWND control) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// A dialog made as a child of another dialog (a sheet's page) leaves the keys it does not take
// to that dialog; null for a top-level dialog.
HWND OuterDialog(HWND dialog) {
  if (!(StyleOf(dialog) & WS_CHILD)) return nullptr;
  HWND parent = GetParent(dialog);
  return parent && IsClass(parent, kDialogClass) ? parent : nullptr;
}

// The character a caption underlines ("適用(&A)" gives 'a'), lower case; 0 for none. "&&" is a
// plain ampersand.
char MnemonicOf(HWND window) {
  char text[256];
  GetWindowTextA(window, text, sizeof(text));
  for (const char* at = text; *at; ++at) {
    if (IsDBCSLeadByte(static_cast<BYTE>(*at)) && at[1]) {
      ++at;
      continue;
    }
    if (*at != '&') continue;
    if (at[1] == '&') {
      ++at;
      continue;
    }
    unsigned char next = static_cast<unsigned char>(at[1]);
    return next < 0x80 ? static_cast<char>(std::tolower(next)) : 0;
  }
  return 0;
}

// The control whose caption underlines `letter`, among the dialog's own children (a page of a
// sheet is searched by its own dialog manager first): a button is pressed, a label or group
// box gives the focus to the next tab stop after it. False when no caption underlines it.
bool PressMnemonic(HWND dialog, char letter) {
  letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (HWND child : QtBackend()->Children(dialog)) {
    if (IsClass(child, kDialogClass) || !IsWindowVisible(child) || MnemonicOf(child) != letter) continue;
    if (IsClass(child, kButtonClass) && !IsButtonOfType(child, BS_GROUPBOX)) {
      if (!IsWindowEnabled(child)) return true;
      if (!IsButtonOfType(child, BS_PUSHBUTTON) && !IsButtonOfType(child, BS_DEFPUSHBUTTON)) SetFocus(child);
      SendMessageA(child, BM_CLICK, 0, 0);
      return true;
    }
    if (HWND next = NextTabStop(dialog, child, false)) {
      SetFocus(next);
      if (IsClass(next, kEditClass)) SendMessageA(next, EM_SETSEL, 0, -1);
    }
    return true;
  }
  return false;
}

// The push button captioned as the dialog's cancel button, for a dialog whose cancel button has
// an id of its own.
HWND CancelButton(HWND dialog) {
  if (HWND button = GetDlgItem(dialog, IDCANCEL)) return button;
  for (HWND child : QtBackend()->Children(dialog)) {
    if (!IsButtonOfType(child, BS_PUSHBUTTON)) continue;
    char text[64];
    GetWindowTextA(child, text, sizeof(text));
    std::string caption = text;
    if (caption.rfind("キャンセル", 0) == 0 || caption.rfind("ｷｬﾝｾﾙ", 0) == 0) return child;
  }
  return nullptr;
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp: the next or previous tab of the
// dialog's tab control, wrapping, as a click on that tab.
bool TurnTab(HWND dialog, bool backward) {
  for (HWND child : QtBackend()->Children(dialog)) {
    if (!IsClass(child, kTabControlClass) || !IsWindowEnabled(child)) continue;
    int count = static_cast<int>(SendMessageA(child, TCM_GETITEMCOUNT, 0, 0));
    if (count < 2) return true;
    int current = static_cast<int>(SendMessageA(child, TCM_GETCURSEL, 0, 0));
    SelectTabAsUser(child, ((current < 0 ? 0 : current) + (backward ? count - 1 : 1)) % count);
    return true;
  }
  return false;
}

bool IsHookedNavigationKey(int key) { return key == VK_SPACE || key == VK_DELETE || (key >= VK_F1 && key <= VK_F8); }

// A navigation key of the dialog; false when the focused control takes the key.
bool HandleDialogKey(HWND dialog, HWND target, int key) {
  HWND focus = GetFocus();
  if (!focus || (focus != dialog && !IsChild(dialog, focus))) focus = target;
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  HWND outer = OuterDialog(dialog);
  if (control && (key == VK_TAB || key == VK_NEXT || key == VK_PRIOR)) {
    if (TurnTab(dialog, key == VK_PRIOR || (key == VK_TAB && shift))) return true;
    if (outer) return HandleDialogKey(outer, target, key);
    // Without tabs Ctrl+Tab is Tab; Ctrl+PageDown and Ctrl+PageUp are the control's.
    if (key != VK_TAB) return false;
  }
  switch (key) {
    case VK_TAB:
      if (HWND next = NextTabStop(dialog, focus, shift)) {
        SetFocus(next);
        // A text or number field reached by Tab holds its whole text selected: typing replaces it.
        if (IsClass(next, kEditClass)) SendMessageA(next, EM_SETSEL, 0, -1);
      }
      return true;
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
      if (focus != dialog && ControlWantsKey(focus, key)) return false;
      if (HWND next = NextInGroup(dialog, focus, key == VK_LEFT || key == VK_UP)) SetFocus(next);
      return true;
    case VK_RETURN: {
      if (focus != dialog && ControlWantsKey(focus, key)) return false;
      HWND button = focus != dialog && IsButtonOfType(focus, BS_PUSHBUTTON) && IsChild(dialog, focus)
                        ? focus
                        : DefaultButton(dialog);
      // A page without a default button of its own leaves Return to its sheet's.
      if (!button && outer) return HandleDialogKey(outer, target, key);
      if (button && !IsWindowEnabled(button)) return true;
      SendCommand(dialog, button ? GetDlgCtrlID(button) : IDOK, button);
      return true;
    }
    case VK_ESCAPE: {
      // Escape does what the dialog's cancel button does.
      HWND button = CancelButton(dialog);
      if (!button && outer) return HandleDialogKey(outer, target, key);
      if (button && !IsWindowEnabled(button)) return true;
      SendCommand(dialog, button ? GetDlgCtrlID(button) : IDCANCEL, button);
      return true;
    }
    default:
      // Space, Delete and the function keys reach a dialog's own procedure only as the keyboard
      // hook's copy; typed with the dialog window itself focused, the dialog manager takes them
      // (else a palette's Space would switch palettes twice).
      return target == dialog && IsHookedNavigationKey(key);
  }
}

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DLGPROC procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
  INT_PTR handled = procedure ? procedure(dialog, message, wParam, lParam) : 0;
  if (message == WM_INITDIALOG) return handled;
  if (handled) return IsWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
  return DefDlgProcA(dialog, message, wParam, lParam);
}

HWND BuildDialog(HINSTANCE instance, const DlgTemplate* dialog, HWND parent, DLGPROC procedure, bool modal) {
  InstallQtWindowBackend();
  // A child template (a page of a sheet) is placed at its parent's client origin.
  bool child = parent && (dialog->style & WS_CHILD);
  DWORD style = dialog->style & ~WS_VISIBLE & (child ? ~DWORD{0} : ~WS_CHILD);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // A page takes its sheet's scale; a top-level dialog too large for the work area is laid out
  // smaller, every item and the text alike.
  double scale = child ? ScaleOf(parent) : FittingScale(dialog->cx, dialog->cy, style, work);
  RECT outer{0, 0, ToPixelsX(dialog->cx, scale), ToPixelsY(dialog->cy, scale)};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  int width = outer.right - outer.left, height = outer.bottom - outer.top;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (parent) GetWindowRect(parent, &area);
  int x = child ? 0 : area.left + (area.right - area.left - width) / 2;
  int y = child ? 0 : area.top + (area.bottom - area.top - height) / 2;
  if (!child) {
    // Centred on an owner narrower than itself, a dialog keeps its left and top edges on the
    // screen (its list's first column and its caption stay in view).
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
  }
  HWND window = CreateWindowExA(0, kDialogClass, dialog->caption, style, x, y, width, height, parent,
                                nullptr, instance, nullptr);
  if (!window) return nullptr;
  gDialogs[window] = DialogState{modal, false, 0, scale, dialog->id};
  if (QWidget* widget = NativeWidget(window)) widget->setFont(DialogFont(scale));
  for (const DlgItemTemplate& item : dialog->items) {
    HWND control = CreateWindowExA(0, item.className, item.text, item.style | WS_CHILD, ToPixelsX(item.x, scale),
                                   ToPixelsY(item.y, scale), ToPixelsX(item.cx, scale), ToPixelsY(item.cy, scale), window,
                                   reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.id)), instance, nullptr);
    if (!control) {
      DestroyWindow(window);
      return nullptr;
    }
    if (scale != 1.0 && IsClass(control, kComboBoxClass)) FitClosedBox(control, scale);
  }
  SetWindowLongPtrA(window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
  return window;
}

// WM_INITDIALOG; a non-zero answer puts the focus on the first tab stop.
void InitDialog(HWND dialog, LPARAM param) {
  HWND first = NextTabStop(dialog, nullptr, false);
  if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first && IsWindow(first))
    SetFocus(first);
}

INT_PTR RunModal(HWND dialog) {
  MSG message;
  while (IsWindow(dialog) && !gDialogs[dialog].ended) {
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (!IsDialogMessageA(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  auto it = gDialogs.find(dialog);
  return it != gDialogs.end() && it->second.ended ? it->second.result : -1;
}

// An ended modal dialog leaves no active window: its owner becomes active again and the focus
// goes back where it was, so the owner's accelerators and mouse work without a click.
void GiveBackActivation(HWND owner, HWND focus) {
  if (!IsWindow(owner)) return;
  HWND top = owner;
  while ((GetWindowLongA(top, GWL_STYLE) & WS_CHILD) && GetParent(top)) top = GetParent(top);
  // The closing dialog may have handed the activation to its owner already; another window
  // active by then keeps it.
  HWND active = GetActiveWindow();
  if (active && active != top) return;
  if (!active) SetActiveWindow(top);
  SetFocus(IsWindow(focus) && (focus == top || IsChild(top, focus)) ? focus : top);
}

}  // namespace

void RegisterDialogTemplate(const DlgTemplate* dialog) {
  if (dialog) gTemplates[dialog->id] = dialog;
}

WORD DialogTemplateId(HWND dialog) {
  auto it = gDialogs.find(dialog);
  return it == gDialogs.end() ? 0 : it->second.templateId;
}

const DlgTemplate* FindDialogTemplate(WORD id) {
  auto it = gTemplates.find(id);
  return it == gTemplates.end() ? nullptr : it->second;
}

void RegisterDialogClass() {
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  info.style = CS_DBLCLKS;
  info.lpfnWndProc = DialogWindowProc;
  info.cbWndExtra = DLGWINDOWEXTRA;
  info.lpszClassName = kDialogClass;
  RegisterClassExA(&info);
}

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_NCDESTROY: gDialogs.erase(dialog); return 0;
    default: return DefWindowProcA(dialog, message, wParam, lParam);
  }
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, const DlgTemplate* dialog, HWND parent, DLGPROC procedure,
                                LPARAM param) {
  if (!dialog) return nullptr;
  HWND window = BuildDialog(instance, dialog, parent, procedure, false);
  if (!window) return nullptr;
  InitDialog(window, param);
  if (IsWindow(window) && (dialog->style & WS_VISIBLE)) ShowWindow(window, SW_SHOW);
  return IsWindow(window) ? window : nullptr;
}

HWND CreateDialogParamA(HINSTANCE instance, const char* name, HWND parent, DLGPROC procedure, LPARAM param) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  return CreateDialogIndirectParamA(instance, FindDialogTemplate(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name))),
                                    parent, procedure, param);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, const char* name, HWND parent, DLGPROC procedure, LPARAM param) {
  if (!IS_INTRESOURCE(name)) return -1;
  const DlgTemplate* dialog = FindDialogTemplate(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
  if (!dialog) return -1;
  HWND window = BuildDialog(instance, dialog, parent, procedure, true);
  if (!window) return -1;
  bool reenable = parent && IsWindowEnabled(parent);
  if (reenable) EnableWindow(parent, FALSE);
  HWND focus = GetFocus();
  InitDialog(window, param);
  if (IsWindow(window) && !gDialogs[window].ended) ShowWindow(window, SW_SHOW);
  INT_PTR result = RunModal(window);
  if (reenable && IsWindow(parent)) EnableWindow(parent, TRUE);
  if (IsWindow(window)) DestroyWindow(window);
  GiveBackActivation(parent, focus);
  return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  auto it = gDialogs.find(dialog);
  if (it == gDialogs.end() || !IsWindow(dialog)) return FALSE;
  it->second.ended = true;
  it->second.result = result;
  if (it->second.modal) {
    ShowWindow(dialog, SW_HIDE);
    PostMessageA(dialog, WM_NULL, 0, 0);  // wakes the loop when this ran inside a wait
  }
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  if (!QtBackend()) return nullptr;
  for (HWND child : QtBackend()->Children(dialog))
    if (GetDlgCtrlID(child) == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND control) { return static_cast<int>(GetWindowLongPtrA(control, GWLP_ID)); }

UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(GetWindowTextA(item, buffer, size)) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

BOOL IsDialogMessageA(HWND dialog, MSG* message) {
  if (!message || !IsWindow(dialog)) return FALSE;
  if (message->hwnd != dialog && !IsChild(dialog, message->hwnd)) return FALSE;
  if (message->message == WM_KEYDOWN && HandleDialogKey(dialog, message->hwnd, static_cast<int>(message->wParam)))
    return TRUE;
  if (message->message == WM_CHAR && (message->wParam == '\t' || message->wParam == 0x1B)) return TRUE;
  // Alt with a letter presses the control whose caption underlines it, in this dialog or the one
  // around it; it never types into the focused field.
  if (message->message == WM_SYSCHAR) {
    char letter = static_cast<char>(message->wParam);
    for (HWND at = dialog; at; at = OuterDialog(at))
      if (PressMnemonic(at, letter)) return TRUE;
    return TRUE;
  }
  TranslateMessage(message);
  DispatchMessageA(message);
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect || !IsWindow(dialog)) return FALSE;
  double scale = ScaleOf(dialog);
  *rect = RECT{ToPixelsX(rect->left, scale), ToPixelsY(rect->top, scale), ToPixelsX(rect->right, scale),
               ToPixelsY(rect->bottom, scale)};
  return TRUE;
}
