/*
 * Prints start-up timing marks when either of two environment variables is exactly "1"; the answer
 * is worked out once and kept, so later changes to the environment have no effect.
 */
#include "game/core/start_phases.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

bool GameStartPhasesWanted() {
  static const bool wanted = [] {
    for (const char* name : {"DRAVENFOLD_FIRST_FRAME_EXIT", "DRAVENFOLD_START_PHASES"}) {
      const char* value = std::getenv(name);
      if (value && std::strcmp(value, "1") == 0) return true;
    }
    return false;
  }();
  return wanted;
}

void MarkGameStartPhase(const char* name) {
  if (!GameStartPhasesWanted()) return;
  auto now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::printf("phase %s %lld\n", name, static_cast<long long>(now.count()));
  // Flushed at once, so a reader on a pipe gets the mark without waiting for the buffer to fill.
  std::fflush(stdout);
}
