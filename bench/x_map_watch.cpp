/*
 * Times when a window becomes visible on an X display, and sets up the server and session bus such
 * a measurement runs on. MapWatch selects map notices on the root window, and NextTopLevelMap
 * alternates between draining Xlib's queue and polling the connection until Seen accepts a window
 * or the time is up. StartBenchXServer builds the process-wide bus before it starts a server, so
 * programs launched afterwards inherit the bus address. Check ok() before the other calls, since
 * they use the display without testing it.
 */
#include "bench/x_map_watch.h"

#include <X11/Xlib.h>

#include "tests/real_display/owned_child.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

long long SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

MapWatch::MapWatch(const std::string& name) : m_display(XOpenDisplay(name.empty() ? nullptr : name.c_str())) {
  if (!m_display) return;
  // A window that is gone before its attributes are read must not end the benchmark.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
  // The round trip makes sure the server has taken the event selection before the constructor
  // returns; True also discards events already queued.
  XSync(m_display, True);
}

MapWatch::~MapWatch() {
  if (m_display) XCloseDisplay(m_display);
}

void MapWatch::Clear() { XSync(m_display, True); }

long long MapWatch::NextTopLevelMap(int ceilingMs) {
  long long end = SteadyMicros() + ceilingMs * 1000LL;
  for (;;) {
    // Events Xlib has already read do not show on the socket, so the queue is emptied before poll
    // waits.
    while (XPending(m_display)) {
      XEvent event;
      XNextEvent(m_display, &event);
      if (event.type != MapNotify || event.xmap.override_redirect) continue;
      // Taken before Seen, whose server round trip would otherwise be counted in the result.
      long long at = SteadyMicros();
      if (Seen(event.xmap.window)) return at;
    }
    long long left = end - SteadyMicros();
    if (left <= 0) return -1;
    pollfd p{ConnectionNumber(m_display), POLLIN, 0};
    // Rounded up so that under a millisecond left does not become a zero timeout: 2500
    // microseconds wait 3 ms.
    poll(&p, 1, static_cast<int>(std::min<long long>(left / 1000 + 1, 1000)));
  }
}

bool MapWatch::Seen(unsigned long window) {
  XWindowAttributes a{};
  // A window already gone was seen by nobody either.
  if (!XGetWindowAttributes(m_display, window, &a)) return false;
  if (a.width <= 1 || a.height <= 1) return false;
  const int width = DisplayWidth(m_display, DefaultScreen(m_display));
  const int height = DisplayHeight(m_display, DefaultScreen(m_display));
  // Touching an edge is not enough: x = -100 with width 100 gives 0 and is rejected.
  return a.x < width && a.y < height && a.x + a.width > 0 && a.y + a.height > 0;
}

namespace {

constexpr const char* kBusDaemon = "/usr/bin/dbus-daemon";

// The bus: a daemon on a socket in a folder of its own, with no services to start.
class BenchSessionBus {
 public:
  BenchSessionBus() {
    char folder[] = "/tmp/dravenfold-bench-bus-XXXXXX";
    if (!mkdtemp(folder)) return;
    m_folder = folder;
    const std::string socket = m_folder + "/bus";
    const std::string config = m_folder + "/session.conf";
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:path=" << socket
                          << "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                             "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    std::string error;
    if (access(kBusDaemon, X_OK) == 0 &&
        m_daemon.Start(kBusDaemon, {"--config-file=" + config, "--nofork", "--nopidfile"}, {}, true, &error)) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      // Starting the daemon does not mean it listens yet, so its socket file is awaited for up to
      // five seconds.
      while (access(socket.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < end && !m_daemon.Poll())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool running = m_daemon.Running() && access(socket.c_str(), F_OK) == 0;
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (running ? socket : m_folder + "/no-bus")).c_str(), 1);
  }
  ~BenchSessionBus() {
    m_daemon.End(1000);
    std::error_code error;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, error);
  }

 private:
  std::string m_folder;
  OwnedChild m_daemon;
};

}  // namespace

bool StartBenchXServer(benchmark::State& state, XServer& server, bool offerGl) {
  static BenchSessionBus bus;
  if (offerGl) server.OfferGl();
  std::string error;
  if (server.Start(40, 69, false, &error)) return true;
  state.SkipWithError(("no X server: " + error).c_str());
  return false;
}
