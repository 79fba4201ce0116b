#include "game/core/start_phases.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool GameStartPhasesWanted() {
  static const bool wanted = [] {
    const char* value = std::getenv("DRAVENFOLD_FIRST_FRAME_EXIT");
    return value && std::strcmp(value, "1") == 0;
  }();
  return wanted;
}

void MarkGameStartPhase(const char* name) {
  if (!GameStartPhasesWanted()) return;
  auto now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::printf("phase %s %lld\n", name, static_cast<long long>(now.count()));
  std::fflush(stdout);
}
