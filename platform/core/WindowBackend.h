#pragma once
// The native side of the window layer. The message core keeps windows, queues and messages; a
// program's back-end (SDL2 for the Game, Qt for the Editor) shows the windows and turns native
// events into messages. The back-end belongs to the thread that installs it (the UI thread):
// only that thread pumps it, inside PeekMessage, GetMessage and WaitMessage.

#include "platform/core/win_types.h"

#include <string>

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // A window entry was made; answer false to make CreateWindowExA fail. A back-end that has no
  // native form for this kind of window answers true and ignores it.
  virtual bool CreateNative(HWND window, const CREATESTRUCTA& create) = 0;
  // Called before the entry goes away (after WM_DESTROY).
  virtual void DestroyNative(HWND window) = 0;
  virtual void ShowNative(HWND window, int showCommand) = 0;
  // Outer geometry: left, top (screen, or the parent's client area for a child), width, height.
  virtual void MoveNative(HWND window, int x, int y, int width, int height) = 0;
  // CP932 text.
  virtual void SetTextNative(HWND window, const std::string& text) = 0;
  virtual void EnableNative(HWND window, bool enable) = 0;
  virtual void FocusNative(HWND window) = 0;
  virtual void StyleChanged(HWND window, DWORD oldStyle, DWORD newStyle) {
    (void)window, (void)oldStyle, (void)newStyle;
  }
  // SetWindowPos without SWP_NOZORDER: place `window` after `insertAfter` among its siblings
  // (HWND_TOP first, HWND_BOTTOM last).
  virtual void ZOrderNative(HWND window, HWND insertAfter) { (void)window, (void)insertAfter; }
  // SetActiveWindow made `window` (a top-level window) the active one: the native side follows,
  // so that the window system's idea of the active window stays the layer's.
  virtual void ActivateNative(HWND window) { (void)window; }

  // Turns the native events that are waiting into messages (posted in arrival order) and
  // returns without waiting.
  virtual void PumpEvents() = 0;
  // Waits up to `milliseconds` for a native event or a Wake call.
  virtual void WaitEvents(DWORD milliseconds) = 0;
  // Any thread: ends a WaitEvents of the UI thread early (a message was posted or sent to it).
  virtual void Wake() = 0;

  // The next two may be called while the window table is locked: they must not call the layer.
  // A system metric (SM_*), or -1 for the layer's default.
  virtual int SystemMetric(int index) {
    (void)index;
    return -1;
  }
  // The desktop work area; false for the layer's default (the whole screen).
  virtual bool WorkArea(RECT* area) {
    (void)area;
    return false;
  }
  // The characters (CP932) that a key-down message types; false to use the layer's own table.
  virtual bool TranslateKey(const MSG& message, std::string* characters) {
    (void)message, (void)characters;
    return false;
  }
};

// Installs the back-end for the calling thread, which becomes the UI thread (null removes it).
void InstallWindowBackend(WindowBackend* backend);
WindowBackend* GetWindowBackend();
// The thread that pumps the back-end (0 without one).
DWORD GetBackendThreadId();
