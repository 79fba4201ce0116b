#include "editor/framework/cHook.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/ime.h"
#include "platform/ui/keyboard_hook.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "shared/boxes/message_box.h"

namespace {

constexpr char kProperty[] = "cHook";

HHOOK gHook = nullptr;
int gControlState = 0;

// The window's input-method state: whether a composition is being typed; false in `ok` when
// no context could be taken (reported).
bool Composing(HWND window, bool* ok) {
  HIMC context = ImmGetContext(window);
  if (!context) {
    ECMSP("Err ImmGetContext");
    *ok = false;
    return false;
  }
  *ok = true;
  bool composing = ImmGetCompositionStringA(context, GCS_COMPSTR, nullptr, 0) > 0;
  ImmReleaseContext(window, context);
  return composing;
}

// Posts the key to the dialog unless it is modeless and Control is held (those combinations
// belong to the accelerator tables).
void PostKey(HWND active, const cHook* hook, UINT message, WPARAM key, LPARAM data) {
  if (hook->m_bModeless && gControlState == 1) return;
  PostMessageA(active, message, key, data);
}

LRESULT HookProc(int code, WPARAM key, LPARAM data) {
  if (code < 0 || code == HC_NOREMOVE) return CallNextHookEx(gHook, code, key, data);
  HWND active = GetActiveWindow();
  auto* hook = active ? static_cast<cHook*>(GetPropA(active, kProperty)) : nullptr;
  // Escape is kept from a window without a dialog manager; in every box (a sheet, a dialog of
  // the window layer such as the about box) it is the box's キャンセル or its only button.
  const bool box = active && (IsPropertySheetWindow(active) || IsClass(active, kDialogClass));
  if (((!hook && !box) || (hook && hook->m_bEscapeGuard)) && static_cast<int>(key) == VK_ESCAPE) {
    bool ok = false;
    bool composing = active ? Composing(active, &ok) : false;
    if (!active) ok = true;  // no window: nothing is being composed
    if (ok && !composing) return 1;
  }
  if (!hook || hook->m_hWnd != active) return CallNextHookEx(gHook, code, key, data);
  int virtualKey = static_cast<int>(key);
  bool release = (static_cast<std::uintptr_t>(data) >> 31) & 1;
  if (release) {
    if (virtualKey == VK_CONTROL) gControlState = 0;
    PostKey(active, hook, WM_KEYUP, key, data);
    return CallNextHookEx(gHook, code, key, data);
  }
  if (virtualKey == VK_TAB) return CallNextHookEx(gHook, code, key, data);
  bool ok = false;
  bool composing = Composing(active, &ok);
  if (ok) {
    if (virtualKey == VK_RETURN && composing) return CallNextHookEx(gHook, code, key, data);
    if (!composing && cHook::IsNavKey(virtualKey)) {
      PostMessageA(active, WM_HOOKKEY, key, data);
      return CallNextHookEx(gHook, code, key, data);
    }
  }
  if (virtualKey == VK_CONTROL) gControlState = 1;
  PostKey(active, hook, WM_KEYDOWN, key, data);
  return CallNextHookEx(gHook, code, key, data);
}

}  // namespace

cHook::cHook() = default;

cHook::~cHook() {
  if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kProperty) == this) RemovePropA(m_hWnd, kProperty);
}

bool cHook::Set(HWND window, int modeless, int escapeGuard) {
  m_hWnd = window;
  m_bModeless = modeless;
  m_bEscapeGuard = escapeGuard;
  SetPropA(window, kProperty, this);
  if (!gHook) gHook = SetWindowsHookExA(WH_KEYBOARD, HookProc, nullptr, 0);
  return gHook != nullptr;
}

bool cHook::Unhook() {
  if (!gHook) return false;
  BOOL removed = UnhookWindowsHookEx(gHook);
  gHook = nullptr;
  gControlState = 0;
  return removed != FALSE;
}

bool cHook::IsNavKey(int key) {
  switch (key) {
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE: return true;
    default: return key >= VK_F1 && key <= VK_F8;
  }
}

int cHook::ControlState() { return gControlState; }

bool cHook::IsInstalled() { return gHook != nullptr; }
