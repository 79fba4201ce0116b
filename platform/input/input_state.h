#pragma once
// What the Game's input polling asks of the machine: whether a key (by its virtual-key code) is
// down at this moment, and the state of a joystick. The UI thread keeps a snapshot that the game
// and event threads read; tests install their own source.

#include "platform/core/win_types.h"

#include <cstdint>

struct JoystickState {
  std::uint32_t x = 32767;  // 0 .. 65535, 32767 centred
  std::uint32_t y = 32767;
  std::uint32_t buttons = 0;  // bit k for button k+1
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual bool IsKeyDown(int virtualKey) const = 0;
  // False when the joystick is absent or cannot be read.
  virtual bool ReadJoystick(int id, JoystickState& state) const = 0;
};

// The program's source (null: nothing is pressed and no joystick answers).
void SetInputSource(const InputSource* source);
const InputSource* GetInputSource();
