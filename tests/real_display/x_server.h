#pragma once
// An X server of the test's own (Xvfb on one of the display numbers set aside for the tests),
// with or without a window manager (openbox) on it. Both are ended, the window manager first,
// when the object goes, also when the test fails. The environment's DISPLAY is never used.

#include "tests/real_display/owned_child.h"

#include <string>

class XServer {
 public:
  XServer() = default;
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Starts the server on the first free number from `first` to `last` (screen 1280 x 1024),
  // then the window manager when asked, and waits until both serve. False with the reason in
  // `error`.
  bool Start(int first, int last, bool windowManager, std::string* error);
  void Stop();
  // Before Start: the server offers GL (its GLX extension, drawn by the system's software GL), as
  // a desktop's server does. Off by default: nothing the tests check draws with GL.
  void OfferGl() { m_offerGl = true; }

  // ":N", for DISPLAY in a child's environment and for XOpenDisplay.
  const std::string& name() const { return m_name; }
  // The window manager's threads as OwnedChild::Threads gives them, for a failure's message.
  std::string WindowManagerThreads() const { return m_windowManager.Threads(); }
  static constexpr int kWidth = 1280, kHeight = 1024;

 private:
  bool StartServer(int number, std::string* error);
  bool StartWindowManager(std::string* error);

  OwnedChild m_server, m_windowManager;
  std::string m_name;
  // This process's hold on the display number (a lock that the kernel lets go when the process
  // goes), so that tests started together never take the same number.
  int m_numberLock = -1;
  // The window manager's own home folder, removed with it.
  std::string m_windowManagerHome;
  bool m_offerGl = false;
};

// For a program the test starts on its server: the environment entry of a session message bus
// that is not there (a path in `folder` that does not exist). Without the variable the system's
// message-bus library starts a bus of its own for the display (Qt's accessibility and input
// method connect at start), and that start has held a program's start for good, its main thread
// waiting on the bus; with it the program's connection fails at once, as where no bus runs.
std::string NoSessionBus(const std::string& folder);
