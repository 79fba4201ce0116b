// Friends and enemies as records: new entries' streams, every older layout of the unit field
// list with the friend and enemy upgrades, and the held event that never comes from a file.

#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "tests/shared/records/record_test_util.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// The unit part of a new entry's stream in an empty database (the check changes nothing).
Bytes NewCharaBytes(int randomName, int enemy, int randomGrowthAndSkill) {
  Bytes b;
  b.I32(0).I32(randomName).I32(0);      // number, random name, name list
  b.I32(enemy).I32(0);                  // enemy, leader
  b.I32(1).I32(1).I32(0).I32(0);        // class, level, level cap, experience
  b.I32s(0, 9 * 7);                     // initial .. carry start, grows
  b.I32(randomGrowthAndSkill).I32(0).I32(randomGrowthAndSkill);  // random growth, sense, skill
  b.I32(0).I32(0);                      // growth timing, growth version
  for (int k = 0; k < 9; ++k) b.I32(k).I32(0).I32(0);  // parameters
  b.I32(0).I32(0).I32(0).I32(0);        // placed, fixed place, event unit, stays
  b.I32(0).I32(0).I32(0).I32(0);        // acted, down, x, y
  b.I32(0).I32(0).I32(0).I32(0);        // group flag, group, ID flag, ID
  b.I32(0);                             // held event
  b.I32(0).I32(0).I32(0);               // target x, y, compatibility type
  b.I32(0).I32(0).I32(1).I32(0);        // fixed exp flag, fixed exp, reward variable, reward
  b.I32s(0, 6);                         // menu selections
  b.Str("").Str("");                    // name, help
  b.I32s(0, 9).I32s(0, 9);              // growth and bonus tables: empty lists
  b.I32(0).I32(0).I32(0);               // senses
  b.I32(0).I32(0).I32(0);               // slots, reserve slots, learning plan
  return b;
}

// A unit stream of file version v with a marker in every field: ints 1000 + field number,
// arrays and lists filled with it, parameter k holding (k, 2000 + k, 3000 + k).
Bytes MarkedCharaBytes(int v) {
  Bytes b;
  auto i = [&](int n, int since = 0) { if (v >= since) b.I32(1000 + n); };
  i(1); b.I32(0); i(3, 88); b.I32(0); b.I32(1);
  for (int n = 6; n <= 9; ++n) i(n);
  for (int n = 10; n <= 14; ++n) b.I32s(1000 + n, 9);
  if (v >= 73) b.I32s(1015, 9);
  b.I32s(1016, 9);
  i(17); i(18, 214); i(19); i(20, 70); i(21, 232);
  if (v >= 4)
    for (int k = 0; k < 9; ++k) b.I32(k).I32(2000 + k).I32(3000 + k);
  i(23); i(24, 96); i(25, 96); i(26, 96);
  for (int n = 27; n <= 30; ++n) i(n);
  i(31, 45); i(32); i(33, 52); i(34, 52);
  for (int n = 35; n <= 37; ++n) i(n);
  i(38, 99); i(39, 34); i(40, 34); i(41, 86); i(42, 86);
  for (int n = 43; n <= 48; ++n) i(n);
  b.Str("n49").Str("h50");
  for (int k = 0; k < 9; ++k) b.I32(1).I32(1051);
  if (v >= 69)
    for (int k = 0; k < 9; ++k) b.I32(1).I32(1052);
  b.I32(1).I32(1).I32(1053);
  if (v >= 231) b.I32(1).I32(1).I32(1054).I32(1).I32(1).I32(1055);
  b.I32(1).I32(1).I32(0).I32(1056).I32(3).I32(1).Append(DefaultSlotBytes());
  b.I32(0);
  b.I32(1).I32(0).I32(1058).I32(12);
  return b;
}

void ExpectMarkedChara(const cChara& c, int v) {
  EXPECT_EQ(c.m_nNumber, 1001);
  EXPECT_EQ(c.m_nRandomNameFile, v >= 88 ? 1003 : 0);
  EXPECT_EQ(c.m_bLeader, 1);
  EXPECT_EQ(c.m_nClass, 1006);
  EXPECT_EQ(c.m_nExp, 1009);
  EXPECT_EQ(c.m_nGrowthCarry[8], 1014);
  EXPECT_EQ(c.m_nGrowthCarryStart[0], v >= 73 ? 1015 : 0);
  EXPECT_EQ(c.m_bGrows[4], 1016);
  EXPECT_EQ(c.m_nGrowthTiming, v >= 70 ? 1020 : 0);
  EXPECT_EQ(c.m_Param[5].m_nIndex, 5);
  EXPECT_EQ(c.m_Param[5].m_nValue, v >= 4 ? 2005 : 0);
  // The load's check recomputes the effective values: HP keeps what is left, the others
  // follow their own value (no skills are equipped).
  EXPECT_EQ(c.m_Param[0].m_nCurrent, v >= 4 ? 3000 : 0);
  EXPECT_EQ(c.m_Param[8].m_nCurrent, v >= 4 ? 2008 : 0);
  EXPECT_EQ(c.m_bFixedPlace, v >= 96 ? 1024 : 0);
  EXPECT_EQ(c.m_nY, 1030);
  EXPECT_EQ(c.m_bGroup, v >= 45 ? 1031 : 0);
  EXPECT_EQ(c.m_nGroup, 1032);
  EXPECT_EQ(c.m_nID, v >= 52 ? 1034 : 0);
  EXPECT_EQ(c.m_nHeldEvent, cChara::kNoHeldEvent);
  EXPECT_EQ(c.m_nTargetY, 1037);
  EXPECT_EQ(c.m_nCompatiType, v >= 99 ? 1038 : 0);
  EXPECT_EQ(c.m_nFixedExp, v >= 34 ? 1040 : 0);
  EXPECT_EQ(c.m_nRewardVariable, v >= 86 ? 1041 : 1);
  EXPECT_EQ(c.m_nQuickSkillSlot, 1048);
  EXPECT_EQ(c.m_strName, "n49");
  EXPECT_EQ(c.m_strHelp, "h50");
  EXPECT_EQ(c.m_GrowthTable[8].at(0), 1051);
  EXPECT_EQ(c.m_BonusTable[8].count(), v >= 69 ? 1 : 0);
  EXPECT_EQ(c.m_Sense.at(0).at(0), 1053);
  EXPECT_EQ(c.m_SenseBonus.count(), v >= 231 ? 1 : 0);
  EXPECT_EQ(c.m_Slots.at(0).at(0).m_nSkill, 1056);
  EXPECT_EQ(c.m_LearnPlan.at(0).m_nSkill, 1058);
}

const int kUnitVersions[] = {3,  4,  33, 34,  44,  45,  50,  51,  52,  68,  69,  70,  72,
                             73, 85, 86, 88,  95,  96,  98,  99,  103, 104, 120, 121, 213,
                             214, 230, 231, 232, 240};

TEST(CharaTest, NewFriendIsWrittenAsTheFieldTablesSay) {
  ProjectFixture project;
  cFriend unit;
  std::string expected =
      NewCharaBytes(1, 0, 1).I32(0).I32(0).I32(1).I32(1).I32(0).I32(1).str();
  EXPECT_EQ(SaveToBytes(unit), expected);
}

TEST(CharaTest, NewEnemyHasOneBattleAIEntryOnlyInManualBattleMode) {
  ProjectFixture project;
  cEnemy manual;
  std::string battleAI = Bytes().I32(0).I32(0).I32(0).I32(1).I32(1).I32(10).I32(0);
  EXPECT_EQ(SaveToBytes(manual),
            NewCharaBytes(0, 1, 0).I32(0).I32(0).I32(0).I32(1).Append(battleAI).str());

  CurrentProject().battleMode = 1;
  cEnemy automatic;
  EXPECT_EQ(automatic.m_BattleAI.count(), 0);
  EXPECT_EQ(SaveToBytes(automatic), NewCharaBytes(0, 1, 0).I32(0).I32(0).I32(0).I32(0).str());
}

TEST(CharaTest, FriendReadsEveryOlderLayoutAndUpgradesIt) {
  ProjectFixture project;
  for (int v : kUnitVersions) {
    SCOPED_TRACE(v);
    Bytes bytes = MarkedCharaBytes(v);
    bytes.I32(2001).I32(2002).I32(0).I32(0).I32(1);
    if (v >= 121) bytes.I32(0);
    cFriend unit;
    ASSERT_TRUE(LoadFromBytes(unit, bytes, v));
    ExpectMarkedChara(unit, v);
    EXPECT_EQ(unit.m_nReserved2, 2002);
    EXPECT_EQ(unit.m_bNoRelease, 1);
    EXPECT_EQ(unit.m_bRegenerate, v >= 121 ? 0 : 1);
    // Random skill learning (1019) turns random sense increase on in files older than 214.
    EXPECT_EQ(unit.m_bRandomSense, v >= 214 ? 1018 : 1);
    EXPECT_EQ(unit.m_nGrowthVersion, v >= 232 ? 1021 : 0);
  }
}

TEST(CharaTest, FriendWithoutRandomSkillsKeepsRandomSenseOff) {
  ProjectFixture project;
  cFriend fromOld;
  Bytes bytes = MarkedCharaBytes(200);
  std::string old = bytes.I32(0).I32(0).I32(1).I32(1).I32(0).I32(1).str();
  // Field 19 (random skill) of the marked stream is 1019: set it to 0 at its offset.
  std::size_t offset = 4 * (1 + 1 + 1 + 1 + 1 + 4 + 9 * 7 + 1);  // fields 1..17 of version 200
  ASSERT_EQ(old.substr(offset, 4), Bytes().I32(1019).str());
  old.replace(offset, 4, Bytes().I32(0).str());
  ASSERT_TRUE(LoadFromBytes(fromOld, old, 200));
  EXPECT_EQ(fromOld.m_bRandomSkill, 0);
  EXPECT_EQ(fromOld.m_bRandomSense, 0);
}

TEST(CharaTest, EnemyReadsEveryOlderLayout) {
  ProjectFixture project;
  for (int v : kUnitVersions) {
    SCOPED_TRACE(v);
    Bytes bytes = MarkedCharaBytes(v);
    if (v == 33) bytes.I32(-7).I32(-7);          // two obsolete ints
    else if (v >= 51) bytes.I32(1);              // moved flag
    else if (v == 44) bytes.I32(-7);             // one obsolete int
    bytes.I32(2);                                // training
    bytes.I32(0);                                // move AI
    bytes.I32(1).I32(0).I32(0).I32(4).I32(1).I32(2).I32(30).I32(0);  // one battle AI
    cEnemy unit;
    ASSERT_TRUE(LoadFromBytes(unit, bytes, v));
    ExpectMarkedChara(unit, v);
    EXPECT_EQ(unit.m_bHasMoved, v >= 51 ? 1 : 0);
    EXPECT_EQ(unit.m_nTraining, v >= 104 ? 2 : 0);  // older files: 0
    ASSERT_EQ(unit.m_BattleAI.count(), 1);
    EXPECT_EQ(unit.m_BattleAI[0].m_nSlot, 4);
    EXPECT_EQ(unit.m_BattleAI[0].m_nPriorityValue, 30);
  }
}

TEST(CharaTest, NonDefaultUnitsRoundTrip) {
  ProjectFixture project;
  cEnemy unit;
  unit.m_nNumber = 12;
  unit.m_nLevel = 7;
  unit.m_nInitValue[0] = 500;
  unit.m_nGrowthTiming = -10;
  unit.m_Param[0].m_nValue = 500;
  unit.m_Param[0].m_nCurrent = 321;
  unit.m_nX = 14;
  unit.m_strName = "スライム";
  unit.m_GrowthTable[2] = {1, 2, 3};
  unit.m_Sense = {{1, 2}, {3}};
  unit.m_Slots.resize(1);
  unit.m_Slots[0].resize(2);
  unit.m_Slots[0][1].m_nSkill = 3;
  unit.m_ReserveSlots.resize(2);
  unit.m_LearnPlan.resize(1);
  unit.m_LearnPlan[0].m_nLevel = 9;
  unit.m_bHasMoved = 1;
  unit.m_nTraining = 1;
  unit.m_MoveAI.resize(2);
  unit.m_MoveAI[1].m_nTarget = 9;
  unit.m_BattleAI[0].m_Conds.resize(1);
  unit.m_BattleAI[0].m_Conds[0].m_nCompare = 6;
  std::string written = SaveToBytes(unit);

  cEnemy read;
  ASSERT_TRUE(LoadFromBytes(read, written, 240));
  EXPECT_EQ(read.m_nNumber, 12);
  EXPECT_EQ(read.m_nLevel, 7);
  EXPECT_EQ(read.m_nInitValue[0], 500);
  EXPECT_EQ(read.m_nGrowthTiming, -10);
  EXPECT_EQ(read.m_Param[0].m_nCurrent, 321);
  EXPECT_EQ(read.m_nX, 14);
  EXPECT_EQ(read.m_strName, "スライム");
  EXPECT_EQ(read.m_GrowthTable[2], VECTOR_CLASS<int>({1, 2, 3}));
  ASSERT_EQ(read.m_Sense.count(), 2);
  EXPECT_EQ(read.m_Sense[1], VECTOR_CLASS<int>({3}));
  EXPECT_EQ(read.m_Slots.at(0).at(1).m_nSkill, 3);
  EXPECT_EQ(read.m_ReserveSlots.count(), 2);
  EXPECT_EQ(read.m_LearnPlan.at(0).m_nLevel, 9);
  EXPECT_EQ(read.m_bHasMoved, 1);
  EXPECT_EQ(read.m_nTraining, 1);
  EXPECT_EQ(read.m_MoveAI.at(1).m_nTarget, 9);
  EXPECT_EQ(read.m_BattleAI.at(0).m_Conds.at(0).m_nCompare, 6);
  EXPECT_EQ(SaveToBytes(read), written);
}

TEST(CharaTest, HeldEventIsNeverTakenFromOrWrittenToAFile) {
  ProjectFixture project;
  cFriend plain;
  cFriend holder;
  holder.m_nHeldEvent = 5;
  EXPECT_EQ(SaveToBytes(holder), SaveToBytes(plain));  // the word is written as 0

  // A value in the file is dropped: the run-time link keeps what it was.
  Bytes bytes = MarkedCharaBytes(240);
  bytes.I32(0).I32(0).I32(1).I32(1).I32(0).I32(1);
  cFriend read;
  read.m_nHeldEvent = 2;
  ASSERT_TRUE(LoadFromBytes(read, bytes, 240));
  EXPECT_EQ(read.m_nHeldEvent, 2);  // reading does not touch the run-time link

  // The link goes with copies and goes away with a reset.
  cFriend copied;
  copied.CopyFrom(holder);
  EXPECT_EQ(copied.m_nHeldEvent, 5);
  cFriend constructed(holder);
  EXPECT_EQ(constructed.m_nHeldEvent, 5);
  constructed.ResetToDefault();
  EXPECT_EQ(constructed.m_nHeldEvent, cChara::kNoHeldEvent);
}

TEST(CharaTest, ImpossibleSenseCountsFailTheRead) {
  ProjectFixture project;
  cFriend unit;
  std::string written = SaveToBytes(unit);
  // The sense list's count sits after the name, help and the eighteen empty tables.
  std::size_t offset = written.size() - 4 * 6 - 4 * 6;
  ASSERT_EQ(written.substr(offset, 4), Bytes().I32(0).str());
  for (int count : {0x7FFFFFFF, -1}) {
    std::string damaged = written;
    damaged.replace(offset, 4, Bytes().I32(count).str());
    cFriend read;
    EXPECT_FALSE(LoadFromBytes(read, damaged, 240)) << count;
    EXPECT_EQ(read.m_Sense.count(), 0) << count;
  }
}

TEST(CharaTest, FriendListFileRoundTrips) {
  ProjectFixture project;
  TempFolder folder;
  VECTOR_CLASS<cFriend> friends(3);
  friends[2].m_strName = "アレン";
  friends[2].m_bNoRelease = 1;
  ASSERT_TRUE(SaveVectorFile(friends, "Friend.dat"));
  VECTOR_CLASS<cFriend> read;
  ASSERT_TRUE(LoadVectorFile(read, "Friend.dat"));
  ASSERT_EQ(read.count(), 3);
  EXPECT_EQ(read[2].m_strName, "アレン");
  EXPECT_EQ(read[2].m_bNoRelease, 1);
  EXPECT_EQ(read[1].m_bRecruitable, 1);
}

}  // namespace
