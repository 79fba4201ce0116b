#pragma once
// The input of one player for the current frame: four directions and eight buttons, polled from
// the keyboard and joysticks once per frame, with the auto-repeat of held directions and the
// single-press filter of buttons that the scenes apply. The Game has one, written only by the
// thread that runs the frames.

#include "game/input/KeyConfig.h"
#include "platform/input/input_state.h"

#include <cstdint>

constexpr std::uint16_t kDirLeft = 1;
constexpr std::uint16_t kDirRight = 2;
constexpr std::uint16_t kDirUp = 4;
constexpr std::uint16_t kDirDown = 8;

class INPUT_CLASS {
 public:
  std::uint16_t m_wDir = 0;         // after repeat filtering
  std::uint16_t m_wButton = 0;      // bit k: button k + 1, after press filtering
  std::uint16_t m_wDirHistory = 0;  // newest directions in the low 4 bits
  int m_nKeypad = 5;                // 3 x 3 keypad, 1 top left: 5 none, 4 left, 6 right, 2 up, 8 down
  int m_nRepeatH = 0;
  int m_nRepeatV = 0;
  int m_nRepeatDelay = 18;
  int m_nRepeatInterval = 6;
  int m_bLatch = 0;
  std::uint16_t m_JoyMasks[8] = {1, 2, 4, 8, 16, 32, 64, 128};
  int m_bJoyOk = 0;
  int m_nJoyRetry = 0;

  void ResetButtonMasks();
  void SetRepeat(int delay, int interval);

  // The fixed default inputs: sources bit 1 the joystick, bit 2 the arrows and Z..F. Answers 0
  // without polling when the configuration's mode is not 0.
  int PollDefault(const KeyConfig& config, int joystick, int sources, int retryFactor);
  // The configured inputs; answers 0 without polling when the mode is 0.
  int Update(const KeyConfig& config, int players, int retryFactor);

  void RepeatDirections();
  // 0 masks all eight buttons.
  void TriggerButtons(std::uint16_t mask);

 private:
  // Reads a joystick unless a failed read asked to wait; a failure waits 2 x retryFactor polls.
  bool ReadJoystick(int id, int retryFactor, JoystickState& state);
  void ApplyStick(const JoystickState& state);
};

// The program's key configuration and first input record.
KeyConfig& GameKeyConfig();
INPUT_CLASS& GameInput();
