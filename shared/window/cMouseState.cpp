#include "shared/window/cMouseState.h"

#include "platform/core/window_table.h"

namespace {

// Set when a press was reported, cleared whenever the button is seen up. Only the UI thread
// samples them.
bool gLeftLatch = false;
bool gRightLatch = false;

int Pressed(int down, bool& latch) {
  if (!down) {
    latch = false;
    return 0;
  }
  if (latch) return 0;
  latch = true;
  return 1;
}

}  // namespace

void cMouseState::Update(int flags) {
  int previousLeft = leftDown, previousRight = rightDown;
  if (flags & kSampleDown) {
    leftDown = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? 1 : 0;
    rightDown = (GetAsyncKeyState(VK_RBUTTON) & 0x8000) ? 1 : 0;
  }
  if (flags & kSamplePressed) {
    leftPressed = Pressed(leftDown, gLeftLatch);
    rightPressed = Pressed(rightDown, gRightLatch);
  }
  if (flags & kSampleReleased) {
    leftReleased = previousLeft == 1 && leftDown == 0;
    rightReleased = previousRight == 1 && rightDown == 0;
  }
}

void cMouseState::ResetLatches() { gLeftLatch = gRightLatch = false; }
