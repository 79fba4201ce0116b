// The stage map's turns around a fallen unit and the unit command menu: a unit that fell in a
// battle leaves its cell free for the others, an enemy whose destination is refused does not
// fight from where it stands, and backing out of a command returns to the unit menu with the view
// still on the unit.

#include "game/scenes/BATTLE_REQUEST.h"
#include "shared/records/cMoveAI.h"
#include "shared/records/cPutEnemy.h"
#include "shared/records/cSystem.h"
#include "tests/game/scenes/map_scene_fixture.h"

using namespace map_scene_test;

namespace {

// Every enemy of the stage heads for the nearest friend; with `attack` it fights it on arrival.
void SetEnemyAI(bool attack) {
  for (cPutEnemy& placement : ProjectStage().m_PutEnemy) {
    cMoveAI entry;
    entry.m_nRange = 0;
    entry.m_nTarget = 0;
    entry.m_nAction = attack ? 1 : 0;
    entry.m_nDestGroup = -1;
    entry.m_bHasConds = 0;
    placement.m_MoveAI.clear();
    placement.m_MoveAI.push_back(entry);
  }
}

class MapTurnTest : public MapSceneTest {
 protected:
  // Puts a party member on the map beside the leader, as a placement would.
  cFriend& PlaceSecondMember(int x, int y) {
    cFriend& unit = Member(Slot(1));
    Map().PutUnit(unit, x, y);
    unit.m_bPlaced = 1;
    Map().m_FriendList.push_back(&unit);
    return unit;
  }
  // The map scene resumes after a battle between the two units (the battle scene's write-back
  // already done) and runs until the player's cursor waits again.
  void ReturnFromBattle(cChara& friendSide, cChara& enemySide) {
    Map().m_pActingUnit = &friendSide;
    BATTLE_REQUEST& request = BattleRequestRecord();
    request = BATTLE_REQUEST{};
    request.u1 = &friendSide;
    request.u2 = &enemySide;
    request.nValue2 = 1;
    SceneManager().m_nPrevScene = kSceneBattle;
    MapScene()->m_nState = cMapScene::kFadeIn;
    ASSERT_TRUE(RunUntilPhase(cMapScene::kPlayerCursor, 60));
  }
  void CursorTo(int x, int y) { Map().MoveCursorTo(*GameCursor().m_pCurrent, x, y); }
};

// A bandit falls on (2, 5) beside the leader; the second member then moves onto that cell and
// gets the unit menu there.
TEST_F(MapTurnTest, AUnitThatFellLeavesItsCellFreeForTheNextMove) {
  CurrentSystem().m_bAutoTurnEnd = 0;
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  cFriend& second = PlaceSecondMember(1, 6);
  cChara* bandit = MoveFirstEnemyTo(2, 5);
  bandit->m_bDown = 1;
  ReturnFromBattle(leader, *bandit);
  EXPECT_EQ(leader.m_bActed, 1);
  EXPECT_EQ(Map().UnitAt(2, 5), nullptr);

  CursorTo(1, 6);
  Tap('Z');
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kMoveCommand);
  EXPECT_NE(Map().m_MoveRange[static_cast<std::size_t>(Map().CellIndex(2, 5))], 0);
  TakeSounds();
  Keys({VK_UP, VK_RIGHT, 'Z'});
  EXPECT_EQ(TakeSounds(), std::vector<int>{1}) << "no refusal after the decide sound";
  EXPECT_EQ(MapScene()->SubState(), 2);
  EXPECT_EQ(Map().UnitAt(2, 5), &second);
  EXPECT_EQ(second.m_nX, 2);
  EXPECT_EQ(second.m_nY, 5);
}

// A friend that fell is taken off the grid the same way, so an enemy may step onto its cell.
TEST_F(MapTurnTest, AFallenFriendsCellIsFreeAfterTheBattle) {
  CurrentSystem().m_bAutoTurnEnd = 0;
  CurrentSystem().m_bReviveAfterStage = 1;
  PlaceLeaderAndStart();
  cFriend& second = PlaceSecondMember(2, 6);
  cChara* bandit = MoveFirstEnemyTo(3, 6);
  second.m_bDown = 1;
  ReturnFromBattle(second, *bandit);
  EXPECT_EQ(Map().UnitAt(2, 6), nullptr);
  EXPECT_EQ(Map().MoveUnitTo(*bandit, 2, 6, nullptr), 1);
}

// The cells around the leader hold a unit that is down but was never taken off the grid: the
// enemy's move AI sees them free and picks one, the move is refused, and the bandit must wait
// where it stands instead of fighting the leader from three cells away.
TEST_F(MapTurnTest, AnEnemyWhoseDestinationIsRefusedWaitsWhereItStands) {
  CurrentSystem().m_bAutoTurnEnd = 1;
  SetEnemyAI(true);
  PlaceLeaderAndStart();
  cChara* bandit = MoveFirstEnemyTo(4, 5);
  cFriend stale;
  stale.m_bPlaced = 1;
  stale.m_bDown = 1;
  const MapPos around[4] = {{0, 5}, {2, 5}, {1, 4}, {1, 6}};
  for (const MapPos& cell : around) Map().m_UnitGrid[static_cast<std::size_t>(Map().CellIndex(cell.x, cell.y))] = &stale;
  BattleRequestRecord() = BATTLE_REQUEST{};
  CursorTo(1, 5);
  OpenUnitMenu();
  ChooseCommand(2);  // 待機: the turn ends and the enemies act
  bool battle = false, back = false;
  for (int i = 0; i < 900 && !battle && !back; ++i) {
    harness->RunScene(1);
    battle = MapScene()->Phase() == cMapScene::kStartBattle;
    back = MapScene()->Phase() == cMapScene::kPlayerCursor && Map().m_nTurn == 2;
  }
  Map().RemoveUnitFromGrid(stale);
  EXPECT_FALSE(battle) << "the bandit attacked without reaching the leader";
  EXPECT_TRUE(back);
  EXPECT_EQ(BattleRequestRecord().u2, nullptr);
  EXPECT_EQ(bandit->m_nX, 4);
  EXPECT_EQ(bandit->m_nY, 5);
  EXPECT_EQ(Map().UnitAt(4, 5), bandit);
  EXPECT_NE(report->Raw().find("cannot move to"), std::string::npos);
}

// The leader moves from (1, 5) to (3, 5), next to a bandit on (4, 5), and opens each command of
// the unit menu in turn: 戦闘 (cancelled on its target), 装備 (refused at once outside the
// equipment mode), スキル and ストック (cancelled in their lists, or refused when there is
// nothing to choose). Each way back leaves the view centred on the leader, as the menu showed it.
TEST_F(MapTurnTest, BackingOutOfACommandKeepsTheViewOnTheUnit) {
  CurrentSystem().m_bAutoTurnEnd = 0;
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  MoveFirstEnemyTo(4, 5);
  CursorTo(1, 5);
  Keys({'Z', VK_RIGHT, VK_RIGHT, 'Z'});
  ASSERT_EQ(MapScene()->SubState(), 2);
  ASSERT_EQ(leader.m_nX, 3);
  ASSERT_EQ(MapScene()->UnitMenu(), (std::vector<int>{1, 2, 3, 4, 5}));
  harness->RunScene(1);
  // The leader's cell at the screen's centre, as the menu shows it.
  const CanvasRegion before = SceneHarness::Capture(288, 224, 32, 32);
  for (int command : {1, 3, 4, 5}) {
    while (GameCursor().m_pCurrent->nRow > 0) Tap(VK_UP);
    ChooseCommand(command);
    if (MapScene()->Phase() != cMapScene::kMoveCommand) Tap('X');
    ASSERT_EQ(MapScene()->Phase(), cMapScene::kMoveCommand) << "command " << command;
    ASSERT_EQ(MapScene()->SubState(), 2) << "command " << command;
    EXPECT_EQ(Map().m_nViewX, 3 - 9) << "command " << command;
    EXPECT_EQ(Map().m_nViewY, 5 - 7) << "command " << command;
    harness->RunScene(1);
    EXPECT_EQ(SceneHarness::Capture(288, 224, 32, 32).Differences(before), 0) << "command " << command;
  }
  Tap('X');  // the menu's own cancel still puts the leader back
  EXPECT_EQ(leader.m_nX, 1);
}

}  // namespace
