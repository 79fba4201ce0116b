#pragma once
// The Game's window layer over SDL2: one SDL window for the game window, its events turned into
// window messages inside the message pump, the frames handed over by the renderer, the mouse
// cursor count and the platform message box. The UI thread is the thread that calls
// InitGameWindowLayer; calls that SDL allows only there are marshalled to it from other threads.

#include "platform/core/frame_change.h"
#include "platform/core/win_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Before InitGameWindowLayer: the game window's class (X's WM_CLASS, which a desktop entry names)
// and its icon, square RGBA rows of `iconSize` pixels that `icon` answers when the window is made.
void SetGameWindowIdentity(const std::string& windowClass, std::function<std::vector<std::uint8_t>()> icon,
                           int iconSize);
// Starts SDL video and installs the back-end for the calling thread. False when SDL fails.
bool InitGameWindowLayer();
void ShutdownGameWindowLayer();

// Any thread: copies a finished frame of ARGB pixels (rows top to bottom); the UI thread shows
// it scaled to the window at its next pump. A frame equal to the last one is not shown again;
// `change` narrows the comparison to the rectangle its source says it drew.
void GameWindowPresent(const std::uint32_t* argb, int width, int height, const FrameChange& change = {});
// UI thread: makes the texture and the frame copy for frames of this size ahead, their memory
// touched, so that the first such frame is shown without allocating. Draws nothing on screen.
void GameWindowPrepareFrames(int width, int height);
// False under video drivers without a window manager (SDL's dummy and offscreen drivers): no
// focus ever arrives there, so the program takes its shown window as active.
bool GameWindowHasFocusEvents();
// Frames shown in the game window since it was made, and its SDL id (tests).
int GameWindowFramesShown();
// Called on the UI thread right after each frame is presented to the window (null: none).
void SetGameWindowFrameShownHook(std::function<void()> hook);
// The desktop display's refresh rate in Hz; 0 when the display does not say (no display).
int GameWindowDisplayRate();
unsigned GameWindowNativeId();

// Switches the game window between a window and full screen on the desktop's own mode (the
// display mode is never changed).
bool GameWindowSetFullScreen(bool fullScreen);
bool GameWindowIsFullScreen();

// The game window on the screen with the window manager's frame around it (the client area
// alone without one), and the frame's thickness on each side (left, top, right, bottom; either
// may be null). False when there is no game window.
bool GameWindowFrameRect(RECT* outer, RECT* thickness);
// Moves the shown game window so that the outer corner of its frame stands at (x, y).
bool GameWindowMoveFrameTo(int x, int y);
// The placement a restore from maximised gives the game window: the outer corner of its frame
// and its client size. False when there is no game window or it has had no normal placement.
bool GameWindowNormalPlacement(POINT* corner, SIZE* client);

// The counted cursor: shown while the count is 0 or more. Answers the new count.
int ShowCursor(BOOL show);

// The platform box: shown by the UI thread (a call from another thread waits for it) and
// answered IDOK, IDCANCEL, IDYES, IDNO; 0 when no box could be shown.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
inline int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
}

// A button of the platform box, left to right: its answer, its word (UTF-8) and whether Return
// or Escape (and closing the box) chooses it.
struct GameBoxButton {
  int id;
  const char* label;
  bool returnKey;
  bool escapeKey;
};
std::vector<GameBoxButton> GameBoxButtons(UINT type);

// Tests answer boxes in place of the user: the responder runs where the box would be shown.
struct GameBoxRequest {
  HWND owner;
  std::string text;     // CP932
  std::string caption;  // CP932
  UINT type;
};
void SetGameBoxResponder(std::function<int(const GameBoxRequest&)> responder);
