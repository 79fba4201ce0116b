#pragma once
// The Game's one top-level window object: its procedure handles the close request, activation,
// Escape and the test-play keys, carries out the worker threads' music and sound requests and
// restores a lost device. One program-wide object (MainView()).

#include "shared/window/VIEW_CLASS.h"

class VIEW_MAIN : public VIEW_CLASS {
 public:
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCreate(WPARAM wParam, LPARAM lParam) override;

  int m_bCreated = 0;

 private:
  void OnClose(HWND window);
  void OnDestroy();
  void OnKeyDown(HWND window, WPARAM key);
  void SavePlacement(HWND window);
  void OnGetMinMaxInfo(HWND window, MINMAXINFO* info);
};

VIEW_MAIN& MainView();

// The window class's procedure: forwards every message to MainView().
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr UINT WM_PLAY_SCENE_MUSIC = WM_USER + 2;

// The client area the window opens with, and the smallest the resizable window takes: the
// picture is never shown smaller than its own pixels, where the small fonts would lose strokes.
constexpr int kGameClientWidth = 640, kGameClientHeight = 480;
