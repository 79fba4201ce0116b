// The system record's reference checks: the reference action counts, the background and music
// indices against the project, and the parameter digits and damage limit.

#include "tests/shared/records/system_test_support.h"

namespace {

TEST_F(SystemRecordTest, ActionCountsFollowTheBattleTimeAndAgilityShares) {
  struct Case {
    int time, initial0, initial1, agility0, agility1, waits;
    double attacker, defender;
  } cases[] = {
      {50, 0, 0, 100, 100, 0, 5.0, 5.0},
      {50, 0, 0, 100, 100, 1, 5.0, 3.9},      // defender adds 50 - 10 - 1 = 39 times
      {27, 600, 500, 100, 100, 1, 3.3, 2.7},  // the defaults
      {20, 0, 0, 150, 50, 1, 3.0, 0.6},       // adds 150 and 50; waits ceil(1000/150)=7 steps
      {30, 100, 0, 100, 200, 0, 2.08, 3.99},  // shares 66 and 133, truncated
      {10, 1000, 0, 100, 100, 1, 2.0, 0.9},   // the attacker acts at once: one step lost
  };
  for (const Case& c : cases) {
    int initial[2] = {c.initial0, c.initial1};
    int agility[2] = {c.agility0, c.agility1};
    double result[2] = {-1.0, -1.0};
    cSystem::CalcActionCounts(result, c.time, initial, agility, c.waits);
    EXPECT_DOUBLE_EQ(result[0], c.attacker) << c.time << " " << c.agility0 << " " << c.agility1;
    EXPECT_DOUBLE_EQ(result[1], c.defender) << c.time << " " << c.agility0 << " " << c.agility1;
  }

  int base[2] = {3, 7};
  double fixed[2] = {0.0, 0.0};
  cSystem::CalcActionCountsFixed(fixed, base);
  EXPECT_EQ(fixed[0], 3.0);
  EXPECT_EQ(fixed[1], 7.0);
}

TEST_F(SystemRecordTest, ActionCountsNeverDivideByZero) {
  struct Case {
    int agility0, agility1, waits;
    double attacker, defender;
  } cases[] = {
      {0, 0, 1, 0.5, 0.3},       // corrections summing to 0: nothing is added
      {100, -100, 0, 0.5, 0.3},  // the same with a negative correction
      {0, 100, 1, 0.5, 2.3},     // the attacker adds nothing: the defender does not wait
  };
  for (const Case& c : cases) {
    int initial[2] = {500, 300};
    int agility[2] = {c.agility0, c.agility1};
    double result[2] = {-1.0, -1.0};
    cSystem::CalcActionCounts(result, 10, initial, agility, c.waits);
    EXPECT_DOUBLE_EQ(result[0], c.attacker) << c.agility0 << " " << c.agility1;
    EXPECT_DOUBLE_EQ(result[1], c.defender) << c.agility0 << " " << c.agility1;
  }
  EXPECT_EQ(report_.Lines().size(), 4u);  // the first case reports both guards

  // A file holding such values loads and saves.
  SystemFields fields;
  fields.m_nAgilityPercent[0] = fields.m_nAgilityPercent[1] = 0;
  cSystem record;
  ASSERT_TRUE(LoadStream(record, SystemStream(fields, 240), 240));
  EXPECT_DOUBLE_EQ(record.m_dRefActions[0], 0.6);
  EXPECT_DOUBLE_EQ(record.m_dRefActions[1], 0.5);
}

TEST_F(SystemRecordTest, LoadRecomputesReferenceCountsByTurnMode) {
  SystemFields fields;
  fields.m_dRefActions[0] = 99.0;
  fields.m_dRefActions[1] = 98.0;
  fields.m_nBattleTime = 50;
  fields.m_nInitialAction[0] = fields.m_nInitialAction[1] = 0;
  fields.m_nBaseActions[0] = 2;
  fields.m_nBaseActions[1] = 6;

  cSystem timed;
  ASSERT_TRUE(LoadStream(timed, SystemStream(fields, 240), 240));
  EXPECT_DOUBLE_EQ(timed.m_dRefActions[0], 5.0);
  EXPECT_DOUBLE_EQ(timed.m_dRefActions[1], 3.9);

  fields.m_nTurnMode = 1;
  cSystem simple;
  ASSERT_TRUE(LoadStream(simple, SystemStream(fields, 240), 240));
  EXPECT_EQ(simple.m_dRefActions[0], 2.0);
  EXPECT_EQ(simple.m_dRefActions[1], 6.0);
}

TEST_F(SystemRecordTest, OutOfRangeBackgroundAndMusicFallBack) {
  // Five backgrounds and three music entries in the project.
  struct Case { int readyBack; int expected; } backs[] = {{7, 1}, {5, 1}, {-1, 1}, {4, 4}, {0, 0}};
  for (const Case& c : backs) {
    SystemFields fields;
    fields.m_nReadyBack = c.readyBack;
    fields.m_Bgm = {3, 2, -1, 1, 7};
    cSystem record;
    ASSERT_TRUE(LoadStream(record, SystemStream(fields, 240), 240));
    EXPECT_EQ(record.m_nReadyBack, c.expected) << c.readyBack;
    EXPECT_EQ(std::vector<int>(record.m_Bgm), (std::vector<int>{0, 2, 0, 1, 0}));
  }

  // Save checks before it writes: the file holds the repaired values.
  CurrentProject().bgmCount = 2;
  cSystem record;
  record.m_Bgm[3] = 3;
  record.m_nReadyBack = 9;
  SystemFields expected;
  expected.m_Bgm = {0, 0, 0, 0, 0};
  expected.m_nReadyBack = 1;
  EXPECT_EQ(Written(record), SystemStream(expected, 240));
}

TEST_F(SystemRecordTest, DigitsAndDamageLimitFollowTheMaxima) {
  cSystem record;
  record.m_ParamInfo[0].m_nMax = 12345;
  record.m_ParamInfo[0].m_nDigits = 1;
  record.m_ParamInfo[5].m_nMax = 7;
  record.m_ParamInfo[9].m_nMax = -250;
  record.m_nDamageLimit = 1;
  record.CheckReferences();
  EXPECT_EQ(record.m_ParamInfo[0].m_nDigits, 5);
  EXPECT_EQ(record.m_ParamInfo[5].m_nDigits, 1);
  EXPECT_EQ(record.m_ParamInfo[9].m_nDigits, 3);
  EXPECT_EQ(record.m_ParamInfo[1].m_nDigits, 3);
  EXPECT_EQ(record.m_nDamageLimit, 12345);

  // Running the check again changes nothing.
  cSystem again = record;
  again.CheckReferences();
  EXPECT_TRUE(again.Exchange(kExchangeCompare, &record, INVALID_HANDLE_VALUE, 240));
}

TEST_F(SystemRecordTest, EmptyParameterTableKeepsTheDamageLimit) {
  SystemFields fields;
  fields.m_ParamInfo.clear();
  fields.m_nDamageLimit = 500;
  cSystem record;
  ASSERT_TRUE(LoadStream(record, SystemStream(fields, 240), 240));
  EXPECT_TRUE(record.m_ParamInfo.empty());
  EXPECT_EQ(record.m_nDamageLimit, 500);
  EXPECT_TRUE(report_.closes().empty());
  EXPECT_FALSE(report_.Lines().empty());
}

}  // namespace
