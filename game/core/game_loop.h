#pragma once
// The game thread's routine and one frame: input, the scene switch, the current scene's Main,
// the frame-rate text and the present that paces the frames.

#include "platform/core/win_types.h"

#include <atomic>
#include <functional>

// Written by the UI thread (the window's activation), read by the game thread.
extern std::atomic<int> bActive;

// The game thread: seeds its random numbers, draws its first frame at once, then runs one frame
// per due time while the program is active (the present waits for the frame's deadline or the
// display's refresh) and rests a frame at a time while it is not; ends on WM_QUIT. Answers 1.
DWORD GameLoop(void* argument);

// While the current scene only waits for input and its picture has not changed for
// kStillFramesBeforeRest frames, with no key held, the game thread rests between frames until
// the window thread has had a message (a key, an expose, a resize, the activation: each pass of
// its pump wakes the rest) or the thread has a message of its own; then it runs one frame and
// looks again. `mayRest` can forbid the rest (a key script whose keys come by frame number);
// empty allows it.
constexpr int kStillFramesBeforeRest = 30;
void SetFrameRestAllowed(std::function<bool()> mayRest);
// Whether the game thread would rest before its next frame (after GameFrame).
bool GameLoopMayRest();
// Frames the game thread has rested before since the start (for the tests).
long GameLoopRests();

// Reads the keys into GameInput() as a frame does (the game thread's frame and the event
// thread's), noting for the rests whether any key or button is held and the window thread's
// pump passes seen by then.
void PollFrameInput();

// A rest through frames that would repeat the last picture: a scene waiting for input whose
// picture changes only on a timer (a blink) says how many frames ahead stand still; the thread
// that draws rests until the moment the last of them would be shown, or until the window
// thread's next pump pass (a key, an expose, the activation) or a message to the thread, and
// answers the frames whose moment passed: they count as shown, and the caller advances its
// timers by them, so that the frames after show what they would have shown and a key is
// answered by the next frame. No rest (0) unless the last present repeated the picture before
// it, no key or button was held in the last input and nothing else forbids a rest (the
// frame-rate text, a joystick, start-up pictures, SetFrameRestAllowed). `frameRate` is the one
// the presents use.
int RestThroughStillFrames(int ahead, bool lastRepeated, int frameRate);
// How that rest waits: at most `ms` real milliseconds, true when a message to the thread ended
// it first. Tests on a fake clock install their own; empty restores the message wait.
void SetStillFramesWait(std::function<bool(DWORD ms)> wait);
// Rests through still frames since the start (for the tests).
long StillFrameRests();

// The game loop's rest before a frame: the still rest while GameLoopMayRest, else the rest
// through the frames the current scene says stand still (cScene::StillFramesAhead), which are
// then skipped by the scene. Answers the frames left out.
int RestBeforeGameFrame();

// Wakes a resting game thread at once (the window was activated), so its first frame does not
// wait for the end of a rest. Any thread.
void WakeGameLoop();

// One frame; always true (a lost device is reported to the game window by message).
bool GameFrame();

// The frame-time ring: the last 16 frame times and their last average (ms).
struct FrameTimeRing {
  DWORD times[16] = {};
  int next = 0;
  int average = 0;
  // Stores one frame time; every 16 frames the average is renewed.
  void Add(DWORD frameTime);
};
FrameTimeRing& GameFrameTimes();

// The message the present sends to the game window when the device is lost.
constexpr UINT WM_GAME_RESTORE_DEVICE = WM_USER + 100;

// The UI thread's pump after start-up: starts the game thread on GameLoop (and makes sure it has
// its message queue), then translates and dispatches messages until WM_QUIT, waiting for the
// next message (or, while the program is active, at most a frame) when there is none. Answers
// false when the game thread cannot be started. `whileFirstFrameDraws` runs on the UI thread the
// first time its queue is empty (the game thread then draws its first frame), in place of the
// wait; `afterFirstFrame` runs once on the UI thread after the pass that shows the game
// thread's first frame (empty: none).
bool RunMessagePump(const std::function<void()>& whileFirstFrameDraws = nullptr,
                    const std::function<void()>& afterFirstFrame = nullptr);

// Run by the pump after every pass on the UI thread (the keyboard snapshot); empty removes it.
void SetPumpPassHook(std::function<void()> hook);
