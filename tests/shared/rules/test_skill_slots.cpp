// Skill slots: building the sets by slot type, the acceptance tests, and placing skills in the
// equipped and reserve sets.

#include "shared/records/cEnemy.h"
#include "shared/rules/skill_slots.h"
#include "tests/shared/rules/skill_fixture.h"

#include <vector>

namespace {

using Set = std::vector<int>;

TEST_F(SkillSlotTest, SetsAreBuiltBySlotType) {
  unit.BuildSkillSlots(1);
  ASSERT_EQ(unit.m_Slots.count(), 3);
  EXPECT_EQ(Skills(unit.m_Slots[0]), Set({0, 0}));
  EXPECT_EQ(unit.m_Slots[0][1].m_Slot.m_bAnyCategory, 0);     // the list's own definitions
  EXPECT_EQ(unit.m_Slots[0][1].m_Slot.m_nEmptySymbol, 6);
  ASSERT_EQ(unit.m_Slots[0][1].m_Slot.m_Conds.count(), 1);
  EXPECT_EQ(Skills(unit.m_Slots[1]), Set({0, 0, 0}));
  for (const cAcqSkill& slot : unit.m_Slots[1]) {
    EXPECT_EQ(slot.m_Slot.m_bAnyCategory, 1);
    EXPECT_EQ(slot.m_Slot.m_bShowAllSymbols, 1);
  }
  EXPECT_EQ(Skills(unit.m_Slots[2]), Set({0}));               // type 2: exactly one slot
  EXPECT_EQ(unit.m_Slots[2][0].m_Slot.m_bAnyCategory, 1);
  ASSERT_EQ(unit.m_ReserveSlots.count(), 3);
  EXPECT_EQ(unit.m_ReserveSlots[0].count(), 2);
  EXPECT_EQ(unit.m_ReserveSlots[1].count(), 0);

  // (A new enemy is checked before it becomes an enemy, so its construction leaves sets
  // behind; start from none.)
  cEnemy enemy;
  enemy.m_nClass = 1;
  enemy.m_ReserveSlots.clear();
  enemy.BuildSkillSlots(1);
  EXPECT_EQ(enemy.m_Slots[0].count(), 2);
  EXPECT_EQ(enemy.m_ReserveSlots[0].count(), 0);               // enemies have no reserve
}

TEST_F(SkillSlotTest, ClassSlotsReplaceTheListsWhenInUse) {
  cOrgSlotList& own = classAt(1).m_SlotLists[0];
  own.m_bUseOwn = 1;
  own.m_Slots.assign(3, cSlot());
  own.m_Slots[2].m_nEmptySymbol = 9;
  unit.BuildSkillSlots(1);
  ASSERT_EQ(unit.m_Slots[0].count(), 3);
  EXPECT_EQ(unit.m_Slots[0][2].m_Slot.m_nEmptySymbol, 9);

  // A class list in use but empty leaves the set as it is.
  own.m_Slots.clear();
  unit.m_Slots[0][1].m_nSkill = 2;
  unit.BuildSkillSlots(0);
  EXPECT_EQ(Skills(unit.m_Slots[0]), Set({0, 2, 0}));
}

TEST_F(SkillSlotTest, RebuildWithoutClearKeepsSkillsExceptInTypeTwo) {
  unit.BuildSkillSlots(1);
  unit.m_Slots[0][0].m_nSkill = 1;
  unit.m_Slots[1][2].m_nSkill = 2;
  unit.m_Slots[2][0].m_nSkill = 1;
  unit.m_Slots[2][0].m_bMarked = 1;
  unit.m_ReserveSlots[0][1].m_nSkill = 4;
  listAt(1).m_nFixedSlots = 4;
  unit.BuildSkillSlots(0);
  EXPECT_EQ(Skills(unit.m_Slots[0]), Set({1, 0}));
  EXPECT_EQ(Skills(unit.m_Slots[1]), Set({0, 0, 2, 0}));
  EXPECT_EQ(Skills(unit.m_Slots[2]), Set({0}));
  EXPECT_EQ(unit.m_Slots[2][0].m_bMarked, 0);
  EXPECT_EQ(Skills(unit.m_ReserveSlots[0]), Set({0, 4}));

  listAt(1).m_nFixedSlots = 2;                  // shrinking keeps the front
  unit.m_Slots[1][0].m_nSkill = 1;
  unit.BuildSkillSlots(0);
  EXPECT_EQ(Skills(unit.m_Slots[1]), Set({1, 0}));

  unit.BuildSkillSlots(1);
  EXPECT_EQ(Skills(unit.m_Slots[0]), Set({0, 0}));
  EXPECT_EQ(Skills(unit.m_ReserveSlots[0]), Set({0, 0}));
}

TEST_F(SkillSlotTest, AcceptanceTests) {
  unit.BuildSkillSlots(1);
  cSlot closed;
  closed.m_bAnyCategory = 0;
  EXPECT_EQ(unit.CanSetSkill(0, closed, 0, 1, 1), 1);   // emptying always fits
  EXPECT_EQ(unit.CanSetSkill(0, closed, 1, 1, 0), 0);

  struct Case { int slot, skill, need, learnClass, sense, want; } cases[] = {
      {0, 1, 0, 0, 5, 1},
      {1, 1, 0, 0, 5, 0},    // category 0 in the category-1 slot
      {1, 3, 0, 0, 5, 1},
      {0, 3, 6, 0, 5, 0},    // not enough sense
      {0, 3, 5, 0, 5, 1},
      {0, 2, 0, 2, 5, 0},    // another class's skill
      {0, 2, 0, 1, 5, 1},
      {0, 9, 0, 0, 5, 0},    // no such skill
  };
  for (const Case& c : cases) {
    if (c.skill < 5) {
      skillAt(0, c.skill).m_nNeedSense = c.need;
      skillAt(0, c.skill).m_nLearnClass = c.learnClass;
    }
    EXPECT_EQ(unit.CanSetSkillAt(0, c.slot, c.skill, 1, 0), c.want) << c.slot << "," << c.skill;
  }
  // Without the sense check only the class and the category count.
  EXPECT_EQ(unit.CanLearnSkill(0, 3, 0), 1);
  skillAt(0, 3).m_nNeedSense = 6;
  EXPECT_EQ(unit.CanLearnSkill(0, 3, 1), 0);
  EXPECT_EQ(unit.CanLearnSkill(0, 3, 0), 1);
  EXPECT_EQ(unit.CanLearnSkill(0, 0, 0), 0);
  // Duplicates and slots that do not exist.
  unit.m_ReserveSlots[0][1].m_nSkill = 1;
  EXPECT_EQ(unit.CanSetSkillAt(0, 0, 1, 1, 1), 0);
  EXPECT_EQ(unit.CanSetSkillAt(0, 0, 1, 1, 0), 1);
  EXPECT_EQ(unit.CanSetSkillAt(0, 5, 1, 1, 0), 0);
  EXPECT_EQ(unit.CanSetSkillAt(7, 0, 1, 1, 0), 0);
  // The reserve test: sense and category, no class restriction.
  skillAt(0, 2).m_nLearnClass = 2;
  EXPECT_EQ(unit.SlotAccepts(0, closed, 0, 0), 0);
  EXPECT_EQ(unit.SlotAccepts(0, unit.m_Slots[0][0].m_Slot, 0, 5), 1);
  EXPECT_EQ(unit.SlotAccepts(0, unit.m_Slots[0][0].m_Slot, 0, 6), 0);
  EXPECT_EQ(unit.HasSense(0, 1, 5), 1);
  EXPECT_EQ(unit.HasSense(0, 4, 1), 0);   // no such category: sense 0
}

TEST_F(SkillSlotTest, AddSkillFillsEquippedThenReserveSlots) {
  unit.BuildSkillSlots(1);
  skillAt(0, 2).m_nResourceType = 1;
  skillAt(0, 2).m_nUseLimit = 3;
  EXPECT_EQ(unit.AddSkill(0, 0, 0), 0);
  EXPECT_EQ(unit.AddSkill(0, 1, 1), 1);
  EXPECT_EQ(unit.AddSkill(0, 1, 1), 0);     // already held
  EXPECT_EQ(unit.AddSkill(0, 3, 1), 1);     // into the category-1 slot
  EXPECT_EQ(Skills(unit.m_Slots[0]), Set({1, 3}));
  EXPECT_EQ(unit.m_Slots[0][1].m_nList, 0);
  EXPECT_EQ(unit.AddSkill(0, 2, 1), 1);     // equipped slots full: the reserve
  EXPECT_EQ(Skills(unit.m_ReserveSlots[0]), Set({2, 0}));
  EXPECT_EQ(unit.m_ReserveSlots[0][0].m_nUses, 3);
  EXPECT_EQ(unit.AddSkill(0, 1, 0), 1);     // duplicates allowed by the caller
  EXPECT_EQ(unit.AddSkill(0, 4, 0), 0);     // everything full
  EXPECT_EQ(unit.AddSkill(5, 1, 0), 0);

  cEnemy enemy;
  enemy.m_nClass = 1;
  enemy.m_Sense = unit.m_Sense;
  enemy.BuildSkillSlots(1);
  enemy.m_Slots[0][0].m_nSkill = 2;
  enemy.m_Slots[0][1].m_nSkill = 4;
  EXPECT_EQ(enemy.AddSkill(0, 1, 0), 0);    // no reserve for enemies
}

TEST_F(SkillSlotTest, AddSkillRecalculatesOnlyForEquippedSlots) {
  skillAt(0, 1).m_nKind = 7;
  skillAt(0, 1).m_nEffectValue = 6;
  unit.BuildSkillSlots(1);
  unit.m_Param[2].m_nValue = 10;
  unit.m_Param[2].m_nCurrent = 10;
  EXPECT_EQ(unit.AddSkill(0, 1, 0), 1);
  EXPECT_EQ(unit.m_Param[2].m_nCurrent, 16);
}

TEST_F(SkillSlotTest, ResetSlotSetOpensEveryDefinition) {
  VECTOR_CLASS<cAcqSkill> set(2);
  set[1].m_nSkill = 3;
  set[1].m_bMarked = 1;
  set[1].m_Slot.m_bAnyCategory = 0;
  set[1].m_Slot.m_Conds.resize(2);
  ResetSlotSet(set);
  EXPECT_EQ(set[1].m_nSkill, 0);
  EXPECT_EQ(set[1].m_bMarked, 0);
  EXPECT_EQ(set[1].m_Slot.m_bAnyCategory, 1);
  EXPECT_EQ(set[1].m_Slot.m_bShowAllSymbols, 1);
  EXPECT_EQ(set[1].m_Slot.m_Conds.count(), 0);
}


// The check of every save and load rebuilds the sets without clear: equipped skills of slot
// types 0 and 1 and the reserve survive a round trip, the single slot of type 2 is emptied.
TEST_F(SkillSlotTest, SaveAndLoadKeepEquippedAndReserveSkills) {
  unit.BuildSkillSlots(1);
  unit.m_Slots[0][1].m_nSkill = 4;
  unit.m_Slots[1][0].m_nSkill = 2;
  unit.m_Slots[2][0].m_nSkill = 1;
  unit.m_ReserveSlots[0][0].m_nSkill = 3;
  std::string bytes = SaveToBytes(unit);
  EXPECT_EQ(unit.m_Slots[2][0].m_nSkill, 0);

  cFriend read;
  ASSERT_TRUE(LoadFromBytes(read, bytes, 240));
  EXPECT_EQ(Skills(read.m_Slots[0]), std::vector<int>({0, 4}));
  EXPECT_EQ(Skills(read.m_Slots[1]), std::vector<int>({2, 0, 0}));
  EXPECT_EQ(Skills(read.m_Slots[2]), std::vector<int>({0}));
  EXPECT_EQ(Skills(read.m_ReserveSlots[0]), std::vector<int>({3, 0}));
}

}  // namespace
