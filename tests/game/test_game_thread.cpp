// The Game's worker threads and frame loop: work items across threads, suspension at the next
// wait, stopping, and frames paced by the present on a fake clock.

#include "game/core/SystemIniSettings.h"
#include "game/core/THREAD_CLASS.h"
#include "game/core/game_loop.h"
#include "game/core/late_start_failure.h"
#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/render/surface_list.h"
#include "game/render/startup_pictures.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "platform/core/message_queue.h"
#include "platform/input/input_state.h"
#include "platform/sys/clock.h"
#include "platform/sys/thread.h"
#include "tests/game/renderer_fixture.h"
#include "tests/support/image_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

std::atomic<int> gTicks{0};
std::atomic<bool> gIgnoreQuit{false};

// A worker that counts while it runs, parks at each pass and ends on WM_QUIT.
DWORD CountingWorker(void*) {
  for (;;) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT && !gIgnoreQuit) return 0;
    ++gTicks;
    ThreadSuspendPoint();
    Sleep(1);
  }
}

// Waits for the condition; false after a bound far beyond what a loaded machine needs, so that
// a hang fails the test that waits (with its line) instead of stalling the program.
bool WaitFor(const std::function<bool()>& condition) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(ThreadClass, WithoutAThreadEveryOperationSucceedsAndDoesNothing) {
  THREAD_CLASS t;
  EXPECT_TRUE(t.Suspend());
  EXPECT_TRUE(t.Resume());
  t.Stop();
  EXPECT_FALSE(t.IsRunning());
}

TEST(ThreadClass, WorkItemsFromAnotherThreadArriveWholeAndInOrder) {
  THREAD_CLASS t;
  constexpr int kItems = 20000;
  std::thread producer([&t] {
    for (int i = 0; i < kItems; ++i) t.PostItem(i % 2, i, -i);
  });
  int expected = 0;
  WorkItem item;
  while (expected < kItems) {
    if (!t.TakeItem(item)) continue;
    ASSERT_EQ(item.nValue, expected);
    ASSERT_EQ(item.nKind, expected % 2);
    ASSERT_EQ(item.nExtra, -expected);
    ++expected;
  }
  producer.join();
  EXPECT_FALSE(t.TakeItem(item));
}

TEST(ThreadClass, SuspendStopsTheThreadAtItsNextWaitAndResumeLetsItGoOn) {
  gTicks = 0;
  gIgnoreQuit = false;
  THREAD_CLASS t;
  ASSERT_TRUE(t.Start(CountingWorker, nullptr));
  ASSERT_TRUE(WaitFor([] { return gTicks > 5; }));
  ASSERT_TRUE(t.Suspend());
  int parked = gTicks;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(gTicks, parked);
  ASSERT_TRUE(t.Resume());
  EXPECT_TRUE(WaitFor([parked] { return gTicks > parked + 3; }));
  t.Stop();
  EXPECT_FALSE(t.IsRunning());
}

TEST(ThreadClass, AThreadThatIgnoresQuitIsReportedAndWaitedForNotKilled) {
  TempFolder folder;
  ReportCapture report;
  gTicks = 0;
  gIgnoreQuit = true;
  THREAD_CLASS::SetStopGraceMs(20000);  // room for a loaded machine
  THREAD_CLASS t;
  ASSERT_TRUE(t.Start(CountingWorker, nullptr));
  // The long piece of work ends once the stop has been reported, however long the polls before
  // the report took; the next WM_QUIT is then taken.
  std::thread release([&report] {
    WaitFor([&report] { return !report.Lines().empty(); });
    gIgnoreQuit = false;
  });
  t.Stop();
  release.join();
  EXPECT_FALSE(t.IsRunning());
  ASSERT_FALSE(report.Lines().empty());
  EXPECT_NE(report.Lines()[0].find("did not end within 200 ms"), std::string::npos);
  EXPECT_EQ(report.Lines().size(), 1u);  // it ended within the grace time
  THREAD_CLASS::SetStopGraceMs(5000);
}

// The start-up pictures made so far (a texture, or for a measured-only row its size).
int MadeStartupPictures() {
  int made = 0;
  for (int index : StartupImages) {
    const DD_SURFACE& sd = g_DD.lpImages[index];
    if (sd.lpDT && (ImageTable[index].nSizeOnly ? sd.nWidth > 0 : sd.lpDT->lpTexture != nullptr)) ++made;
  }
  return made;
}

// A scene that counts its frames and notes the start-up pictures made when its first ran.
std::atomic<int> gMains{0};
int gMadeAtFirstMain = -1;
class FrameCountingScene : public cScene {
 public:
  void Main() override {
    if (gMains++ == 0) gMadeAtFirstMain = MadeStartupPictures();
  }
};

class GameLoopTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    gMains = 0;
    gMadeAtFirstMain = -1;
    // The frames run the title scene, which counts them.
    SceneManager().m_nScene = SceneManager().m_nNextScene = kSceneTitle;
    SCENE_MANAGER::SetFactory(kSceneTitle, [] { return new FrameCountingScene; });
    GameIniSettings().ShowFps = 0;
  }
  void TearDown() override {
    SetClockOverride(nullptr, nullptr);
    SceneManager().DeleteAll();
    SCENE_MANAGER::SetFactory(kSceneTitle, nullptr);
    SCENE_MANAGER::SetFactory(kSceneReady, nullptr);
    SetStartFailedLate(false);
    bActive = 0;
    RendererTest::TearDown();
  }
};

TEST_F(GameLoopTest, FramesArePacedByThePresentAt60And30FramesASecond) {
  for (int rate : {60, 30}) {
    std::atomic<DWORD> now{5000};
    SetClockOverride([&] { return now.load(); }, [&](DWORD ms) { now += ms == 0 ? 1 : ms; });
    Start(32, false, true);
    GameDisplayTiming().frameRate = rate;
    gMains = 0;
    while (now < 5000 + 1000) GameFrame();
    EXPECT_EQ(gMains, rate + 1) << rate;  // frames due at 0 .. 1000 ms inclusive
  }
}

TEST_F(GameLoopTest, TheGameThreadDrawsItsFirstFrameAtOnceThenRunsFramesOnlyWhileActiveAndEndsOnQuit) {
  GameDisplayTiming().frameRate = 60;
  bActive = 0;
  THREAD_CLASS& game = GameThread();
  ASSERT_TRUE(game.Start(GameLoop, nullptr));
  // The first frame does not wait for the activation; the next ones do.
  EXPECT_TRUE(WaitFor([] { return gMains >= 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(gMains, 1);
  bActive = 1;
  EXPECT_TRUE(WaitFor([] { return gMains >= 3; }));
  bActive = 0;
  game.Stop();
  EXPECT_FALSE(game.IsRunning());
}

TEST_F(GameLoopTest, ATestPlayKeyHandlerRunsWhileTheGameThreadStands) {
  // What the window does around a test-play key: suspend, change game state, resume.
  GameDisplayTiming().frameRate = 60;
  bActive = 1;
  THREAD_CLASS& game = GameThread();
  ASSERT_TRUE(game.Start(GameLoop, nullptr));
  ASSERT_TRUE(WaitFor([] { return gMains >= 2; }));
  SuspendGameThreads();
  int during = gMains;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(gMains, during);  // no frame runs while the handler changes the game's state
  ResumeGameThreads();
  EXPECT_TRUE(WaitFor([during] { return gMains >= during + 2; }));
  bActive = 0;
  game.Stop();
}

TEST_F(GameLoopTest, TheMessagePumpRunsTheGameThreadUntilQuit) {
  bActive = 0;
  std::thread ender([] {
    // Once the game thread has its queue, the UI thread is asked to quit.
    WaitFor([] { return GameThread().IsRunning(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    bActive = 1;
  });
  DWORD uiThread = GetCurrentThreadId();
  std::thread quitter([uiThread] {
    WaitFor([] { return gMains >= 3; });
    PostThreadMessage(uiThread, WM_QUIT, 0, 0);
  });
  EXPECT_TRUE(RunMessagePump());
  ender.join();
  quitter.join();
  EXPECT_GE(gMains, 3);
  bActive = 0;
  GameThread().Stop();
  EXPECT_FALSE(GameThread().IsRunning());
}

// A title whose first frame waits until the pump has made a few passes.
std::atomic<int> gPumpPasses{0};
class SlowFirstFrameScene : public cScene {
 public:
  void Main() override {
    if (gMains == 0) WaitFor([] { return gPumpPasses >= 3; });
    ++gMains;
  }
};

// The work put off until the first frame is shown (the sound effects) runs once, on the pump's
// thread, after the game thread's first frame: not in the passes before it.
TEST_F(GameLoopTest, WorkAfterTheFirstFrameRunsOnceOnThePumpsThreadAfterThatFrame) {
  GameDisplayTiming().frameRate = 60;
  SCENE_MANAGER::SetFactory(kSceneTitle, [] { return new SlowFirstFrameScene; });
  gPumpPasses = 0;
  SetPumpPassHook([] { ++gPumpPasses; });
  bActive = 1;
  const DWORD uiThread = GetCurrentThreadId();
  std::atomic<int> runs{0};
  int framesBefore = -1;
  DWORD ranOn = 0;
  // Wakes the pump every few milliseconds, as the window's events do, and ends it.
  std::thread waker([uiThread, &runs] {
    WaitFor([uiThread, &runs] {
      PostThreadMessage(uiThread, WM_NULL, 0, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return runs > 0 && gMains >= 5;
    });
    PostThreadMessage(uiThread, WM_QUIT, 0, 0);
  });
  EXPECT_TRUE(RunMessagePump(nullptr, [&] {
    ++runs;
    framesBefore = gMains;
    ranOn = GetCurrentThreadId();
  }));
  waker.join();
  EXPECT_EQ(runs, 1);
  EXPECT_GE(framesBefore, 1);
  EXPECT_GE(gMains, 5);
  EXPECT_EQ(ranOn, uiThread);
  bActive = 0;
  GameThread().Stop();
  SetPumpPassHook(nullptr);
}

TEST_F(GameLoopTest, TheFrameTimeRingAveragesEvery16Frames) {
  FrameTimeRing ring;
  for (int i = 0; i < 15; ++i) ring.Add(10);
  EXPECT_EQ(ring.average, 0);
  ring.Add(26);
  EXPECT_EQ(ring.average, 11);  // (15 x 10 + 26) / 16, integer division
  EXPECT_EQ(ring.next, 0);
}

}  // namespace

namespace {

constexpr int kTitlePictureCount = 4;  // window skin and its source, symbols, cursor

// Frames until the start-up pictures are all made or the start failed; false after a bound far
// beyond what a loaded machine needs.
bool FramesUntil(const std::function<bool()>& condition) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    GameFrame();
  }
  return true;
}

}  // namespace

// The title's first frame runs with only its own pictures; its frames make the others; a scene
// after it runs with all of them, however few the title's frames made.
TEST_F(GameLoopTest, StartupPicturesAreMadeBetweenTitleFramesAndAllBeforeAnotherScene) {
  GameDisplayTiming().frameRate = 60;
  WriteStartupFiles();
  ASSERT_TRUE(BeginStartupPictures(images, 0, 0, 255, 2));
  ASSERT_TRUE(FramesUntil([] { return !StartupPicturesPending(); }));
  EXPECT_EQ(gMadeAtFirstMain, kTitlePictureCount);
  EXPECT_GT(gMains, 1) << "made between frames";
  EXPECT_EQ(MadeStartupPictures(), kStartupImageCount);

  SceneManager().DeleteAll();
  for (DD_SURFACE& sd : images) DDReleaseSurface(&sd);
  ASSERT_TRUE(BeginStartupPictures(images, 0, 0, 255, 2));
  gMains = 0;
  SCENE_MANAGER::SetFactory(kSceneReady, [] { return new FrameCountingScene; });
  SceneManager().m_nScene = SceneManager().m_nNextScene = kSceneReady;
  GameFrame();
  EXPECT_EQ(gMains, 1);
  EXPECT_EQ(gMadeAtFirstMain, kStartupImageCount);
  EXPECT_FALSE(StartupPicturesPending());
}

// A required picture that cannot be decoded, found between the title's frames or before another
// scene: the loader's box, the start marked failed, and no frame runs after it.
TEST_F(GameLoopTest, APictureThatFailsAfterTheStartEndsItAndNoFrameRunsAfter) {
  GameDisplayTiming().frameRate = 60;
  WriteStartupFiles();
  std::filesystem::remove(folder->path() + "/image/Effect3.bmp");
  std::string cut = MakePng(96, 48, 24, std::vector<std::uint32_t>(96 * 48, 0xFF102030u));
  folder->WriteBytes("image/Effect3.png", cut.substr(0, cut.size() / 2));
  SCENE_MANAGER::SetFactory(kSceneReady, [] { return new FrameCountingScene; });
  for (int scene : {kSceneTitle, kSceneReady}) {
    SCOPED_TRACE(scene);
    SceneManager().DeleteAll();
    for (DD_SURFACE& sd : images) DDReleaseSurface(&sd);
    SetStartFailedLate(false);
    const std::size_t from = report->Raw().size();
    ASSERT_TRUE(BeginStartupPictures(images, 0, 0, 255, 2));
    gMains = 0;
    SceneManager().m_nScene = SceneManager().m_nNextScene = scene;
    ASSERT_TRUE(FramesUntil([] { return StartFailedLate(); }));
    EXPECT_NE(report->Raw().find("エラー : image\\Effect3.* の読み込みに失敗！", from), std::string::npos);
    EXPECT_FALSE(StartupPicturesPending());
    const int mains = gMains;
    if (scene != kSceneTitle) {
      EXPECT_EQ(mains, 0) << "the scene never ran without its pictures";
    }
    GameFrame();
    GameFrame();
    EXPECT_EQ(gMains, mains);
  }
}

namespace {

// Keys held by the test, as the Game's input reads them.
class HeldKeys : public InputSource {
 public:
  std::atomic<int> key{0};
  bool IsKeyDown(int virtualKey) const override { return key != 0 && virtualKey == key; }
  bool ReadJoystick(int, JoystickState&) const override { return false; }
};

// A scene that clears the screen each frame: black until it has seen button 1 (Z), then white,
// and from `changeEvery` frames on (0: never) a new grey every that many frames. It says it
// waits for input only when `waits` is set. With `blinkEvery` (0: none) it blinks instead, a
// new blue every that many frames shown (run or left out), and says how many frames ahead stand
// still; `claimStill` makes it say 19 whatever it draws.
std::atomic<int> gFramesWithKey{0};
std::atomic<bool> gWaits{true};
std::atomic<int> gChangeEvery{0};
std::atomic<int> gBlinkEvery{0};
std::atomic<bool> gClaimStill{false};
std::atomic<int> gShown{0};
class ClearingScene : public cScene {
 public:
  void Main() override {
    const int frame = gMains++;
    const int shown = gShown++;
    if (GameInput().m_wButton & 1) ++gFramesWithKey;
    D3DCOLOR colour = gFramesWithKey > 0 ? 0xFFFFFFFFu : 0xFF000000u;
    if (gChangeEvery > 0) colour = 0xFF000000u | static_cast<D3DCOLOR>((frame / gChangeEvery) & 0xFF);
    if (gBlinkEvery > 0) colour |= static_cast<D3DCOLOR>(shown / gBlinkEvery % 2) * 0x80u;
    DDClear(&g_DD.sdBackBuffer, colour);
  }
  bool WaitsForInputOnly() const override { return gWaits; }
  int StillFramesAhead() const override {
    if (gClaimStill) return 19;
    return gBlinkEvery > 0 ? gBlinkEvery - 1 - (gShown - 1) % gBlinkEvery : 0;
  }
  void SkipStillFrames(int frames) override { gShown += frames; }
};

class FrameRestTest : public GameLoopTest {
 protected:
  void SetUp() override {
    GameLoopTest::SetUp();
    SCENE_MANAGER::SetFactory(kSceneTitle, [] { return new ClearingScene; });
    gFramesWithKey = 0;
    gWaits = true;
    gChangeEvery = 0;
    gBlinkEvery = 0;
    gClaimStill = false;
    gShown = 0;
    SetInputSource(&m_Keys);
    Start(32, false, true);
    GameDisplayTiming().frameRate = 60;
  }
  void TearDown() override {
    if (m_Pump.joinable()) {
      PostThreadMessage(m_nUiThread, WM_QUIT, 0, 0);
      m_Pump.join();
    }
    bActive = 0;
    GameThread().Stop();
    SetFrameRestAllowed(nullptr);
    SetInputSource(nullptr);
    GameLoopTest::TearDown();
  }
  // The window thread's pump on a thread of its own, which starts the game thread.
  void StartPump() {
    bActive = 1;
    std::atomic<DWORD> ui{0};
    m_Pump = std::thread([&ui] {
      ui = GetCurrentThreadId();
      RunMessagePump();
    });
    ASSERT_TRUE(WaitFor([&ui] { return ui != 0; }));
    m_nUiThread = ui;
  }
  // Frames run over 600 ms (36 at 60 a second) once the scene had time to settle (the frames
  // before a rest take half a second at 60 a second).
  int FramesOverAWhile() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const int before = gMains;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    return gMains - before;
  }
  // Frames run over 600 ms once the game thread has rested `restsBefore` + 1 times: on a busy
  // machine the settling frames can take longer than their half second.
  int FramesOnceRested(long restsBefore) {
    EXPECT_TRUE(WaitFor([restsBefore] { return GameLoopRests() > restsBefore; })) << "the game thread never rested";
    return FramesOverAWhile();
  }
  // Fewer than this many frames over a while are no running frames on a machine however busy.
  static constexpr int kRunning = 6;

  HeldKeys m_Keys;
  std::thread m_Pump;
  DWORD m_nUiThread = 0;
};

// A scene waiting for a key whose picture stays: the game thread stops running frames, and a
// key brought by the window thread's next message is answered by the next frame, which draws
// the changed picture.
TEST_F(FrameRestTest, AStillWaitingSceneRunsNoFramesAndAnswersAKeyAtOnce) {
  const long restsAtStart = GameLoopRests();
  StartPump();
  EXPECT_LE(FramesOnceRested(restsAtStart), 2);

  const int before = gMains;
  m_Keys.key = 'Z';
  PostThreadMessage(m_nUiThread, WM_USER, 0, 0);  // the key's message
  // A rest the message did not end would never see the key.
  ASSERT_TRUE(WaitFor([] { return gFramesWithKey > 0; }));
  EXPECT_LE(gMains - before, 2) << "the first frame after the wake sees the key";
  // Held, the key keeps the frames running.
  EXPECT_GE(FramesOverAWhile(), kRunning);
  m_Keys.key = 0;
  const long rests = GameLoopRests();
  PostThreadMessage(m_nUiThread, WM_USER, 0, 0);
  EXPECT_LE(FramesOnceRested(rests), 2) << "the white picture stays: the rest comes back";
}

// The frames go on where the rest would lose something: a picture that changes (however
// rarely within the settling frames), a scene that does not say it waits for input only, a
// rule that forbids the rest (a key script with keys ahead).
TEST_F(FrameRestTest, FramesGoOnForAnimationOrWhenTheSceneOrAScriptForbidsTheRest) {
  struct Case {
    const char* what;
    int changeEvery;
    bool waits;
    bool allowed;
  };
  const Case cases[] = {
      {"a picture that changes every frame", 1, true, true},
      {"a picture that changes every 20 frames", 20, true, true},
      {"a scene that does not wait for input only", 0, false, true},
      {"a rest forbidden", 0, true, false},
  };
  for (const Case& c : cases) {
    gMains = 0;
    gChangeEvery = c.changeEvery;
    gWaits = c.waits;
    const bool allowed = c.allowed;
    SetFrameRestAllowed([allowed] { return allowed; });
    const long rests = GameLoopRests();
    if (!m_Pump.joinable()) StartPump();
    EXPECT_GE(FramesOverAWhile(), kRunning) << c.what;
    EXPECT_EQ(GameLoopRests(), rests) << c.what;
  }
}

// A scene that blinks every 20 frames and otherwise waits for a key: the game thread rests
// between the blinks, running the frame that changes and the one that finds it repeated, while
// the frames shown (run and left out) keep pace with the clock (60 a second); a message of the
// window thread during such a rest ends it, and a key it brings is answered by the next frame.
// A scene that changes every frame while it says frames stand still gets no such rest.
TEST_F(FrameRestTest, ABlinkingSceneRestsBetweenItsBlinksAndAnswersAKeyAtOnce) {
  gWaits = false;
  gBlinkEvery = 20;
  const long restsAtStart = StillFrameRests();
  StartPump();
  EXPECT_TRUE(WaitFor([restsAtStart] { return StillFrameRests() > restsAtStart; })) << "the game thread never rested";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const int runBefore = gMains, shownBefore = gShown;
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_LE(gMains - runBefore, 12) << "72 frames at 60 a second: two frames for each of about four blinks";
  // The frames left out count as shown once their rest ends: up to 19 may still be resting.
  EXPECT_GE(gShown - shownBefore, 72 - 19 - 3) << "the frames left out count as shown";
  EXPECT_LE(gShown - shownBefore, 72 + 19 + 3);

  // Blinks ten seconds apart: a message of the window thread (an expose, the activation, a
  // key) ends the rest long before the blink would.
  gBlinkEvery = 600;
  const long restsSlow = StillFrameRests();
  ASSERT_TRUE(WaitFor([restsSlow] { return StillFrameRests() > restsSlow; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto posted = std::chrono::steady_clock::now();
  int before = gMains;
  const long restsAtExpose = StillFrameRests();
  PostThreadMessage(m_nUiThread, WM_USER, 0, 0);  // an expose's message
  ASSERT_TRUE(WaitFor([before] { return gMains > before; }));
  EXPECT_LT(std::chrono::steady_clock::now() - posted, std::chrono::seconds(5)) << "the rest ended at the message";
  EXPECT_EQ(gFramesWithKey, 0);

  ASSERT_TRUE(WaitFor([restsAtExpose] { return StillFrameRests() > restsAtExpose; })) << "the repeated frame rests again";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto keyed = std::chrono::steady_clock::now();
  before = gMains;
  m_Keys.key = 'Z';
  PostThreadMessage(m_nUiThread, WM_USER, 0, 0);  // the key's message
  ASSERT_TRUE(WaitFor([] { return gFramesWithKey > 0; }));
  EXPECT_LT(std::chrono::steady_clock::now() - keyed, std::chrono::seconds(5)) << "the rest ended at the key";
  EXPECT_LE(gMains - before, 2) << "the first frame after the wake sees the key";
  m_Keys.key = 0;
  PostThreadMessage(m_nUiThread, WM_USER, 0, 0);

  gBlinkEvery = 0;
  gChangeEvery = 1;
  gClaimStill = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const long rests = StillFrameRests();
  EXPECT_GE(FramesOverAWhile(), kRunning) << "a picture that changes every frame";
  EXPECT_EQ(StillFrameRests(), rests);
}

}  // namespace
