#pragma once
// The Editor's idle step: what runs when the message queue is empty, no test play runs and the
// Editor is active. It waits for the next message (never a busy loop); only while a window asks
// for animation frames (the database sheet's animation pages, the skill sheet) does a Qt timer
// wake it 20 times a second. After each wait: the focus restore, every registered window's
// OnIdle and the sheets' idle ticks.

#include <functional>

// Installed by the database sheet while it exists; empty hooks ask nothing.
struct IdleSheetHooks {
  std::function<bool()> wantsFrames;  // an animation page or the skill sheet is showing
  std::function<void()> tick;         // the sheets' idle ticks
};
void SetIdleSheetHooks(IdleSheetHooks hooks);

// Always 1.
int EditorIdle();

// Frames paced so far by the idle step (for the tests and benchmarks).
unsigned IdleFrameCount();
