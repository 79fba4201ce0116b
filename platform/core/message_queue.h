#pragma once
// Per-thread message queues. A thread gets its queue when it first calls PeekMessage,
// GetMessage or WaitMessage (or creates a window); posting to a thread without one fails.
// Posted messages are served first in, first out; messages sent from other threads are served
// before posted ones, inside the receiver's PeekMessage, GetMessage and WaitMessage, and while
// the receiver itself waits in a SendMessage. Every wait here is a parking point of a
// suspended worker thread.

#include "platform/core/win_types.h"

#include <functional>

struct KeyState;

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts input as the window layer receives it: the message carries the key state of this moment
// (InputKeyState; its own key or button down for a press, up for a release), and taking it from
// the queue makes that the thread's key state (GetKeyState).
BOOL PostInputMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// As PostInputMessageA, with the key state given.
BOOL PostMessageWithKeyState(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const KeyState& keys);
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Same thread: a direct call of the window's procedure. Other thread: queued to the owner,
// which runs it in its pump while the caller waits; 0 when the window is gone or the send
// was released (AbandonSendsFrom, a terminated or ended receiver).
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// FALSE for WM_QUIT, TRUE for any other message.
BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL WaitMessage();
// As WaitMessage, but FALSE when `milliseconds` (real time) pass first.
BOOL WaitMessageTimeout(DWORD milliseconds);
void PostQuitMessage(int exitCode);
// Ends the UI thread's current (or next) WaitMessage as new input would. The back-end calls it
// when a native widget took input straight from the toolkit (a button of a box, a menu): no
// message is queued then, yet a modal loop waiting for that answer must look again.
void WakeMessageWait();
// WM_KEYDOWN posts WM_CHAR for the key's characters (a double-byte character as two).
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);

inline BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageA(window, message, wParam, lParam);
}
inline BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostThreadMessageA(threadId, message, wParam, lParam);
}
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(window, message, wParam, lParam);
}
inline BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  return PeekMessageA(message, window, filterMin, filterMax, removeFlags);
}
inline BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
  return GetMessageA(message, window, filterMin, filterMax);
}
inline LRESULT DispatchMessage(const MSG* message) { return DispatchMessageA(message); }

// Runs `call` on thread `threadId` as a sent message and answers its result (0 when the
// thread has no queue or the call was released). Used to marshal work to the UI thread.
LRESULT SendThreadCall(DWORD threadId, std::function<LRESULT()> call);

// Releases every SendMessage that thread `threadId` is waiting in (they answer 0) and makes
// its later sends answer 0 at once. For a worker that is being stopped while the thread it
// sends to is not pumping.
void AbandonSendsFrom(DWORD threadId);

// True when the calling thread has a message queue.
bool HasMessageQueue();

// Ends the calling thread's queue now, as its exit would: posts to it fail from here on and
// sends waiting for it answer 0. A later call that needs a queue makes a new one.
void EndThreadQueue();
