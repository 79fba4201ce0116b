// The SDL keyboard snapshot as the Game's input polling reads it.

#include "game/input/INPUT_CLASS.h"
#include "platform/input/sdl/SdlInputSource.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how Windows virtual keys map to SDL scancodes, then hands SdlInputSource a made-up key
// array and lets INPUT_CLASS poll it. SetInputSource has to install the source before the poll.
TEST(SdlInput, VirtualKeysMapToScancodes) {
  struct Case { int vk; int scancode; } cases[] = {
      {VK_LEFT, SDL_SCANCODE_LEFT}, {'Z', SDL_SCANCODE_Z}, {'A', SDL_SCANCODE_A}, {'0', SDL_SCANCODE_0},
      {VK_F5, SDL_SCANCODE_F5}, {VK_RETURN, SDL_SCANCODE_RETURN}, {VK_NUMPAD0 + 5, SDL_SCANCODE_KP_5},
      {0xFF, SDL_SCANCODE_UNKNOWN},
  };
  for (auto& c : cases) EXPECT_EQ(ScancodeForVirtualKey(c.vk), c.scancode) << c.vk;
}

TEST(SdlInput, TheSnapshotFeedsThePoll) {
  SdlInputSource source;
  std::vector<unsigned char> states(SDL_NUM_SCANCODES, 0);
  states[SDL_SCANCODE_DOWN] = 1;
  states[SDL_SCANCODE_X] = 1;
  states[SDL_SCANCODE_RSHIFT] = 1;
  source.SnapshotFrom(states.data(), static_cast<int>(states.size()));
  EXPECT_TRUE(source.IsKeyDown(VK_DOWN));
  // Only the right shift is down; VK_SHIFT stands for either side.
  EXPECT_TRUE(source.IsKeyDown(VK_SHIFT));
  EXPECT_FALSE(source.IsKeyDown(VK_UP));
  EXPECT_FALSE(source.IsKeyDown(-1));
  JoystickState joy;
  EXPECT_FALSE(source.ReadJoystick(0, joy));

  SetInputSource(&source);
  KeyConfig config;
  SetDefaultKeyConfig(config);
  INPUT_CLASS input;
  input.PollDefault(config, 0, 3, 60);
  EXPECT_EQ(input.m_wDir, kDirDown);
  // X is the second button, so it sets bit 1, which is the value 2.
  EXPECT_EQ(input.m_wButton, 2);
  // The source is a local object and must be detached before it goes out of scope.
  SetInputSource(nullptr);
}

}  // namespace
