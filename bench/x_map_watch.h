#pragma once
// An X server of a start-up benchmark's own, and a watch of its root window for top-level windows
// being mapped, for the benchmarks that time a program from exec to its first window a person
// sees.

#include "tests/real_display/x_server.h"

#include <benchmark/benchmark.h>

#include <string>

struct _XDisplay;  // Xlib's Display, kept out of this header: its macros clash with other names

class MapWatch {
 public:
  // On the display `name` (":N"); the environment's DISPLAY when empty.
  explicit MapWatch(const std::string& name = "");
  ~MapWatch();
  MapWatch(const MapWatch&) = delete;
  MapWatch& operator=(const MapWatch&) = delete;
  bool ok() const { return m_display != nullptr; }

  // Drops the notices so far.
  void Clear();

  // The steady-clock time in microseconds of the next map notice of a window a person sees: not
  // override-redirect (a menu or tip), larger than 1 x 1 and at least partly on the screen (a
  // window parked outside it, as the Editor's frame is, is seen by nobody); -1 after
  // `ceilingMs`.
  long long NextTopLevelMap(int ceilingMs);

 private:
  bool Seen(unsigned long window);

  _XDisplay* m_display;
};

// Starts `server` on a free display from :40 to :69 without a window manager; false, with the
// benchmark skipped naming the reason, when it cannot. The first call also starts a session bus of
// the benchmark's own for the rest of the process, named to every child in
// DBUS_SESSION_BUS_ADDRESS, as a desktop has one: without a bus, the message-bus library of the
// programs and of their limits forks at every start to launch one, which no start on a desktop
// does. Where no bus daemon is installed, the children are told of a bus that does not exist
// (their connection fails at once, as where none runs). With `offerGl` the server offers GL.
bool StartBenchXServer(benchmark::State& state, XServer& server, bool offerGl = false);

// The steady clock in microseconds, as the programs' own marks write it.
long long SteadyMicros();
