#pragma once
// One frame of an animation pattern (12 bytes): an image cell shown for a number of ticks, or a
// control code.

struct AnimFrame {
  // Control codes in place of a cell.
  static constexpr int kHold = -1;  // stay on the frame before this one
  static constexpr int kLoop = -2;  // back to frame 0
  static constexpr int kJump = -3;  // to the pattern given in `time`

  int cell = 0;
  int time = 0;  // display ticks; for kJump the pattern to jump to
  int hold = 0;  // non-zero: SetPattern without force is refused while this frame is current
};
