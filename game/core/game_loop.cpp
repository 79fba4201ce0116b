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
std::atomic<bool> gResting{false};
// Passes of the window thread's pump, and their count when the game thread last polled input.
std::atomic<unsigned long> gPumpPasses{0};
unsigned long gPassesAtPoll = 0;
std::atomic<long> gRests{0};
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

bool GameLoopMayRest() {
  // The frame-rate text would stand still, and a joystick's state is read, not announced.
  if (gStillFrames < kStillFramesBeforeRest || gInputHeld || GameInput().m_bJoyOk || StartupPicturesPending() ||
      GameIniSettings().ShowFps != 0)
    return false;
  const cScene* scene = SceneManager().Scene(SceneManager().m_nScene);
  if (!scene || !scene->WaitsForInputOnly() || SceneManager().m_nNextScene != SceneManager().m_nScene)
    return false;
  std::function<bool()> mayRest;
  {
    std::lock_guard<std::mutex> lock(gRestLock);
    mayRest = gMayRest;
  }
  return !mayRest || mayRest();
}

long GameLoopRests() { return gRests.load(); }

namespace {

// Rests until the window thread's next pump pass or a message to this thread. The frame
// pacing then starts anew, so the frames after the rest keep their pace.
void RestWhileStill() {
  gResting = true;
  // A pass since the last poll may have brought a key that pass could not wake for.
  if (gPumpPasses != gPassesAtPoll) {
    gResting = false;
    return;
  }
  ++gRests;
  WaitMessage();
  gResting = false;
  RestartFramePacing();
}

}  // namespace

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
      continue;  // WM_APP: the first, and WakeGameLoop's; nothing else is addressed to this thread
    }
    if ((!bActive && firstDrawn) || StartFailedLate()) {
      WaitMessageTimeout(kIdleWaitMs);  // WakeGameLoop ends the rest early
      continue;
    }
    if (GameLoopMayRest()) RestWhileStill();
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

  const KeyConfig& config = GameKeyConfig();
  gPassesAtPoll = gPumpPasses;
  if (config.mode != 0)
    GameInput().Update(config, 1, 60);
  else
    GameInput().PollDefault(config, 0, 3, 60);
  gInputHeld = GameInput().m_wDir != 0 || GameInput().m_wButton != 0;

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
  const int repeated = D3DFramesRepeated();
  gStillFrames = repeated != gRepeatedBefore ? gStillFrames + 1 : 0;
  gRepeatedBefore = repeated;
  // The pictures' decoding starts after the second frame: the window shows the first one
  // meanwhile, sharing the processor with none of it.
  if (!first) MakeStartupPictures(false);
  first = false;
  return true;
}

bool RunMessagePump(const std::function<void()>& whileFirstFrameDraws) {
  THREAD_CLASS& game = GameThread();
  if (!game.Start(GameLoop, nullptr)) return false;
  while (!PostThreadMessage(game.ThreadId(), WM_APP, 0, 0)) Sleep(1);
  bool idleBefore = false;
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
    if (gPumpPassHook) gPumpPassHook();
    // The pass may have brought a key or changed the window: a resting game thread looks.
    ++gPumpPasses;
    if (gResting) WakeGameLoop();
  }
}
