#pragma once
// The stage map scene on the sample's first stage (20 x 15; start cells (1..2, 5..7); bandits at
// (14, 5), (15, 7), (16, 3) and an archer at (17, 8); an opening message at the stage start,
// a clear when every enemy is down and a game over when the leader falls). Each test enters the
// stage as the world map leaves it, answers every message on the event thread's frames (the
// decide key every 16th of its frames) and plays with scripted keys.

#include "game/core/editor_notice.h"
#include "game/core/game_loop.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/map/cMapScene.h"
#include "game/scenes/title/new_game.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cFriend.h"
#include "shared/records/cStage.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/game/scenes/sample_scene_fixture.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

namespace map_scene_test {

inline constexpr int kEventFrameBase = 1000000;

inline cMapScene* MapScene() { return dynamic_cast<cMapScene*>(SceneManager().Scene(kSceneMap)); }

inline int StageEventIndex(int stage) {
  const VECTOR_CLASS<cWorldEvent>& events = ProjectWorldMap().m_Events;
  for (int i = 0; i < events.count(); ++i)
    if (events[static_cast<std::size_t>(i)].m_Pages[0].m_nStageNum == stage) return i;
  return -1;
}

class MapSceneTest : public SampleSceneTest {
 protected:
  void SetUp() override {
    SampleSceneTest::SetUp();
    if (HasFatalFailure()) return;
    StartNewGame(startEvent);
    savedActive = bActive;
    bActive = 1;  // the event thread runs while the game window is active
    leaderSlot = -1;
    for (int i = 0; i < PartyMembers().count(); ++i)
      if (PartyMembers()[i].m_nClass != 0) {
        if (leaderSlot < 0) leaderSlot = i;
        ++members;
      }
    ASSERT_GE(members, 3);
    GameParty().SetLeader(leaderSlot);
    SCENE_MANAGER::SetFactory(kSceneMap, [] { return new cMapScene; });
    EnterStage(1);
    if (HasFatalFailure()) return;
    SceneManager().m_nPrevScene = kSceneWorldMap;
    SetPostCloseHook([this](HWND) { ++closes; });
    // The event thread's frames: the decide key goes down every 16th frame (and up the next),
    // which answers every message; a picture can be taken of a chosen frame.
    cMapScene::SetEventFrameHook([this] {
      int n = eventFrames++;
      if (n == saveEventFrame && !eventPng.empty()) {
        SceneHarness::SavePng(eventPng);
        if (cMapScene* scene = MapScene()) {
          messagesSeen = scene->Windows().MessageList.size();
          if (messagesSeen) firstMessage = scene->Windows().MessageList.begin()->m_strRawText;
        }
      }
      ScriptedKeys& keys = harness->keys();
      if (n % 16 == 8) keys.Press(kEventFrameBase + n, 'Z');
      if (n % 16 == 9) keys.Release(kEventFrameBase + n, 'Z');
      keys.Advance(kEventFrameBase + n);
    });
  }
  void TearDown() override {
    cMapScene::SetEventFrameHook(nullptr);
    SetPostCloseHook(nullptr);
    bTestPlayMode = 0;
    bActive = savedActive;
    SampleSceneTest::TearDown();
  }

  // The sample's stage `stage` as its world-map site leaves it for the stage map.
  void EnterStage(int stage) {
    int index = StageEventIndex(stage);
    ASSERT_GE(index, 0);
    cWorldEventPage& page = ProjectWorldMap().m_Events[static_cast<std::size_t>(index)].m_Pages[0];
    ASSERT_TRUE(LoadFresh(ProjectStage(), page.m_strStageFile));
    GameParty().m_nStageEvent = index;
    GameParty().m_nStageEventNum = page.m_nStageNum;
  }
  // The stage's first enemy taken from its cell and put on (x, y).
  cChara* MoveFirstEnemyTo(int x, int y) {
    cChara* enemy = Map().m_EnemyList[0];
    Map().RemoveUnitFromGrid(*enemy);
    Map().PutUnit(*enemy, x, y);
    return enemy;
  }
  // Enters the stage and runs until the pre-stage menu waits.
  void Open() {
    Start(kSceneMap);
    ASSERT_TRUE(RunUntilPhase(cMapScene::kPreStageMenu, 400));
    Release('Z');
  }
  bool RunUntilPhase(int phase, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      cMapScene* scene = MapScene();
      if (scene && SceneManager().m_nScene == kSceneMap && scene->Phase() == phase) return true;
      harness->RunScene(1);
    }
    return false;
  }
  void Release(int key) {
    harness->keys().Release(harness->frame(), key);
    harness->RunScene(1);
  }
  void Keys(std::initializer_list<int> keys) {
    for (int key : keys) Tap(key, 2);
  }
  cMapState& Map() { return MapScene()->Map(); }
  cFriend& Member(int slot) { return PartyMembers()[static_cast<std::size_t>(slot)]; }
  int Slot(int nth) const {
    int seen = 0;
    for (int i = 0; i < PartyMembers().count(); ++i)
      if (PartyMembers()[i].m_nClass != 0 && seen++ == nth) return i;
    return -1;
  }
  // Places the leader on (1, 5) through the menu and starts the stage.
  void PlaceLeaderAndStart() {
    Open();
    ASSERT_EQ(leaderSlot, 0);
    Keys({'Z', 'Z', 'Z', 'X', 'X'});  // 配置, the first grid cell, its start cell; back
    ASSERT_TRUE(RunUntilPhase(cMapScene::kPreStageMenu, 5));
    ASSERT_TRUE(cMapState::IsPlaced(Member(leaderSlot)));
    for (int i = 0; i < 5; ++i) Tap(VK_DOWN);
    Keys({'Z', VK_UP, 'Z'});  // 攻略開始; the confirmation starts on "no"
    ASSERT_TRUE(RunUntilPhase(cMapScene::kPlayerCursor, 200));
    Release('Z');
  }
  // Selects the unit under the cursor and keeps it on its cell (a move of length 0).
  // Ends the friends' turn with the wait command and runs to the next player turn, taking a
  // picture six event frames on (while a message of the turn start waits for the key).
  bool EndTurnTakingPicture(const char* png) {
    eventPng = OutputPng(png);
    saveEventFrame = eventFrames + 6;
    Map().MoveCursorTo(*GameCursor().m_pCurrent, 1, 5);
    OpenUnitMenu();
    ChooseCommand(2);
    return RunUntilPhase(cMapScene::kPlayerCursor, 900);
  }

  void OpenUnitMenu() {
    Keys({'Z', 'Z'});
    ASSERT_EQ(MapScene()->Phase(), cMapScene::kMoveCommand);
    ASSERT_EQ(MapScene()->SubState(), 2);
  }
  void ChooseCommand(int command) {
    const std::vector<int>& menu = MapScene()->UnitMenu();
    auto at = std::find(menu.begin(), menu.end(), command);
    ASSERT_NE(at, menu.end());
    for (int i = 0; i < at - menu.begin(); ++i) Tap(VK_DOWN);
    Tap('Z');
  }

  int leaderSlot = -1;
  int members = 0;
  int savedActive = 0;
  std::atomic<int> closes{0};
  std::atomic<int> eventFrames{0};
  int saveEventFrame = -1;
  std::string eventPng;
  std::size_t messagesSeen = 0;
  std::string firstMessage;
};

}  // namespace map_scene_test
