// Enemy placements: the new placement's stream, the older layouts and the group-flag upgrade,
// and the enemy-number and move-AI checks.

#include "shared/records/cPutEnemy.h"
#include "tests/shared/records/record_test_util.h"

#include <gtest/gtest.h>

namespace {

// Builds placement streams by hand and checks what loading, saving and resetting make of them.
// PlacementBytes adds fields as the version grows: 45 gives five ints, 46 puts the group flag
// before the group, and 52 adds an ID switch and ID, eight ints in all. The tests with enemies
// fill the fixture's list and call Attach before they load or save, because the checks read the
// project's lists and settings.
Bytes PlacementBytes(int v, int enemy, int group, int groupFlag = 0) {
  Bytes b;
  b.I32(enemy).I32(6).I32(7);
  if (v >= 46) b.I32(groupFlag);
  b.I32(group);
  if (v >= 52) b.I32(1).I32(321);
  b.I32(0);  // no move-AI entries
  return b;
}

TEST(PutEnemyTest, NewPlacementIsNotPlaced) {
  ProjectFixture project;
  cPutEnemy placement;
  // Enemy 0 at -1, -1, then four zeros for group flag, group, ID switch and ID, and an empty
  // move-AI count.
  EXPECT_EQ(SaveToBytes(placement), Bytes().I32(0).I32(-1).I32(-1).I32s(0, 4).I32(0).str());

  placement.m_nX = 3;
  placement.m_MoveAI.resize(2);
  placement.ResetToDefault();
  EXPECT_EQ(placement.m_nX, -1);
  EXPECT_EQ(placement.m_MoveAI.count(), 0);
}

TEST(PutEnemyTest, GroupFlagComesFromTheGroupNumberBefore46) {
  ProjectFixture project;
  project.enemies.resize(10);
  project.Attach();
  // At 45 the groupFlag column never reaches the stream, so the wanted flag can only come from the
  // group number. The rows for 46 pair a flag with a group number that contradicts it, so deriving
  // the flag there would fail.
  struct Case { int v, group, groupFlag, want; } cases[] = {
      {45, 3, 0, 1},
      {45, 0, 0, 0},
      {46, 3, 0, 0},   // from 46 the file's flag holds
      {46, 0, 1, 1},
  };
  for (const Case& c : cases) {
    cPutEnemy placement;
    ASSERT_TRUE(LoadFromBytes(placement, PlacementBytes(c.v, 2, c.group, c.groupFlag), c.v));
    EXPECT_EQ(placement.m_bGroup, c.want) << c.v << " group " << c.group;
    EXPECT_EQ(placement.m_nGroup, c.group);
    EXPECT_EQ(placement.m_nX, 6);
    EXPECT_EQ(placement.m_nY, 7);
  }
  // Versions 51 and 52 lie on either side of the ID pair; without it both fields stay 0.
  cPutEnemy noID;
  ASSERT_TRUE(LoadFromBytes(noID, PlacementBytes(51, 2, 0), 51));
  EXPECT_EQ(noID.m_bHasID, 0);
  EXPECT_EQ(noID.m_nID, 0);
  cPutEnemy withID;
  ASSERT_TRUE(LoadFromBytes(withID, PlacementBytes(52, 2, 0), 52));
  EXPECT_EQ(withID.m_bHasID, 1);
  EXPECT_EQ(withID.m_nID, 321);
}

// A number past a shortened enemy list is kept by load and save alike; only a negative one is
// cleared outside the Game.
TEST(PutEnemyTest, EnemyNumberBeyondTheEnemyListIsKept) {
  ProjectFixture project;
  project.enemies.resize(4);
  project.Attach();
  struct Case { bool game; int enemy, want; } cases[] = {
      {false, 3, 3}, {false, 4, 4}, {false, 9, 9}, {false, -1, 0}, {true, 4, 4}, {true, 3, 3},
  };
  for (const Case& c : cases) {
    CurrentProject().gameBuild = c.game;
    cPutEnemy placement;
    ASSERT_TRUE(LoadFromBytes(placement, PlacementBytes(240, c.enemy, 0), 240));
    EXPECT_EQ(placement.m_nEnemy, c.want) << c.game << " " << c.enemy;
    cPutEnemy saved;
    // The number has to survive the save as well: 9 with four enemies must come back as 9.
    ASSERT_TRUE(LoadFromBytes(saved, SaveToBytes(placement), 240));
    EXPECT_EQ(saved.m_nEnemy, c.want) << c.game << " " << c.enemy << " after a save";
  }
}

TEST(PutEnemyTest, PlacementChecksItsMoveAIAndRoundTrips) {
  ProjectFixture project;
  project.enemies.resize(5);
  project.AddSkillList(1, 3);
  project.Attach();
  CurrentProject().stageGroupCount = 2;
  cPutEnemy placement;
  placement.m_nEnemy = 4;
  placement.m_nX = 10;
  placement.m_nY = 11;
  placement.m_bGroup = 1;
  placement.m_nGroup = 100;
  placement.m_bHasID = 1;
  placement.m_nID = 999;
  placement.m_MoveAI.resize(2);
  placement.m_MoveAI[0].m_nDestGroup = 1;
  placement.m_MoveAI[1].m_nDestGroup = 5;
  placement.m_MoveAI[1].m_nSkill = 2;
  std::string written = SaveToBytes(placement);
  // Saving repairs the object itself, not just the stream: with two stage groups, destination 5
  // becomes 0 while 1 stays.
  EXPECT_EQ(placement.m_MoveAI[1].m_nDestGroup, 0);

  cPutEnemy read;
  ASSERT_TRUE(LoadFromBytes(read, written, 240));
  EXPECT_EQ(read.m_nEnemy, 4);
  EXPECT_EQ(read.m_nGroup, 100);
  EXPECT_EQ(read.m_nID, 999);
  ASSERT_EQ(read.m_MoveAI.count(), 2);
  EXPECT_EQ(read.m_MoveAI[0].m_nDestGroup, 1);
  EXPECT_EQ(read.m_MoveAI[1].m_nDestGroup, 0);
  EXPECT_EQ(read.m_MoveAI[1].m_nSkill, 2);

  cPutEnemy assigned;
  // Equal bytes show that assignment carries the move-AI entries along with the plain fields.
  assigned = read;
  EXPECT_EQ(SaveToBytes(assigned), written);
}

}  // namespace
