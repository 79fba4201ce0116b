#pragma once
// While a message box of the game window stands: gives the box's native window the game
// window's class and icon, so that a task bar shows it as the Game's. SDL's box on X11 makes its
// window with a connection (and a process) of its own and names only the window it stands over
// (WM_TRANSIENT_FOR); this watches the X server for the windows made meanwhile and copies the
// class and icon onto the one that names the game window. Made and ended on the UI thread,
// around the box; does nothing where the game window is not an X window or libX11 cannot be
// opened.

#include <SDL.h>

#include <atomic>
#include <memory>
#include <thread>

class BoxIdentity {
 public:
  explicit BoxIdentity(SDL_Window* owner);
  ~BoxIdentity();
  BoxIdentity(const BoxIdentity&) = delete;
  BoxIdentity& operator=(const BoxIdentity&) = delete;

  struct Watch;

 private:
  std::unique_ptr<Watch> m_pWatch;
  std::atomic<bool> m_bStop{false};
  std::thread m_Thread;
};
