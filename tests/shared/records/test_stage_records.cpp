// Position groups, description lines, terrain types and world-map chips: their streams, the
// fields older files lack, and the checks against the current stage and database.

#include "shared/records/cEndCond.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cLand.h"
#include "shared/records/cWorldChip.h"
#include "tests/shared/records/record_bytes.h"

#include <gtest/gtest.h>

using namespace recbytes;

namespace {

class StageRecordTest : public RecordTest {};

// A terrain stream up to the description, with the given attribute list (empty: none written).
std::string LandHead(const std::string& elemList) {
  return Ints({4, 3, 1, 17, 1}) + Ints({1, 2, 3, 4, 5, 6, 7, 8, 9}) + elemList + Ints({1, 50, 0}) +
         Str("Sand") + Str("Soft");
}

TEST_F(StageRecordTest, DefaultRecordsHaveTheirGoldenStreams) {
  CurrentProject().attributeCount = 2;
  CurrentProject().backCount = 3;
  cGroupPos group;
  cEndCond cond;
  cLand land;
  cWorldChip chip;
  EXPECT_EQ(SaveBytes(group), Ints({0, 0}) + Str("") + Le32(0));
  EXPECT_EQ(SaveBytes(cond), Ints({0, 0, 0, 0, 0, 0}) + Str(""));
  // index, move cost 1, impassable, graphic, percent, nine modifiers, two attribute entries of
  // 100, effect and value, training 1, name, description, battle background 1.
  EXPECT_EQ(SaveBytes(land), Ints({0, 1, 0, 0, 0}) + Ints({0, 0, 0, 0, 0, 0, 0, 0, 0}) +
                                 Ints({2, 100, 100}) + Ints({0, 0, 1}) + Str("") + Str("") + Le32(1));
  EXPECT_EQ(SaveBytes(chip), Ints({0, 0, 0}) + Str("") + Str(""));
}

TEST_F(StageRecordTest, NonDefaultRecordsRoundTrip) {
  CurrentProject().stageWidth = 20;
  CurrentProject().stageHeight = 15;
  CurrentProject().attributeCount = 3;
  CurrentProject().backCount = 5;
  cGroupPos group;
  group.m_nCenterX = 4;
  group.m_nCenterY = 7;
  group.m_strName = "北の砦";
  group.m_Cells = {MapPos(1, 2), MapPos(19, 14)};
  ExpectRoundTrip(group);
  EXPECT_EQ(SaveBytes(group), Ints({4, 7}) + Str("北の砦") + Ints({2, 1, 2, 19, 14}));

  cEndCond cond;
  cond.m_nTarget = 4;
  cond.m_nCharaID = 12;
  cond.m_nGroupPosNum = 2;
  cond.m_Pos = MapPos(5, 6);
  cond.m_nShowGroupPosNum = 1;
  cond.m_strText = "敵を全滅させる";
  ExpectRoundTrip(cond);
  EXPECT_EQ(SaveBytes(cond), Ints({4, 12, 2, 5, 6, 1}) + Str("敵を全滅させる"));

  cLand land;
  land.m_nIndex = 4;
  land.m_nMoveCost = 3;
  land.m_bNoEntry = 1;
  land.m_nChip = 17;
  land.m_bParamPercent = 1;
  for (int i = 0; i < 9; ++i) land.m_aParamCorrect[i] = i + 1;
  land.m_vElemCorrect = {50, 100, 150};
  land.m_nSpecial = 1;
  land.m_nSpecialValue = 50;
  land.m_bTraining = 0;
  land.m_strName = "Sand";
  land.m_strExplain = "Soft";
  land.m_nBattleBack = 4;
  ExpectRoundTrip(land);
  EXPECT_EQ(SaveBytes(land), LandHead(Ints({3, 50, 100, 150})) + Le32(4));

  cWorldChip chip;
  chip.m_nIndex = 2;
  chip.m_bNoEntry = 1;
  chip.m_nChip = 9;
  chip.m_strName = "山";
  chip.m_strReserved = "x";
  ExpectRoundTrip(chip);
}

TEST_F(StageRecordTest, GroupLosesCellsAndCentreOffTheStage) {
  CurrentProject().stageWidth = 20;
  CurrentProject().stageHeight = 15;
  cGroupPos group;
  const std::string stream = Ints({25, 2}) + Str("g") + Ints({3, 20, 3, 5, 5, 4, 15});
  ASSERT_TRUE(LoadBytes(group, stream, 240));
  EXPECT_EQ(group.m_nCenterX, 0);
  EXPECT_EQ(group.m_nCenterY, 2);
  ASSERT_EQ(group.m_Cells.count(), 1);
  EXPECT_EQ(group.m_Cells[0], MapPos(5, 5));

  // Saving checks too: a group that the stage shrank under is written without its lost cells.
  group.m_Cells = {MapPos(1, 1), MapPos(9, 1)};
  CurrentProject().stageWidth = 5;
  EXPECT_EQ(SaveBytes(group), Ints({0, 2}) + Str("g") + Ints({1, 1, 1}));
}

TEST_F(StageRecordTest, DescriptionLineKeepsGroupsAndCellOnTheStage) {
  CurrentProject().stageWidth = 10;
  CurrentProject().stageHeight = 10;
  CurrentProject().stageGroupCount = 3;
  struct Case {
    int group, x, y, shown;
    int wantGroup, wantX, wantY, wantShown;
  } cases[] = {
      {2, 12, 3, 2, 2, 9, 3, 2},    // a cell beyond the width moves to the last column
      {3, 4, 10, 3, 1, 4, 9, 0},    // groups not below the count: cursor 1, shown 0
      {-1, 0, 0, -1, 1, 0, 0, 0},   // negative indices are out of range too
  };
  for (const Case& c : cases) {
    cEndCond cond;
    cond.m_nGroupPosNum = c.group;
    cond.m_Pos = MapPos(c.x, c.y);
    cond.m_nShowGroupPosNum = c.shown;
    cond.CheckReferences();
    EXPECT_EQ(cond.m_nGroupPosNum, c.wantGroup) << c.group;
    EXPECT_EQ(cond.m_Pos, MapPos(c.wantX, c.wantY)) << c.x << "," << c.y;
    EXPECT_EQ(cond.m_nShowGroupPosNum, c.wantShown) << c.shown;
  }
}

TEST_F(StageRecordTest, TerrainCheckRepairsCostBackgroundAndAttributes) {
  CurrentProject().backCount = 4;
  CurrentProject().attributeCount = 3;
  cLand land;
  // Move cost 0 and the background equal to the count are repaired; two attribute entries grow
  // to three with 100.
  const std::string stream = Ints({0, 0, 0, 0, 0}) + Ints({0, 0, 0, 0, 0, 0, 0, 0, 0}) +
                             Ints({2, 70, 80}) + Ints({0, 0, 0}) + Str("") + Str("") + Le32(4);
  ASSERT_TRUE(LoadBytes(land, stream, 240));
  EXPECT_EQ(land.m_nMoveCost, 1);
  EXPECT_EQ(land.m_nBattleBack, 1);
  EXPECT_EQ(land.m_vElemCorrect, (VECTOR_CLASS<int>{70, 80, 100}));

  land.m_nMoveCost = -3;
  land.m_nBattleBack = 3;
  CurrentProject().attributeCount = 1;
  land.CheckReferences();
  EXPECT_EQ(land.m_nMoveCost, 1);
  EXPECT_EQ(land.m_nBattleBack, 3);
  EXPECT_EQ(land.m_vElemCorrect, (VECTOR_CLASS<int>{70}));
}

TEST_F(StageRecordTest, OlderTerrainFilesLackAttributesAndBackground) {
  CurrentProject().backCount = 5;
  CurrentProject().attributeCount = 2;
  // Version 93: no attribute list; the check fills it with 100 per attribute kind.
  cLand v93;
  ASSERT_TRUE(LoadBytes(v93, LandHead("") + Le32(3), 93));
  EXPECT_EQ(v93.m_vElemCorrect, (VECTOR_CLASS<int>{100, 100}));
  EXPECT_EQ(v93.m_nBattleBack, 3);
  EXPECT_EQ(v93.m_strExplain, "Soft");

  // Version 65: a text stands where the background stands; it is skipped and a new record
  // keeps background 1.
  cLand v65;
  ASSERT_TRUE(LoadBytes(v65, LandHead("") + Str("old text"), 65));
  EXPECT_EQ(v65.m_nBattleBack, 1);
  EXPECT_EQ(v65.m_strName, "Sand");
  EXPECT_EQ(v65.m_aParamCorrect[8], 9);
}

TEST_F(StageRecordTest, TerrainListFileLoads) {
  CurrentProject().attributeCount = 1;
  CurrentProject().backCount = 2;
  folder.WriteBytes("Land.dat", Le32(93) + Le32(2) + LandHead("") + Le32(1) + LandHead("") + Le32(0));
  VECTOR_CLASS<cLand> lands;
  ASSERT_TRUE(LoadVectorFile(lands, "Land.dat"));
  ASSERT_EQ(lands.count(), 2);
  EXPECT_EQ(lands[1].m_vElemCorrect, (VECTOR_CLASS<int>{100}));
  EXPECT_EQ(lands[1].m_nMoveCost, 3);
}

}  // namespace
