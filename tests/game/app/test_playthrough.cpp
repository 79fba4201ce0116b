// The sample played as a player plays it: the real start-up, then keys pressed through the input
// layer frame by frame on the fake clock (no window on screen, no sound device). The script is a
// list of steps, each with what the player does and what it waits for:
//   title -> new game (the opening event gives the party and the money) -> formation -> save in
//   the first slot -> quit to the title -> continue from that save -> world map -> walk to the
//   first stage and accept it -> place the four heroes -> start (the opening message) -> fight
//   (each hero goes for the nearest enemy and attacks it when beside it, else waits; every battle
//   is fought with decide; the turn ends from the map menu) -> the clear -> world map ->
//   formation -> save -> quit -> continue -> world map.
// Checked: the scene ids reached in order, the party's money (the opening money, the clear's
// reward and every enemy's) and levels, each save loaded back into the same state, the party on
// the stage's cell. Pictures of the title, the world map, the stage and a battle go to the build
// tree's test_output folder.

#include "game/app/game_data.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/battle/cBattleScene.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/map/cMapScene.h"
#include "game/scenes/ready/cReadyScene.h"
#include "game/scenes/title/cTitleScene.h"
#include "game/scenes/worldmap/cWorldMapScene.h"
#include "platform/core/message_queue.h"
#include "platform/sys/crt_rand.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSystem.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/game/app/sample_game_fixture.h"
#include "tests/support/scene_harness.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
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
bool MapIn(int phase) {
  auto* map = SceneOf<cMapScene>(kSceneMap);
  return map && map->Phase() == phase;
}
cMapScene* StageMap() { return dynamic_cast<cMapScene*>(SceneManager().Scene(kSceneMap)); }
int CursorRow() { return GameCursor().m_pCurrent->nRow; }
int WorldX() { return GameCursor().m_pCurrent->nColumn; }
int WorldY() { return GameCursor().m_pCurrent->nRow; }

class PlaythroughTest : public SampleGameTest {
 protected:
  struct Step {
    Step(std::string what_, std::function<void()> act_, std::string waitsFor_, std::function<bool()> reached_,
         int limit_ = 300, std::string picture_ = "")
        : what(std::move(what_)), act(std::move(act_)), waitsFor(std::move(waitsFor_)),
          reached(std::move(reached_)), limit(limit_), picture(std::move(picture_)) {}
    std::string what;               // what the player does
    std::function<void()> act;      // the keys of the step
    std::string waitsFor;           // what the step waits for
    std::function<bool()> reached;
    int limit;                      // frames
    std::string picture;            // a PNG of the screen once reached, for the README
  };

  void SetUp() override {
    SampleGameTest::SetUp();
    if (HasFatalFailure()) return;
    harness = std::make_unique<SceneHarness>(kFrameRate);
    crt::srand(1);  // the same battles on every run
    SendMessageA(window, WM_ACTIVATEAPP, 1, 0);  // the player's window has the focus
    // The event thread reads the keys in frames of its own: decide goes down every 16th of them
    // and up the next, which answers every message of an event.
    cMapScene::SetEventFrameHook([this] {
      int n = eventFrames++;
      ScriptedKeys& keys = harness->keys();
      if (n % 16 == 8) keys.Press(kEventFrames + n, 'Z');
      if (n % 16 == 9) keys.Release(kEventFrames + n, 'Z');
      keys.Advance(kEventFrames + n);
    });
  }
  void TearDown() override {
    cMapScene::SetEventFrameHook(nullptr);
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
      if (step.reached() && !step.picture.empty()) SceneHarness::SavePng(OutputPng(step.picture));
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
        {"wait for the title", Nothing(), "the title menu", [] { return TitleIn(cTitleScene::kMenu); }, 300,
         "play_title.png"},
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
         [] { return WorldMapIn(cWorldMapScene::kSelect) && WorldX() == 3 && WorldY() == 4; }, 300,
         "play_world_map.png"},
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

  // The first stage from its preparation to the clear, back on the world map.
  std::vector<Step> FirstStage() {
    return {
        {"wait for the stage", Nothing(), "the preparation menu", [] { return MapIn(cMapScene::kPreStageMenu); },
         600},
        {"配置: the four heroes onto the start cells", PlaceHeroes(), "four heroes placed, the preparation menu",
         [] {
           int placed = 0;
           for (const cFriend& unit : PartyMembers()) placed += unit.m_nClass != 0 && unit.m_bPlaced ? 1 : 0;
           return placed == 4 && MapIn(cMapScene::kPreStageMenu);
         }},
        {"攻略開始, yes", [this] {
           PrepareCommand(kStartCommand)();
           Keys({VK_UP, 'Z'})();
         },
         "the player's first turn after the opening message", [] { return MapIn(cMapScene::kPlayerCursor); }, 2000,
         "play_stage.png"},
        {"fight: each hero goes for the nearest enemy and attacks it when beside it, else waits; every "
         "battle is fought with decide; decide through the clear",
         Fight(), "the world map with stage 1 cleared",
         [] { return WorldMapIn(cWorldMapScene::kSelect) && GameParty().m_Cleared[1] == 1; }, 600},
    };
  }
  // From the formation menu: saved in the first slot of the save menu, back at the menu.
  std::vector<Step> SaveInTheFormation() {
    return {
        {"セーブ, the first slot, yes", [this] {
           FormationCommand(kSaveCommand)();
           Keys({'Z', VK_UP, 'Z'})();
         },
         "the save file written", [this] { return !folder.ReadBytes("project/user_data/SaveData01.dat").empty(); }},
        {"cancel: the formation menu", Keys({'X'}), "the formation menu", [] { return FormationIn(kReadyMenu); }},
    };
  }
  // From the formation menu to the title, then the newest save continued.
  std::vector<Step> QuitAndContinue() {
    return {
        {"ゲーム終了, yes", [this] {
           FormationCommand(kQuitCommand)();
           Keys({VK_UP, 'Z'})();
         },
         "the title menu", [] { return TitleIn(cTitleScene::kMenu); }},
        {"続きから", [this] {
           for (int i = 0; i < 4 && CursorRow() < cTitleScene::kContinue; ++i) Keys({VK_DOWN})();
           for (int i = 0; i < 4 && CursorRow() > cTitleScene::kContinue; ++i) Keys({VK_UP})();
           Keys({'Z'})();
         },
         "the load list on the newest save",
         [] { return TitleIn(cTitleScene::kLoadList) && CursorRow() == 0; }},
        {"decide on it", Keys({'Z'}), "the formation menu", [] { return FormationIn(kReadyMenu); }},
    };
  }

  // ---- The stage map ----
  // Taps the arrows until the map cursor stands on (x, y).
  void CursorTo(int x, int y) {
    for (int i = 0; i < 80; ++i) {
      const CURSOR_ENTRY& at = *GameCursor().m_pCurrent;
      if (at.nColumn == x && at.nRow == y) return;
      int key = at.nColumn < x ? VK_RIGHT : at.nColumn > x ? VK_LEFT : at.nRow < y ? VK_DOWN : VK_UP;
      Keys({key})();
    }
    ADD_FAILURE() << "the map cursor never reached (" << x << ", " << y << "); it stands on ("
                  << GameCursor().m_pCurrent->nColumn << ", " << GameCursor().m_pCurrent->nRow << "), phase "
                  << (StageMap() ? StageMap()->Phase() : -1) << "." << (StageMap() ? StageMap()->SubState() : -1);
  }
  // Moves the preparation menu's cursor onto command `command` and decides.
  std::function<void()> PrepareCommand(int command) {
    return [this, command] {
      int row = cCmd::GetCursorPos(command, CurrentSystem().m_PrepareMenu);
      for (int i = 0; i < 20 && CursorRow() < row; ++i) Keys({VK_DOWN})();
      for (int i = 0; i < 20 && CursorRow() > row; ++i) Keys({VK_UP})();
      Keys({'Z'})();
    };
  }
  // Puts the heroes of the first four party slots on the stage's start cells.
  std::function<void()> PlaceHeroes() {
    return [this] {
      const MapPos cells[4] = {{1, 5}, {2, 5}, {1, 6}, {2, 6}};
      PrepareCommand(kPlaceCommand)();
      for (int hero = 0; hero < 4; ++hero) {
        if (hero > 0) Keys({VK_RIGHT})();  // the next party slot
        Keys({'Z'})();
        CursorTo(cells[hero].x, cells[hero].y);
        Keys({'Z', 'X'})();
      }
      Keys({'X'})();
    };
  }
  // Chooses command `command` of the unit menu that is open.
  void UnitCommand(int command) {
    const std::vector<int>& menu = StageMap()->UnitMenu();
    auto at = std::find(menu.begin(), menu.end(), command);
    ASSERT_NE(at, menu.end()) << "no command " << command << " in the unit menu";
    for (int i = 0; i < at - menu.begin(); ++i) Keys({VK_DOWN})();
    Keys({'Z'})();
  }
  static cChara* NearestEnemy(const cMapState& map, int x, int y) {
    cChara* best = nullptr;
    int bestDistance = 1 << 30;
    for (cChara* enemy : map.m_EnemyList) {
      if (!cMapState::IsUnitOnMap(enemy)) continue;
      int d = std::abs(enemy->m_nX - x) + std::abs(enemy->m_nY - y);
      if (d < bestDistance) best = enemy, bestDistance = d;
    }
    return best;
  }
  // One hero's action: it walks to the reachable cell nearest to the nearest enemy; beside an
  // enemy it attacks, else it waits.
  void ActWith(cChara& hero) {
    cMapState& map = StageMap()->Map();
    CursorTo(hero.m_nX, hero.m_nY);
    Keys({'Z'})();
    if (!MapIn(cMapScene::kMoveCommand)) return;
    MapPos goal{hero.m_nX, hero.m_nY};
    int bestDistance = 1 << 30;
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x) {
        bool own = x == hero.m_nX && y == hero.m_nY;
        if (!own && (map.m_MoveRange[static_cast<std::size_t>(map.CellIndex(x, y))] == 0 || map.UnitAt(x, y)))
          continue;
        cChara* enemy = NearestEnemy(map, x, y);
        if (!enemy) continue;
        int d = std::abs(enemy->m_nX - x) + std::abs(enemy->m_nY - y);
        if (d < bestDistance) goal = MapPos{x, y}, bestDistance = d;
      }
    CursorTo(goal.x, goal.y);
    Keys({'Z'})();
    cChara* enemy = NearestEnemy(map, hero.m_nX, hero.m_nY);
    bool beside = enemy && std::abs(enemy->m_nX - hero.m_nX) + std::abs(enemy->m_nY - hero.m_nY) == 1;
    const std::vector<int>& menu = StageMap()->UnitMenu();
    if (beside && std::find(menu.begin(), menu.end(), 1) != menu.end()) {
      UnitCommand(1);  // 攻撃
      CursorTo(enemy->m_nX, enemy->m_nY);
      Keys({'Z'})();
    } else {
      UnitCommand(2);  // 待機
    }
  }
  // Every hero has acted: ターン終了 from the map menu (opened on an empty cell), yes.
  void EndTurn() {
    CursorTo(0, 0);
    Keys({'Z'})();
    if (!MapIn(cMapScene::kMapMenu)) return;
    int row = cCmd::GetCursorPos(cMapScene::kConfirmTurnEnd - cMapScene::kSearch, CurrentSystem().m_MapMenu);
    for (int i = 0; i < 20 && CursorRow() < row; ++i) Keys({VK_DOWN})();
    for (int i = 0; i < 20 && CursorRow() > row; ++i) Keys({VK_UP})();
    Keys({'Z', VK_UP, 'Z'})();
  }
  // Plays turns until the stage map leaves: each hero acts in turn on the player's turn, every
  // battle is fought with decide (the attack command and its confirmation), the enemies' turns
  // run by themselves, decide goes through the clear picture.
  std::function<void()> Fight() {
    return [this] {
      for (int frames = 0; frames < kMostFightFrames && CurrentScene() != kSceneWorldMap;) {
        NoteScene();
        if (CurrentScene() == kSceneBattle) {
          auto* battle = SceneOf<cBattleScene>(kSceneBattle);
          if (!battlePictured && battle && battle->m_nState == kBsCommandMenu)
            battlePictured = SceneHarness::SavePng(OutputPng("play_battle.png"));
          Keys({'Z'})();
          harness->RunScene(4);
          frames += 8;
          continue;
        }
        if (MapIn(cMapScene::kPlayerCursor) && StageMap()->SubState() == 1) {
          cChara* next = nullptr;
          for (cChara* unit : StageMap()->Map().m_FriendList)
            if (cMapState::IsUnitOnMap(unit) && StageMap()->Map().CanAct(unit)) {
              next = unit;
              break;
            }
          if (next)
            ActWith(*next);
          else
            EndTurn();
          frames += 40;
          continue;
        }
        if (MapIn(cMapScene::kStageClear) && StageMap()->SubState() == 2) Keys({'Z'})();
        harness->RunScene(1);
        ++frames;
      }
    };
  }

  // Commands of the formation menu and of the preparation menu.
  static constexpr int kSaveCommand = kReadySave - 2;
  static constexpr int kQuitCommand = kReadyQuit - 2;
  static constexpr int kPlaceCommand = cMapScene::kPlaceFriends - cMapScene::kPlaceFriends;
  static constexpr int kStartCommand = cMapScene::kStartStage - cMapScene::kPlaceFriends;
  // The game runs at 20 frames a second: the scenes scale their steps by the frame rate, so the
  // same play takes a third of the frames (and of the time under the sanitizers).
  static constexpr int kFrameRate = 20;
  static constexpr int kEventFrames = 1000000;
  static constexpr int kMostFightFrames = 20000;
  bool battlePictured = false;
  std::unique_ptr<SceneHarness> harness;
  std::vector<int> scenes;
  std::atomic<int> eventFrames{0};
};

// What a save keeps of the game.
struct PlayState {
  int money;
  std::vector<int> levels;
  int worldX, worldY, leader;
  bool operator==(const PlayState& o) const {
    return money == o.money && levels == o.levels && worldX == o.worldX && worldY == o.worldY && leader == o.leader;
  }
};

PlayState Now(const std::vector<int>& levels) {
  const cParty& party = GameParty();
  return PlayState{party.GetMoney(), levels, party.m_nWorldX, party.m_nWorldY, GetLeaderIndex()};
}

TEST_F(PlaythroughTest, TheFirstStageIsPlayedToItsClearSavedAndContinued) {
  // A new game, saved and continued at once.
  std::vector<Step> script = NewGame();
  for (Step& step : SaveInTheFormation()) script.push_back(step);
  ASSERT_TRUE(Play(script));
  PlayState saved = Now(Levels());
  // The opening event's four heroes at their database levels, and its money.
  std::vector<int> heroes;
  for (int f = 1; f <= 4; ++f) heroes.push_back(FriendList()[f].m_nLevel);
  EXPECT_EQ(saved.levels, heroes);
  EXPECT_EQ(saved.money, 500);
  EXPECT_EQ(saved.leader, 0);
  GameParty().AddMoney(77);  // changed after the save: the continue must bring the saved value back
  ASSERT_TRUE(Play(QuitAndContinue()));
  EXPECT_EQ(Now(Levels()), saved);

  // The first stage, played to its clear.
  script = ToFirstStage();
  for (Step& step : FirstStage()) script.push_back(step);
  ASSERT_TRUE(Play(script));
  const cStage& stage = ProjectStage();
  EXPECT_EQ(stage.m_strName, "始まりの草原");
  int rewards = 0;
  for (const cPutEnemy& put : stage.m_PutEnemy) rewards += EnemyList()[put.m_nEnemy].m_nReward;
  EXPECT_EQ(GameParty().GetMoney(), 500 + stage.m_nReward + rewards) << "the clear's reward and every enemy's";
  std::vector<int> levels = Levels();
  EXPECT_GE(levels.size(), 3u) << "at most one hero fell";
  EXPECT_EQ(levels.front(), heroes.front()) << "the leader stands and keeps at least its level";

  // Saved after the clear, quit, continued: the same party on the same cell of the world map.
  script = {{"cancel: the formation", Keys({'X'}), "the formation menu", [] { return FormationIn(kReadyMenu); }}};
  for (Step& step : SaveInTheFormation()) script.push_back(step);
  ASSERT_TRUE(Play(script));
  saved = Now(Levels());
  GameParty().AddMoney(77);
  script = QuitAndContinue();
  script.push_back({"cancel: the world map", Keys({'X'}), "the world map", [] { return WorldMapIn(cWorldMapScene::kSelect); }});
  ASSERT_TRUE(Play(script));
  EXPECT_EQ(Now(Levels()), saved);
  EXPECT_EQ(GameParty().m_Cleared[1], 1);
  EXPECT_EQ(WorldX(), 5);
  EXPECT_EQ(WorldY(), 4);

  ASSERT_GE(scenes.size(), 7u);
  EXPECT_EQ(std::vector<int>(scenes.begin(), scenes.begin() + 7),
            (std::vector<int>{kSceneTitle, kSceneReady, kSceneTitle, kSceneReady, kSceneWorldMap, kSceneMap,
                              kSceneBattle}));
  const std::vector<int> tail{kSceneMap, kSceneWorldMap, kSceneReady, kSceneTitle, kSceneReady, kSceneWorldMap};
  EXPECT_EQ(std::vector<int>(scenes.end() - static_cast<long>(tail.size()), scenes.end()), tail);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
}

}  // namespace
