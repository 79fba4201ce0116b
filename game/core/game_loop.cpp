#include "game/core/game_loop.h"

#include "game/core/SystemIniSettings.h"
#include "game/core/THREAD_CLASS.h"
#include "game/core/late_start_failure.h"
#include "game/core/start_phases.h"
#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/renderer_device.h"
#include "game/render/startup_pictures.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/text/Font.h"
#include "platform/core/message_queue.h"
#include "platform/sys/clock.h"
#include "platform/sys/crt_rand.h"
#include "platform/sys/thread.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/timing/frame_timing.h"

#include <mutex>

std::atomic<int> bActive{0};

namespace {

std::function<void()> gPumpPassHook;

std::mutex gRestLock;
std::function<bool()> gMayRest;
std::function<bool(DWORD)> gStillFramesWait;
// The thread resting now (0: none): each pump pass wakes it.
std::atomic<DWORD> gRestingThread{0};
std::atomic<long> gStillRests{0};
// Passes of the window thread's pump, and their count when the game thread last polled input.
std::atomic<unsigned long> gPumpPasses{0};
unsigned long gPassesAtPoll = 0;
std::atomic<long> gRests{0};
// Frames the game thread has handed to the window (the UI thread shows each in its next pass).
std::atomic<unsigned long> gFramesPresented{0};
// Written by the game thread's frames: presents in a row that repeated the picture, and whether
// any key or button was down in the frame's input.
int gStillFrames = 0;
int gRepeatedBefore = 0;
bool gInputHeld = false;

// How long a waiting loop rests between looks when nothing wakes it: one frame at 60 frames a
// second, so the keyboard snapshot and the activation are never older than a frame.
constexpr DWORD kIdleWaitMs = 16;

// The time a title frame gives to making start-up pictures, so its fade does not stutter.
constexpr int kStartupPictureMsPerFrame = 4;

// The start-up pictures still decoding: made between the title's frames, after its present, and
// all that are left before another scene runs. One that fails (after the loader's box) ends the
// Game as a failed start; no frame runs after it.
bool MakeStartupPictures(bool all) {
  if (!StartupPicturesPending()) return true;
  if (all ? FinishStartupPictures() : ContinueStartupPictures(kStartupPictureMsPerFrame)) {
    if (!StartupPicturesPending()) MarkGameStartPhase("pictures-made");
    return true;
  }
  SetStartFailedLate(true);
  PostCloseWindow(GetMainWindowHandle());
  return false;
}

}  // namespace

void SetPumpPassHook(std::function<void()> hook) { gPumpPassHook = std::move(hook); }

void SetFrameRestAllowed(std::function<bool()> mayRest) {
  std::lock_guard<std::mutex> lock(gRestLock);
  gMayRest = std::move(mayRest);
}

namespace {

// What forbids any rest: a key or button held in the last input, the frame-rate text (it would
// stand still), a joystick (its state is read, not announced), start-up pictures still to make,
// a rule against it.
bool RestPermitted() {
  if (gInputHeld || GameInput().m_bJoyOk || StartupPicturesPending() || GameIniSettings().ShowFps != 0) return false;
  std::function<bool()> mayRest;
  {
    std::lock_guard<std::mutex> lock(gRestLock);
    mayRest = gMayRest;
  }
  return !mayRest || mayRest();
}

// The current scene, when no switch to another is pending.
cScene* SteadyScene() {
  SCENE_MANAGER& scenes = SceneManager();
  return scenes.m_nNextScene == scenes.m_nScene ? scenes.Scene(scenes.m_nScene) : nullptr;
}

// Marks the calling thread as resting; false (and not resting) when a pump pass came since the
// last poll: it may have brought a key that the pass could not wake the thread for.
bool BeginRest() {
  gRestingThread = GetCurrentThreadId();
  if (gPumpPasses == gPassesAtPoll) return true;
  gRestingThread = 0;
  return false;
}

// Rests until the window thread's next pump pass or a message to this thread. The frame
// pacing then starts anew, so the frames after the rest keep their pace.
void RestWhileStill() {
  if (!BeginRest()) return;
  ++gRests;
  WaitMessage();
  gRestingThread = 0;
  RestartFramePacing();
}

}  // namespace

bool GameLoopMayRest() {
  if (gStillFrames < kStillFramesBeforeRest) return false;
  const cScene* scene = SteadyScene();
  return scene && scene->WaitsForInputOnly() && RestPermitted();
}

long GameLoopRests() { return gRests.load(); }

void PollFrameInput() {
  const KeyConfig& config = GameKeyConfig();
  gPassesAtPoll = gPumpPasses;
  if (config.mode != 0)
    GameInput().Update(config, 1, 60);
  else
    GameInput().PollDefault(config, 0, 3, 60);
  gInputHeld = GameInput().m_wDir != 0 || GameInput().m_wButton != 0;
}

void SetStillFramesWait(std::function<bool(DWORD ms)> wait) {
  std::lock_guard<std::mutex> lock(gRestLock);
  gStillFramesWait = std::move(wait);
}

long StillFrameRests() { return gStillRests.load(); }

int RestThroughStillFrames(int ahead, bool lastRepeated, int frameRate) {
  if (ahead <= 0 || !lastRepeated || !RestPermitted()) return 0;
  const DWORD ms = MillisToFrameSlot(frameRate, ahead);
  if (ms > 0) {
    std::function<bool(DWORD)> wait;
    {
      std::lock_guard<std::mutex> lock(gRestLock);
      wait = gStillFramesWait;
    }
    if (!BeginRest()) return 0;
    ++gStillRests;
    if (wait)
      wait(ms);
    else
      WaitMessageTimeout(ms);
    gRestingThread = 0;
  }
  return TakePassedFrameSlots(frameRate, ahead);
}

int RestBeforeGameFrame() {
  if (GameLoopMayRest()) {
    RestWhileStill();
    return 0;
  }
  cScene* scene = SteadyScene();
  if (!scene) return 0;
  const int left = RestThroughStillFrames(scene->StillFramesAhead(), gStillFrames > 0, GameDisplayTiming().frameRate);
  if (left > 0) scene->SkipStillFrames(left);
  return left;
}

void FrameTimeRing::Add(DWORD frameTime) {
  times[next] = frameTime;
  if (++next >= 16) {
    next = 0;
    DWORD sum = 0;
    for (DWORD t : times) sum += t;
    average = static_cast<int>(sum / 16);
  }
}

FrameTimeRing& GameFrameTimes() {
  static FrameTimeRing ring;
  return ring;
}

DWORD GameLoop(void*) {
  SetCurrentThreadName("game");
  crt::srand(timeGetTime());
  gStillFrames = 0;  // a game thread started again settles anew
  gRepeatedBefore = D3DFramesRepeated();
  // The first frame is drawn without waiting for the activation, which a window system gives
  // only after the window is shown and its thread has read its events: the player sees the
  // picture at once. No key counts before the activation, so the picture is the same.
  bool firstDrawn = false;
  for (;;) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        WriteEC("GameLoop WM_QUIT!");
        return 1;
      }
      continue;  // WM_APP: the first, WakeGameLoop's and the wake of a rest; nothing else comes here
    }
    if ((!bActive && firstDrawn) || StartFailedLate()) {
      WaitMessageTimeout(kIdleWaitMs);  // WakeGameLoop ends the rest early
      continue;
    }
    RestBeforeGameFrame();
    GameFrame();
    firstDrawn = true;
  }
}

void WakeGameLoop() {
  THREAD_CLASS& game = GameThread();
  if (game.IsRunning()) PostThreadMessage(game.ThreadId(), WM_APP, 0, 0);
}

bool GameFrame() {
  if (StartFailedLate()) return true;
  static bool first = true;
  if (first) MarkGameStartPhase("first-frame-start");
  MarkFrameStart();
  if (CharaTexturesLost()) BuildCharaTextures();

  PollFrameInput();

  SCENE_MANAGER& scenes = SceneManager();
  if (scenes.m_nScene != kSceneTitle && !MakeStartupPictures(true)) return true;
  scenes.ChangeScene(scenes.m_nScene);
  scenes.RunCurrent();

  CountFps(1);
  DWORD frameTime = GetFrameTime(1);
  const SystemIniSettings& settings = GameIniSettings();
  if (settings.ShowFps != 0) {
    FrameTimeRing& ring = GameFrameTimes();
    ring.Add(frameTime);
    Font& font = settings.ShowFps == 2 ? g_Fonts[0] : g_Fonts[2];
    font.DrawTextBoxF(&g_DD.sdBackBuffer, 1, 1, 0, 0, "FPS%2d(%2d)", CountFps(0), ring.average);
  }

  if (first) MarkGameStartPhase("first-frame-drawn");
  if (!D3DPresent(GameDisplayTiming().frameRate) && g_DD.hWnd)
    SendMessage(g_DD.hWnd, WM_GAME_RESTORE_DEVICE, 0, 0);
  ++gFramesPresented;
  // A repeat counts only where the device's count went up by this frame: a device made anew
  // starts its count again, and the frames before it say nothing of the picture now shown.
  const int repeated = D3DFramesRepeated();
  gStillFrames = repeated > gRepeatedBefore ? gStillFrames + 1 : 0;
  gRepeatedBefore = repeated;
  // The pictures' decoding starts after the second frame: the window shows the first one
  // meanwhile, sharing the processor with none of it.
  if (!first) MakeStartupPictures(false);
  first = false;
  return true;
}

bool RunMessagePump(const std::function<void()>& whileFirstFrameDraws, const std::function<void()>& afterFirstFrame) {
  THREAD_CLASS& game = GameThread();
  const unsigned long presentedBefore = gFramesPresented;
  if (!game.Start(GameLoop, nullptr)) return false;
  while (!PostThreadMessage(game.ThreadId(), WM_APP, 0, 0)) Sleep(1);
  bool idleBefore = false;
  bool afterFirstFrameRan = !afterFirstFrame;
  for (;;) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        WriteEC("MainLoop WM_QUIT!");
        return true;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    } else if (!idleBefore) {
      // The first time the queue is empty (the activation has gone to the window): the game
      // thread draws its first frame meanwhile.
      idleBefore = true;
      if (whileFirstFrameDraws) whileFirstFrameDraws();
    } else {
      // Frames, input, posts and sends wake the wait at once: the keyboard snapshot changes only
      // with SDL's events, so a screen that waits for a key costs this thread no wakes.
      WaitMessage();
    }
    if (!afterFirstFrameRan && gFramesPresented != presentedBefore) {
      // The pass that woke for the first frame has shown it.
      afterFirstFrameRan = true;
      afterFirstFrame();
    }
    if (gPumpPassHook) gPumpPassHook();
    // The pass may have brought a key or changed the window: a resting game thread looks.
    ++gPumpPasses;
    if (DWORD resting = gRestingThread) PostThreadMessage(resting, WM_APP, 0, 0);
  }
}
