// The scene harness: a scene run frame by frame on the fake clock with keys pressed and released
// at chosen frames, the canvas saved as PNG at a chosen frame and compared by regions.

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "platform/gfx/image_decode.h"
#include "tests/game/renderer_fixture.h"
#include "tests/support/scene_harness.h"

#include <fstream>
#include <iterator>

namespace {

// Draws a 10 x 10 white square that moves 4 pixels a frame and notes the frames in which the
// decide button was reported.
class SquareScene : public cScene {
 public:
  SquareScene() {
    m_Handlers = {[this] { m_nState = 1; }, [this] { Step(); }};
  }
  void Main() override { RunFrame(0); }
  void Step() {
    DDFillRect(&g_DD.sdBackBuffer, 0, 0, 640, 480, 0xFF000000u);
    DDFillRect(&g_DD.sdBackBuffer, 4 * steps, 100, 10, 10, 0xFFFFFFFFu);
    if (GameInput().m_wButton & 1) decides.push_back(steps);
    ++steps;
  }
  int steps = 0;
  std::vector<int> decides;
};

SquareScene* gScene = nullptr;

class SceneHarnessTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    SCENE_MANAGER::SetFactory(kSceneTitle, [] { return gScene = new SquareScene; });
    SceneManager().m_nScene = kSceneTitle;
  }
  void TearDown() override {
    SceneManager().DeleteAll();
    SCENE_MANAGER::SetFactory(kSceneTitle, nullptr);
    gScene = nullptr;
    RendererTest::TearDown();
  }
};

TEST_F(SceneHarnessTest, RunsASceneOnTheFakeClockWithScriptedKeys) {
  SceneHarness harness(60);
  harness.keys().Press(3, 'Z');
  harness.keys().Release(5, 'Z');
  harness.keys().Tap(8, 'Z');
  harness.keys().Press(9, 'X');
  DWORD start = harness.now();
  harness.RunScene(60);
  ASSERT_NE(gScene, nullptr);
  // Frame 0 runs Init and the fade-in; the scene's step k runs in frame k + 1.
  EXPECT_EQ(gScene->steps, 59);
  EXPECT_EQ(gScene->decides, (std::vector<int>{2, 7}));
  EXPECT_EQ(harness.frame(), 60);
  EXPECT_GE(harness.now() - start, 983u);  // frame 59 is due at 983 ms
  EXPECT_LT(harness.now() - start, 1000u);
}

TEST_F(SceneHarnessTest, FramesAt30PerSecondTakeTwiceAsLong) {
  SceneHarness harness(30);
  DWORD start = harness.now();
  harness.RunScene(31);
  EXPECT_GE(harness.now() - start, 1000u);
  EXPECT_LT(harness.now() - start, 1034u);
}

TEST_F(SceneHarnessTest, SavesThePngOfAChosenFrameAndComparesRegions) {
  SceneHarness harness(60);
  harness.SaveAt(11, "frame11.png");
  harness.RunScene(11);
  CanvasRegion at10 = SceneHarness::Capture(0, 90, 640, 30);
  harness.RunScene(1);
  CanvasRegion at11 = SceneHarness::Capture(0, 90, 640, 30);
  // The square moved 4 pixels: 4 columns left behind and 4 reached, 10 rows each.
  EXPECT_EQ(at11.Differences(at10), 80);
  EXPECT_EQ(SceneHarness::Capture(0, 0, 640, 80).Differences(SceneHarness::Capture(0, 200, 640, 80)), 0);
  ASSERT_EQ(harness.saved(), (std::vector<std::string>{"frame11.png"}));
  std::ifstream in("frame11.png", std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DecodedImage image;
  ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), image, nullptr));
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  EXPECT_EQ(image.argb[100 * 640 + 40] & 0xFFFFFFu, 0xFFFFFFu);  // step 10 at x = 40
  EXPECT_EQ(image.argb[100 * 640 + 39] & 0xFFFFFFu, 0u);
}

TEST_F(SceneHarnessTest, RunsOneWindowStepUntilItAsksToStop) {
  SceneHarness harness(60);
  harness.keys().Tap(4, 'Z');
  std::vector<int> seen;
  int frames = harness.Run(20, [&](int frame) {
    seen.push_back(frame);
    return (GameInput().m_wButton & 1) == 0;
  });
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(seen.back(), 4);
  EXPECT_EQ(harness.frame(), 5);
}

}  // namespace
