#include "tests/real_display/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr const char* kServer = "/usr/bin/Xvfb";
constexpr const char* kWindowManager = "/usr/bin/openbox";

bool Until(int timeoutMs, const std::function<bool()>& reached) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (reached()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return reached();
}

// Whether a window manager has announced itself on the display's root window.
bool WindowManagerServes(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool serves = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                   &format, &count, &after, &data) == Success &&
                count == 1;
  if (data) XFree(data);
  XCloseDisplay(display);
  return serves;
}

}  // namespace

XServer::~XServer() { Stop(); }

void XServer::Stop() {
  m_windowManager.End(3000);
  m_server.End(3000);
  if (m_numberLock >= 0) close(m_numberLock);
  m_numberLock = -1;
  if (!m_windowManagerHome.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_windowManagerHome, ignored);
    m_windowManagerHome.clear();
  }
}

namespace {

// A server's lock file names its process; one left by a server that was killed (a test ended
// with its processes) names none that runs, and the next server takes the number over.
bool ServerLockHeld(int number) {
  std::ifstream file("/tmp/.X" + std::to_string(number) + "-lock");
  if (!file) return false;
  long pid = 0;
  if (!(file >> pid) || pid <= 0) return true;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

bool XServer::Start(int first, int last, bool windowManager, std::string* error) {
  // Parallel tests each take a number; start where this process's id points to spread them.
  const int count = last - first + 1;
  for (int i = 0; i < count; ++i) {
    const int number = first + (getpid() + i) % count;
    if (StartServer(number, error)) return !windowManager || StartWindowManager(error);
  }
  if (error) *error = "no free display from :" + std::to_string(first) + " to :" + std::to_string(last);
  return false;
}

bool XServer::StartServer(int number, std::string* error) {
  // Another test of ours holds the number, or a running server's lock says it is taken.
  const std::string hold = "/tmp/.dravenfold-display-" + std::to_string(number) + ".lock";
  const int lock = open(hold.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return false;
  if (flock(lock, LOCK_EX | LOCK_NB) != 0 || ServerLockHeld(number)) {
    close(lock);
    return false;
  }
  if (m_numberLock >= 0) close(m_numberLock);
  m_numberLock = lock;
  const std::string name = ":" + std::to_string(number);
  const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
  // Without GL unless asked: nothing here draws with it, and the system's GL library has crashed
  // the Game here.
  std::vector<std::string> arguments{name, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  if (!m_offerGl) arguments.insert(arguments.end(), {"-extension", "GLX"});
  if (!m_server.Start(kServer, arguments, {}, true, error)) return false;
  const bool serves = Until(10000, [&] {
    if (m_server.Poll()) return true;
    Display* display = XOpenDisplay(name.c_str());
    if (!display) return false;
    XCloseDisplay(display);
    return true;
  });
  if (!serves || !m_server.Running()) {
    m_server.End(1000);
    return false;
  }
  m_name = name;
  return true;
}

bool XServer::StartWindowManager(std::string* error) {
  // A home of its own: the window manager writes a log and reads its settings there, never in
  // the person's.
  std::string home = (std::filesystem::temp_directory_path() / "dravenfold-wm-XXXXXX").string();
  if (!mkdtemp(home.data())) {
    if (error) *error = "no folder for the window manager: " + std::string(std::strerror(errno));
    return false;
  }
  m_windowManagerHome = home;
  if (!m_windowManager.Start(kWindowManager, {"--sm-disable"},
                             {"DISPLAY=" + m_name, "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                              "XDG_CACHE_HOME=" + home + "/cache", "XDG_DATA_HOME=" + home + "/data"},
                             true, error))
    return false;
  if (Until(10000, [&] { return m_windowManager.Poll() || WindowManagerServes(m_name); }) &&
      m_windowManager.Running())
    return true;
  if (error) *error = "the window manager did not come up on " + m_name;
  return false;
}

std::string NoSessionBus(const std::string& folder) {
  return "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (std::filesystem::path(folder) / "no-session-bus").string();
}
