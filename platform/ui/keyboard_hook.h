#pragma once
// Keyboard hooks: an application-wide key filter. Every key press and release of the program's
// widgets is offered to the installed hooks (the newest first) before the focused widget sees
// it; a hook that answers nonzero without calling CallNextHookEx swallows the key. The key
// states (GetAsyncKeyState) follow the keys, swallowed ones included. UI thread only.

#include "platform/core/win_types.h"

struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

constexpr int WH_KEYBOARD = 2;
constexpr int HC_ACTION = 0;
constexpr int HC_NOREMOVE = 3;

// Only WH_KEYBOARD for the UI thread (thread id 0 or the UI thread's id); null otherwise or
// without the window back-end. The hook gets HC_ACTION, the virtual key, and key data:
// repeat count 1, bit 30 set for a repeat or a release, bit 31 set for a release.
HHOOK SetWindowsHookExA(int idHook, HOOKPROC procedure, HINSTANCE instance, DWORD threadId);
// Offers the call to the hook after `hook` in the chain; 0 at its end.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
BOOL UnhookWindowsHookEx(HHOOK hook);

inline HHOOK SetWindowsHookEx(int idHook, HOOKPROC procedure, HINSTANCE instance, DWORD threadId) {
  return SetWindowsHookExA(idHook, procedure, instance, threadId);
}
