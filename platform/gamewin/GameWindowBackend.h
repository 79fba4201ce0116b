#pragma once
// The Game's window back-end: the first top-level window created becomes one SDL window, and
// SDL's events become its messages. Lives on the UI thread; frames arrive from any thread.

#include "platform/core/WindowBackend.h"
#include "platform/core/frame_change.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <mutex>
#include <vector>

class GameWindowBackend : public WindowBackend {
 public:
  GameWindowBackend();
  ~GameWindowBackend() override;

  bool CreateNative(HWND window, const CREATESTRUCTA& create) override;
  void DestroyNative(HWND window) override;
  void ShowNative(HWND window, int showCommand) override;
  void MoveNative(HWND window, int x, int y, int width, int height) override;
  void SetTextNative(HWND window, const std::string& text) override;
  void EnableNative(HWND, bool) override {}
  void FocusNative(HWND window) override;
  void StyleChanged(HWND window, DWORD oldStyle, DWORD newStyle) override;
  void PumpEvents() override;
  void WaitEvents(DWORD milliseconds) override;
  void Wake() override;
  int SystemMetric(int index) override;
  bool WorkArea(RECT* area) override;

  // Any thread. A frame equal to the last one queued is dropped; when the last one queued was
  // the frame before this one from the same source, only the rectangle `change` names is
  // compared and copied.
  void QueueFrame(const std::uint32_t* argb, int width, int height, const FrameChange& change = {});
  // UI thread: the texture and the frame copy for frames of this size, made and touched ahead.
  void PrepareFrames(int width, int height);
  int framesShown() const { return m_nFramesShown; }  // since the window was made
  // UI thread: runs after each present, outside the frame lock.
  void SetFrameShownHook(std::function<void()> hook) { m_FrameShown = std::move(hook); }
  bool SetFullScreen(bool fullScreen);
  bool IsFullScreen() const;
  // The window on the screen with the window manager's frame around it (the client area alone
  // where there is none), and the frame's thickness on each side (left, top, right, bottom).
  bool FrameRect(RECT* outer, RECT* thickness) const;
  // Moves the shown window so that its frame's outer corner stands at (x, y).
  bool MoveFrameTo(int x, int y);
  // The window's normal placement, the one a restore from maximised returns to: the outer
  // corner of its frame and its client size. False before the window has one.
  bool NormalPlacement(POINT* corner, SIZE* client) const;
  HWND window() const { return m_hWnd; }
  // The icon the native window gets when it is made: square RGBA rows of `size` pixels, which
  // `icon` answers then.
  void SetIcon(std::function<std::vector<std::uint8_t>()> icon, int size);
  Uint32 nativeId() const { return m_pWindow ? SDL_GetWindowID(m_pWindow) : 0; }
  SDL_Window* sdlWindow() const { return m_pWindow; }

 private:
  void Translate(const SDL_Event& event);
  void TranslateWindowEvent(const SDL_WindowEvent& event);
  void TranslateKey(const SDL_KeyboardEvent& event);
  void TranslateButton(const SDL_MouseButtonEvent& event);
  // The renderer of the window, made once. It may make the native window anew; that new window
  // takes the place and size the old one was given only when made before the window is placed.
  bool CreateRenderer();
  bool MakeTexture(int width, int height);  // the streaming texture of this size
  void ShowPendingFrame();
  bool PresentPendingFrame();  // under m_FrameLock; true when a frame was presented
  // Asks the window for its smallest size (WM_GETMINMAXINFO) and keeps the native window to it.
  void ApplyMinimumSize(DWORD style);
  // The place and size the last move asked for, given to the native window where they differ
  // from its own.
  void ApplyPendingGeometry();
  // The last frame is shown again at the next pump (the window was exposed or resized).
  void ShowFrameAgain();
  WPARAM MouseKeyFlags() const;

  void ApplyIcon();
  // Records the window's place and size while it is neither maximised, minimised nor full
  // screen; on a maximise, takes back what the maximise itself moved and resized.
  void RecordNormalGeometry();
  void ForgetMaximisedGeometry();
  SDL_Rect OuterCornerAndClientSize() const;

  HWND m_hWnd = nullptr;
  std::function<std::vector<std::uint8_t>()> m_Icon;
  int m_nIconSize = 0;
  SDL_Window* m_pWindow = nullptr;
  SDL_Renderer* m_pRenderer = nullptr;
  SDL_Texture* m_pTexture = nullptr;
  int m_nTextureWidth = 0, m_nTextureHeight = 0;
  int m_nMinWidth = 0, m_nMinHeight = 0;  // the resizable window's smallest client size
  bool m_bDoubleClicks = false;
  SDL_Rect m_PendingGeometry{};  // the client area's place on the screen and its size
  POINT m_PendingCorner{};       // the outer corner of the window's own frame
  bool m_bGeometryPending = false;
  // Where the window stood before full screen, put back when it leaves full screen.
  SDL_Rect m_WindowedGeometry{};
  // The frame's outer corners and the client sizes recorded as normal, newest last: a window
  // manager may move and resize the window before it reports the maximise that did so.
  std::vector<SDL_Rect> m_NormalGeometry;
  Uint32 m_nWakeEvent = 0;
  // Drivers without a display (dummy, offscreen) have no native wait: SDL would poll every
  // millisecond, so WaitEvents waits here for Wake instead.
  std::mutex m_WakeLock;
  std::condition_variable m_WakeSignal;
  bool m_bWoken = false;

  std::mutex m_FrameLock;
  std::vector<std::uint32_t> m_Frame;
  int m_nFrameWidth = 0, m_nFrameHeight = 0;
  bool m_bFramePending = false;
  FrameChange m_LastChange;  // source and sequence of the frame in m_Frame
  std::atomic<int> m_nFramesShown{0};
  std::function<void()> m_FrameShown;
};
