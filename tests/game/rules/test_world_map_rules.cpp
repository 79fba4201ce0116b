// The world map's rules on a hand-made 6 x 4 map: which page of an event applies, cleared and
// passable stages, the party's step (one direction a frame, walls and roads against the chips,
// the map's edges) and values from the file outside the party's tables.

#include "game/rules/party/cParty.h"
#include "game/rules/world/world_map_rules.h"
#include "shared/records/cWorldMap.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDirLeftBit = 1;
constexpr int kDirRightBit = 2;
constexpr int kDirUpBit = 4;
constexpr int kDirDownBit = 8;

class WorldMapRulesTest : public ::testing::Test {
 protected:
  WorldMapRulesTest() {
    world.Resize(6, 4);
    world.ClearCells();
    world.m_WorldChips.clear();
    world.m_WorldChips.resize(2);
    world.m_WorldChips[1].m_bNoEntry = 1;  // kind 1: sea
    world.m_Events.clear();
    party.m_Cleared.assign(10, 0);
    party.m_Cleared[0] = 1;
    party.m_CommonValues.assign(10, 0);
  }
  void Sea(int x, int y) { world.m_Cells[static_cast<std::size_t>(WorldCellIndex(world, x, y))] = 1; }
  cWorldEvent& Event(int x, int y, int kind) {
    cWorldEvent event;
    event.m_nX = x;
    event.m_nY = y;
    event.m_Pages[0].m_nType = kind;
    world.m_Events.push_back(event);
    return world.m_Events.back();
  }

  cWorldMap world;
  cParty party;
};

TEST_F(WorldMapRulesTest, TheFirstPageWhoseConditionsHoldApplies) {
  cWorldEvent& event = Event(2, 2, kWorldStage);
  event.m_Pages.resize(3);
  event.m_Pages[0].m_nNeedStage = 4;          // needs stage 4 cleared
  event.m_Pages[1].m_nGVal = 3;               // common variable 3 >= 5
  event.m_Pages[1].m_nGValValue = 5;
  event.m_Pages[1].m_nGValCompare = 2;
  event.m_Pages[2].m_nType = kWorldRoad;      // no condition
  EXPECT_EQ(GetActivePage(&event, party), &event.m_Pages[2]);
  party.m_CommonValues[3] = 5;
  EXPECT_EQ(GetActivePage(&event, party), &event.m_Pages[1]);
  party.m_Cleared[4] = 1;
  EXPECT_EQ(GetActivePage(&event, party), &event.m_Pages[0]);
  EXPECT_EQ(GetActivePage(nullptr, party), nullptr);
}

TEST_F(WorldMapRulesTest, ValuesOutsideThePartysTablesNeverHoldNorCountAsCleared) {
  cWorldEvent& event = Event(1, 1, kWorldStage);
  event.m_Pages.resize(2);
  event.m_Pages[0].m_nNeedStage = 100000;
  event.m_Pages[1].m_nGVal = -4;
  EXPECT_EQ(GetActivePage(&event, party), nullptr);
  cWorldEventPage page;
  for (int stage : {-1, 10, 1 << 30}) {
    page.m_nStageNum = stage;
    EXPECT_FALSE(IsStageNumberValid(party, stage));
    EXPECT_FALSE(IsStageCleared(&page, party));
    EXPECT_FALSE(IsPassable(&page, party));
  }
  EXPECT_EQ(ReportWorldPageRanges(world, party), 2);  // one line per page
}

TEST_F(WorldMapRulesTest, StageZeroCountsAsClearedAndPassableFollowsTheFlag) {
  cWorldEventPage page;
  page.m_nStageNum = 0;
  EXPECT_TRUE(IsStageCleared(&page, party));
  EXPECT_TRUE(IsPassable(&page, party));
  page.m_nStageNum = 2;
  EXPECT_FALSE(IsPassable(&page, party));
  page.m_bPassable = 1;
  EXPECT_TRUE(IsPassable(&page, party));
  EXPECT_FALSE(IsPassable(nullptr, party));
}

TEST_F(WorldMapRulesTest, OneStepAFrameAgainstWallsRoadsChipsAndEdges) {
  Sea(1, 1);
  Sea(3, 1);
  Sea(4, 1);
  Event(1, 1, kWorldRoad);                                   // road on the sea
  Event(2, 2, kWorldWall);                                   // wall on grass
  Event(4, 1, kWorldRoad).m_Pages[0].m_nNeedStage = 5;       // hidden road on the sea
  struct Case {
    int x, y, directions;
    bool allowed;
    int toX, toY, facing;
  } cases[] = {
      {2, 1, kDirLeftBit | kDirDownBit, true, 1, 1, kFaceLeft},  // left wins over down; road on sea
      {2, 1, kDirDownBit, false, 2, 1, kFaceDown},               // the wall
      {2, 1, kDirRightBit, false, 2, 1, kFaceRight},             // plain sea
      {5, 1, kDirLeftBit, false, 5, 1, kFaceLeft},               // sea under a hidden event
      {0, 0, kDirLeftBit, true, 0, 0, kFaceLeft},                // the left edge
      {5, 3, kDirRightBit | kDirUpBit, true, 5, 3, kFaceRight},  // the right edge
      {5, 3, kDirDownBit, true, 5, 3, kFaceDown},                // the bottom edge
      {3, 3, kDirUpBit, true, 3, 2, kFaceUp},
      {3, 3, 0, false, 3, 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " dirs " << c.directions);
    int x = c.x, y = c.y, facing = -1;
    EXPECT_EQ(StepWorldParty(world, party, c.directions, x, y, facing), c.allowed);
    EXPECT_EQ(x, c.toX);
    EXPECT_EQ(y, c.toY);
    EXPECT_EQ(facing, c.facing);
  }
}

TEST_F(WorldMapRulesTest, CellIndexClampsToTheMapAndRefusesABadRowShift) {
  EXPECT_EQ(WorldCellIndex(world, -3, -3), 0);
  EXPECT_EQ(WorldCellIndex(world, 9, 9), 5 + (3 << world.m_nShift));
  world.m_nShift = 40;
  EXPECT_EQ(WorldCellIndex(world, 1, 1), -1);
  EXPECT_FALSE(IsChipBlocked(world, 1, 1));
}

}  // namespace
