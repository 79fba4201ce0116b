#pragma once
// Window classes and the window table. A window handle is a table index with a generation, so a
// handle kept after its window was destroyed is recognised as stale (IsWindow answers FALSE and
// every call on it fails harmlessly). Texts are CP932. Geometry follows the usual model: the
// outer rectangle is stored, the client area is what the frame (caption, borders, menu, scroll
// bars, from the style and the system metrics) leaves of it.

#include "platform/core/win_types.h"

#include <bitset>
#include <string>

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
BOOL UnregisterClassA(const char* className, HINSTANCE instance);
// The class's procedure, style and extra-byte count; FALSE for an unknown class.
BOOL GetClassInfoExA(HINSTANCE instance, const char* className, WNDCLASSEXA* windowClass);
int GetClassNameA(HWND window, char* buffer, int size);

// Creates the window on the calling thread (which owns it and receives its posted messages):
// WM_NCCREATE (FALSE fails), WM_CREATE (-1 fails), then WM_SIZE and WM_MOVE; shown when the
// style has WS_VISIBLE. `menu` is the control id for a child window.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
// Synchronous: WM_DESTROY reaches the window and then, recursively, its children and owned
// windows before the call returns; it is the last message a window gets. Only the owner
// thread may destroy a window.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
BOOL IsChild(HWND parent, HWND window);
HWND GetDesktopWindow();
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);
// The first window of the class (and title, when given) in creation order.
HWND FindWindowA(const char* className, const char* windowName);

LONG_PTR GetWindowLongPtrA(HWND window, int index);
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
LONG GetWindowLongA(HWND window, int index);
LONG SetWindowLongA(HWND window, int index, LONG value);
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_CLOSE destroys the window, WM_SYSCOMMAND carries out close, minimise, maximise and
// restore, WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH keep the window's text; others answer 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL SetPropA(HWND window, const char* name, HANDLE data);
HANDLE GetPropA(HWND window, const char* name);
HANDLE RemovePropA(HWND window, const char* name);

BOOL SetWindowTextA(HWND window, const char* text);
int GetWindowTextA(HWND window, char* buffer, int size);
int GetWindowTextLengthA(HWND window);

// Answers nonzero when the window was visible before.
BOOL ShowWindow(HWND window, int showCommand);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
// Answers nonzero when the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// Records a top-level window's menu bar (null: none). The outer rectangle grows or shrinks by
// the bar, so the client area keeps its size; FALSE for a child or a stale handle.
BOOL StoreWindowMenu(HWND window, HMENU menu);

// Focus and activation are kept per thread: the active window of a thread is one it owns.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
HWND GetForegroundWindow();

int GetSystemMetrics(int index);
BOOL SystemParametersInfoA(UINT action, UINT param, void* data, UINT winIni);

// The input snapshot: key and button states and the cursor position, kept up to date by the
// back-end's pump (and by tests). GetAsyncKeyState answers the keys as they are now.
SHORT GetAsyncKeyState(int virtualKey);
// The calling thread's key state: the keys as they were when the input message it took last was
// made (PostInputMessageA), so that a key is served with the modifiers it was pressed with even
// when later keys are already in. A thread follows the live state while it has taken no such
// message since it last found its queue empty.
SHORT GetKeyState(int virtualKey);
BOOL GetCursorPos(POINT* point);
void UpdateKeyState(int virtualKey, bool down);
void UpdateCursorPos(int x, int y);
// Everything up, the cursor at 0,0; the calling thread follows the live state again.
void ResetInputState();

// The key is up in the input posted from now on (PostInputMessageA), while GetAsyncKeyState
// reads it held until UpdateKeyState lets it go: the window layer holds a released key until
// the messages of its press are served.
void ReleaseKeyForInput(int virtualKey);

// A set of key states, as an input message carries it.
struct KeyState {
  std::bitset<256> down;
};
// The keys as input posted now carries them.
KeyState InputKeyState();
// What GetKeyState answers on the calling thread.
KeyState ThreadKeyState();
// Makes `keys` the calling thread's key state; null makes it follow the live state.
void SetThreadKeyState(const KeyState* keys);

// Reports from the back-end of changes made natively (the user moved, sized, minimised the
// window): the stored geometry follows and WM_MOVE / WM_SIZE are posted to the window.
void NotifyWindowMoved(HWND window, int x, int y);
void NotifyWindowClientSized(HWND window, int clientWidth, int clientHeight);
void NotifyWindowState(HWND window, bool minimized, bool maximized);

inline LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}
inline LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(procedure, window, message, wParam, lParam);
}
inline LONG_PTR GetWindowLongPtr(HWND window, int index) { return GetWindowLongPtrA(window, index); }
inline LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  return SetWindowLongPtrA(window, index, value);
}
inline LONG GetWindowLong(HWND window, int index) { return GetWindowLongA(window, index); }
inline LONG SetWindowLong(HWND window, int index, LONG value) { return SetWindowLongA(window, index, value); }
inline BOOL SetProp(HWND window, const char* name, HANDLE data) { return SetPropA(window, name, data); }
inline HANDLE GetProp(HWND window, const char* name) { return GetPropA(window, name); }
inline HANDLE RemoveProp(HWND window, const char* name) { return RemovePropA(window, name); }
inline BOOL SetWindowText(HWND window, const char* text) { return SetWindowTextA(window, text); }
inline int GetWindowText(HWND window, char* buffer, int size) { return GetWindowTextA(window, buffer, size); }
