// The Game's building of a random friend from its record, with and without each test-play
// switch, then levelled to 30. The expected numbers come from expected_unit_build.py beside this
// file, which computes them from the written rules with its own generator (seed 5). The draws,
// in order: growth timing (1), nine carries, the bonus total (1), one draw per step of 2 points
// and per ineligible parameter, two random changes of two parameters each (an ineligible one
// drawn again on its own), one level per hundredth of every bonus (29 levels), the sense total
// (1), a list and a category per sense step, then per learnable skill one roll and one level.

#include "game/rules/unit/game_unit_build.h"
#include "game/rules/unit/game_unit_rules.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/cFriend.h"
#include "shared/rules/unit_growth.h"
#include "tests/game/rules/game_rules_fixture.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Nine = std::array<int, 9>;

// Checks a random friend's build, and its growth up to level 30, against numbers worked out
// beforehand. The fixture sets up the growth rules, one class and one record; Build seeds the
// generator with 5 and makes the unit, and the main test raises it level by level and compares it
// with one of these rows per switch. Since every result hangs on the order of the draws, the
// generator's next value is compared as well. The later tests cover the growth curve, enemies, a
// rebuild without draws and a growth step of 0.
struct Expected {
  const char* name;
  int timing;
  // Hundredths of a point each parameter starts with; 50 for all when growth is not random.
  Nine carries;
  Nine bonusSums;   // hundredths spread over the levels
  std::array<int, 2> senses;
  std::vector<std::array<int, 2>> plan;  // {skill, level}
  // Shown only in the failure message; the value below is what is compared.
  int draws;
  int next;         // the generator's next value after the build
  Nine at10;
  Nine at30;
  std::array<int, 4> learntAt;  // level at which skills 1..4 were learnt (0: never)
};

// With noSkills the build takes 1072 draws. Two skills with a roll and a level each add 4, giving
// 1076. allPossible drops the rolls and the three level switches drop the level draws, so those
// rows stop at 1074 and share the next value 31243.
const Expected kExpected[] = {
    {"normal", -4, {28, 61, 61, 87, 35, 85, 86, 81, 62}, {-100, 50, -100, 100, 0, 0, 300, 400, 0}, {3, 1}, {{1, 6}, {2, 5}}, 1076, 17454, {97, 38, 42, 33, 6, 25, 31, 24, 35}, {199, 80, 89, 71, 6, 55, 68, 54, 75}, {6, 5, 0, 0}},
    {"noRandomGrowth", -4, {50, 50, 50, 50, 50, 50, 50, 50, 50}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {4, 1}, {}, 8, 27472, {98, 38, 42, 33, 6, 25, 30, 22, 35}, {200, 80, 90, 70, 6, 55, 65, 50, 75}, {0, 0, 0, 0}},
    {"noRandomSense", -4, {28, 61, 61, 87, 35, 85, 86, 81, 62}, {-100, 50, -100, 100, 0, 0, 300, 400, 0}, {3, 1}, {}, 1071, 12971, {97, 38, 42, 33, 6, 25, 31, 24, 35}, {199, 80, 89, 71, 6, 55, 68, 54, 75}, {0, 0, 0, 0}},
    {"allPossible", -4, {28, 61, 61, 87, 35, 85, 86, 81, 62}, {-100, 50, -100, 100, 0, 0, 300, 400, 0}, {3, 1}, {{1, 4}, {2, 6}}, 1074, 31243, {97, 38, 42, 33, 6, 25, 31, 24, 35}, {199, 80, 89, 71, 6, 55, 68, 54, 75}, {4, 6, 0, 0}},
    {"noSkills", -4, {28, 61, 61, 87, 35, 85, 86, 81, 62}, {-100, 50, -100, 100, 0, 0, 300, 400, 0}, {3, 1}, {}, 1072, 1202, {97, 38, 42, 33, 6, 25, 31, 24, 35}, {199, 80, 89, 71, 6, 55, 68, 54, 75}, {0, 0, 0, 0}},
    {"levelMiddle", -4, {28, 61, 61, 87, 35, 85, 86, 81, 62}, {-100, 50, -100, 100, 0, 0, 300, 400, 0}, {3, 1}, {{1, 4}, {2, 7}}, 1074, 31243, {97, 38, 42, 33, 6, 25, 31, 24, 35}, {199, 80, 89, 71, 6, 55, 68, 54, 75}, {4, 7, 0, 0}},
    {"levelMin", -4, {28, 61, 61, 87, 35, 85, 86, 81, 62}, {-100, 50, -100, 100, 0, 0, 300, 400, 0}, {3, 1}, {{1, 2}, {2, 4}}, 1074, 31243, {97, 38, 42, 33, 6, 25, 31, 24, 35}, {199, 80, 89, 71, 6, 55, 68, 54, 75}, {2, 4, 0, 0}},
    {"levelMax", -4, {28, 61, 61, 87, 35, 85, 86, 81, 62}, {-100, 50, -100, 100, 0, 0, 300, 400, 0}, {3, 1}, {{1, 7}, {2, 11}}, 1074, 31243, {97, 38, 42, 33, 6, 25, 31, 24, 35}, {199, 80, 89, 71, 6, 55, 68, 54, 75}, {7, 11, 0, 0}},
};

// Row n holds the values at level n + 1 for the "normal" build. Bonuses show in the last row: -100
// hundredths turn 200 into 199, and 400 turn 50 into 54.
const Nine kNormalLevels[30] = {
    {30, 10, 10, 8, 6, 5, 7, 4, 9},
    {38, 14, 14, 11, 6, 8, 10, 7, 12},
    {46, 17, 18, 14, 6, 10, 13, 9, 15},
    {54, 20, 21, 17, 6, 12, 16, 11, 18},
    {61, 23, 25, 20, 6, 15, 19, 13, 21},
    {69, 26, 28, 23, 6, 17, 21, 16, 24},
    {76, 29, 32, 26, 6, 19, 24, 18, 27},
    {83, 32, 35, 28, 6, 21, 26, 20, 30},
    {90, 35, 38, 31, 6, 23, 29, 22, 33},
    {97, 38, 42, 33, 6, 25, 31, 24, 35},
    {104, 41, 45, 36, 6, 27, 34, 26, 38},
    {110, 44, 48, 38, 6, 29, 36, 28, 41},
    {117, 46, 51, 41, 6, 31, 38, 30, 43},
    {123, 49, 54, 43, 6, 33, 40, 31, 45},
    {129, 51, 56, 45, 6, 35, 43, 33, 48},
    {135, 54, 59, 47, 6, 36, 45, 35, 50},
    {140, 56, 62, 49, 6, 38, 47, 36, 52},
    {146, 58, 64, 52, 6, 40, 49, 38, 54},
    {151, 60, 67, 53, 6, 41, 51, 40, 57},
    {156, 63, 69, 55, 6, 43, 53, 41, 59},
    {161, 65, 72, 57, 6, 44, 54, 43, 61},
    {166, 67, 74, 59, 6, 46, 56, 44, 62},
    {171, 69, 76, 61, 6, 47, 58, 46, 64},
    {175, 71, 78, 63, 6, 48, 60, 47, 66},
    {179, 72, 80, 64, 6, 49, 61, 48, 68},
    {184, 74, 82, 66, 6, 51, 63, 50, 69},
    {188, 76, 84, 67, 6, 52, 64, 51, 71},
    {191, 77, 86, 69, 6, 53, 66, 52, 72},
    {195, 79, 87, 70, 6, 54, 67, 53, 74},
    {199, 80, 89, 71, 6, 55, 68, 54, 75},
};

// Hundredths gained on reaching level n + 1; entry 0 is 0 because level 1 has the start value. The
// entries add up to 16980, a little short of the 17000 between 30 and 200. An even carry of 50
// still reaches the end value: 30 + 169.80 + 0.50 = 200.30, so 200.
const int kGrowthTable0[30] = {0, 820, 803, 786, 770, 753, 736, 719, 703, 686, 669, 652, 636, 619, 602, 586, 569, 552, 535, 519, 502, 485, 468, 452, 435, 418, 401, 385, 368, 351};

class GameUnitBuild : public GameRulesTest {
 protected:
  GameUnitBuild() {
    const Nine classInit = {30, 10, 10, 8, 6, 5, 7, 4, 9};
    const Nine classFinal = {200, 80, 90, 70, 60, 55, 65, 50, 75};
    // A rate of 0.0 shuts parameter 5 out of the bonus points. Parameter 4 gets none either,
    // because it does not grow, so both have a sum of 0 in every expected row.
    const double rates[9] = {1.0, 0.5, 1.0, 1.0, 1.0, 0.0, 1.5, 1.0, 1.0};
    cSystem& s = system();
    s.m_nRandomGrowthMin = 3;
    s.m_nRandomGrowthMax = 5;
    s.m_dRandomGrowthPerScout = 0.5;
    s.m_bRandomGrowthCapped = 0;
    s.m_nGrowthStep = 2;
    std::copy(rates, rates + 9, s.m_dParamRate);
    s.m_bRandomChange = 1;
    s.m_nRandomChangeAmount = 1;
    s.m_nRandomChangeCount = 2;
    // The timing is drawn between these two bounds; seed 5 gives the low end, -4, in every
    // expected row.
    s.m_nGrowthTimingMin = -4;
    s.m_nGrowthTimingMax = 4;
    s.m_nRandomSenseMin = 1;
    s.m_nRandomSenseMax = 3;
    s.m_dRandomSensePerScout = 0.0;
    s.m_bRandomSenseCapped = 1;
    s.m_nSenseStep = 1;
    s.m_bScout = 1;

    project.AddSkillList(2, 5);
    // Attached before listAt and skillAt are used, so that they work on the new list.
    project.Attach();
    cSkillList& list = listAt(0);
    list.m_Categories[0].m_dRate = 1.0;
    list.m_Categories[1].m_dRate = 0.5;
    list.m_nSlotType = 1;
    list.m_nFixedSlots = 4;
    list.m_bReserve = 0;
    list.m_bDuplicate = 0;
    // category, unused, learn rate, per sense, level min, max, level per sense
    struct SkillRow { int category, unused, rate; double perSense; int lvMin, lvMax; double lvPerSense; };
    // The sense of a skill's category lowers its learning level. Skill 1 with sense 3 has 3 - 3 *
    // 0.5 = 1.5 as its lowest level, which gives 2, and 8 - 1.5 = 6.5 as its highest, which gives
    // 7. Skill 2 with sense 1 ranges from 5 - 1 = 4 to 12 - 1 = 11. Skill 3 is unused and skill 4
    // has a learn rate of 0, so neither may enter a plan, even when all possible skills are taken.
    const SkillRow skills[5] = {{0, 0, 0, 0, 0, 0, 0},        {0, 0, 50, 0.0, 3, 8, 0.5},
                                {1, 0, 30, 10.0, 5, 12, 1.0}, {0, 1, 90, 0.0, 2, 2, 0.0},
                                {0, 0, 0, 0.0, 4, 4, 0.0}};
    for (int n = 0; n < 5; ++n) {
      cSkill& skill = skillAt(0, n);
      skill.m_nIndex = n;
      skill.m_nNeedSense = 0;
      skill.m_nCategory = skills[n].category;
      skill.m_bUnused = skills[n].unused;
      skill.m_nLearnRate = skills[n].rate;
      skill.m_dLearnRateSense = skills[n].perSense;
      skill.m_nLearnLvMin = skills[n].lvMin;
      skill.m_nLearnLvMax = skills[n].lvMax;
      skill.m_dLearnLvSense = skills[n].lvPerSense;
    }
    cClass& unitClass = classAt(1);
    std::copy(classInit.begin(), classInit.end(), unitClass.m_nInitValue);
    std::copy(classFinal.begin(), classFinal.end(), unitClass.m_nFinalValue);
    unitClass.m_nMaxLevel = 30;
    // One row per skill list and one column per category: sense 3 for category 0 and 1 for
    // category 1.
    unitClass.m_Sense = {{3, 1}};
    unitClass.m_SlotLists.resize(1);

    record.m_nClass = 1;
    // Zeros leave the class's values in force. Only parameter 4 has a value of its own below, so
    // it stays at 6 although the class would take it to 60.
    std::fill(std::begin(record.m_nInitValue), std::end(record.m_nInitValue), 0);
    std::fill(std::begin(record.m_nFinalValue), std::end(record.m_nFinalValue), 0);
    record.m_nInitValue[4] = 6;  // its own value, no growth
    record.m_bRandomGrowth = 1;
    record.m_bRandomSense = 1;
    record.m_bRandomSkill = 1;
    record.m_LearnPlan.clear();
    // Applied last, once the class, the record's own values and the random switches are all set.
    record.ApplyClass(0);
  }

  // Works on a copy, so the record stays the same for every build. Seeding directly before the
  // call makes each build start on the same sequence, and the caller can read the generator
  // afterwards to see how far it went.
  cFriend Build(const UnitDrawOptions& options) {
    cFriend unit = record;
    crt::srand(5);
    GameInitFromRecord(unit, 1, 2, 0, 0, record, options);
    return unit;
  }

  static Nine Values(const cChara& unit) {
    Nine values;
    for (int k = 0; k < 9; ++k) values[static_cast<std::size_t>(k)] = unit.m_Param[k].m_nValue;
    return values;
  }

  // Level at which each of skills 1..4 first sits in a slot.
  static void NoteLearnt(const cChara& unit, std::array<int, 4>& learnt) {
    // Called after each level gained. A level is stored only while the entry is still 0, so a
    // skill that stays in its slot keeps the level at which it first appeared.
    for (const cAcqSkill& entry : unit.m_Slots[0])
      if (entry.m_nSkill >= 1 && entry.m_nSkill <= 4 && learnt[entry.m_nSkill - 1] == 0)
        learnt[entry.m_nSkill - 1] = unit.m_nLevel;
  }

  cFriend record;
};

// Turns a row's name into its switch. "normal" matches nothing and keeps the defaults, and so
// would a misspelt name, so the names here must agree with those in kExpected.
UnitDrawOptions OptionsOf(const std::string& name) {
  UnitDrawOptions options;
  if (name == "noRandomGrowth") options.noRandomGrowth = true;
  if (name == "noRandomSense") options.noRandomSense = true;
  if (name == "allPossible") options.skillMode = UnitDrawOptions::kSkillAllPossible;
  if (name == "noSkills") options.skillMode = UnitDrawOptions::kSkillNone;
  if (name == "levelMiddle") options.levelMode = UnitDrawOptions::kLevelMiddle;
  if (name == "levelMin") options.levelMode = UnitDrawOptions::kLevelMin;
  if (name == "levelMax") options.levelMode = UnitDrawOptions::kLevelMax;
  return options;
}

TEST_F(GameUnitBuild, RandomFriendOverThirtyLevelsWithEachTestPlaySwitch) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    cFriend unit = Build(OptionsOf(e.name));
    // Has to come straight after the build: any draw in between would shift the value.
    EXPECT_EQ(crt::rand(), e.next) << "the build made another number of draws than " << e.draws;
    EXPECT_EQ(unit.m_nGrowthTiming, e.timing);
    EXPECT_EQ(unit.m_nGrowthVersion, 240);
    Nine carries;
    Nine sums;
    for (int k = 0; k < 9; ++k) {
      carries[static_cast<std::size_t>(k)] = unit.m_nGrowthCarry[k];
      int sum = 0;
      for (int v : unit.m_BonusTable[k]) sum += v;
      sums[static_cast<std::size_t>(k)] = sum;
    }
    EXPECT_EQ(carries, e.carries);
    EXPECT_EQ(sums, e.bonusSums);
    EXPECT_EQ(unit.m_Sense[0][0], e.senses[0]);
    EXPECT_EQ(unit.m_Sense[0][1], e.senses[1]);
    std::vector<std::array<int, 2>> plan;
    for (const cLearnSkill& entry : unit.m_LearnPlan) plan.push_back({entry.m_nSkill, entry.m_nLevel});
    EXPECT_EQ(plan, e.plan);

    std::array<int, 4> learnt = {0, 0, 0, 0};
    Nine at10{};
    for (int level = 1; level < 30; ++level) {
      // Set again before each call, because 100 points are meant to carry the unit up exactly one
      // level.
      unit.m_nExp = 100;
      unit.GainLevels(0);
      // Stops the test here, since after a missed level every later comparison would be one row
      // off.
      ASSERT_EQ(unit.m_nLevel, level + 1);
      NoteLearnt(unit, learnt);
      if (unit.m_nLevel == 10) at10 = Values(unit);
      if (std::string(e.name) == "normal") {
        // The unit has just reached level + 1, which is the row with index level.
        EXPECT_EQ(Values(unit), kNormalLevels[level]) << "level " << level + 1;
      }
    }
    EXPECT_EQ(at10, e.at10);
    EXPECT_EQ(Values(unit), e.at30);
    EXPECT_EQ(learnt, e.learntAt);
    // Learnt skills leave the plan, so nothing may remain in it at level 30.
    EXPECT_TRUE(unit.m_LearnPlan.empty());
  }
}

TEST_F(GameUnitBuild, TheGrowthCurveUsesTheGamesSecondCoefficient) {
  cFriend unit = Build(UnitDrawOptions());
  for (int n = 0; n < 30; ++n) EXPECT_EQ(unit.m_GrowthTable[0][static_cast<std::size_t>(n)], kGrowthTable0[n]) << n;
  // With a level cap of 4, timing 7 and 10 -> 55 the two forms of the coefficient part at level 2.
  cFriend small;
  small.m_nMaxLevel = 4;
  small.m_nGrowthTiming = 7;
  small.m_nStartValue[0] = 10;
  small.m_nEndValue[0] = 55;
  BuildGameGrowthTables(small);
  // Has to be read before the next call, which fills the same table with the other form of the
  // curve. The two differ by a single hundredth here, 449 against 450.
  EXPECT_EQ(small.m_GrowthTable[0][1], 449);
  BuildGrowthTables(small);
  EXPECT_EQ(small.m_GrowthTable[0][1], 450);
}

// All three random switches are on, yet the enemy keeps carries of 50, an empty plan and the
// class's own senses 3 and 1.
TEST_F(GameUnitBuild, EnemiesNeverDrawSkillsOrSensesAndKeepEvenCarries) {
  cEnemy enemy;
  enemy.m_nClass = 1;
  enemy.m_bRandomGrowth = 1;
  enemy.m_bRandomSense = 1;
  enemy.m_bRandomSkill = 1;
  enemy.m_LearnPlan.clear();
  enemy.ApplyClass(0);
  cEnemy unit = enemy;
  crt::srand(5);
  GameInitFromRecord(unit, 1, 0, 0, 0, enemy, UnitDrawOptions());
  for (int k = 0; k < 9; ++k) EXPECT_EQ(unit.m_nGrowthCarry[k], 50);
  EXPECT_TRUE(unit.m_LearnPlan.empty());
  EXPECT_EQ(unit.m_Sense[0][0], 3);
  EXPECT_EQ(unit.m_Sense[0][1], 1);
}

TEST_F(GameUnitBuild, KeepRandomRebuildsWithoutADraw) {
  cFriend unit = Build(UnitDrawOptions());
  // Starts from the finished unit, because the rebuild is to keep the random results already in
  // it.
  cFriend kept = unit;
  crt::srand(77);
  int first = crt::rand();
  crt::srand(77);
  GameInitFromRecord(kept, 1, 0, 0, 1, record, UnitDrawOptions());
  // The generator was seeded again just before the rebuild, so getting the first value of that
  // seed means no draw was made.
  EXPECT_EQ(crt::rand(), first);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(kept.m_BonusTable[k], unit.m_BonusTable[k]);
  EXPECT_EQ(kept.m_nGrowthTiming, unit.m_nGrowthTiming);
  EXPECT_EQ(kept.m_LearnPlan.count(), unit.m_LearnPlan.count());
}

TEST_F(GameUnitBuild, AGrowthStepOf0HandsOutNoPointsWithAReportLine) {
  // Points are handed out in portions of this size, and portions of 0 would never use up the
  // total.
  system().m_nGrowthStep = 0;
  // The random changes shift points between parameters on their own and would make the sums differ
  // from 0 even with no bonus handed out.
  system().m_bRandomChange = 0;
  system().m_nGrowthTimingMax = -10;  // maximum below minimum: the low end without a draw
  cFriend unit = Build(UnitDrawOptions());
  for (int k = 0; k < 9; ++k) {
    int sum = 0;
    for (int v : unit.m_BonusTable[k]) sum += v;
    EXPECT_EQ(sum, 0) << k;
  }
  EXPECT_EQ(unit.m_nGrowthTiming, -4);
  EXPECT_TRUE(Reported("step 0 is not positive"));
  EXPECT_TRUE(Reported("growth timing"));
}

}  // namespace
