// The scene manager: creating, keeping and rebuilding scenes, the state machine every scene
// runs, and the music requests it forwards.

#include "game/input/INPUT_CLASS.h"
#include "game/scenes/SCENE_MANAGER.h"

#include <gtest/gtest.h>

namespace {

// Runs a fixture-owned SCENE_MANAGER with counting scenes in place of the real ones. The factories
// are static, so SetUp installs one for each scene id and TearDown takes them out again. A test
// picks a scene by writing m_nScene and then calls Frame(), which lets the manager change scenes
// before it runs the current one. Counters inside the scene tell what ran in it, while gCreated
// and gDeleted outlive the scenes and show when one was built or destroyed.
int gCreated = 0;
int gDeleted = 0;

// A scene of three states that counts what happens to it.
class CountingScene : public cScene {
 public:
  int inits = 0, fadeIns = 0, mains = 0, exits = 0;
  CountingScene() {
    ++gCreated;
    // m_nState indexes this list: 0 fades in, 1 counts a main step, 2 exits. FadeIn sets the state
    // to 1, so the first main step comes one frame after Init.
    m_Handlers = {[this] { FadeIn(); }, [this] { ++mains; }, [this] { Exit(); }};
  }
  ~CountingScene() override { ++gDeleted; }
  void Main() override { RunFrame(0); }
  void Init() override { ++inits; }
  void FadeIn() override {
    ++fadeIns;
    m_nState = 1;
  }
  void Exit() override { ++exits; }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCreated = gDeleted = 0;
    for (int id = 0; id < kSceneCount; ++id)
      SCENE_MANAGER::SetFactory(id, [] { return new CountingScene; });
  }
  void TearDown() override {
    manager.DeleteAll();
    for (int id = 0; id < kSceneCount; ++id) SCENE_MANAGER::SetFactory(id, nullptr);
    SCENE_MANAGER::SetMusicSender(nullptr);
  }
  // The cast holds because the installed factories make CountingScene or a type derived from it.
  CountingScene* Current() { return static_cast<CountingScene*>(manager.Scene(manager.m_nScene)); }
  void Frame() {
    manager.ChangeScene(manager.m_nScene);
    manager.RunCurrent();
  }
  SCENE_MANAGER manager;
};

TEST_F(SceneManagerTest, FirstFrameCreatesTheTitleAndRunsInitThenFadeIn) {
  Frame();
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->inits, 1);
  EXPECT_EQ(Current()->fadeIns, 1);
  Frame();
  EXPECT_EQ(Current()->mains, 1);
  EXPECT_EQ(Current()->inits, 1);
}

TEST_F(SceneManagerTest, SwitchWithoutKeepDeletesTheSceneLeftBehind) {
  Frame();
  manager.m_nScene = kSceneMap;
  Frame();
  EXPECT_EQ(manager.Scene(kSceneTitle), nullptr);
  EXPECT_EQ(StageMapScene(), manager.Scene(kSceneMap));
  EXPECT_EQ(gCreated, 2);
  EXPECT_EQ(gDeleted, 1);
}

TEST_F(SceneManagerTest, KeptSceneResumesWithItsState) {
  manager.m_nScene = kSceneMap;
  Frame();
  Frame();
  auto* map = Current();
  ASSERT_EQ(map->mains, 1);
  // The flag has to be set before the frame that leaves the map. It is cleared again before the
  // way back, so the battle scene is deleted then.
  manager.m_bKeep = 1;
  manager.m_nScene = kSceneBattle;
  Frame();
  EXPECT_EQ(manager.Scene(kSceneMap), map);
  manager.m_bKeep = 0;
  manager.m_nScene = kSceneMap;
  Frame();
  EXPECT_EQ(Current(), map);
  EXPECT_EQ(map->inits, 1);  // not initialised again
  // One step came from the second frame and one from the return, since the kept state 1 skips the
  // fade-in.
  EXPECT_EQ(map->mains, 2);
  EXPECT_EQ(manager.Scene(kSceneBattle), nullptr);
}

TEST_F(SceneManagerTest, RecreateRebuildsTheCurrentScene) {
  Frame();
  CountingScene* first = Current();
  manager.m_bRecreate = 1;
  Frame();
  EXPECT_EQ(manager.m_bRecreate, 0);
  EXPECT_EQ(gCreated, 2);
  EXPECT_EQ(gDeleted, 1);
  EXPECT_EQ(Current()->inits, 1);
  (void)first;
}

TEST_F(SceneManagerTest, AnIdAboveFiveRunsNoScene) {
  Frame();
  manager.m_nScene = 6;
  Frame();
  EXPECT_EQ(gDeleted, 1);
  EXPECT_EQ(gCreated, 1);
}

TEST_F(SceneManagerTest, MusicRequestsRepeatOnlyWhenTheyMust) {
  std::vector<int> sent;
  // The sender holds the local list by reference, so TearDown must remove it before anything else
  // asks for music.
  SCENE_MANAGER::SetMusicSender([&](int index) { sent.push_back(index); });
  manager.RequestBgm(5, 1, 2);
  manager.RequestBgm(5, 1, 3);  // same number, flag set both times: nothing
  manager.RequestBgm(5, 0, 4);  // flag 0: always
  manager.RequestBgm(5, 1, 1);  // the last flag was 0: sent
  manager.RequestBgm(0, 1, 0);  // number 0: always
  manager.RequestBgm(0, 1, 0);
  // The sender receives the third argument, not the music number; 3 is absent because that request
  // was dropped.
  EXPECT_EQ(sent, (std::vector<int>{2, 4, 1, 0, 0}));
}

TEST_F(SceneManagerTest, FrameRateFactors) {
  manager.SetFrameRate(30);
  // The fade step grows as the rate falls: 20 x 30 and 10 x 60 both give 600 a second, so a fade
  // lasts equally long.
  EXPECT_EQ(manager.m_nFadeStep, 20);
  EXPECT_DOUBLE_EQ(manager.m_dSpeed, 0.5);
  EXPECT_DOUBLE_EQ(manager.m_dStep, 2.0);
  manager.SetFrameRate(60);
  EXPECT_EQ(manager.m_nFadeStep, 10);
}

TEST_F(SceneManagerTest, AThrownTextInInitIsReportedAndTheFrameGoesOn) {
  struct Throwing : CountingScene {
    void Init() override { throw "scene failed"; }
  };
  SCENE_MANAGER::SetFactory(kSceneTitle, [] { return new Throwing; });
  std::string reported;
  SetSceneErrorHandler([&](const std::string& text) { reported = text; });
  Frame();
  EXPECT_EQ(reported, "scene failed");
  EXPECT_EQ(Current()->fadeIns, 1);
  // The handler refers to the local string and TearDown does not reset it, so it has to go here.
  SetSceneErrorHandler(nullptr);
}

}  // namespace
