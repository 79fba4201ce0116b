// Growth and level-up: the arithmetic steps, the growth tables of the timing curve, carries,
// random bonus points, level gains over a whole level range, replays and scaling.

#include "platform/sys/crt_rand.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/rules/unit_growth.h"
#include "shared/rules/unit_math.h"
#include "tests/shared/rules/unit_rules_fixture.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

TEST(UnitMath, AddClampedAddsThenClamps) {
  struct Case { int value, delta, lo, hi, want; } cases[] = {
      {10, 5, 0, 999, 15}, {10, -30, 0, 999, 0}, {990, 20, 0, 999, 999}, {-5, 0, 0, 9, 0},
  };
  for (const Case& c : cases) {
    int value = c.value;
    EXPECT_EQ(AddClamped(value, c.delta, c.lo, c.hi), c.want);
    EXPECT_EQ(value, c.want);
  }
}

TEST(UnitMath, ApplyPercentRoundsHalfAwayFromZero) {
  struct Case { int a, p, want; } cases[] = {
      {7, 50, 4}, {-7, 50, -4}, {7, -50, -4}, {200, 10, 20}, {5, 10, 1}, {4, 10, 0},
      {100, 0, 0}, {-5, 10, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyPercent(c.a, c.p), c.want) << c.a << "," << c.p;
}

TEST(UnitMath, TruncationSaturatesInsteadOfOverflowing) {
  EXPECT_EQ(TruncToInt(105.99), 105);
  EXPECT_EQ(TruncToInt(-105.99), -105);
  EXPECT_EQ(TruncToInt(1e12), INT_MAX);
  EXPECT_EQ(TruncToInt(-1e12), INT_MIN);
  EXPECT_EQ(TruncToInt(std::nan("")), 0);
}

TEST(UnitMath, SplitGrowthRoundsNegativeSumsDown) {
  struct Case { int sum, gain, carry; } cases[] = {
      {0, 0, 0}, {99, 0, 99}, {250, 2, 50}, {-50, -1, 50}, {-100, -2, 100}, {-150, -2, 50},
  };
  for (const Case& c : cases) {
    GrowthStep step = SplitGrowth(c.sum);
    EXPECT_EQ(step.gain, c.gain) << c.sum;
    EXPECT_EQ(step.carry, c.carry) << c.sum;
  }
}

TEST(UnitMath, EmptyRangeTakesItsLowEndWithoutADraw) {
  TempFolder folder;
  ReportCapture report;
  crt::srand(7);
  int first = crt::rand();
  crt::srand(7);
  EXPECT_EQ(DrawInRange(5, 4, "test range"), 5);
  EXPECT_EQ(crt::rand(), first);  // nothing was drawn
  crt::srand(7);
  EXPECT_EQ(DrawInRange(3, 5, "test range"), 3 + first % 3);
  ASSERT_FALSE(report.Lines().empty());
  EXPECT_NE(report.Lines()[0].find("test range"), std::string::npos);
}

// A class of cap 30 with initial and final values; parameter 4 does not grow.
class GrowthTest : public UnitRulesTest {
 protected:
  GrowthTest() {
    const int init[9] = {30, 10, 10, 12, 8, 9, 7, 11, 5};
    const int final[9] = {300, 60, 47, 90, 0, 40, 35, 80, 20};
    for (int k = 0; k < 9; ++k) {
      classAt(1).m_nInitValue[k] = init[k];
      classAt(1).m_nFinalValue[k] = final[k];
    }
  }

  // A record of class 1 on which the class has been applied.
  template <class T>
  T Record(int timing, int randomGrowth) {
    T record;
    record.m_nClass = 1;
    record.m_bRandomGrowth = randomGrowth;
    record.m_nGrowthTiming = timing;
    record.ApplyClass(1);
    return record;
  }
};

TEST_F(GrowthTest, ClassValuesGiveStartEndAndGrowthFlags) {
  cEnemy record;
  record.m_nClass = 1;
  record.m_nInitValue[3] = 40;      // own start, no own final: does not grow
  record.m_nInitValue[5] = 20;
  record.m_nFinalValue[5] = 70;
  record.m_nFinalValue[2] = 500;    // ignored: the start follows the class
  record.m_nLevel = 12;
  record.ApplyClass(0);
  EXPECT_EQ(record.m_nStartValue[3], 40);
  EXPECT_EQ(record.m_nEndValue[3], 40);
  EXPECT_EQ(record.m_bGrows[3], 0);
  EXPECT_EQ(record.m_nEndValue[5], 70);
  EXPECT_EQ(record.m_bGrows[5], 1);
  EXPECT_EQ(record.m_nEndValue[2], 47);
  EXPECT_EQ(record.m_bGrows[4], 0);
  EXPECT_EQ(record.m_nMaxLevel, 30);
  EXPECT_EQ(record.m_nLevel, 12);          // kept without resetLevel
  EXPECT_EQ(record.m_Param[3].m_nValue, 40);
  EXPECT_EQ(record.m_GrowthTable[0].count(), 30);

  record.ApplyClass(1);
  EXPECT_EQ(record.m_nLevel, 1);
}

TEST_F(GrowthTest, GrowthTablesFollowTheTimingCurve) {
  struct Case { int timing, cap; std::vector<int> table; } cases[] = {
      // 9 points over 9 levels: 100 hundredths a level, weighted 0..2 late, 2..0 early.
      {0, 10, {0, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
      {10, 10, {0, 0, 25, 50, 75, 100, 125, 150, 175, 200}},
      {-10, 10, {0, 200, 175, 150, 125, 100, 75, 50, 25, 0}},
      {5, 2, {0, 0}},   // cap 2: both coefficients are 0
      {0, 1, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timing);
    cEnemy unit;
    unit.m_nMaxLevel = c.cap;
    unit.m_nGrowthTiming = c.timing;
    unit.m_nStartValue[0] = 10;
    unit.m_nEndValue[0] = 19;
    BuildGrowthTables(unit);
    EXPECT_EQ(std::vector<int>(unit.m_GrowthTable[0].begin(), unit.m_GrowthTable[0].end()),
              c.table);
  }
  // 5 points over 9 levels: 55.55 + 0.5 truncated.
  cEnemy unit;
  unit.m_nMaxLevel = 10;
  unit.m_nEndValue[1] = 5;
  BuildGrowthTables(unit);
  EXPECT_EQ(unit.m_GrowthTable[1][9], 56);
}

// Values of parameters 2 and 3 at levels 1..30 of a non-random unit, from the growth formulas
// with every carry starting at 50.
struct ExpectedGrowth {
  int timing;
  int attack[30];
  int defence[30];
};
const ExpectedGrowth kNonRandomGrowth[] = {
    {0,
     {10, 11, 13, 14, 15, 16, 18, 19, 20, 22, 23, 24, 25, 27, 28,
      29, 30, 32, 33, 34, 36, 37, 38, 39, 41, 42, 43, 45, 46, 47},
     {12, 15, 17, 20, 23, 25, 28, 31, 34, 36, 39, 42, 44, 47, 50,
      52, 55, 58, 60, 63, 66, 68, 71, 74, 77, 79, 82, 85, 87, 90}},
    {-10,
     {10, 13, 15, 17, 20, 22, 24, 26, 28, 30, 31, 33, 35, 36, 37,
      39, 40, 41, 42, 43, 44, 44, 45, 46, 46, 46, 47, 47, 47, 47},
     {12, 17, 23, 28, 32, 37, 41, 46, 50, 53, 57, 61, 64, 67, 70,
      72, 75, 77, 79, 81, 83, 85, 86, 87, 88, 89, 89, 90, 90, 90}},
};

TEST_F(GrowthTest, NonRandomUnitGrowsOverThirtyLevelsAsComputed) {
  for (const ExpectedGrowth& expected : kNonRandomGrowth) {
    SCOPED_TRACE(expected.timing);
    cEnemy record = Record<cEnemy>(expected.timing, 0);
    cEnemy unit = record;
    unit.InitFromRecord(0, 0, 1, 0, record);
    EXPECT_EQ(unit.m_nGrowthTiming, expected.timing);
    for (int level = 1; level <= 30; ++level) {
      unit.SetLevel(level, 0, 1, 0);
      EXPECT_EQ(unit.m_nLevel, level);
      EXPECT_EQ(unit.m_Param[2].m_nValue, expected.attack[level - 1]) << level;
      EXPECT_EQ(unit.m_Param[3].m_nValue, expected.defence[level - 1]) << level;
      EXPECT_EQ(unit.m_Param[4].m_nValue, 8);
    }
    EXPECT_EQ(unit.m_Param[0].m_nValue, 300);  // the cap takes the end values
    EXPECT_EQ(unit.m_Param[0].m_nCurrent, 300);
  }
}

// A random friend drawn with seed 2024: timing, carries, bonus points (with random changes),
// their levels, then 29 level-ups. Expected values follow the draw order and the formulas.
TEST_F(GrowthTest, RandomFriendGrowsOverThirtyLevelsAsDrawn) {
  system().m_nGrowthTimingMin = -4;
  system().m_nGrowthTimingMax = 4;
  system().m_nRandomGrowthMin = 3;
  system().m_nRandomGrowthMax = 6;
  system().m_nGrowthStep = 2;
  system().m_bRandomChange = 1;
  system().m_nRandomChangeAmount = 1;
  system().m_nRandomChangeCount = 2;
  const double rates[9] = {1, 1, 1, 1, 1, 1, 0.5, 1, 0};
  for (int k = 0; k < 9; ++k) system().m_dParamRate[k] = rates[k];

  cFriend record = Record<cFriend>(0, 1);
  cFriend unit = record;
  crt::srand(2024);
  unit.InitFromRecord(1, 0, 0, 0, record);
  EXPECT_EQ(crt::rand(), 30743);  // every draw of the rule was made, no more
  EXPECT_EQ(unit.m_nGrowthTiming, 2);
  EXPECT_EQ(unit.m_nGrowthVersion, 240);
  const int carries[9] = {83, 83, 50, 52, 67, 39, 79, 88, 80};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(unit.m_nGrowthCarry[k], carries[k]);
    EXPECT_EQ(unit.m_nGrowthCarryStart[k], carries[k]);
  }
  // Bonus points per parameter: 200, -100, 200, 0, 0, 100, 100, 0, 0 hundredths.
  const int bonusSums[9] = {200, -100, 200, 0, 0, 100, 100, 0, 0};
  for (int k = 0; k < 9; ++k) {
    int sum = 0;
    for (int entry : unit.m_BonusTable[k]) sum += entry;
    EXPECT_EQ(sum, bonusSums[k]) << k;
    EXPECT_EQ(unit.m_BonusTable[k][0], 0);
  }

  const int expected[9][30] = {
      {30, 38, 45, 53, 61, 69, 77, 86, 94, 103, 111, 120, 129, 138, 148,
       157, 167, 176, 186, 196, 206, 216, 226, 237, 247, 258, 269, 280, 291, 302},
      {10, 12, 13, 14, 16, 17, 19, 20, 22, 23, 25, 26, 28, 30, 31,
       33, 35, 36, 38, 40, 42, 44, 45, 47, 49, 51, 53, 55, 57, 59},
      {10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 22, 23, 24, 26, 27,
       28, 30, 31, 32, 34, 35, 37, 38, 40, 41, 43, 44, 46, 47, 49},
      {12, 14, 16, 19, 21, 23, 25, 28, 30, 33, 35, 38, 40, 43, 46,
       48, 51, 54, 57, 59, 62, 65, 68, 71, 74, 77, 80, 83, 87, 90},
      {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
      {9, 10, 11, 12, 13, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23,
       24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 36, 37, 38, 39, 41},
      {7, 8, 9, 10, 11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
       21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34, 35, 36},
      {11, 13, 15, 17, 19, 21, 23, 25, 28, 30, 32, 34, 36, 39, 41,
       43, 46, 48, 51, 53, 56, 58, 61, 64, 66, 69, 72, 75, 77, 80},
      {5, 6, 6, 7, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12,
       12, 13, 13, 14, 14, 15, 15, 16, 17, 17, 18, 18, 19, 20, 20},
  };
  for (int level = 1; level <= 30; ++level) {
    for (int k = 0; k < 9; ++k)
      EXPECT_EQ(unit.m_Param[k].m_nValue, expected[k][level - 1]) << level << "," << k;
    unit.m_nExp += 100;
    unit.GainLevels(0);
  }
  // Random growth keeps the grown values at the cap (attack 49, not its end value 47).
  EXPECT_EQ(unit.m_nLevel, 30);
  EXPECT_EQ(unit.m_nExp, 0);

  // Rebuilt at level 30 with the kept random values, the unit reaches the same values.
  cFriend replay = unit;
  replay.SetLevel(30, 0, 0, 1);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(replay.m_Param[k].m_nValue, expected[k][29]);
}

TEST_F(GrowthTest, CarriesStartEvenRandomOrKept) {
  crt::srand(99);
  std::vector<int> draws;
  for (int k = 0; k < 9; ++k) draws.push_back(crt::rand() % 91);

  struct Case { bool enemy; int randomGrowth, noRandom, keep; bool drawn; } cases[] = {
      {true, 1, 0, 0, false}, {false, 1, 1, 0, false}, {false, 0, 0, 0, false},
      {false, 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    cFriend unit;
    unit.m_bEnemy = c.enemy ? 1 : 0;
    unit.m_bRandomGrowth = c.randomGrowth;
    crt::srand(99);
    unit.ResetGrowthCarry(c.noRandom, c.keep);
    for (int k = 0; k < 9; ++k) {
      int want = c.drawn ? draws[static_cast<std::size_t>(k)] : 50;
      EXPECT_EQ(unit.m_nGrowthCarry[k], want);
      EXPECT_EQ(unit.m_nGrowthCarryStart[k], want);
    }
  }

  cFriend kept;
  kept.m_bRandomGrowth = 1;
  for (int k = 0; k < 9; ++k) kept.m_nGrowthCarryStart[k] = k * 10;
  crt::srand(5);
  int first = crt::rand();
  crt::srand(5);
  kept.ResetGrowthCarry(0, 1);
  EXPECT_EQ(kept.m_nGrowthCarry[7], 70);
  EXPECT_EQ(crt::rand(), first);  // kept carries draw nothing

  UnitDrawOptions options;
  options.noRandomGrowth = true;
  cFriend option;
  option.m_bRandomGrowth = 1;
  ResetGrowthCarry(option, 0, 0, options);
  EXPECT_EQ(option.m_nGrowthCarry[0], 50);

  // A unit loaded with its drawn starting carries (keepRandom) under the option grows evenly
  // but keeps them for the next save.
  for (int k = 0; k < 9; ++k) kept.m_nGrowthCarryStart[k] = k * 10 + 1;
  ResetGrowthCarry(kept, 0, 1, options);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(kept.m_nGrowthCarry[k], 50) << k;
    EXPECT_EQ(kept.m_nGrowthCarryStart[k], k * 10 + 1) << k;
  }
}

TEST_F(GrowthTest, GainLevelsAtTheCapOnlyClearsExperience) {
  cEnemy unit = Record<cEnemy>(0, 0);
  unit.m_nLevel = 30;
  unit.m_nExp = 250;
  unit.m_Param[2].m_nValue = 77;
  unit.m_Param[2].m_nCurrent = 5;
  unit.GainLevels(1);
  EXPECT_EQ(unit.m_nExp, 0);
  EXPECT_EQ(unit.m_nLevel, 30);
  EXPECT_EQ(unit.m_Param[2].m_nCurrent, 5);  // no recalculation
}

TEST_F(GrowthTest, LevelAboveTheCapReplaysToTheCap) {
  cEnemy record = Record<cEnemy>(0, 0);
  cEnemy unit = record;
  unit.InitFromRecord(0, 0, 1, 0, record);
  unit.SetLevel(99, 40, 1, 0);
  EXPECT_EQ(unit.m_nLevel, 30);
  EXPECT_EQ(unit.m_nExp, 0);
  EXPECT_EQ(unit.m_Param[3].m_nValue, 90);
}

TEST_F(GrowthTest, LevelUpsAreClampedAndKeepAtLeastOneHP) {
  system().m_ParamInfo[3].m_nMax = 20;
  cEnemy unit;
  unit.m_nMaxLevel = 5;
  for (int k = 0; k < 9; ++k) {
    unit.m_GrowthTable[k].assign(5, 0);
    unit.m_BonusTable[k].assign(5, 0);
    unit.m_nGrowthCarry[k] = 50;
  }
  unit.m_nLevel = 1;
  unit.m_Param[0].m_nValue = 2;
  unit.m_Param[0].m_nCurrent = 2;
  unit.m_GrowthTable[0].assign(5, -300);   // HP falls by 3 a level
  unit.m_GrowthTable[3].assign(5, 900);    // defence rises past its limit
  unit.m_Param[3].m_nValue = 15;
  unit.m_nExp = 200;
  unit.GainLevels(1);
  EXPECT_EQ(unit.m_nLevel, 3);
  EXPECT_EQ(unit.m_Param[0].m_nValue, 1);
  EXPECT_EQ(unit.m_Param[0].m_nCurrent, 2);  // what is left is not refilled
  EXPECT_EQ(unit.m_Param[3].m_nValue, 20);
  EXPECT_EQ(unit.m_Param[3].m_nCurrent, 20);
}

TEST_F(GrowthTest, TablesShorterThanTheCapCountAsZero) {
  cEnemy unit;
  unit.m_nMaxLevel = 5;
  unit.m_nLevel = 1;
  unit.m_nExp = 300;
  for (int k = 0; k < 9; ++k) unit.m_nGrowthCarry[k] = 50;
  unit.m_GrowthTable[2] = {0, 200};
  unit.m_Param[2].m_nValue = 10;
  unit.GainLevels(1);
  EXPECT_EQ(unit.m_nLevel, 4);
  EXPECT_EQ(unit.m_Param[2].m_nValue, 12);
  EXPECT_TRUE(report.closes().empty());
}

TEST_F(GrowthTest, ScalingTouchesOnlyClassValuesUnlessAll) {
  const int percent[9] = {150, 100, 50, 10, 100, 100, 100, 100, 100};
  for (int all : {0, 1}) {
    cEnemy unit;
    unit.m_nInitValue[2] = 7;   // the record's own value
    for (int k = 0; k < 4; ++k) unit.m_Param[k].m_nValue = 700;
    unit.m_Param[0].m_nCurrent = 1;
    unit.ScaleParams(percent, all);
    EXPECT_EQ(unit.m_Param[0].m_nValue, 999);   // clamped to the limit
    EXPECT_EQ(unit.m_Param[0].m_nCurrent, 999);
    EXPECT_EQ(unit.m_Param[2].m_nValue, all ? 350 : 700);
    EXPECT_EQ(unit.m_Param[3].m_nValue, 70);
    EXPECT_EQ(unit.m_Param[3].m_nCurrent, 70);
  }
}

TEST_F(GrowthTest, BonusPointsNeedAnEligibleParameterAndAPositiveStep) {
  system().m_nRandomGrowthMin = 4;
  system().m_nRandomGrowthMax = 4;
  for (double& rate : system().m_dParamRate) rate = 1;
  cFriend unit = Record<cFriend>(0, 1);

  // No parameter grows: nothing is drawn.
  cFriend still = unit;
  for (int& grows : still.m_bGrows) grows = 0;
  crt::srand(3);
  int first = crt::rand();
  crt::srand(3);
  DistributeBonusPoints(still, system(), 0);
  EXPECT_EQ(crt::rand(), first);

  // A step of 0 would never use up the total: reported, no points.
  system().m_nGrowthStep = 0;
  DistributeBonusPoints(unit, system(), 0);
  for (int k = 0; k < 9; ++k)
    for (int entry : unit.m_BonusTable[k]) EXPECT_EQ(entry, 0);
  EXPECT_TRUE(Reported("step 0"));

  // A step larger than what is left hands out the rest; scout power adds to the total but the
  // cap holds it at the maximum.
  system().m_nGrowthStep = 3;
  system().m_bScout = 1;
  system().m_dRandomGrowthPerScout = 2.5;
  system().m_bRandomGrowthCapped = 1;
  for (int k = 1; k < 9; ++k) unit.m_bGrows[k] = 0;   // only HP takes points
  DistributeBonusPoints(unit, system(), 10);
  int sum = 0;
  for (int entry : unit.m_BonusTable[0]) sum += entry;
  EXPECT_EQ(sum, 400);                   // 3 + 1 points, capped at 4
  EXPECT_EQ(unit.m_BonusTable[0][0], 0);

  // Level cap 1: nothing to place the points on.
  cFriend single = unit;
  single.m_nMaxLevel = 1;
  for (VECTOR_CLASS<int>& table : single.m_BonusTable) table.assign(1, 0);
  DistributeBonusPoints(single, system(), 0);
  EXPECT_EQ(single.m_BonusTable[0][0], 0);
}

TEST_F(GrowthTest, EmptyTimingRangeDoesNotDivideByZero) {
  system().m_nGrowthTimingMin = 3;
  system().m_nGrowthTimingMax = 2;   // hi - lo + 1 == 0
  cFriend record = Record<cFriend>(0, 1);
  cFriend unit = record;
  unit.InitFromRecord(0, 0, 0, 0, record);
  EXPECT_EQ(unit.m_nGrowthTiming, 3);
  EXPECT_TRUE(Reported("growth timing"));

  cFriend middle = record;
  system().m_nGrowthTimingMin = -5;
  system().m_nGrowthTimingMax = 2;
  middle.InitFromRecord(0, 0, 1, 0, record);
  EXPECT_EQ(middle.m_nGrowthTiming, -1);   // (-5 + 2) / 2 truncated toward zero
  EXPECT_EQ(middle.m_nGrowthVersion, 0);   // noRandom leaves the version
}


// Rebuilding a loaded unit with keep: the stored timing, carries and bonus tables stay and
// nothing is drawn; the growth tables are derived again.
TEST_F(GrowthTest, KeepRebuildsTablesWithoutDrawing) {
  cFriend record = Record<cFriend>(0, 1);
  cFriend unit = record;
  unit.m_nGrowthTiming = -10;
  unit.m_nGrowthVersion = 232;
  unit.m_BonusTable[3].assign(30, 0);
  unit.m_BonusTable[3][0] = 4;
  unit.m_nGrowthCarry[3] = 17;
  crt::srand(6);
  int first = crt::rand();
  crt::srand(6);
  unit.InitFromRecord(1, 0, 0, 1, record);
  EXPECT_EQ(crt::rand(), first);
  EXPECT_EQ(unit.m_nGrowthVersion, 232);
  EXPECT_EQ(unit.m_nGrowthTiming, -10);
  EXPECT_EQ(unit.m_nGrowthCarry[3], 17);
  EXPECT_EQ(unit.m_GrowthTable[3][1], 538);   // early growth: weight 2 x 269 a level
  EXPECT_EQ(unit.m_Param[3].m_nValue, 16);    // start 12 + bonus entry 0
}

// Seed 5 draws an ineligible second parameter during the random change; the whole change is
// then drawn again from its first parameter. Only HP and SP grow, cap 3: 2 points, one change of
// 1 point, then one level draw per hundredth.
TEST_F(GrowthTest, IneligibleDrawRestartsTheWholeRandomChange) {
  system().m_nRandomGrowthMin = 2;
  system().m_nRandomGrowthMax = 2;
  system().m_nGrowthStep = 2;
  system().m_bRandomChange = 1;
  system().m_nRandomChangeAmount = 1;
  system().m_nRandomChangeCount = 1;
  for (double& rate : system().m_dParamRate) rate = 1;
  cFriend unit;
  unit.m_nMaxLevel = 3;
  for (int k = 0; k < 9; ++k) {
    unit.m_bGrows[k] = k < 2 ? 1 : 0;
    unit.m_BonusTable[k].assign(3, 0);
  }
  crt::srand(5);
  DistributeBonusPoints(unit, system(), 0);
  EXPECT_EQ(unit.m_BonusTable[0], VECTOR_CLASS<int>({0, -46, -54}));
  EXPECT_EQ(unit.m_BonusTable[1], VECTOR_CLASS<int>({0, 169, 131}));
  EXPECT_EQ(crt::rand(), 17822);
}

}  // namespace
