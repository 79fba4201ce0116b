/*
 * Measures the frame rate and decides when a frame is due, each from its own file-level state on
 * timeGetTime. The two work independently; ResetFrameTiming clears both.
 */
#include "shared/timing/frame_timing.h"

#include "platform/sys/clock.h"

namespace {

bool gCounterStarted = false;
DWORD gCounterMark = 0;
int gCounted = 0;
int gLatched = 0;

bool gPacerStarted = false;
DWORD gNextDue = 0;

}  // namespace

int CountFps(int flag) {
  if (flag == 0) return gLatched;
  DWORD now = timeGetTime();
  if (!gCounterStarted) {
    gCounterStarted = true;
    gCounterMark = now;
  }
  // The unsigned difference holds across the clock's wrap: from 0xFFFFFF00 to 0x2E8 is 1000.
  if (now - gCounterMark >= 1000) {
    gLatched = gCounted;
    gCounterMark = now;
    gCounted = 0;
    return gLatched;
  }
  ++gCounted;
  return gLatched;
}

bool IsFrameDue(unsigned framesPerSecond) {
  if (framesPerSecond == 0) return true;
  DWORD now = timeGetTime();
  if (!gPacerStarted) {
    gPacerStarted = true;
    gNextDue = now;
  }
  // Unsigned difference: "before the due time" survives the clock's wrap-around.
  if (static_cast<std::int32_t>(now - gNextDue) < 0) return false;
  // Whole milliseconds: 60 frames a second gives 16.
  gNextDue = now + 1000 / framesPerSecond;
  return true;
}

void ResetFrameTiming() {
  gCounterStarted = gPacerStarted = false;
  gCounterMark = gNextDue = 0;
  gCounted = gLatched = 0;
}
