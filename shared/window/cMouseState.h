#pragma once
// The mouse buttons as a window last sampled them, in view coordinates.

class cMouseState {
 public:
  // Sample flags of Update.
  static constexpr int kSampleDown = 1;
  static constexpr int kSamplePressed = 2;
  static constexpr int kSampleReleased = 4;

  // Samples the physical buttons (flag 1), the presses (flag 2: reported to one window only,
  // through latches shared by the whole program) and the releases (flag 4).
  void Update(int flags);

  // Clears the program-wide press latches (tests).
  static void ResetLatches();

  int x = 0, y = 0;
  int leftDown = 0, rightDown = 0;
  int leftPressed = 0, rightPressed = 0;
  int leftReleased = 0, rightReleased = 0;
};
