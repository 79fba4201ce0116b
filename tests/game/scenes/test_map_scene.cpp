// The stage map scene on the sample's first stage (20 x 15; start cells (1..2, 5..7); bandits at
// (14, 5), (15, 7), (16, 3) and an archer at (17, 8); an opening message at the stage start,
// a clear when every enemy is down and a game over when the leader falls). Each test enters the
// stage as the world map leaves it, answers the opening message on the event thread's frames and
// plays with scripted keys: placing friends before the start, moving and cancelling, the battle
// hand-over, waiting with the automatic turn end and the enemy turn, messages during a turn,
// the retry, the clear with its reward and the game over.

#include "editor/event/event_pen.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/stage_files.h"
#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/rules/battle/battle_math.h"
#include "game/rules/battle/cBattleCalc.h"
#include "game/rules/battle/cBattleChara.h"
#include "game/text/Font.h"
#include "game/windows/battle_forecast.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSkillList.h"
#include "game/core/editor_notice.h"
#include "game/core/game_loop.h"
#include "game/rules/event/cEventEngine.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/battle/cBattleScene.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/map/cMapScene.h"
#include "game/scenes/title/new_game.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cEventPage.h"
#include "shared/records/cFriend.h"
#include "tests/game/scenes/window_probe.h"
#include "shared/records/cMoveAI.h"
#include "shared/records/cPutEnemy.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/game/scenes/map_scene_fixture.h"
#include "tests/game/scenes/sample_scene_fixture.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

using namespace map_scene_test;

namespace {

TEST_F(MapSceneTest, PreparationPlacesSwapsAndRemovesFriendsAndRefusesLockedOnes) {
  Open();
  harness->SaveAt(harness->frame() + 1, OutputPng("map_prestage_menu.png"));
  harness->RunScene(2);
  int second = Slot(1), third = Slot(2);
  Member(third).m_bFixedPlace = 1;  // forced onto the map by an event elsewhere
  Keys({'Z', 'Z'});                  // 配置, the leader
  ASSERT_EQ(MapScene()->SubState(), 2);
  Tap('Z');
  EXPECT_EQ(Map().UnitAt(1, 5), &Member(leaderSlot));
  Keys({VK_RIGHT, 'Z'});  // the same member on to the next start cell
  EXPECT_EQ(Map().UnitAt(2, 5), &Member(leaderSlot));
  EXPECT_EQ(Map().UnitAt(1, 5), nullptr);
  Keys({VK_RIGHT, 'Z'});  // (3, 5) is no start cell
  EXPECT_EQ(TakeSounds().back(), 3);
  Keys({VK_LEFT, 'X'});
  ASSERT_EQ(MapScene()->SubState(), 1);
  Keys({VK_RIGHT, 'Z'});  // the second member on (2, 5) takes the leader off
  ASSERT_EQ(MapScene()->SubState(), 2);
  Tap('Z');
  EXPECT_EQ(Map().UnitAt(2, 5), &Member(second));
  EXPECT_FALSE(cMapState::IsPlaced(Member(leaderSlot)));
  Keys({'X', VK_RIGHT});
  TakeSounds();
  Tap('Z');  // the locked member is refused on the grid
  EXPECT_EQ(TakeSounds(), std::vector<int>{3});
  EXPECT_EQ(MapScene()->SubState(), 1);
  Keys({VK_LEFT, VK_LEFT, 'Z', VK_DOWN, 'Z', 'X', 'X'});  // the leader on (2, 6)
  EXPECT_EQ(Map().UnitAt(2, 6), &Member(leaderSlot));
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kPreStageMenu);

  Keys({VK_DOWN, 'Z'});  // 位置変更: (2, 6) with (2, 5), then (2, 5) with the empty (1, 5)
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kSwapFriends);
  Keys({'Z', VK_UP, 'Z'});
  EXPECT_EQ(Map().UnitAt(2, 5), &Member(leaderSlot));
  EXPECT_EQ(Map().UnitAt(2, 6), &Member(second));
  Keys({'Z', VK_LEFT, 'Z'});
  EXPECT_EQ(Map().UnitAt(1, 5), &Member(leaderSlot));
  EXPECT_EQ(Map().UnitAt(2, 5), nullptr);
  Map().PlaceFriendAt(&Member(third), MapPos{1, 7});
  Keys({VK_DOWN, VK_DOWN, 'Z'});  // (1, 7) holds the locked member: refused
  EXPECT_EQ(TakeSounds().back(), 3);
  EXPECT_EQ(MapScene()->SubState(), 1);
  Tap('X');
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kPreStageMenu);

  Keys({VK_DOWN, 'Z'});  // 取り消し: the locked member stays, the second member goes
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kRemoveFriends);
  TakeSounds();
  Tap('Z');
  EXPECT_EQ(TakeSounds(), std::vector<int>{3});
  EXPECT_EQ(Map().UnitAt(1, 7), &Member(third));
  Keys({VK_RIGHT, VK_UP, 'Z'});
  EXPECT_EQ(TakeSounds().back(), 1);
  EXPECT_FALSE(cMapState::IsPlaced(Member(second)));
  EXPECT_EQ(Map().UnitAt(2, 6), nullptr);
}

// The preparation menu waiting for a key shows the same picture frame after frame: the device
// finds those frames repeated and draws none of them, and a key still changes the picture.
TEST_F(MapSceneTest, ThePreparationMenuWaitingRepeatsItsFramesWithoutDrawing) {
  Open();
  harness->RunScene(10);
  const int repeated = lpDevice->framesRepeated();
  const CanvasRegion before = SceneHarness::Capture(0, 0, 640, 480);
  harness->RunScene(60);
  EXPECT_GE(lpDevice->framesRepeated() - repeated, 55);
  EXPECT_EQ(SceneHarness::Capture(0, 0, 640, 480).Differences(before), 0);
  Keys({VK_DOWN});
  EXPECT_GT(SceneHarness::Capture(0, 0, 640, 480).Differences(before), 0) << "the menu's cursor moved";
}

TEST_F(MapSceneTest, StartWithoutALeaderIsRefusedAndTurningBackLeavesForTheWorldMap) {
  Open();
  for (int i = 0; i < 5; ++i) Tap(VK_DOWN);
  Tap('Z');
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kStartStage);
  EXPECT_EQ(MapScene()->SubState(), 1);
  Tap('Z');
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kPreStageMenu);
  Keys({VK_DOWN, 'Z'});  // 引き返す
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kTurnBack);
  Tap('Z');  // "no" first
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kPreStageMenu);
  EXPECT_EQ(GameParty().m_bWentBack, 0);
  Keys({'Z', VK_UP, 'Z'});
  EXPECT_TRUE(RunUntilScene(kSceneWorldMap, 40));
  EXPECT_EQ(GameParty().m_bWentBack, 1);
}

TEST_F(MapSceneTest, AMoveShowsItsRangeAndItsCancelPutsTheUnitBack) {
  CurrentSystem().m_bAutoTurnEnd = 0;
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  Map().MoveCursorTo(*GameCursor().m_pCurrent, 1, 5);
  Tap('Z');
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kMoveCommand);
  EXPECT_NE(Map().m_MoveRange[static_cast<std::size_t>(Map().CellIndex(3, 5))], 0);
  harness->SaveAt(harness->frame() + 2, OutputPng("map_move_range.png"));
  Keys({VK_RIGHT, VK_RIGHT, 'Z'});
  EXPECT_EQ(leader.m_nX, 3);
  EXPECT_EQ(Map().UnitAt(3, 5), &leader);
  ASSERT_EQ(MapScene()->SubState(), 2);
  harness->SaveAt(harness->frame() + 1, OutputPng("map_command_menu.png"));
  harness->RunScene(2);
  EXPECT_EQ(MapScene()->UnitMenu(), (std::vector<int>{2, 3, 4, 5}));  // no enemy next to it
  Tap('X');
  EXPECT_EQ(MapScene()->SubState(), 1);
  EXPECT_EQ(leader.m_nX, 1);
  EXPECT_EQ(Map().UnitAt(1, 5), &leader);
  EXPECT_EQ(Map().UnitAt(3, 5), nullptr);
  Tap('X');
  EXPECT_EQ(MapScene()->Phase(), cMapScene::kPlayerCursor);
  EXPECT_EQ(leader.m_bActed, 0);
}

// Cancelling the destination puts the cursor back on the unit's cell (the view follows it), so
// Z there chooses the unit again rather than opening the map menu; the same after the unit menu
// was cancelled first and the cursor moved on.
TEST_F(MapSceneTest, CancellingTheDestinationPutsTheCursorBackOnTheUnit) {
  CurrentSystem().m_bAutoTurnEnd = 0;
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  struct Case {
    const char* name;
    std::vector<int> keys;  // after choosing the unit on (1, 5)
  };
  const Case cases[] = {
      {"cursor moved, then cancelled", {VK_RIGHT, VK_RIGHT, VK_DOWN}},
      {"unit menu cancelled, cursor moved on", {VK_RIGHT, VK_RIGHT, 'Z', 'X', VK_RIGHT, VK_DOWN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Map().MoveCursorTo(*GameCursor().m_pCurrent, 1, 5);
    Tap('Z');
    ASSERT_EQ(MapScene()->Phase(), cMapScene::kMoveCommand);
    for (int key : c.keys) Tap(key);
    ASSERT_EQ(MapScene()->SubState(), 1);
    Tap('X');
    ASSERT_EQ(MapScene()->Phase(), cMapScene::kPlayerCursor);
    harness->RunScene(2);
    EXPECT_EQ(GameCursor().m_pCurrent->nColumn, 1);
    EXPECT_EQ(GameCursor().m_pCurrent->nRow, 5);
    EXPECT_EQ(Map().UnitAt(1, 5), &leader);
    Tap('Z');
    EXPECT_EQ(MapScene()->Phase(), cMapScene::kMoveCommand) << "the unit, not the map menu";
    Tap('X');
    ASSERT_EQ(MapScene()->Phase(), cMapScene::kPlayerCursor);
  }
}

TEST_F(MapSceneTest, TheBattleCommandFillsTheRequestAndHandsOverToTheBattleScene) {
  CurrentSystem().m_bAutoTurnEnd = 0;
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  cChara* bandit = Map().m_EnemyList[0];
  Map().RemoveUnitFromGrid(*bandit);
  Map().PutUnit(*bandit, 2, 5);
  Map().MoveCursorTo(*GameCursor().m_pCurrent, 1, 5);
  OpenUnitMenu();
  EXPECT_EQ(MapScene()->UnitMenu().front(), 1);
  ChooseCommand(1);
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kBattleCommand);
  Tap('Z');  // its own cell holds no opponent
  EXPECT_EQ(MapScene()->Phase(), cMapScene::kBattleCommand);
  Keys({VK_RIGHT, 'Z'});
  ASSERT_TRUE(RunUntilScene(kSceneBattle, 60));
  const BATTLE_REQUEST& request = BattleRequestRecord();
  EXPECT_EQ(request.bActive, 0);
  EXPECT_EQ(request.u1, &leader);
  EXPECT_EQ(request.u2, bandit);
  EXPECT_EQ(request.nValue, Map().ChipAt(2, 5));
  EXPECT_EQ(request.nValue2, 1);
  EXPECT_EQ(SceneManager().m_bKeep, 1);
  EXPECT_EQ(MapScene()->Phase(), cMapScene::kFadeIn);

  // The battle scene returns with both standing: the same scene ends the friend's action.
  SceneManager().m_nNextScene = kSceneMap;
  SceneManager().m_nScene = kSceneMap;
  SceneManager().m_nPrevScene = kSceneBattle;
  SceneManager().m_bKeep = 0;
  ASSERT_TRUE(RunUntilPhase(cMapScene::kPlayerCursor, 60));
  EXPECT_EQ(leader.m_bActed, 1);
  EXPECT_EQ(Map().m_nTurn, 1);
}

TEST_F(MapSceneTest, WaitEndsTheTurnAndTheEnemiesMoveAsTheRulesDecide) {
  CurrentSystem().m_bAutoTurnEnd = 1;
  // Every enemy heads for the nearest friend without attacking.
  for (cPutEnemy& placement : ProjectStage().m_PutEnemy) {
    cMoveAI entry;
    entry.m_nRange = 0;
    entry.m_nTarget = 0;
    entry.m_nAction = 0;
    entry.m_nDestGroup = -1;
    entry.m_bHasConds = 0;
    placement.m_MoveAI.clear();
    placement.m_MoveAI.push_back(entry);
  }
  PlaceLeaderAndStart();
  std::vector<MapPos> before;
  for (cChara* enemy : Map().m_EnemyList) before.push_back(MapPos{enemy->m_nX, enemy->m_nY});
  Map().MoveCursorTo(*GameCursor().m_pCurrent, 1, 5);
  OpenUnitMenu();
  ChooseCommand(2);
  ASSERT_TRUE(RunUntilPhase(cMapScene::kEnemyAct, 20));
  EXPECT_EQ(Map().m_nPlayerSide, 0);
  harness->SaveAt(harness->frame() + 3, OutputPng("map_enemy_turn.png"));
  ASSERT_TRUE(RunUntilPhase(cMapScene::kPlayerCursor, 600));
  EXPECT_EQ(Map().m_nTurn, 2);
  EXPECT_EQ(Map().m_nPlayerSide, 1);
  int moved = 0;
  for (std::size_t i = 0; i < Map().m_EnemyList.size(); ++i) {
    cChara* enemy = Map().m_EnemyList[i];
    // Each enemy stands where its move AI sent it.
    EXPECT_EQ(enemy->m_nX, enemy->m_nTargetX) << i;
    EXPECT_EQ(enemy->m_nY, enemy->m_nTargetY) << i;
    EXPECT_EQ(Map().UnitAt(enemy->m_nX, enemy->m_nY), enemy);
    if (enemy->m_nX != before[i].x || enemy->m_nY != before[i].y) ++moved;
    auto distance = [](int x, int y) { return std::abs(x - 1) + std::abs(y - 5); };
    EXPECT_LE(distance(enemy->m_nX, enemy->m_nY), distance(before[i].x, before[i].y)) << i;
  }
  EXPECT_GT(moved, 0);
  EXPECT_EQ(Member(leaderSlot).m_bActed, 0);
}

TEST_F(MapSceneTest, AnEventAtTheTurnStartShowsItsMessage) {
  CurrentSystem().m_bAutoTurnEnd = 1;
  cStage& stage = ProjectStage();
  cEvent turnEvent = stage.m_Events[0];  // the opening message, now at the friends' turn start
  turnEvent.m_Pages[0].m_nTiming = 0;
  turnEvent.m_Pages[0].m_Acts[0].m_Texts[0] = "ターン開始のメッセージ";
  stage.PutEvent(turnEvent, 19, 13);
  PlaceLeaderAndStart();
  int frames = eventFrames;
  EXPECT_GT(frames, 0);
  // The next firing: take a picture while its message waits for the key.
  ASSERT_TRUE(EndTurnTakingPicture("map_message.png"));
  EXPECT_EQ(Map().m_nTurn, 2);
  EXPECT_EQ(messagesSeen, 1u);
  EXPECT_GT(eventFrames, saveEventFrame);
}

// An event put on the stage by the Editor's event pen and written by the Editor's stage file
// code: the Game loads that file and shows the event's message at the friends' next turn start.
TEST_F(MapSceneTest, AnEventPlacedAndSavedByTheEditorShowsItsMessage) {
  CurrentSystem().m_bAutoTurnEnd = 1;
  cStage& stage = ProjectStage();
  STAGE_EDIT edit;
  edit.m_nSelected = 0;
  edit.m_TemplateEvent = stage.m_Events[0];  // a template holding the opening message action
  edit.m_TemplateEvent.m_Pages[0].m_nTiming = 0;
  edit.m_TemplateEvent.m_Pages[0].m_Acts[0].m_Texts[0] = "エディタで置いたメッセージ";
  auto undo = [&] { edit.PushEdit(stage.m_Chips, stage.m_PutEnemy, stage.m_Events); };
  ASSERT_EQ(EventPenClick(stage, edit, MapPos{19, 13}, 0, 0, undo, nullptr), 1);
  ASSERT_TRUE(SaveStageFile(stage, "data\\stg\\editor_made.stg2"));
  stage.ResetToDefault();
  ASSERT_TRUE(LoadFresh(ProjectStage(), std::string("data\\stg\\editor_made.stg2")));
  ASSERT_TRUE(ProjectStage().HasEventAt(19, 13));
  PlaceLeaderAndStart();
  ASSERT_TRUE(EndTurnTakingPicture("map_editor_made_message.png"));
  EXPECT_EQ(Map().m_nTurn, 2);
  EXPECT_EQ(messagesSeen, 1u);
  EXPECT_EQ(firstMessage, "エディタで置いたメッセージ");
}

TEST_F(MapSceneTest, RetryRestoresThePartyItsMembersAndTheSystemFromTheSnapshot) {
  PlaceLeaderAndStart();
  cParty& party = GameParty();
  int variable = party.m_CommonValues.count() > 1 ? 1 : 0;
  int savedValue = party.m_CommonValues[static_cast<std::size_t>(variable)];
  int savedHp = Member(leaderSlot).m_Param[0].m_nCurrent;
  int savedAutoEnd = CurrentSystem().m_bAutoTurnEnd;
  std::string stageName = ProjectStage().m_strName;
  party.m_CommonValues[static_cast<std::size_t>(variable)] = savedValue + 77;
  Member(leaderSlot).m_Param[0].m_nCurrent = 1;
  CurrentSystem().m_bAutoTurnEnd = !savedAutoEnd;
  ProjectStage().m_strName = "changed by an event";
  Tap('F');
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kSystemMenu);
  Keys({'Z', VK_UP, 'Z'});  // このステージをリトライ, yes
  ASSERT_TRUE(RunUntilPhase(cMapScene::kPreStageMenu, 400));
  EXPECT_TRUE(Map().m_FriendList.empty());  // a new scene, before the start
  EXPECT_EQ(party.m_CommonValues[static_cast<std::size_t>(variable)], savedValue);
  EXPECT_EQ(Member(leaderSlot).m_Param[0].m_nCurrent, savedHp);
  EXPECT_FALSE(cMapState::IsPlaced(Member(leaderSlot)));
  EXPECT_EQ(CurrentSystem().m_bAutoTurnEnd, savedAutoEnd);
  EXPECT_EQ(ProjectStage().m_strName, stageName);
  EXPECT_EQ(Map().m_nTurn, 1);
}

TEST(MapSceneReward, RewardFormula) {
  struct Case {
    int base, step;
    bool percent;
    int turn;
    bool clearedBefore;
    int repeat, expected;
  } cases[] = {
      {100, 10, false, 4, false, 50, 70},  // 100 - 3 x 10
      {100, 10, true, 4, false, 50, 70},   // 10 % of 100 a turn
      {100, 60, false, 3, false, 50, 0},   // negative becomes 0
      {100, 10, false, 4, true, 50, 35},   // cleared before: 50 % of 70
      {300, 0, false, 9, false, 50, 300},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cMapScene::CalcReward(c.base, c.step, c.percent, c.turn, c.clearedBefore, c.repeat), c.expected)
        << c.base << " " << c.step << " " << c.turn;
}

TEST(MapSceneTiming, EffectStepsNeverReachZero) {
  EXPECT_EQ(cMapScene::EffectStep(60), 2);
  EXPECT_EQ(cMapScene::EffectStep(30), 4);
  EXPECT_EQ(cMapScene::EffectStep(144), 1);
  EXPECT_EQ(cMapScene::EffectStep(240), 1);
  SCENE_MANAGER& scenes = SceneManager();
  int rate = scenes.m_nFrameRate;
  scenes.SetFrameRate(1000);  // the manager's fade step rounds to 0 here
  EXPECT_EQ(scenes.m_nFadeStep, 0);
  EXPECT_EQ(cMapScene::FadeStep(), 1);
  scenes.SetFrameRate(rate);
}

// A blink spends half its period in each phase, and its period lasts as long at 30 frames a
// second as at 60 (half the frames).
TEST(MapSceneTiming, BlinkLastsAsLongAtSixtyAndThirtyFramesASecond) {
  SCENE_MANAGER& scenes = SceneManager();
  int rate = scenes.m_nFrameRate;
  struct Case {
    int frameRate, period, framesPerCycle;
  } cases[] = {{60, 40, 40}, {30, 40, 20}, {60, 60, 60}, {30, 60, 30}};
  for (const Case& c : cases) {
    scenes.SetFrameRate(c.frameRate);
    int counter = 0;
    for (int i = 0; i < 2 * c.framesPerCycle; ++i) {
      int expected = i % c.framesPerCycle < c.framesPerCycle / 2 ? 0 : 1;
      ASSERT_EQ(cMapScene::BlinkFrame(counter, c.period), expected)
          << c.frameRate << " fps, period " << c.period << ", frame " << i;
    }
  }
  scenes.SetFrameRate(rate);
}

// The frames a blink stands still and the frames left out agree with stepping BlinkFrame: from
// every counter value, the said frames show the last half again and the one after shows the
// other; skipping n frames leaves the counter where n steps leave it.
TEST(MapSceneTiming, BlinkStillFramesAndSkipsMatchStepping) {
  SCENE_MANAGER& scenes = SceneManager();
  int rate = scenes.m_nFrameRate;
  struct Case {
    int frameRate, period;
  } cases[] = {{60, 60}, {60, 40}, {30, 60}, {120, 40}};
  for (const Case& c : cases) {
    scenes.SetFrameRate(c.frameRate);
    int start = 0;
    int shown = cMapScene::BlinkFrame(start, c.period);  // start: the counter after a frame
    for (int steps = 0; steps < 2 * c.period; ++steps) {
      int counter = start;
      const int still = cMapScene::BlinkStillFrames(counter, c.period);
      for (int i = 0; i < still; ++i) ASSERT_EQ(cMapScene::BlinkFrame(counter, c.period), shown) << c.frameRate << "/" << c.period << " from " << start;
      ASSERT_NE(cMapScene::BlinkFrame(counter, c.period), shown) << c.frameRate << "/" << c.period << " from " << start;
      for (int n : {0, 1, still, c.period + 3}) {
        int stepped = start, skipped = start;
        for (int i = 0; i < n; ++i) cMapScene::BlinkFrame(stepped, c.period);
        cMapScene::SkipBlinkFrames(skipped, c.period, n);
        ASSERT_EQ(skipped, stepped) << c.frameRate << "/" << c.period << " from " << start << ", " << n;
      }
      shown = cMapScene::BlinkFrame(start, c.period);
    }
  }
  scenes.SetFrameRate(rate);
}

TEST_F(MapSceneTest, StageClearGivesTheRewardAndSetsTheClearedFlag) {
  bTestPlayMode = 1;
  ProjectStage().m_nRewardTurnCut = 10;
  ProjectStage().m_bRewardTurnCutPercent = 0;
  ProjectStage().m_bShowClear = 1;
  PlaceLeaderAndStart();
  cParty& party = GameParty();
  int variable = ProjectStage().m_nRewardType;
  int before = party.GetPtVal(variable);
  Map().m_nTurn = 4;
  ASSERT_EQ(Map().m_nClearedBefore, 0);
  Tap('F');
  Keys({VK_DOWN, 'Z', VK_UP, 'Z'});  // このステージをクリア, yes
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kStageClear);
  harness->RunScene(1);
  int expected = cMapScene::CalcReward(ProjectStage().m_nReward, 10, false, 4, false, 0);
  EXPECT_EQ(expected, ProjectStage().m_nReward - 30);
  EXPECT_EQ(MapScene()->Reward(), expected);
  EXPECT_EQ(party.GetPtVal(variable), before + expected);
  EXPECT_EQ(MapScene()->SubState(), 1);
  harness->RunScene(125);  // the picture slides in over 120 frames
  EXPECT_EQ(MapScene()->SubState(), 2);
  harness->SaveAt(harness->frame() + 1, OutputPng("map_stage_clear.png"));
  harness->RunScene(2);
  EXPECT_EQ(party.m_Cleared[1], 0);
  Tap('Z');
  EXPECT_EQ(party.m_Cleared[1], 1);
  EXPECT_TRUE(RunUntilScene(kSceneWorldMap, 40));
  EXPECT_EQ(closes, 0);
}

// The clear rebuilds every friend-shop candidate marked for renewal from its database friend;
// an unmarked candidate keeps what it had.
TEST_F(MapSceneTest, StageClearRenewsTheFriendShopEntriesMarkedForRenewal) {
  bTestPlayMode = 1;
  ProjectStage().m_bShowClear = 1;
  const VECTOR_CLASS<cFriend>* friends = CurrentProject().friends;
  ASSERT_NE(friends, nullptr);
  int number = -1;
  for (int i = 0; i < friends->count() && number < 0; ++i)
    if ((*friends)[static_cast<std::size_t>(i)].m_nClass != 0 && !(*friends)[static_cast<std::size_t>(i)].m_bRandomName)
      number = i;
  ASSERT_GE(number, 0);
  const cFriend& record = (*friends)[static_cast<std::size_t>(number)];
  cParty& party = GameParty();
  party.m_Scouts.clear();
  for (int renew = 0; renew < 2; ++renew) {
    cFriend stale = record;
    stale.m_nNumber = number;
    stale.m_bRegenerate = renew;
    stale.m_nLevel = record.m_nLevel + 5;
    stale.m_strName = "古い写し";
    party.m_Scouts.push_back(stale);
  }
  PlaceLeaderAndStart();
  ASSERT_EQ(party.m_Scouts[1].m_strName, "古い写し");
  Tap('F');
  Keys({VK_DOWN, 'Z', VK_UP, 'Z'});  // このステージをクリア, yes
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kStageClear);
  harness->RunScene(1);
  ASSERT_EQ(party.m_Scouts.count(), 2);
  const cFriend& kept = party.m_Scouts[0];
  EXPECT_EQ(kept.m_strName, "古い写し");
  EXPECT_EQ(kept.m_nLevel, record.m_nLevel + 5);
  const cFriend& renewed = party.m_Scouts[1];
  EXPECT_EQ(renewed.m_strName, record.m_strName);
  EXPECT_EQ(renewed.m_nLevel, record.m_nLevel);
  EXPECT_EQ(renewed.m_nNumber, number);
  EXPECT_EQ(renewed.m_bRegenerate, 1);
}

TEST_F(MapSceneTest, AfterClearKindTwoClosesTheGameInPlaceOfTheWorldMap) {
  bTestPlayMode = 1;
  ProjectWorldMap().m_Events[static_cast<std::size_t>(GameParty().m_nStageEvent)].m_Pages[0].m_nGameClear = 2;
  ProjectStage().m_bShowClear = 0;
  PlaceLeaderAndStart();
  Tap('F');
  Keys({VK_DOWN, 'Z', VK_UP, 'Z'});
  harness->RunScene(40);
  EXPECT_EQ(GameParty().m_Cleared[1], 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(SceneManager().m_nScene, kSceneCount);
  EXPECT_EQ(SceneManager().Scene(kSceneWorldMap), nullptr);
}

TEST_F(MapSceneTest, TheLeaderFallingInABattleEndsInGameOverAndTheTitle) {
  ProjectStage().m_bShowGameOver = 1;
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  cChara* bandit = Map().m_EnemyList[0];
  // The battle scene's result: the leader is down.
  Map().m_pActingUnit = &leader;
  BATTLE_REQUEST& request = BattleRequestRecord();
  request = BATTLE_REQUEST{};
  request.u1 = &leader;
  request.u2 = bandit;
  request.nValue2 = 1;
  leader.m_bDown = 1;
  SceneManager().m_nPrevScene = kSceneBattle;
  MapScene()->m_nState = cMapScene::kFadeIn;
  ASSERT_TRUE(RunUntilPhase(cMapScene::kGameOver, 60));
  harness->RunScene(110);  // waves in over 100 frames
  EXPECT_EQ(MapScene()->SubState(), 2);
  Tap('Z');
  EXPECT_TRUE(RunUntilScene(kSceneTitle, 40));
}

TEST_F(MapSceneTest, AMapImageThatDoesNotLoadClosesTheGameAndTheSceneGoesNoFurther) {
  std::filesystem::remove(std::filesystem::path(folder->path()) / "image" / "MapChip.png");
  Start(kSceneMap);
  harness->RunScene(60);
  ASSERT_NE(MapScene(), nullptr);
  EXPECT_FALSE(MapScene()->ImagesLoaded());
  EXPECT_NE(std::find(boxes.texts.begin(), boxes.texts.end(), std::string("メモリが不足しています！")), boxes.texts.end());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(MapScene()->Phase(), cMapScene::kFadeIn);
  EXPECT_EQ(eventFrames, 0);  // no stage-start event ran
}

}  // namespace

namespace {

// The forecast of the leader attacking the first bandit of the stage, both as the map holds them.
class ForecastTest : public MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    if (HasFatalFailure()) return;
    Open();
    leader = &Member(leaderSlot);
    bandit = Map().m_EnemyList[0];
    CurrentSystem().m_bShowForecast = 1;
    CurrentSystem().m_ShowForecastItems.assign(4, 1);
  }
  // The calculation of `attacker` attacking the bandit with its equipped skill, on the bandit's
  // terrain, with the battle's own units. Answers false when it does not set up.
  bool CalcAgainstBandit(cChara& attacker, cBattleCalc& calc) {
    int terrain = Map().ChipAt(bandit->m_nX, bandit->m_nY);
    cBattleChara a, b;
    a.SetChara(attacker);
    b.SetChara(*bandit);
    b.m_nSlot = kSlotB;
    b.m_bEnemy = 1;
    const cLand* land = &LandList()[static_cast<std::size_t>(terrain)];
    a.ApplyLandEffect(land, nullptr);
    b.ApplyLandEffect(land, nullptr);
    return calc.Setup(&a, &b, &a, &b, terrain, kActSkill, 0, a.GetEquipSkillListNum(), a.GetEquipSkillNum(), 0) == 1;
  }
  cChara* leader = nullptr;
  cChara* bandit = nullptr;
};

TEST_F(ForecastTest, ShowsTheBattlesOwnNumbersInTwoCentredWindows) {
  ForecastSide sides[2];
  int terrain = Map().ChipAt(bandit->m_nX, bandit->m_nY);
  ASSERT_EQ(ForecastFromMap(&g_DD.sdBackBuffer, 300, leader, bandit, terrain, sides), 1);
  // The same units and calculation as a battle on that terrain.
  cBattleCalc calc;
  ASSERT_TRUE(CalcAgainstBandit(*leader, calc));
  EXPECT_EQ(sides[0].nHitRate, RollChance(calc.m_nHitRate));
  EXPECT_EQ(sides[0].nCritical, RollChance(calc.m_nCritical));
  EXPECT_EQ(sides[0].nChange, calc.m_nChange);
  EXPECT_GT(sides[0].nActions, 0);
  EXPECT_GT(sides[1].nActions, 0);
  for (int s = 0; s < 2; ++s) {
    EXPECT_GE(sides[s].nWidth, 192);
    EXPECT_EQ(sides[s].x, (320 - sides[s].nWidth) / 2 + 320 * s);
    EXPECT_EQ(sides[s].nLines, 8);
  }
  SceneHarness::SavePng(OutputPng("map_forecast.png"));
  // Each window keeps the window margin around its lines (命中率's ％ and the last line clear of
  // the frames).
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    const window_probe::Rect window = window_probe::WindowAround(sides[s].x + 8, 300 + 8);
    const window_probe::Rect lines{sides[s].x, 300, sides[s].nWidth, 16 * sides[s].nLines};
    EXPECT_TRUE(window.Shrunk(kWindowMargin).Contains(lines)) << "window " << window << ", lines " << lines;
  }
}

// The archer カイ (技能 9) against a 山賊: the calculation's hit rate is above 100, and the
// forecast shows 100, the chance the battle's roll gives, never more.
TEST_F(ForecastTest, ShowsTheChanceOfTheBattlesRollsNeverAboveAHundred) {
  cChara* archer = nullptr;
  for (cFriend& unit : PartyMembers())
    if (unit.m_strName == "カイ") archer = &unit;
  ASSERT_NE(archer, nullptr);
  ASSERT_EQ(bandit->m_strName, "山賊");
  cBattleCalc calc;
  ASSERT_TRUE(CalcAgainstBandit(*archer, calc));
  ASSERT_GT(calc.m_nHitRate, 100) << "the sample's case";
  int terrain = Map().ChipAt(bandit->m_nX, bandit->m_nY);
  ForecastSide sides[2];
  ASSERT_EQ(ForecastFromMap(&g_DD.sdBackBuffer, 300, archer, bandit, terrain, sides), 1);
  SceneHarness::SavePng(OutputPng("map_forecast_archer.png"));
  for (const ForecastSide& side : sides) {
    EXPECT_GE(side.nHitRate, 0);
    EXPECT_LE(side.nHitRate, 100);
    EXPECT_GE(side.nCritical, 0);
    EXPECT_LE(side.nCritical, 100);
  }
  EXPECT_EQ(sides[0].nHitRate, 100);
}

// The leader's equipped skill given a critical rate far above 100 and far below 0: the
// forecast's critical line shows 100 and 0, the chances the battle's roll gives.
TEST_F(ForecastTest, ShowsTheCriticalChanceAsTheRollHasIt) {
  cBattleChara holder;
  holder.SetChara(*leader);
  cSkill& skill = SkillLists()[static_cast<std::size_t>(holder.GetEquipSkillListNum())]
                      .m_Skills[static_cast<std::size_t>(holder.GetEquipSkillNum())];
  const int terrain = Map().ChipAt(bandit->m_nX, bandit->m_nY);
  struct Case {
    int rate, shown;
  };
  for (const Case& c : {Case{500, 100}, Case{-500, 0}}) {
    SCOPED_TRACE(c.rate);
    skill.m_nCriticalRate = c.rate;
    cBattleCalc calc;
    ASSERT_TRUE(CalcAgainstBandit(*leader, calc));
    ASSERT_TRUE(calc.m_nCritical > 100 || calc.m_nCritical < 0) << "the raw rate " << calc.m_nCritical;
    ForecastSide sides[2];
    ASSERT_EQ(ForecastFromMap(&g_DD.sdBackBuffer, 300, leader, bandit, terrain, sides), 1);
    EXPECT_EQ(sides[0].nCritical, c.shown);
  }
}

TEST_F(ForecastTest, NothingWithTheSwitchOffOrOneSideAndTheDamageLineCountsWithoutItsSwitch) {
  ForecastSide sides[2];
  EXPECT_EQ(ForecastFromMap(nullptr, 300, leader, &Member(Slot(1)), 0, sides), 0);
  EXPECT_EQ(ForecastFromMap(nullptr, 300, leader, nullptr, 0, sides), 0);
  CurrentSystem().m_ShowForecastItems[2] = 0;
  ASSERT_EQ(ForecastFromMap(nullptr, 300, leader, bandit, 0, sides), 1);
  EXPECT_TRUE(sides[0].bDamage);
  EXPECT_EQ(sides[0].nLines, 8);  // the damage line is not drawn but still counted
  CurrentSystem().m_ShowForecastItems.assign(4, 0);
  ASSERT_EQ(ForecastFromMap(nullptr, 300, leader, bandit, 0, sides), 1);
  EXPECT_EQ(sides[0].nLines, 5);
  CurrentSystem().m_bShowForecast = 0;
  EXPECT_EQ(ForecastFromMap(nullptr, 300, leader, bandit, 0, sides), 0);
}

}  // namespace

namespace {

TEST_F(MapSceneTest, TheSkillCommandHealsAFriendInReachAndEndsTheAction) {
  CurrentSystem().m_bAutoTurnEnd = 0;
  // A member holding a recovery skill it can use on the map; the command opens on it.
  int healer = -1;
  for (int n = 0; n < members && healer < 0; ++n) {
    cFriend& unit = Member(Slot(n));
    for (int list = 0; list < unit.m_Slots.count() && healer < 0; ++list)
      for (int row = 0; row < unit.m_Slots[list].count() && healer < 0; ++row)
        if (cMapState::CanUseMapSkill(unit, unit.m_Slots[list][row])) {
          healer = Slot(n);
          unit.m_nMapSkillList = list;
          unit.m_nMapSkillSlot = row;
        }
  }
  ASSERT_GE(healer, 0) << "a party member with a map skill";
  // The sample's heal aims at the other side ("相手"); here it heals the user's own side.
  const cAcqSkill& held = Member(healer).m_Slots[Member(healer).m_nMapSkillList][Member(healer).m_nMapSkillSlot];
  SkillLists()[held.m_nList].m_Skills[held.m_nSkill].m_nTarget = 0;
  SkillLists()[held.m_nList].m_Skills[held.m_nSkill].m_nHitRate = 100;
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  cFriend& user = Member(healer);
  if (healer != leaderSlot) {
    Map().PutUnit(user, 2, 5);
    user.m_bPlaced = 1;
    Map().m_FriendList.push_back(&user);
  }
  leader.m_Param[0].m_nCurrent = 1;
  Map().MoveCursorTo(*GameCursor().m_pCurrent, user.m_nX, user.m_nY);
  OpenUnitMenu();
  ChooseCommand(3);  // 装備 outside equipment mode: back to the menu at once
  EXPECT_EQ(MapScene()->Phase(), cMapScene::kMoveCommand);
  EXPECT_EQ(MapScene()->SubState(), 2);
  Tap(VK_UP);
  ChooseCommand(4);  // スキル
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kSkillCommand);
  ASSERT_EQ(MapScene()->SubState(), 1);
  TakeSounds();
  Tap('Z');
  std::vector<int> heard = TakeSounds();
  ASSERT_EQ(MapScene()->SubState(), 3) << "sound " << (heard.empty() ? -1 : heard.back()) << " row "
                                       << GameCursor().m_pCurrent->nRow << " list " << Map().m_nSkillListNo;
  Keys({VK_DOWN, VK_DOWN, 'Z'});  // two cells away: out of reach
  EXPECT_EQ(TakeSounds().back(), 3);
  EXPECT_EQ(leader.m_Param[0].m_nCurrent, 1);
  Map().MoveCursorTo(*GameCursor().m_pCurrent, leader.m_nX, leader.m_nY);
  Tap('Z');
  EXPECT_GT(leader.m_Param[0].m_nCurrent, 1);
  ASSERT_TRUE(RunUntilPhase(cMapScene::kPlayerCursor, 10));
  EXPECT_EQ(user.m_bActed, 1);
}

}  // namespace

namespace {

// The first battles after the sample's start: the bandit beside the waiting leader attacks him
// (the effect on the left-hand unit is drawn mirrored), then the leader attacks the bandit. No
// frame of their effects shows the transparent colour (FF00FF) anywhere on the canvas; a picture
// of the first effect half-way is kept.
TEST_F(MapSceneTest, TheFirstBattlesEffectsShowNoTransparentColour) {
  CurrentSystem().m_bAutoTurnEnd = 1;
  RegisterBattleScene();
  PlaceLeaderAndStart();
  MoveFirstEnemyTo(2, 5);
  int effectFrames = 0, keyedFrames = 0, mirroredFrames = 0, battles = 0;
  bool saved = false, inBattle = false;
  // Runs frames, deciding every 12th, until the player's cursor waits again.
  auto playWatching = [&] {
    for (int i = 0; i < 6000; ++i) {
      if (i % 12 == 0) harness->keys().Tap(harness->frame(), 'Z');
      harness->RunScene(1);
      auto* battle = dynamic_cast<cBattleScene*>(SceneManager().Scene(kSceneBattle));
      bool now = SceneManager().m_nScene == kSceneBattle;
      if (now && !inBattle) ++battles;
      inBattle = now;
      if (!now && MapScene() && MapScene()->Phase() == cMapScene::kPlayerCursor && i > 0) return;
      if (!battle || !now || battle->m_nState != kBsPlayEffect || battle->m_Effect.frame < 0) continue;
      ++effectFrames;
      mirroredFrames += battle->m_Effect.direction < 0 ? 1 : 0;
      CanvasRegion canvas = SceneHarness::Capture(0, 0, 640, 480);
      keyedFrames += std::count(canvas.pixels.begin(), canvas.pixels.end(), 0xFFFF00FFu) > 0 ? 1 : 0;
      if (!saved && battle->m_Effect.frame >= 1)
        saved = SceneHarness::SavePng(OutputPng("battle_first_effect.png"));
    }
  };
  // The leader waits beside the bandit; the enemies' turn follows.
  Map().MoveCursorTo(*GameCursor().m_pCurrent, 1, 5);
  OpenUnitMenu();
  ChooseCommand(2);
  playWatching();
  ASSERT_EQ(battles, 1) << "the bandit attacked";
  EXPECT_GT(mirroredFrames, 0);
  // The leader's own attack.
  ASSERT_TRUE(RunUntilPhase(cMapScene::kPlayerCursor, 100));
  Release('Z');
  if (Map().UnitAt(2, 5) && Map().UnitAt(1, 5) == &Member(leaderSlot)) {
    Map().MoveCursorTo(*GameCursor().m_pCurrent, 1, 5);
    OpenUnitMenu();
    ChooseCommand(1);
    Keys({VK_RIGHT, 'Z'});
    playWatching();
  }
  EXPECT_GT(effectFrames, 0);
  EXPECT_TRUE(saved);
  EXPECT_EQ(keyedFrames, 0) << "of " << effectFrames << " effect frames in " << battles << " battles";
}

// A battle from the map through the battle scene and back: the battle writes the results into
// the two units and returns to the same map scene, which ends the friend's action.
TEST_F(MapSceneTest, AStageBattleGoesToTheBattleSceneAndBackToTheSameMap) {
  CurrentSystem().m_bAutoTurnEnd = 0;
  RegisterBattleScene();
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  cChara* bandit = Map().m_EnemyList[0];
  Map().RemoveUnitFromGrid(*bandit);
  Map().PutUnit(*bandit, 2, 5);
  int leaderHp = leader.m_Param[0].m_nCurrent;
  int banditHp = bandit->m_Param[0].m_nCurrent;
  cMapScene* map = MapScene();
  Map().MoveCursorTo(*GameCursor().m_pCurrent, 1, 5);
  OpenUnitMenu();
  ChooseCommand(1);
  Keys({VK_RIGHT, 'Z'});
  ASSERT_TRUE(RunUntilScene(kSceneBattle, 60));
  bool back = false;
  for (int i = 0; i < 4000 && !back; ++i) {
    if (i % 12 == 0) harness->keys().Tap(harness->frame(), 'Z');
    harness->RunScene(1);
    back = SceneManager().m_nScene == kSceneMap;
  }
  ASSERT_TRUE(back);
  EXPECT_EQ(MapScene(), map);
  EXPECT_TRUE(leader.m_Param[0].m_nCurrent != leaderHp || bandit->m_Param[0].m_nCurrent != banditHp);
  for (int i = 0; i < 200 && !(MapScene() && MapScene()->Phase() == cMapScene::kPlayerCursor); ++i) harness->RunScene(1);
  ASSERT_NE(MapScene(), nullptr);
  EXPECT_EQ(SceneManager().Scene(kSceneBattle), nullptr);
  if (leader.m_bDown) {
    EXPECT_EQ(MapScene()->Phase(), cMapScene::kGameOver);
  } else {
    EXPECT_EQ(MapScene()->Phase(), cMapScene::kPlayerCursor);
    EXPECT_EQ(leader.m_bActed, 1);
  }
}

}  // namespace

namespace {

TEST_F(MapSceneTest, OutsideTestPlayTheSystemMenuOffersRetryAndGameEndOnly) {
  PlaceLeaderAndStart();
  Tap('F');
  Keys({VK_DOWN, 'Z'});  // the second row is "ゲーム終了"
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kConfirmGameEnd);
  Keys({VK_UP, 'Z'});
  EXPECT_TRUE(RunUntilScene(kSceneTitle, 40));
}

TEST_F(MapSceneTest, TurnSkipMovesOnlyForwardAndTheVariableListUndoesWithC) {
  bTestPlayMode = 1;
  PlaceLeaderAndStart();
  Tap('F');
  Keys({VK_DOWN, VK_DOWN, 'Z'});  // ターンスキップ
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kSkipTurns);
  Keys({VK_LEFT});  // below the turn on entry: stays 1
  EXPECT_EQ(Map().m_nTurn, 1);
  Keys({VK_RIGHT, VK_UP});
  EXPECT_EQ(Map().m_nTurn, 12);
  Tap('Z');
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kSystemMenu);
  EXPECT_EQ(Map().m_nTurn, 12);

  VECTOR_CLASS<int>& values = GameParty().m_CommonValues;
  ASSERT_GT(values.count(), 2);
  int first = values[1];
  Keys({VK_DOWN, 'Z'});  // コモン変数の確認 (the cursor stayed on the turn-skip row)
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kEditCommonVars);
  Keys({'Z', VK_UP, VK_UP, 'Z'});  // variable 1 (row 0): +2, kept
  EXPECT_EQ(values[1], first + 2);
  harness->RunScene(1);
  Keys({'C'});  // every change undone
  EXPECT_EQ(values[1], first);
  EXPECT_EQ(MapScene()->Phase(), cMapScene::kSystemMenu);
}

}  // namespace
