// The SDL window tests run headless on SDL's dummy video driver; the main thread is the UI
// thread.

#include "platform/gamewin/game_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  if (!InitGameWindowLayer()) return 1;
  int result = RUN_ALL_TESTS();
  ShutdownGameWindowLayer();
  return result;
}
