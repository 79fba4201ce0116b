#pragma once
// The keyboard hook of the Editor's dialogs: one hook for the user-interface thread looks at
// every key before the focused control and posts a copy to the active framework dialog, so
// that its scroll bars and controls can react; it also keeps Escape away from windows that are
// neither framework dialogs nor property sheets. Each dialog holds one object, attached to its
// window through the window property "cHook".

#include "platform/core/win_types.h"

// The hook-key message: a navigation key the dialog manager would otherwise keep for itself.
constexpr UINT WM_HOOKKEY = 2024;

class cHook {
 public:
  cHook();
  virtual ~cHook();
  cHook(const cHook&) = delete;
  cHook& operator=(const cHook&) = delete;

  // Attaches the object to `window` and installs the hook on first use; false when no hook
  // could be installed.
  bool Set(HWND window, int modeless, int escapeGuard);
  // Removes the program's hook (the Editor's shut-down); false when that fails.
  static bool Unhook();
  static bool IsNavKey(int virtualKey);
  // 1 while the Control key is held, as the hook saw it.
  static int ControlState();
  static bool IsInstalled();

  HWND m_hWnd = nullptr;
  int m_bModeless = 0;
  int m_bEscapeGuard = 0;
};
