// Senses and skill learning: the level-1 sense rebuild, the random sense increase, the random
// learning plan with its options, learning due entries, and a new unit that learns its skills
// while levelling up.

#include "platform/sys/crt_rand.h"
#include "shared/records/cEnemy.h"
#include "shared/rules/learn_plan.h"
#include "shared/rules/unit_senses.h"
#include "tests/shared/rules/skill_fixture.h"

#include <tuple>
#include <vector>

namespace {

using Plan = std::vector<std::tuple<int, int, int>>;

Plan PlanOf(const cChara& unit) {
  Plan plan;
  for (const cLearnSkill& entry : unit.m_LearnPlan)
    plan.emplace_back(entry.m_nList, entry.m_nSkill, entry.m_nLevel);
  return plan;
}

cLearnSkill Entry(int list, int skill, int level) {
  cLearnSkill entry;
  entry.m_nList = list;
  entry.m_nSkill = skill;
  entry.m_nLevel = level;
  return entry;
}

TEST_F(SkillSlotTest, DueEntriesAreLearntAndLeaveThePlan) {
  unit.BuildSkillSlots(1);
  unit.m_LearnPlan = {Entry(0, 0, 1), Entry(0, 2, 5), Entry(0, 1, 2), Entry(0, 1, 3),
                      Entry(1, 1, 1), Entry(1, 1, 3), Entry(0, 4, 9)};
  unit.LearnSkillsAtLevel(3);
  EXPECT_EQ(PlanOf(unit), Plan({{0, 2, 5}, {0, 4, 9}}));
  EXPECT_EQ(Skills(unit.m_Slots[0]), std::vector<int>({1, 0}));   // the second 1 was dropped
  EXPECT_EQ(Skills(unit.m_Slots[1]), std::vector<int>({1, 1, 0})); // list 1 allows twice
}

// Skills of list 0: 1 (chance 100, levels 3..6); 2 (chance 0); 3 set aside; 4 in category 1,
// where the unit has no sense. List 1 (sense 4): 1 (10 + 10 per sense, levels 5..5, 2.5 levels
// less per sense); 2 (30, levels 2..9).
class LearnPlanTest : public SkillSlotTest {
 protected:
  LearnPlanTest() {
    unit.m_Sense = {{5, 0}, {4}, {0}};
    Learn(skillAt(0, 1), 100, 0, 3, 6, 0);
    Learn(skillAt(0, 2), 0, 0, 2, 2, 0);
    Learn(skillAt(0, 3), 100, 0, 2, 2, 0).m_bUnused = 1;
    Learn(skillAt(0, 4), 100, 0, 2, 2, 0);
    Learn(listAt(1).m_Skills[1], 10, 10, 5, 5, 2.5);
    Learn(listAt(1).m_Skills[2], 30, 0, 2, 9, 0);
  }
  static cSkill& Learn(cSkill& skill, int rate, double perSense, int lo, int hi, double lvSense) {
    skill.m_nLearnRate = rate;
    skill.m_dLearnRateSense = perSense;
    skill.m_nLearnLvMin = lo;
    skill.m_nLearnLvMax = hi;
    skill.m_dLearnLvSense = lvSense;
    return skill;
  }
};

TEST_F(LearnPlanTest, RandomPlanRollsEachSkillInOrder) {
  struct Case { unsigned seed; Plan plan; int next; } cases[] = {
      {11, {{7, 7, 7}, {0, 1, 3}, {1, 1, 2}, {1, 2, 9}}, 9834},
      {2, {{7, 7, 7}, {0, 1, 3}, {1, 1, 2}}, 19650},   // the 30 % roll fails: no level draw
  };
  for (const Case& c : cases) {
    cFriend drawn = unit;
    drawn.m_LearnPlan = {Entry(7, 7, 7)};   // the record's own entries stay in front
    crt::srand(c.seed);
    DrawLearnPlan(drawn, UnitDrawOptions());
    EXPECT_EQ(PlanOf(drawn), c.plan) << c.seed;
    EXPECT_EQ(crt::rand(), c.next) << c.seed;
  }
}

TEST_F(LearnPlanTest, OptionsTakeEverySkillOrNoneAndFixTheLevel) {
  struct Case { int skillMode, levelMode; Plan plan; } cases[] = {
      {UnitDrawOptions::kSkillAllPossible, UnitDrawOptions::kLevelMiddle,
       {{0, 1, 4}, {1, 1, 2}, {1, 2, 5}}},
      {UnitDrawOptions::kSkillAllPossible, UnitDrawOptions::kLevelMin,
       {{0, 1, 3}, {1, 1, 2}, {1, 2, 2}}},
      {UnitDrawOptions::kSkillAllPossible, UnitDrawOptions::kLevelMax,
       {{0, 1, 6}, {1, 1, 2}, {1, 2, 9}}},
      {UnitDrawOptions::kSkillNone, UnitDrawOptions::kLevelRandom, {}},
  };
  for (const Case& c : cases) {
    UnitDrawOptions options;
    options.skillMode = c.skillMode;
    options.levelMode = c.levelMode;
    cFriend drawn = unit;
    crt::srand(1);
    int first = crt::rand();
    crt::srand(1);
    DrawLearnPlan(drawn, options);
    EXPECT_EQ(PlanOf(drawn), c.plan) << c.skillMode << "," << c.levelMode;
    EXPECT_EQ(crt::rand(), first);   // no roll and no level draw
  }
}

TEST_F(LearnPlanTest, EmptyLevelRangeIsReportedNotDividedByZero) {
  Learn(skillAt(0, 1), 100, 0, 6, 5, 0);
  cFriend drawn = unit;
  DrawLearnPlan(drawn, UnitDrawOptions());
  ASSERT_FALSE(drawn.m_LearnPlan.empty());
  EXPECT_EQ(drawn.m_LearnPlan[0].m_nLevel, 6);
  EXPECT_TRUE(Reported("learning level"));
}

TEST_F(SkillSlotTest, StartValuesRebuildSensesFromTheClass) {
  classAt(1).m_Sense = {{3, 4}, {1}};
  struct Case { int version; VECTOR_CLASS<int> sense, bonus; } cases[] = {
      {240, {4, 5}, {1, 1}},      // the bonus stays, the total follows
      {232, {4, 5}, {1, 1}},
      {231, {10, 2}, {7, -2}},    // older units keep the total
  };
  for (const Case& c : cases) {
    cFriend rebuilt = unit;
    rebuilt.m_nGrowthVersion = c.version;
    rebuilt.m_Sense = {{10, 2}, {6}};
    rebuilt.m_SenseBonus = {{1, 1}, {0}};
    rebuilt.m_nStartValue[2] = 12;
    rebuilt.m_BonusTable[2] = {3, 0};
    rebuilt.ApplyStartValues();
    EXPECT_EQ(rebuilt.m_BaseSense[0], VECTOR_CLASS<int>({3, 4})) << c.version;
    EXPECT_EQ(rebuilt.m_Sense[0], c.sense) << c.version;
    EXPECT_EQ(rebuilt.m_SenseBonus[0], c.bonus) << c.version;
    EXPECT_EQ(rebuilt.m_Param[2].m_nValue, 15);
    EXPECT_EQ(rebuilt.m_Param[2].m_nCurrent, 15);
  }
}

// List 0 has no categories; list 1 has two, rates 10 and 0. The friend's base senses are 30
// and 5 there.
class SenseTest : public UnitRulesTest {
 protected:
  SenseTest() {
    project.AddSkillList(0, 1);
    project.AddSkillList(2, 1);
    project.Attach();
    listAt(1).m_Categories[0].m_dRate = 10;
    listAt(1).m_Categories[1].m_dRate = 0;
    system().m_nRandomSenseMin = 7;
    system().m_nRandomSenseMax = 7;
    system().m_bScout = 1;
    system().m_bRandomSenseCapped = 0;
    system().m_dRandomSensePerScout = 0.5;
    system().m_nSenseStep = 2;
    unit.m_Sense = {{}, {30, 5}};
    unit.m_BaseSense = unit.m_Sense;
  }
  cFriend unit;
};

TEST_F(SenseTest, RandomIncreaseStepsOverRatedCategoriesAndCapsAt99) {
  // Total 7 + 1 x 0.5: steps 2, 2, 2 and 1.5 on the only rated category; draws that hit the
  // list without categories or the unrated category are repeated.
  crt::srand(21);
  RaiseSensesAtRandom(unit, system(), 1);
  EXPECT_EQ(crt::rand(), 27821);
  EXPECT_EQ(unit.m_SenseBonus[1], VECTOR_CLASS<int>({75, 0}));
  EXPECT_EQ(unit.m_Sense[1], VECTOR_CLASS<int>({99, 5}));
  EXPECT_EQ(unit.m_SenseBonus[0].count(), 0);

  // Capped total: never above the maximum.
  system().m_bRandomSenseCapped = 1;
  cFriend capped = unit;
  capped.m_Sense = {{}, {0, 5}};
  capped.m_BaseSense = capped.m_Sense;
  RaiseSensesAtRandom(capped, system(), 1);
  EXPECT_EQ(capped.m_Sense[1], VECTOR_CLASS<int>({70, 5}));
}

TEST_F(SenseTest, UnusableSettingsRaiseNothingAndNeverHang) {
  struct Case { int step; double rate; const char* report; } cases[] = {
      {0, 10, "random sense"},     // a step of 0 would never use up the total
      {-2, 10, "random sense"},
      {2, 0, nullptr},             // no rated category: nothing drawn
  };
  for (const Case& c : cases) {
    system().m_nSenseStep = c.step;
    listAt(1).m_Categories[0].m_dRate = c.rate;
    cFriend raised = unit;
    raised.m_SenseBonus = {{}, {4, 4}};
    crt::srand(3);
    int first = crt::rand();
    crt::srand(3);
    RaiseSensesAtRandom(raised, system(), 0);
    if (c.report) {
      EXPECT_TRUE(Reported(c.report));
      EXPECT_EQ(raised.m_SenseBonus[1], VECTOR_CLASS<int>({0, 0}));
    } else {
      EXPECT_EQ(crt::rand(), first);
      EXPECT_EQ(raised.m_SenseBonus[1], VECTOR_CLASS<int>({4, 4}));
    }
  }
}

// A new friend of class 1 in auto battle mode: class 1's normal attack is skill 2 of list 0;
// the record plans skill 1 at level 1, and the random plan adds (chance 100) skill 3 of list 0
// at level 4 and skill 1 of list 1 at level 6 (skill 4 needs sense the unit lacks).
TEST_F(SkillSlotTest, NewUnitLearnsItsPlanWhileLevellingUp) {
  system().m_nBattleMode = 1;
  classAt(1).m_nAttackList = 0;
  classAt(1).m_nAttackSkill = 2;
  classAt(1).m_nMaxLevel = 10;
  classAt(1).m_Sense = {{5, 5}, {5}, {5}};
  listAt(0).m_Slots.assign(4, cSlot());
  for (int s = 1; s < 5; ++s) skillAt(0, s).m_nLearnRate = 0;
  skillAt(0, 3).m_nLearnRate = 100;
  skillAt(0, 3).m_nLearnLvMin = skillAt(0, 3).m_nLearnLvMax = 4;
  skillAt(0, 4).m_nLearnRate = 100;
  skillAt(0, 4).m_nLearnLvMin = skillAt(0, 4).m_nLearnLvMax = 2;
  skillAt(0, 4).m_nNeedSense = 9;
  cSkill& other = listAt(1).m_Skills[1];
  other.m_nLearnRate = 100;
  other.m_nLearnLvMin = other.m_nLearnLvMax = 6;
  listAt(1).m_Skills[2].m_nLearnRate = 0;

  cFriend record;
  record.m_nClass = 1;
  record.m_bRandomSkill = 1;
  record.m_bRandomGrowth = 0;
  record.m_LearnPlan = {Entry(0, 1, 1)};
  record.m_Sense = {{5, 5}, {5}, {5}};
  record.ApplyClass(1);
  cFriend unit = record;
  crt::srand(8);
  unit.InitFromRecord(0, 0, 0, 0, record);

  EXPECT_EQ(Skills(unit.m_Slots[0]), std::vector<int>({2, 1, 0, 0}));
  EXPECT_EQ(PlanOf(unit), Plan({{0, 3, 4}, {0, 4, 2}, {1, 1, 6}}));
  std::vector<std::vector<int>> learnt;
  for (int level = 2; level <= 10; ++level) {
    unit.m_nExp += 100;
    unit.GainLevels(0);
    learnt.push_back(Skills(unit.m_Slots[0]));
  }
  EXPECT_EQ(learnt[0], std::vector<int>({2, 1, 0, 0}));   // level 2: skill 4 lacks sense
  EXPECT_EQ(learnt[2], std::vector<int>({2, 1, 3, 0}));   // level 4
  EXPECT_EQ(Skills(unit.m_Slots[1]), std::vector<int>({1, 0, 0}));
  EXPECT_TRUE(unit.m_LearnPlan.empty());
  EXPECT_EQ(unit.m_nLevel, 10);

  // A class without normal attack starts with the planned skill only; so does manual mode.
  for (int noAttack : {1, 0}) {
    classAt(1).m_bNoAttack = noAttack;
    system().m_nBattleMode = noAttack ? 1 : 0;
    cFriend plain = record;
    plain.InitFromRecord(0, 0, 0, 0, record);
    EXPECT_EQ(Skills(plain.m_Slots[0]), std::vector<int>({1, 0, 0, 0})) << noAttack;
  }
}

}  // namespace
