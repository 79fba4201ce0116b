// Classes: the new class's stream, the older layouts, the display-scale upgrade and the shaping
// of senses, resistances and slot lists to the database.

#include "shared/records/cClass.h"
#include "tests/shared/records/record_test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The part of a new class's stream up to its slot lists.
Bytes NewClassHead() {
  Bytes b;
  b.I32(0).I32(1);                  // reserved, graphic
  b.I16(0).I16(0).I16(0);           // hue, saturation, brightness
  b.I32(200).I32(4).I32(0);         // scale, move, fly
  b.I32(100).I32(30);               // experience rate, level cap
  b.I32s(1, 9).I32s(1, 9);          // initial and final values
  b.I32(0).I32(1).I32(0);           // attack list, attack skill, no attack
  return b;
}

// A class stream of file version v with markers in its fields (one skill list of one category,
// two attribute kinds).
std::string MarkedClassBytes(int v) {
  Bytes b;
  b.I32(1001).I32(1002);
  if (v >= 40) b.I16(3).I16(-4).I16(5);
  if (v >= 36) b.I32(1006);
  b.I32(1007).I32(1).I32(1009).I32(98);
  b.I32s(1011, 9).I32s(1012, 9);
  if (v < 35) b.I32s(-7, 3);        // three obsolete ints
  if (v >= 16) b.I32(1014).I32(1015);
  if (v >= 116) b.I32(1);
  if (v >= 83) b.I32(1).I32(1).I32(0);  // one slot list: own slots, none defined
  b.Str("c18");
  b.I32(1).I32(1).I32(6);           // senses
  b.I32(2).I32(50).I32(60);         // resistances
  return b;
}

TEST(ClassTest, NewClassIsWrittenAsTheFieldTableSays) {
  ProjectFixture project;
  // A new class holds one slot list; the check run by the save shapes the slot lists to the
  // database, which has no skill list here.
  cClass unshaped;
  EXPECT_EQ(unshaped.m_SlotLists.count(), 1);
  EXPECT_EQ(SaveToBytes(unshaped),
            NewClassHead()
                .I32(0)                                            // no slot lists
                .Str("")
                .I32(0)                                            // no senses
                .I32(0)                                            // no resistances
                .str());

  // With two skill lists (1 and 3 categories) and two attribute kinds, a new class has its
  // senses and resistances shaped, but still one slot list until its next check.
  project.AddSkillList(1, 2);
  project.AddSkillList(3, 2);
  project.Attach();
  CurrentProject().attributeCount = 2;
  cClass shaped;
  EXPECT_EQ(shaped.m_SlotLists.count(), 1);
  std::string expected = NewClassHead()
                             .I32(2)
                             .I32(0).I32(1).Append(DefaultSlotBytes())
                             .I32(0).I32(1).Append(DefaultSlotBytes())
                             .Str("")
                             .I32(2).I32(1).I32(0).I32(3).I32s(0, 3)
                             .I32(2).I32(100).I32(100)
                             .str();
  EXPECT_EQ(SaveToBytes(shaped), expected);  // the save's check shapes the slot lists
}

TEST(ClassTest, EveryOlderLayoutReadsIntoTheRightFields) {
  ProjectFixture project;
  project.AddSkillList(1, 2);
  project.Attach();
  CurrentProject().attributeCount = 2;
  for (int v : {15, 16, 34, 35, 36, 39, 40, 82, 83, 115, 116, 240}) {
    SCOPED_TRACE(v);
    cClass c;
    ASSERT_TRUE(LoadFromBytes(c, MarkedClassBytes(v), v));
    EXPECT_EQ(c.m_nGraphic, 1002);
    EXPECT_EQ(c.m_nSaturation, v >= 40 ? -4 : 0);
    EXPECT_EQ(c.m_nScale, v >= 36 ? 1006 : 200);  // older files: 200
    EXPECT_EQ(c.m_nMaxLevel, 98);
    EXPECT_EQ(c.m_nFinalValue[8], 1012);
    EXPECT_EQ(c.m_nAttackList, v >= 16 ? 1014 : 0);
    EXPECT_EQ(c.m_nAttackSkill, v >= 16 ? 1015 : 1);
    EXPECT_EQ(c.m_bNoAttack, v >= 116 ? 1 : 0);
    ASSERT_EQ(c.m_SlotLists.count(), 1);
    EXPECT_EQ(c.m_SlotLists[0].m_bUseOwn, v >= 83 ? 1 : 0);
    EXPECT_EQ(c.m_SlotLists[0].m_Slots.count(), v >= 83 ? 0 : 1);
    EXPECT_EQ(c.m_strName, "c18");
    EXPECT_EQ(c.m_Sense.at(0).at(0), 6);
    EXPECT_EQ(c.m_AttrResist, VECTOR_CLASS<int>({50, 60}));
  }
}

TEST(ClassTest, NonDefaultValuesRoundTrip) {
  ProjectFixture project;
  project.AddSkillList(2, 2);
  project.Attach();
  CurrentProject().attributeCount = 3;
  cClass c;
  c.m_nReserved = 77;
  c.m_nGraphic = 159;
  c.m_nHue = 359;
  c.m_nBrightness = -255;
  c.m_nMove = 8;
  c.m_bFly = 1;
  c.m_nInitValue[2] = 999999;
  c.m_nAttackSkill = 5;
  c.m_SlotLists[0].m_bUseOwn = 1;
  c.m_strName = "騎士";
  c.m_Sense[0][1] = 9;
  c.m_AttrResist[2] = -50;
  std::string written = SaveToBytes(c);

  cClass read;
  ASSERT_TRUE(LoadFromBytes(read, written, 240));
  EXPECT_EQ(read.m_nReserved, 77);
  EXPECT_EQ(read.m_nGraphic, 159);
  EXPECT_EQ(read.m_nHue, 359);
  EXPECT_EQ(read.m_nBrightness, -255);
  EXPECT_EQ(read.m_nMove, 8);
  EXPECT_EQ(read.m_bFly, 1);
  EXPECT_EQ(read.m_nInitValue[2], 999999);
  EXPECT_EQ(read.m_nAttackSkill, 5);
  EXPECT_EQ(read.m_SlotLists[0].m_bUseOwn, 1);
  EXPECT_EQ(read.m_strName, "騎士");
  EXPECT_EQ(read.m_Sense[0][1], 9);
  EXPECT_EQ(read.m_AttrResist[2], -50);
  EXPECT_EQ(SaveToBytes(read), written);
}

TEST(ClassTest, CheckShapesSensesResistancesAndSlotListsToTheDatabase) {
  ProjectFixture project;
  project.AddSkillList(1, 2);
  project.AddSkillList(3, 2);
  project.Attach();
  CurrentProject().attributeCount = 3;
  struct Case {
    std::vector<std::vector<int>> sense;
    std::vector<int> resist;
    std::vector<std::vector<int>> wantSense;
    std::vector<int> wantResist;
  } cases[] = {
      {{{5, 6}, {7}, {8}}, {90}, {{5}, {7, 0, 0}}, {90, 100, 100}},
      {{}, {1, 2, 3, 4}, {{0}, {0, 0, 0}}, {1, 2, 3}},
      {{{1}, {2, 3, 4}}, {4, 5, 6}, {{1}, {2, 3, 4}}, {4, 5, 6}},
  };
  for (const Case& c : cases) {
    cClass unitClass;
    unitClass.m_Sense.clear();
    for (const auto& row : c.sense) unitClass.m_Sense.push_back(VECTOR_CLASS<int>(row.begin(), row.end()));
    unitClass.m_AttrResist.assign(c.resist.begin(), c.resist.end());
    unitClass.m_SlotLists[0].m_bUseOwn = 1;
    unitClass.CheckReferences();

    ASSERT_EQ(unitClass.m_Sense.size(), c.wantSense.size());
    for (std::size_t i = 0; i < c.wantSense.size(); ++i)
      EXPECT_EQ(static_cast<const std::vector<int>&>(unitClass.m_Sense[i]), c.wantSense[i]);
    EXPECT_EQ(static_cast<const std::vector<int>&>(unitClass.m_AttrResist), c.wantResist);
    // The existing slot list stays; the new one has one default slot and its switch off.
    ASSERT_EQ(unitClass.m_SlotLists.count(), 2);
    EXPECT_EQ(unitClass.m_SlotLists[0].m_bUseOwn, 1);
    EXPECT_EQ(unitClass.m_SlotLists[1].m_bUseOwn, 0);
    ASSERT_EQ(unitClass.m_SlotLists[1].m_Slots.count(), 1);
    EXPECT_EQ(unitClass.m_SlotLists[1].m_Slots[0].m_bAnyCategory, 1);
  }
}

}  // namespace

// The level cap sizes every unit's growth tables: the check clamps it to the Editor's 1 to 99.
TEST(ClassTest, CheckClampsTheLevelCapToItsRange) {
  struct Case { int cap, want; } cases[] = {{30, 30}, {99, 99}, {100, 99}, {0x7FFFFFFF, 99}, {0, 1}, {-5, 1}};
  for (const Case& c : cases) {
    cClass unitClass;
    unitClass.m_nMaxLevel = c.cap;
    unitClass.CheckReferences();
    EXPECT_EQ(unitClass.m_nMaxLevel, c.want) << c.cap;
  }
}
