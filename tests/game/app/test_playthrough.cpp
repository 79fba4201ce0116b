// The sample played as a player plays it: the real start-up, then keys pressed through the input
// layer frame by frame on the fake clock (no window on screen, no sound device). The script is a
// list of steps, each with what the player does and what it waits for:
//   title -> new game (the opening event gives the party) -> formation -> world map -> walk to
//   the first stage and accept it.
// Afterwards: the scene ids reached in order, and the party's money and levels.

#include "game/app/game_data.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/ready/cReadyScene.h"
#include "game/scenes/title/cTitleScene.h"
#include "game/scenes/worldmap/cWorldMapScene.h"
#include "platform/sys/crt_rand.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cFriend.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/game/app/sample_game_fixture.h"
#include "tests/support/scene_harness.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

int CurrentScene() { return SceneManager().m_nScene; }

template <class T>
T* SceneOf(int id) {
  return CurrentScene() == id ? dynamic_cast<T*>(SceneManager().Scene(id)) : nullptr;
}

bool TitleIn(int state) {
  auto* title = SceneOf<cTitleScene>(kSceneTitle);
  return title && title->m_nState == state;
}
bool FormationIn(int state) {
  auto* ready = SceneOf<cReadyScene>(kSceneReady);
  return ready && ready->m_nState == state;
}
bool WorldMapIn(int state) {
  auto* world = SceneOf<cWorldMapScene>(kSceneWorldMap);
  return world && world->m_nState == state;
}
int CursorRow() { return GameCursor().m_pCurrent->nRow; }
int WorldX() { return GameCursor().m_pCurrent->nColumn; }
int WorldY() { return GameCursor().m_pCurrent->nRow; }

class PlaythroughTest : public SampleGameTest {
 protected:
  struct Step {
    std::string what;                 // what the player does
    std::function<void()> act;        // the keys of the step
    std::string waitsFor;             // what the step waits for
    std::function<bool()> reached;
    int limit = 300;                  // frames
  };

  void SetUp() override {
    SampleGameTest::SetUp();
    if (HasFatalFailure()) return;
    harness = std::make_unique<SceneHarness>(60);
    crt::srand(1);  // the same battles on every run
  }
  void TearDown() override {
    harness.reset();
    SampleGameTest::TearDown();
  }

  // ---- What the player does ----
  // Keys tapped one after the other, each held for one frame and released for one.
  std::function<void()> Keys(std::vector<int> keys) {
    return [this, keys] {
      for (int key : keys) {
        harness->keys().Tap(harness->frame(), key);
        harness->RunScene(2);
      }
    };
  }
  std::function<void()> Nothing() {
    return [] {};
  }
  // Moves the formation menu's cursor onto command `command` and decides.
  std::function<void()> FormationCommand(int command) {
    return [this, command] {
      auto* ready = SceneOf<cReadyScene>(kSceneReady);
      ASSERT_NE(ready, nullptr);
      int row = cCmd::GetCursorPos(command, ready->m_ReadyMenu);
      for (int i = 0; i < 20 && CursorRow() < row; ++i) Keys({VK_DOWN})();
      for (int i = 0; i < 20 && CursorRow() > row; ++i) Keys({VK_UP})();
      Keys({'Z'})();
    };
  }

  // Runs the steps in order; answers false at the first one whose wait is not met, after
  // naming it.
  bool Play(const std::vector<Step>& steps) {
    for (std::size_t n = 0; n < steps.size(); ++n) {
      const Step& step = steps[n];
      step.act();
      if (::testing::Test::HasFatalFailure()) return false;
      int frames = 0;
      while (!step.reached() && frames < step.limit) {
        harness->RunScene(1);
        ++frames;
        NoteScene();
      }
      NoteScene();
      if (!step.reached()) {
        ADD_FAILURE() << "step " << n + 1 << " \"" << step.what << "\" never reached \"" << step.waitsFor
                      << "\" (scene " << CurrentScene() << ")";
        return false;
      }
    }
    return true;
  }
  // The scene ids in the order the game showed them.
  void NoteScene() {
    if (scenes.empty() || scenes.back() != CurrentScene()) scenes.push_back(CurrentScene());
  }

  std::vector<int> Levels() const {
    std::vector<int> levels;
    for (const cFriend& unit : PartyMembers())
      if (unit.m_nClass != 0) levels.push_back(unit.m_nLevel);
    return levels;
  }

  // From the title to the formation menu of a new game.
  std::vector<Step> NewGame() {
    return {
        {"wait for the title", Nothing(), "the title menu", [] { return TitleIn(cTitleScene::kMenu); }},
        {"decide on 初めから", Keys({'Z'}), "the formation menu after the opening event",
         [] { return FormationIn(kReadyMenu); }},
    };
  }
  // From the formation menu to the first stage's question on the world map, then accepted.
  std::vector<Step> ToFirstStage() {
    return {
        {"cancel: leave the formation for the world map", Keys({'X'}), "the world map at the start cell",
         [] { return WorldMapIn(cWorldMapScene::kSelect) && WorldX() == 3 && WorldY() == 8; }},
        {"walk up four cells", Keys({VK_UP, VK_UP, VK_UP, VK_UP}), "the party at (3, 4)",
         [] { return WorldMapIn(cWorldMapScene::kSelect) && WorldX() == 3 && WorldY() == 4; }},
        {"walk right onto the village", Keys({VK_RIGHT, VK_RIGHT}), "the question whether to enter stage 1",
         [] {
           auto* world = SceneOf<cWorldMapScene>(kSceneWorldMap);
           return world && world->m_nState == cWorldMapScene::kConfirm &&
                  world->SubState() == cWorldMapScene::kChoose;
         }},
        {"up onto 'enter', decide", Keys({VK_UP, 'Z'}), "the world map closing for the stage map",
         [] { return SceneManager().m_nNextScene == kSceneMap && GameParty().m_nStageEventNum == 1; }},
    };
  }

  std::unique_ptr<SceneHarness> harness;
  std::vector<int> scenes;
};

TEST_F(PlaythroughTest, FromTheTitleThroughANewGameToTheFirstStage) {
  std::vector<Step> script = NewGame();
  for (Step& step : ToFirstStage()) script.push_back(step);
  harness->SaveAt(20, OutputPng("play_title.png"));
  ASSERT_TRUE(Play(script));
  EXPECT_EQ(scenes, (std::vector<int>{kSceneTitle, kSceneReady, kSceneWorldMap}));
  EXPECT_EQ(GameParty().GetMoney(), 500);
  // The opening event's four heroes at their database levels.
  std::vector<int> heroes;
  for (int f = 1; f <= 4; ++f) heroes.push_back(FriendList()[f].m_nLevel);
  EXPECT_EQ(Levels(), heroes);
  EXPECT_EQ(ProjectStage().m_strName, "始まりの草原");
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
