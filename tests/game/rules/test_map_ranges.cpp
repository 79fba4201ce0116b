// Cells, the unit grid and the move, attack, target and reach ranges on hand-made stages.

#include "platform/sys/crt_rand.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cGroupPos.h"
#include "tests/game/rules/map_fixture.h"
#include "tests/game/rules/map_reference.h"

#include <gtest/gtest.h>

using Rows = std::vector<std::string>;

// Each axis is clamped on its own, then the index is (y << 3) + x: (2, 1) gives 8 + 2 = 10, and
// (9, 1) becomes (5, 1) and gives 13. Rows lie 8 entries apart though 6 are used, so y * width + x
// would hit the wrong cell.
TEST_F(MapTest, CellIndexClampsIntoTheMap) {
  Build({"......", "......", "......"});  // width 6: row shift 3
  struct Case {
    int x, y, index;
  } cases[] = {
      {0, 0, 0},   {5, 0, 5},  {2, 1, 10},       {-3, -1, 0},      {2, -5, 2},
      {-1, 2, 16}, {9, 1, 13}, {6 + 5, 3 + 5, 21},  // last cell of the last row
  };
  for (const Case& c : cases) EXPECT_EQ(state->CellIndex(c.x, c.y), c.index) << c.x << "," << c.y;
}

// A marked cell holds the points left on arrival plus 1, so 0 can mean not reached. The default
// class has 3 points: the origin shows 4, (1, 2) shows 3, and '~' at (1, 1), which costs 2, shows
// 1 and leaves nothing for (1, 0).
TEST_F(MapTest, MoveRangeKeepsPointsLeftWithTerrainCostsAndWalls) {
  Build({".....",
         ".~#..",
         ".....",
         ".....",
         "....."});
  cFriend& u = AddFriend(2, 2);
  state->CalcMoveRange(u, 2, 2);
  EXPECT_EQ(Show(state->m_MoveRange), (Rows{"00010",
                                            "11021",
                                            "23432",
                                            "12321",
                                            "01210"}));
}

// The enemy blocks like a wall: (3, 1) and (4, 2) drop to 0, since the way round takes more than 3
// points. The friend's cell costs the usual 1 and shows 3, so (0, 2) behind it stays reachable.
TEST_F(MapTest, OtherSideStopsTheMoveRangeOwnSideIsWalkedThrough) {
  Build({".....",
         ".~#..",
         ".....",
         ".....",
         "....."});
  cFriend& u = AddFriend(2, 2);
  AddFriend(1, 2);
  AddEnemy(3, 2);
  state->CalcMoveRange(u, 2, 2);
  EXPECT_EQ(Show(state->m_MoveRange), (Rows{"00000",
                                            "11000",
                                            "23400",
                                            "12321",
                                            "01210"}));
  // The friend's cell is marked but is no destination.
  EXPECT_EQ(state->MoveUnitTo(u, 1, 2, &state->m_MoveRange), 0);
  EXPECT_EQ(state->MoveUnitTo(u, 0, 1, &state->m_MoveRange), 1);
  EXPECT_EQ(state->UnitAt(2, 2), nullptr);
  EXPECT_EQ(state->UnitAt(0, 1), &u);
}

// For the flying class 2 '~' costs 1, so (1, 1) shows 2 and the point saved opens (1, 0). The wall
// stays 0, and (2, 0) behind it is 4 steps away by the detour.
TEST_F(MapTest, FlyingPaysOnePerStepButNeverEntersAWall) {
  Build({".....",
         ".~#..",
         ".....",
         ".....",
         "....."});
  cFriend& u = AddFriend(2, 2, 2);
  state->CalcMoveRange(u, 2, 2);
  EXPECT_EQ(Show(state->m_MoveRange), (Rows{"01010",
                                            "12021",
                                            "23432",
                                            "12321",
                                            "01210"}));
}

TEST_F(MapTest, AttackReachComesOnlyFromCellsTheUnitCanStandOn) {
  Build({"......",
         "......",
         "......"});
  cFriend& u = AddFriend(0, 1, MakeClass(2, false));
  AddFriend(1, 1);  // walked through, but no place to strike from
  state->CalcMoveRange(u, 0, 1);
  state->CalcAttackReach(u, 0, 1);
  EXPECT_EQ(Show(state->m_MoveRange), (Rows{"210000",
                                            "321000",
                                            "210000"}));
  // A strike marks the neighbours of a standing cell, not that cell itself. (2, 1) can be stood on
  // yet shows 0, because its one neighbour in the move range is the friend's cell; (3, 1) is
  // struck from (2, 1).
  EXPECT_EQ(Show(state->m_AttackReach), (Rows{"111000",
                                              "110100",
                                              "111000"}));
}

TEST_F(MapTest, MovePowerZeroMarksOnlyTheOrigin) {
  Build({"...", "...", "..."});
  cFriend& u = AddFriend(1, 1, MakeClass(0, false));
  state->CalcMoveRange(u, 1, 1);
  state->CalcAttackReach(u, 1, 1);
  EXPECT_EQ(Show(state->m_MoveRange), (Rows{"000", "010", "000"}));
  EXPECT_EQ(Show(state->m_AttackReach), (Rows{"010", "111", "010"}));
}

// Unlike move power 0, where the origin holds 1 and its neighbours can be struck, a start on a
// wall leaves even the origin at 0 in the move range, so there is no cell to strike from.
TEST_F(MapTest, AUnitOnAWallHasNoMoveRangeAndOnlyItsOwnCellToStrike) {
  Build({"...", ".#.", "..."});
  cFriend& u = AddFriend(1, 1);
  state->CalcMoveRange(u, 1, 1);
  state->CalcAttackReach(u, 1, 1);
  EXPECT_EQ(Show(state->m_MoveRange), (Rows{"000", "000", "000"}));
  EXPECT_EQ(Show(state->m_AttackReach), (Rows{"000", "010", "000"}));
}

// An outside start is refused, not clamped as in CellIndex, and the grid keeps the result for (1,
// 1). A caller that does not check its start would read an older range as its own.
TEST_F(MapTest, RangesFromOutsideTheMapLeaveTheGridAlone) {
  Build({"...", "...", "..."});
  cFriend& u = AddFriend(1, 1);
  state->CalcMoveRange(u, 1, 1);
  state->CalcMoveRange(u, 5, 1);
  state->CalcTargetRange(u, -1, 0, 1);
  EXPECT_EQ(Show(state->m_MoveRange), (Rows{"232", "343", "232"}));
  EXPECT_EQ(Show(state->m_TargetRange), (Rows{"000", "000", "000"}));
}

// The last argument decides whether the origin counts: with 0 just the neighbours get 1, with 1
// the origin gets 2 as well. The second call also clears the first one's marks at (1, 0) and (0,
// 1).
TEST_F(MapTest, TargetRangeAroundACornerWithAndWithoutItsOrigin) {
  Build({"....", "....", "...."});
  cFriend& u = AddFriend(0, 0);
  state->CalcTargetRange(u, 0, 0, 0);
  EXPECT_EQ(Show(state->m_TargetRange), (Rows{"0100", "1000", "0000"}));
  state->CalcTargetRange(u, 2, 1, 1);
  EXPECT_EQ(Show(state->m_TargetRange), (Rows{"0010", "0121", "0010"}));
}

TEST_F(MapTest, ReachRegionStopsAtTheFirstCellTheUnitCanNeverEnter) {
  Build({"_.^..",
         "..#..",
         "..^..",
         "..^.."});
  cFriend& u = AddFriend(0, 0, MakeClass(2, false));  // '^' costs 3: never entered
  state->CalcReachRegion(u, 0, 0);
  // The region is not limited to one turn: (0, 3) is 3 steps away for move power 2. The blocking
  // cells of column 2 are marked themselves but not walked on from, so columns 3 and 4 stay 0.
  EXPECT_EQ(Show(state->m_ReachRegion), (Rows{"11100",
                                              "11100",
                                              "11100",
                                              "11100"}));
}

// A last argument of 1 asks for exactly that cell, 0 allows the nearest free one. Round (1, 1) the
// cell above is taken, and (1, 2) below wins over the equally near (0, 1) and (2, 1).
TEST_F(MapTest, PlaceUnitNearTakesTheNearestFreeCellFirstMetInTheWalk) {
  Build({"...", "...", "..."});
  AddFriend(1, 1);
  AddFriend(1, 0);
  cFriend& u = AddFriend(2, 2);
  state->RemoveUnitFromGrid(u);
  EXPECT_EQ(state->PlaceUnitNear(u, 1, 1, 1), 0);
  ASSERT_EQ(state->PlaceUnitNear(u, 1, 1, 0), 1);
  EXPECT_EQ(u.m_nX, 1);
  EXPECT_EQ(u.m_nY, 2);
  EXPECT_EQ(state->UnitAt(1, 2), &u);
  EXPECT_EQ(state->PlaceUnitNear(u, 1, 2, 1), 1);  // already there
  EXPECT_EQ(state->PlaceUnitNear(u, 3, 0, 0), 0);  // off the map
}

TEST_F(MapTest, NoFreeCellAnywhereFailsThePlacement) {
  Build({"..", ".."});
  AddFriend(0, 0);
  AddFriend(1, 0);
  AddFriend(0, 1);
  AddFriend(1, 1);
  cFriend extra;
  EXPECT_EQ(state->PlaceUnitNear(extra, 0, 0, 0), 0);
  int x = 7, y = 7;
  EXPECT_FALSE(state->FindNearestFreeCell(1, 1, &x, &y));
  // A fallen unit's cell counts as free.
  friends[3].m_bDown = 1;
  ASSERT_TRUE(state->FindNearestFreeCell(0, 0, &x, &y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
}

TEST_F(MapTest, FriendsArePlacedOnlyOnStartPositions) {
  Build({"....", "....", "...."});
  stage.m_GroupPos.resize(1);
  stage.m_GroupPos[0].m_Cells = {MapPos(0, 0), MapPos(1, 0)};
  stage.m_nStartGroup = 0;
  cFriend a, b, forced;
  EXPECT_EQ(state->PlaceFriendAt(&a, MapPos(2, 2)), 0);
  ASSERT_EQ(state->PlaceFriendAt(&a, MapPos(0, 0)), 1);
  EXPECT_EQ(a.m_bPlaced, 1);
  EXPECT_EQ(state->UnitAt(0, 0), &a);
  // b takes a's cell: a goes off the map.
  ASSERT_EQ(state->PlaceFriendAt(&b, MapPos(0, 0)), 1);
  EXPECT_EQ(a.m_bPlaced, 0);
  EXPECT_EQ(state->UnitAt(0, 0), &b);
  // b moves on: its old cell is cleared.
  ASSERT_EQ(state->PlaceFriendAt(&b, MapPos(1, 0)), 1);
  EXPECT_EQ(state->UnitAt(0, 0), nullptr);
  // m_bFixedPlace protects the unit: a is refused here, although b could push a out of the same
  // cell before.
  forced.m_bPlaced = forced.m_bFixedPlace = 1;
  state->PutUnit(forced, 0, 0);
  EXPECT_EQ(state->PlaceFriendAt(&a, MapPos(0, 0)), 0);
  EXPECT_EQ(state->PlaceFriendAt(nullptr, MapPos(1, 0)), 1);  // clears b's cell
  EXPECT_EQ(b.m_bPlaced, 0);
  EXPECT_EQ(state->UnitAt(1, 0), nullptr);
}

TEST_F(MapTest, AStartGroupOutsideTheListIsRefusedWithAReportLine) {
  Build({"..", ".."});
  stage.m_GroupPos.clear();
  stage.m_nStartGroup = 4;
  cFriend a;
  EXPECT_EQ(state->PlaceFriendAt(&a, MapPos(0, 0)), 0);
  EXPECT_TRUE(Reported("position group 4 does not exist"));
}

// The view may lie outside the map: it is the cell minus (9, 7), so (0, 0) gives (-9, -7). Pixels
// are the offset from the view times 32: 9 * 32 = 288 and 7 * 32 = 224.
TEST_F(MapTest, CursorAndViewStayWithTheCursorCellAtTheScreenCentre) {
  Build({"....", "....", "...."});
  CURSOR_ENTRY cursor{0, 0, 0, 0};
  state->MoveCursorTo(cursor, 0, 0);
  EXPECT_EQ(state->m_nViewX, -9);
  EXPECT_EQ(state->m_nViewY, -7);
  EXPECT_EQ(cursor.x, 288);
  EXPECT_EQ(cursor.y, 224);
  state->MoveMapCursor(cursor, 2 | 8, true);  // right and down, fast
  EXPECT_EQ(cursor.nColumn, 3);
  EXPECT_EQ(cursor.nRow, 2);
  state->MoveMapCursor(cursor, 1, false);
  EXPECT_EQ(cursor.nColumn, 2);
  EXPECT_EQ(state->m_nViewX, -7);
  CURSOR_ENTRY other{0, 0, 0, 0};
  state->CursorToViewCentre(other);
  EXPECT_EQ(other.nColumn, 2);
  EXPECT_EQ(other.nRow, 2);
}

TEST_F(MapTest, UnitPredicates) {
  Build({"....", "...."});
  cFriend& f = AddFriend(0, 0);
  cEnemy& e = AddEnemy(1, 0);
  EXPECT_TRUE(state->CanAct(&f));
  EXPECT_FALSE(state->CanAct(&e));  // not its side's turn
  EXPECT_TRUE(cMapState::IsOpponent(&e, f));
  EXPECT_FALSE(cMapState::IsOpponent(&f, f));
  EXPECT_TRUE(cMapState::IsUnitAtCell(&f, MapPos(0, 0)));
  f.m_bDown = 1;
  EXPECT_FALSE(state->CanAct(&f));
  EXPECT_FALSE(cMapState::IsUnitAtCell(&f, MapPos(0, 0)));
  state->m_nPlayerSide = 0;
  EXPECT_TRUE(state->CanAct(&e));
  e.m_bActed = 1;
  EXPECT_FALSE(state->CanAct(&e));
  EXPECT_FALSE(state->CanAct(nullptr));
  EXPECT_EQ(state->FindLeaderCell(), -1);
  f.m_bLeader = 1;
  // 0 is a real cell index, so -1 has to stand for no leader. f is still down here and is found
  // all the same.
  EXPECT_EQ(state->FindLeaderCell(), 0);
}

TEST_F(MapTest, GroupRangeJoinsTheAttackReachOfTheGroupsUnitsOnTheMap) {
  Build({".......",
         ".......",
         "......."});
  // Move power 0 limits a reach to the unit's own cell and its neighbours, so group 2 gets three
  // cells from each of its two corners.
  int still = MakeClass(0, false);
  cEnemy& a = AddEnemy(0, 0, still);
  cEnemy& b = AddEnemy(6, 2, still);
  cEnemy& other = AddEnemy(3, 1, still);
  a.m_bGroup = b.m_bGroup = other.m_bGroup = 1;
  a.m_nGroup = b.m_nGroup = 2;
  other.m_nGroup = 3;
  state->RebuildGroupRanges();
  EXPECT_EQ(Show(state->m_GroupRange[2]), (Rows{"1100000",
                                                "1000001",
                                                "0000011"}));
  EXPECT_EQ(Show(state->m_GroupRange[3]), (Rows{"0001000",
                                                "0011100",
                                                "0001000"}));
  EXPECT_EQ(Show(state->m_GroupRange[1]), (Rows{"0000000", "0000000", "0000000"}));
}

// The attack reach remembers the cells it walked; on random stages it must equal walking every
// path. Move powers up to 6 keep the reference's 4^6 paths quick.
TEST_F(MapTest, AttackReachEqualsWalkingEveryPathOnRandomStages) {
  crt::srand(20);
  // '.' stands three times, so about 3 in 7 cells are open. The modulus 7 must match the number of
  // characters, as index 7 is the closing null.
  const char kinds[] = "...~^#_";
  for (int round = 0; round < 40; ++round) {
    Rows rows(9, std::string(9, '.'));
    for (std::string& row : rows)
      for (char& c : row) c = kinds[crt::rand() % 7];
    Build(rows);
    friends.clear();
    int move = crt::rand() % 7;
    bool fly = crt::rand() % 2 == 1;
    // u stays in use while AddFriend is called again below, so adding a unit must not move the
    // earlier ones in memory.
    cFriend& u = AddFriend(4, 4, MakeClass(move, fly));
    for (int k = 0; k < 6; ++k) {
      int x = crt::rand() % 9, y = crt::rand() % 9;
      if (state->UnitAt(x, y)) continue;
      if (k % 2) AddFriend(x, y);
      else AddEnemy(x, y);
    }
    state->CalcMoveRange(u, 4, 4);
    state->CalcAttackReach(u, 4, 4);
    // The reference takes the state's own m_MoveRange, so this checks the attack reach for that
    // range and not the range itself.
    ReferenceWalks reference(*state, u, move, fly);
    ASSERT_EQ(state->m_AttackReach, reference.AttackReach(state->m_MoveRange, 4, 4)) << round;
  }
}

// A move power of 99 on a 500 x 500 map walks far deeper than a thread's stack would allow a
// recursive walk; a flood of the reach region covers the whole map.
TEST_F(MapTest, LargeMapsAndHighMovePowersNeedNoDeepStack) {
  Build(Rows(500, std::string(500, '.')));
  cFriend& u = AddFriend(250, 250, MakeClass(99, false));
  state->CalcMoveRange(u, 250, 250);
  // 99 points plus 1 give 100 at the origin and 1 after 99 steps. (300, 300) is 50 + 50 = 100
  // steps away, one too many.
  EXPECT_EQ(state->m_MoveRange[static_cast<std::size_t>(state->CellIndex(250, 250))], 100);
  EXPECT_EQ(state->m_MoveRange[static_cast<std::size_t>(state->CellIndex(250 + 99, 250))], 1);
  EXPECT_EQ(state->m_MoveRange[static_cast<std::size_t>(state->CellIndex(250 + 50, 250 + 50))], 0);
  state->CalcAttackReach(u, 250, 250);
  EXPECT_EQ(state->m_AttackReach[static_cast<std::size_t>(state->CellIndex(250 + 100, 250))], 1);
  state->CalcReachRegion(u, 250, 250);
  EXPECT_EQ(state->m_ReachRegion[static_cast<std::size_t>(state->CellIndex(0, 0))], 1);
  EXPECT_EQ(state->m_ReachRegion[static_cast<std::size_t>(state->CellIndex(499, 499))], 1);
}

// Units in one region share its flood; a unit elsewhere, or with another move power, or on a
// cell it could never enter, gets its own.
TEST_F(MapTest, ReachRegionOfEachUnitAfterTheOther) {
  Build({"..#..",
         "..#^.",
         "..#.."});
  cFriend& a = AddFriend(0, 0);
  cFriend& b = AddFriend(4, 2);
  cFriend& c = AddFriend(1, 2);
  cFriend& hill = AddFriend(3, 1, MakeClass(2, false));
  cFriend& strong = AddFriend(3, 0, MakeClass(3, false));
  state->CalcReachRegion(a, 0, 0);
  EXPECT_EQ(Show(state->m_ReachRegion), (Rows{"11100", "11100", "11100"}));
  state->CalcReachRegion(b, 4, 2);
  EXPECT_EQ(Show(state->m_ReachRegion), (Rows{"00111", "00111", "00111"}));
  state->CalcReachRegion(c, 1, 2);
  EXPECT_EQ(Show(state->m_ReachRegion), (Rows{"11100", "11100", "11100"}));
  state->CalcReachRegion(hill, 3, 1);  // on a hill it can never enter
  EXPECT_EQ(Show(state->m_ReachRegion), (Rows{"00000", "00010", "00000"}));
  state->CalcReachRegion(b, 4, 2);
  EXPECT_EQ(Show(state->m_ReachRegion), (Rows{"00111", "00111", "00111"}));
  state->CalcReachRegion(strong, 3, 0);
  EXPECT_EQ(Show(state->m_ReachRegion), (Rows{"00111", "00111", "00111"}));
  // The chip is written directly, so TerrainChanged must follow: a flood kept from before would
  // still end at the wall. The two walls left in column 2 show 1 as border cells.
  stage.m_Chips[static_cast<std::size_t>(state->CellIndex(2, 1))] = LandOf('.');
  state->TerrainChanged();
  state->CalcReachRegion(b, 4, 2);
  EXPECT_EQ(Show(state->m_ReachRegion), (Rows{"11111", "11111", "11111"}));
}

TEST_F(MapTest, MovingAUnitNeverClearsAnotherUnitsCellOrLeavesTheMap) {
  Build({"...", "..."});
  cFriend& corner = AddFriend(0, 0);
  cFriend waiting;  // off the map: its cell (-1,-1) would clamp onto (0,0)
  waiting.m_nX = waiting.m_nY = -1;
  waiting.m_bPlaced = 1;
  // The null range drops the range check, so the distance does not count. Clearing the old cell by
  // its clamped index would wipe corner from the grid.
  ASSERT_EQ(state->MoveUnitTo(waiting, 2, 1, nullptr), 1);
  EXPECT_EQ(state->UnitAt(0, 0), &corner);
  EXPECT_EQ(state->UnitAt(2, 1), &waiting);
  EXPECT_EQ(state->MoveUnitTo(waiting, 3, 1, nullptr), 0);
  EXPECT_EQ(state->MoveUnitTo(waiting, -1, 0, nullptr), 0);
  EXPECT_EQ(state->UnitAt(2, 1), &waiting);
  EXPECT_EQ(state->MoveUnitTo(waiting, 0, 0, nullptr), 0);  // taken
  state->ResetForStage(0);
  EXPECT_EQ(state->UnitAt(0, 0), nullptr);
}

// The origin holds the move power plus 1, which for 2147483647 does not fit into an int, so the
// power is cut to 999999. (2, 1) is three steps away: 1000000 - 3 = 999997.
TEST_F(MapTest, AHugeMovePowerIsCappedWithAReportLine) {
  Build({"...", "..."});
  cFriend& u = AddFriend(0, 0, MakeClass(2147483647, false));
  state->CalcMoveRange(u, 0, 0);
  EXPECT_EQ(state->m_MoveRange[0], 1000000);
  EXPECT_EQ(state->m_MoveRange[static_cast<std::size_t>(state->CellIndex(2, 1))], 999997);
  EXPECT_TRUE(Reported("counts as 999999"));
}
