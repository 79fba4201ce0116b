#include "bench/x_map_watch.h"

#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <chrono>

long long SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

MapWatch::MapWatch(const std::string& name) : m_display(XOpenDisplay(name.empty() ? nullptr : name.c_str())) {
  if (!m_display) return;
  // A window that is gone before its attributes are read must not end the benchmark.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
  XSync(m_display, True);
}

MapWatch::~MapWatch() {
  if (m_display) XCloseDisplay(m_display);
}

void MapWatch::Clear() { XSync(m_display, True); }

long long MapWatch::NextTopLevelMap(int ceilingMs) {
  long long end = SteadyMicros() + ceilingMs * 1000LL;
  for (;;) {
    while (XPending(m_display)) {
      XEvent event;
      XNextEvent(m_display, &event);
      if (event.type != MapNotify || event.xmap.override_redirect) continue;
      long long at = SteadyMicros();
      if (Seen(event.xmap.window)) return at;
    }
    long long left = end - SteadyMicros();
    if (left <= 0) return -1;
    pollfd p{ConnectionNumber(m_display), POLLIN, 0};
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
  return a.x < width && a.y < height && a.x + a.width > 0 && a.y + a.height > 0;
}

bool StartBenchXServer(benchmark::State& state, XServer& server) {
  std::string error;
  if (server.Start(40, 69, false, &error)) return true;
  state.SkipWithError(("no X server: " + error).c_str());
  return false;
}
