// The unit reference check: indices brought back into the database, tables shaped to the level
// cap and the skill lists, vanished skills removed, and the enemy's battle-AI entries.

#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "tests/shared/records/record_test_util.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds units whose indices, tables and skill entries do not fit a small project database, lets
// CheckReferences repair them and compares what is left. Most tests call the check directly, while
// others reach it through a save, a load or ResetToDefault. The fixture fills and attaches the
// database before each of its tests. The CharaCheckEmptyTest cases build their own project
// instead, because they need a class list with no entry or just one.
cAcqSkill Held(int skill) {
  cAcqSkill held;
  held.m_nSkill = skill;
  return held;
}

// The list counts from 0, but a skill number of 0 means none, so Plan(0, 3) names the last usable
// skill of a four-entry list.
cLearnSkill Plan(int list, int skill) {
  cLearnSkill entry;
  entry.m_nList = list;
  entry.m_nSkill = skill;
  return entry;
}

// Three classes (caps 30, 30, 20), four party variables, three compatibility types, and two
// skill lists: list 0 with 2 categories and 4 skills, list 1 with 1 category and 2 skills.
class CharaCheckTest : public ::testing::Test {
 protected:
  // The counts include entry 0. Three classes therefore make 1 and 2 the usable numbers, and a
  // list of 4 skills ends at skill 3.
  void SetUp() override {
    project.AddClasses(3, 30);
    // Class 2 gets a cap of its own, so a test can tell a cap read from the unit's class from the
    // common 30.
    project.classes[2].m_nMaxLevel = 20;
    project.AddSkillList(2, 4);
    project.AddSkillList(1, 2);
    project.Attach();
    CurrentProject().partyVariableCount = 4;
    CurrentProject().compatiTypeCount = 3;
  }
  ProjectFixture project;
};

// Each count is tried with its last valid index, one past it, and -1. With four party variables, 3
// stays and 4 falls back. The class and the reward variable fall back to 1, the compatibility type
// to 0.
TEST_F(CharaCheckTest, IndicesBeyondTheirListsFallBack) {
  struct Case { int cls, reward, compati, wantClass, wantReward, wantCompati; } cases[] = {
      {2, 3, 2, 2, 3, 2},
      {3, 4, 3, 1, 1, 0},
      {-1, -1, -1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    cFriend unit;
    unit.m_nClass = c.cls;
    unit.m_nRewardVariable = c.reward;
    unit.m_nCompatiType = c.compati;
    unit.CheckReferences();
    EXPECT_EQ(unit.m_nClass, c.wantClass) << c.cls;
    EXPECT_EQ(unit.m_nRewardVariable, c.wantReward) << c.reward;
    EXPECT_EQ(unit.m_nCompatiType, c.wantCompati) << c.compati;
  }
}

// The cap is first brought into 1 to 99, then the level is lowered to it: a cap of 20 turns level
// 40 into 20 but leaves level 10 alone. Every growth and bonus table ends up with one entry per
// level of that cap.
TEST_F(CharaCheckTest, LevelCapComesFromTheClassAndShapesTheGrowthTables) {
  struct Case { int cls, cap, level, wantLevel, wantCap; } cases[] = {
      {2, 20, 40, 20, 20},   // cap lowered below the level
      {2, 20, 10, 10, 20},
      {1, 0, 5, 1, 1},       // a cap of 0 counts as 1
      {1, -3, 1, 1, 1},
      {2, 0x7FFFFFFF, 150, 99, 99},  // a damaged cap sizes nothing beyond the Editor's 99
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The cap changes after the project was attached, and the check must still see the new value.
    project.classes[static_cast<std::size_t>(c.cls)].m_nMaxLevel = c.cap;
    cEnemy unit;
    unit.m_nClass = c.cls;
    unit.m_nLevel = c.level;
    unit.m_GrowthTable[0] = {7, 8};
    // Fifty entries are too many for a cap of 20 and too few for 99, so the cases cover both
    // cutting and growing.
    unit.m_BonusTable[8].assign(50, 1);
    unit.CheckReferences();
    EXPECT_EQ(unit.m_nLevel, c.wantLevel);
    EXPECT_EQ(unit.m_nMaxLevel, c.wantCap);
    for (int k = 0; k < kParamCount; ++k) {
      EXPECT_EQ(unit.m_GrowthTable[k].count(), c.wantCap);
      EXPECT_EQ(unit.m_BonusTable[k].count(), c.wantCap);
    }
    EXPECT_EQ(unit.m_GrowthTable[0].at(0), 7);  // existing entries stay
  }
}

// Saving runs the check on the unit itself, so level 40 becomes 20 in memory as well as in the
// bytes. Raising the class cap to 30 afterwards does not bring the lost levels back, yet the
// loaded unit takes the new cap from its class.
TEST_F(CharaCheckTest, LoweredLevelCapAppliesOnTheNextSaveAndLoad) {
  cFriend unit;
  unit.m_nClass = 2;
  unit.m_nLevel = 40;
  std::string written = SaveToBytes(unit);
  EXPECT_EQ(unit.m_nLevel, 20);

  project.classes[2].m_nMaxLevel = 30;
  cFriend read;
  ASSERT_TRUE(LoadFromBytes(read, written, 240));
  EXPECT_EQ(read.m_nLevel, 20);
  EXPECT_EQ(read.m_nMaxLevel, 30);
}

// The outer size follows the number of skill lists, the inner size each list's categories. {5, 6,
// 7} loses its 7, the missing second row is filled with 0, and the third base row is dropped.
TEST_F(CharaCheckTest, SensesAreShapedToTheSkillLists) {
  cFriend unit;
  unit.m_Sense = {{5, 6, 7}};
  unit.m_BaseSense = {{1}, {2}, {3}};
  unit.CheckReferences();
  for (const auto* senses : {&unit.m_Sense, &unit.m_BaseSense, &unit.m_SenseBonus}) {
    ASSERT_EQ(senses->count(), 2);
    EXPECT_EQ((*senses)[0].count(), 2);
    EXPECT_EQ((*senses)[1].count(), 1);
  }
  EXPECT_EQ(unit.m_Sense[0], VECTOR_CLASS<int>({5, 6}));
  EXPECT_EQ(unit.m_Sense[1], VECTOR_CLASS<int>({0}));
  EXPECT_EQ(unit.m_BaseSense[1], VECTOR_CLASS<int>({2}));
}

// A slot keeps its position and only loses its skill, while the reserve and the learning plan
// close up and keep their order.
TEST_F(CharaCheckTest, VanishedSkillsLeaveSlotsReserveAndLearningPlan) {
  project.UseDefinedSlots(0, 2);
  project.UseDefinedSlots(1, 2);
  cFriend unit;
  unit.m_Slots = {{Held(3), Held(4)}, {Held(2), Held(1)}};
  unit.m_ReserveSlots = {{Held(1), Held(9), Held(2), Held(-1)}, {Held(5)}};
  // Only the first and fourth entries survive. Skill 4 is past the end of list 0, skill 2 past the
  // end of list 1, and lists 2 and -1 do not exist.
  unit.m_LearnPlan = {Plan(0, 3), Plan(0, 4), Plan(2, 1), Plan(1, 1), Plan(-1, 1), Plan(1, 2)};
  unit.CheckReferences();

  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 3);
  EXPECT_EQ(unit.m_Slots[0][1].m_nSkill, 0);   // emptied, the slot stays
  EXPECT_EQ(unit.m_Slots[1][0].m_nSkill, 0);
  EXPECT_EQ(unit.m_Slots[1][1].m_nSkill, 1);
  ASSERT_EQ(unit.m_ReserveSlots[0].count(), 2);  // removed from the reserve
  EXPECT_EQ(unit.m_ReserveSlots[0][0].m_nSkill, 1);
  EXPECT_EQ(unit.m_ReserveSlots[0][1].m_nSkill, 2);
  EXPECT_EQ(unit.m_ReserveSlots[1].count(), 0);
  ASSERT_EQ(unit.m_LearnPlan.count(), 2);
  EXPECT_EQ(unit.m_LearnPlan[0].m_nSkill, 3);
  EXPECT_EQ(unit.m_LearnPlan[1].m_nList, 1);
  EXPECT_EQ(unit.m_LearnPlan[1].m_nSkill, 1);
}

TEST_F(CharaCheckTest, MenuSelectionsStayWithinTheEquippedSlots) {
  project.UseDefinedSlots(0, 3);
  project.UseDefinedSlots(1, 1);
  struct Case { int list, slot, wantList, wantSlot; } cases[] = {
      {0, 2, 0, 2},   // list 0 has three slots
      {0, 3, 0, 0},
      {1, 0, 1, 0},
      {1, 1, 1, 0},   // list 1 has one slot
      {2, 1, 0, 1},   // the list falls back first, then the slot is tested against list 0
      {-1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    cFriend unit;
    unit.m_Slots = {{Held(0), Held(0), Held(0)}, {Held(0)}};
    unit.m_nMapSkillList = unit.m_nBattleSkillList = unit.m_nQuickSkillList = c.list;
    unit.m_nMapSkillSlot = unit.m_nBattleSkillSlot = unit.m_nQuickSkillSlot = c.slot;
    unit.CheckReferences();
    // All three menus receive the same input, so a selection the check forgets shows up as a
    // failure.
    for (auto [list, slot] : {std::pair{unit.m_nMapSkillList, unit.m_nMapSkillSlot},
                              std::pair{unit.m_nBattleSkillList, unit.m_nBattleSkillSlot},
                              std::pair{unit.m_nQuickSkillList, unit.m_nQuickSkillSlot}}) {
      EXPECT_EQ(list, c.wantList) << c.list << "," << c.slot;
      EXPECT_EQ(slot, c.wantSlot) << c.list << "," << c.slot;
    }
  }

  // A unit without slot sets gets them built before the selections are checked.
  cFriend bare;
  bare.m_nMapSkillList = 1;
  bare.m_nMapSkillSlot = 4;
  bare.CheckReferences();
  EXPECT_EQ(bare.m_nMapSkillList, 1);
  EXPECT_EQ(bare.m_nMapSkillSlot, 0);
}

// Without any class the check stops before its other repairs. The skill list is there so that the
// unshaped senses and the kept plan entry can only be due to the missing classes.
TEST(CharaCheckEmptyTest, EmptyClassListLeavesTheUnitUntouched) {
  ProjectFixture project;
  project.AddSkillList(2, 4);
  project.Attach();
  cFriend unit;
  unit.m_nClass = 9;
  unit.m_nLevel = 40;
  unit.m_nRewardVariable = 50;
  unit.m_LearnPlan = {Plan(5, 5)};
  unit.m_nMapSkillList = 3;
  unit.CheckReferences();
  EXPECT_EQ(unit.m_nClass, 9);
  EXPECT_EQ(unit.m_nLevel, 40);
  EXPECT_EQ(unit.m_nRewardVariable, 50);
  EXPECT_EQ(unit.m_LearnPlan.count(), 1);
  EXPECT_EQ(unit.m_nMapSkillList, 3);
  EXPECT_EQ(unit.m_Sense.count(), 0);
}

// Class 4 falls back to 1, which does not exist either when entry 0 is the only class. The unit
// then keeps its own cap of 12, and its growth tables are sized from that.
TEST(CharaCheckEmptyTest, ClassListWithOnlyTheNoneEntryIsReportedNotIndexed) {
  ProjectFixture project;
  TempFolder folder;
  ReportCapture report;
  project.AddClasses(1, 30);
  project.Attach();
  cFriend unit;
  unit.m_nClass = 4;
  unit.m_nMaxLevel = 12;
  unit.m_nLevel = 15;
  unit.CheckReferences();
  EXPECT_EQ(unit.m_nClass, 1);
  EXPECT_EQ(unit.m_nMaxLevel, 12);
  EXPECT_EQ(unit.m_GrowthTable[0].count(), 12);
  EXPECT_TRUE(report.closes().empty());  // no bad index
  bool reported = false;
  for (const std::string& line : report.Lines())
    reported = reported || line.find("class 1 does not exist") != std::string::npos;
  EXPECT_TRUE(reported);
}

// For actions 1 and 2 the list is repaired first and the skill is then tested against the repaired
// list. That is why skill 3 survives the move from list 2 to list 0.
TEST_F(CharaCheckTest, BattleAIEntriesOfSkillActionsAreChecked) {
  struct Case { int action, list, skill, wantList, wantSkill; } cases[] = {
      {1, 1, 1, 1, 1},
      {1, 1, 2, 1, 0},     // skill beyond list 1
      {2, 2, 3, 0, 3},     // list beyond the database, skill 3 exists in list 0
      {2, -1, 9, 0, 0},
      {0, 7, 9, 7, 9},     // normal attacks are left alone
  };
  for (const Case& c : cases) {
    cEnemy unit;
    unit.m_BattleAI[0].m_nAction = c.action;
    unit.m_BattleAI[0].m_nList = c.list;
    unit.m_BattleAI[0].m_nSkill = c.skill;
    unit.CheckReferences();
    EXPECT_EQ(unit.m_BattleAI[0].m_nList, c.wantList) << c.action << "," << c.list;
    EXPECT_EQ(unit.m_BattleAI[0].m_nSkill, c.wantSkill) << c.action << "," << c.list;
  }
}

TEST_F(CharaCheckTest, ResetGivesTheDefaultsOfANewEntry) {
  cEnemy enemy;
  enemy.m_nLevel = 9;
  enemy.m_bRandomGrowth = 1;
  enemy.m_MoveAI.resize(3);
  enemy.m_BattleAI.resize(4);
  // Each parameter entry holds its own position as its index, so the wrong 0 at position 3 must
  // come back as 3.
  enemy.m_Param[3].m_nIndex = 0;
  enemy.ResetToDefault();
  EXPECT_EQ(enemy.m_nLevel, 1);
  EXPECT_EQ(enemy.m_bEnemy, 1);
  EXPECT_EQ(enemy.m_bRandomGrowth, 0);
  EXPECT_EQ(enemy.m_MoveAI.count(), 0);
  EXPECT_EQ(enemy.m_BattleAI.count(), 1);
  EXPECT_EQ(enemy.m_Param[3].m_nIndex, 3);
  EXPECT_EQ(enemy.m_nMaxLevel, 30);           // the check ran against class 1
  EXPECT_EQ(enemy.m_Sense.count(), 2);        // emptied by the unit reset, then shaped by the check
}

}  // namespace
