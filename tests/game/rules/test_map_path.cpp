// The enemy's path search on hand-made stages: approach costs, path costs and the chosen cell,
// worked out by hand; and the walks against the plain recursive form on random stages.

#include "platform/sys/crt_rand.h"
#include "tests/game/rules/map_fixture.h"
#include "tests/game/rules/map_reference.h"

#include <gtest/gtest.h>

using Rows = std::vector<std::string>;

TEST_F(MapTest, ApproachCostOfAReachableTargetIsTheCheapestPathPlusOne) {
  Build({".....",
         "..~..",
         "....."});
  cEnemy& u = AddEnemy(0, 1, MakeClass(2, false));
  int ax = 0, ay = 0;
  // (3,1) 1 + (2,1) 2 + (1,1) 1 + (0,1) 1.
  EXPECT_EQ(state->ApproachCost(u, 0, 1, 4, 1, &ax, &ay), 6);
  EXPECT_EQ(ax, -1);
  EXPECT_EQ(ay, -1);
  ASSERT_TRUE(state->CalcPathCost(u, 0, 1, 4, 1));
  EXPECT_EQ(PathCostAt(0, 1), 5);
  EXPECT_EQ(PathCostAt(4, 1), 0);
  EXPECT_EQ(state->ApproachCost(u, 9, 1, 4, 1, &ax, &ay), 0);  // U off the map
}

// The target stands in a ring of hills that U (move 2) can never enter. The cells U reaches that
// lie nearest the target (two steps) are (3,4), (1,2), (3,0) and (5,2); (1,2) is the cheapest
// for U (cost 1), and from there U's cell costs 1 more.
TEST_F(MapTest, ApproachCostOfATargetInAPocketGoesThroughTheNearestReachableCell) {
  Build({".......",
         "..^^^..",
         "..^.^..",
         "..^^^..",
         "......."});
  cEnemy& u = AddEnemy(0, 2, MakeClass(2, false));
  AddFriend(3, 2);
  int ax = 0, ay = 0;
  EXPECT_EQ(state->ApproachCost(u, 0, 2, 3, 2, &ax, &ay), 100002);
  EXPECT_EQ(ax, 1);
  EXPECT_EQ(ay, 2);
  EXPECT_FALSE(state->CalcPathCost(u, 0, 2, 3, 2));
  // A flyer crosses the hills one point a step.
  cEnemy& flyer = AddEnemy(0, 0, MakeClass(2, true));
  EXPECT_EQ(state->ApproachCost(flyer, 0, 0, 3, 2, &ax, &ay), 6);
  EXPECT_EQ(ax, -1);
}

TEST_F(MapTest, ACostlyOwnCellIsReachedByTheApproachButNotByThePathCost) {
  Build({"^...", "...."});
  cEnemy& u = AddEnemy(0, 0, MakeClass(2, false));
  int ax = 0, ay = 0;
  EXPECT_EQ(state->ApproachCost(u, 0, 0, 3, 0, &ax, &ay), 6);  // 1 + 1 + 3, + 1
  EXPECT_FALSE(state->CalcPathCost(u, 0, 0, 3, 0));
}

TEST_F(MapTest, AUnitOnAWallCannotApproachAnything) {
  Build({"#...", "...."});
  cEnemy& u = AddEnemy(0, 0);
  int ax = 0, ay = 0;
  EXPECT_EQ(state->ApproachCost(u, 0, 0, 3, 1, &ax, &ay), -1);
  EXPECT_EQ(ax, -1);
  EXPECT_EQ(ay, -1);
}

TEST_F(MapTest, PathCostMarksCellsNeverVisited) {
  Build({"...#.",
         "...#.",
         "....."});
  cEnemy& u = AddEnemy(0, 0);
  ASSERT_TRUE(state->CalcPathCost(u, 0, 0, 4, 0));
  EXPECT_EQ(PathCostAt(0, 0), 8);
  EXPECT_EQ(PathCostAt(3, 0), 1000000);  // a wall
}

// Goal G at (2,2), U (move 5) at (5,5) on an open 8 x 8 stage. The free cells next to the goal
// that U reaches, (3,2) and (2,3), both score 1 with a balance of 1; the walk toward the goal
// (up first, then left) meets (3,2) first.
TEST_F(MapTest, ChooseDestinationPrefersACellNextToTheGoalMetFirst) {
  Build(Rows(8, std::string(8, '.')));
  cEnemy& u = AddEnemy(5, 5, MakeClass(5, false));
  AddFriend(2, 2);
  state->CalcMoveRange(u, 5, 5);
  ASSERT_TRUE(state->CalcPathCost(u, 5, 5, 2, 2));
  state->ChooseDestination(u, 5, 5, 2, 2);
  EXPECT_EQ(u.m_nTargetX, 3);
  EXPECT_EQ(u.m_nTargetY, 2);
}

TEST_F(MapTest, ChooseDestinationAroundAGoalSurroundedByUnits) {
  Build(Rows(8, std::string(8, '.')));
  cEnemy& u = AddEnemy(5, 5, MakeClass(5, false));
  AddFriend(2, 2);
  AddEnemy(3, 2);  // an ally on the first choice
  state->CalcMoveRange(u, 5, 5);
  ASSERT_TRUE(state->CalcPathCost(u, 5, 5, 2, 2));
  state->ChooseDestination(u, 5, 5, 2, 2);
  EXPECT_EQ(u.m_nTargetX, 2);
  EXPECT_EQ(u.m_nTargetY, 3);

  // Both reachable neighbours taken: among the free cells two steps from the goal, (3,3) (path
  // cost 2, balance 0) beats (4,2) and (2,4) (path cost 2, balance 2).
  AddEnemy(2, 3);
  state->CalcMoveRange(u, 5, 5);
  ASSERT_TRUE(state->CalcPathCost(u, 5, 5, 2, 2));
  state->ChooseDestination(u, 5, 5, 2, 2);
  EXPECT_EQ(u.m_nTargetX, 3);
  EXPECT_EQ(u.m_nTargetY, 3);
  EXPECT_EQ(PathCostAt(3, 3), 2);
  EXPECT_EQ(PathCostAt(4, 2), 2);
}

// The path cost grid and the chosen cell follow from the exact visit order and pruning; on
// random stages with units of both sides they must equal the recursive form's. (No roads of
// cost 0 here: on them the recursive destination walk never ends.)
TEST_F(MapTest, PathSearchEqualsTheRecursiveWalkOnRandomStages) {
  crt::srand(7);
  int walkedGrid = 0;
  int settledOnly = 0;
  int throughApproachCell = 0;
  const char kinds[] = "....~~^##";
  for (int round = 0; round < 150; ++round) {
    Rows rows(10, std::string(10, '.'));
    for (std::string& row : rows)
      for (char& c : row) c = kinds[crt::rand() % 9];
    Build(rows);
    friends.clear();
    int move = 1 + crt::rand() % 6;
    bool fly = crt::rand() % 3 == 0;
    int ux = crt::rand() % 10, uy = crt::rand() % 10;
    cEnemy& u = AddEnemy(ux, uy, MakeClass(move, fly));
    int gx = crt::rand() % 10, gy = crt::rand() % 10;
    for (int k = 0; k < 8; ++k) {
      int x = crt::rand() % 10, y = crt::rand() % 10;
      if (state->UnitAt(x, y)) continue;
      if (k % 2) AddFriend(x, y);
      else AddEnemy(x, y);
    }
    state->CalcMoveRange(u, ux, uy);
    ReferenceWalks reference(*state, u, move, fly);
    bool expectedReached = false;
    std::vector<int> expectedCost = reference.PathCost(ux, uy, gx, gy, &expectedReached);
    MapPos expected = reference.Destination(state->m_MoveRange, expectedCost, ux, uy, gx, gy);
    bool reached = state->CalcPathCost(u, ux, uy, gx, gy);
    ASSERT_EQ(reached, expectedReached) << round;
    state->ChooseDestination(u, ux, uy, gx, gy);
    EXPECT_EQ(u.m_nTargetX, expected.x) << round;
    EXPECT_EQ(u.m_nTargetY, expected.y) << round;
    ++(state->PathCostComputed() ? walkedGrid : settledOnly);
    ASSERT_EQ(state->PathCostGrid(), expectedCost) << round;
    // The approach cost of every cell against the recursive walks' answer.
    int ax = 0, ay = 0;
    int approach = state->ApproachCost(u, ux, uy, gx, gy, &ax, &ay);
    int rx = 0, ry = 0;
    EXPECT_EQ(approach, reference.ApproachCost(ux, uy, gx, gy, &rx, &ry)) << round;
    EXPECT_EQ(ax, rx) << round;
    EXPECT_EQ(ay, ry) << round;
    if (approach >= 100000) ++throughApproachCell;
  }
  // Both ways of choosing were taken, and some targets needed an approach cell.
  EXPECT_GT(walkedGrid, 0);
  EXPECT_GT(settledOnly, 0);
  EXPECT_GT(throughApproachCell, 0);
}

// Two neighbouring cells of cost 0 give the destination walk an endless path of equal points;
// each cell is rated once, so the choice ends. Every road cell costs 0 from the goal, so a
// road cell with balanced distances to the goal wins: (2,0) or (3,1).
TEST_F(MapTest, RoadsOfCostZeroEndTheDestinationWalk) {
  Build({"_____",
         "_____",
         "....."});
  cEnemy& u = AddEnemy(0, 0, MakeClass(1, false));
  AddFriend(4, 2);
  state->CalcMoveRange(u, 0, 0);
  EXPECT_EQ(Show(state->m_MoveRange), (Rows{"22222", "22222", "11110"}));
  ASSERT_TRUE(state->CalcPathCost(u, 0, 0, 4, 2));
  state->ChooseDestination(u, 0, 0, 4, 2);
  EXPECT_EQ(PathCostAt(u.m_nTargetX, u.m_nTargetY), 0);
  EXPECT_EQ(std::abs(4 - u.m_nTargetX), std::abs(2 - u.m_nTargetY));
}
