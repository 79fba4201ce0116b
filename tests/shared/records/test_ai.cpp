// AI records: battle-AI entries and conditions, move-AI entries with their older layouts,
// target renumbering, condition switch and reference check, and move-AI templates.

#include "shared/records/cBattleAI.h"
#include "shared/records/cMoveAI.h"
#include "shared/records/cMoveAITemplate.h"
#include "tests/shared/records/record_test_util.h"

#include <gtest/gtest.h>

namespace {

// Twenty-one ints in all, 84 bytes; the 1 is the sixteenth, the place of marker 1016 in
// MoveAIBytes.
Bytes NewMoveAIBytes() {
  return Bytes().I32s(0, 15).I32(1).I32s(0, 5);  // common variable 1, everything else 0
}

// A move-AI stream of file version v: fields 1..6 as given, then markers 1000 + field number
// for the gated fields the version holds (the four condition switches as given).
Bytes MoveAIBytes(int v, int target, int groupRange, int status, int variable, int moved,
                  int hasConds = 0) {
  // The tests below stand in field order, not version order, since a later version can add a field
  // in the middle. An entry is 6 ints at 40, 17 at 44, 18 at 45, 19 at 51, 20 at 112 and 21 from
  // 113.
  Bytes b;
  b.I32(1).I32(target).I32(2).I32(0).I32(0).I32(0);
  if (v >= 113) b.I32(hasConds);
  if (v >= 44) {
    b.I32(groupRange).I32(1).I32(status);
    b.I32(1).I32(1012).I32(1).I32(3);
    b.I32(variable).I32(1016).I32(-1017).I32(5);
  }
  if (v >= 51) b.I32(moved);
  if (v >= 112) b.I32(1);
  if (v >= 45) b.I32(1);
  return b;
}

TEST(AITest, NewRecordsAreWrittenAsTheFieldTablesSay) {
  ProjectFixture project;
  cBattleAI battle;
  EXPECT_EQ(SaveToBytes(battle), Bytes().I32(0).I32(0).I32(0).I32(1).I32(1).I32(10).I32(0).str());
  cBattleAICond cond;
  EXPECT_EQ(SaveToBytes(cond), Bytes().I32s(0, 5).str());
  cMoveAI move;
  EXPECT_EQ(SaveToBytes(move), NewMoveAIBytes().str());
  // The -1 can be seen on the object alone: the stream compared above holds nothing but zeros and
  // a 1.
  EXPECT_EQ(move.m_nDestGroupIndex, -1);
  cMoveAITemplate templ;
  EXPECT_EQ(SaveToBytes(templ), Bytes().Str("").Str("").I32(0).str());
}

TEST(AITest, BattleAIWithConditionsRoundTrips) {
  ProjectFixture project;
  cBattleAI entry;
  entry.m_nAction = 2;
  entry.m_nSlot = 3;
  entry.m_nPriorityLevel = 9;
  entry.m_Conds.resize(2);
  entry.m_Conds[1].m_nSubject = 1;
  entry.m_Conds[1].m_nProperty = 14;
  entry.m_Conds[1].m_nValue = 999999;
  entry.m_Conds[1].m_nCompare = 7;
  entry.m_Conds[1].m_bPercent = 1;
  // Comparing the bytes as well as the values read back catches a save and a load that are wrong
  // in the same way.
  std::string written = SaveToBytes(entry);
  // Skill list 0 and skill 1 of a quick action do not exist in an empty database.
  EXPECT_EQ(written, Bytes()
                         .I32(2).I32(0).I32(3).I32(1).I32(9).I32(10)
                         .I32(2).I32s(0, 5).I32(1).I32(14).I32(999999).I32(7).I32(1)
                         .str());
  cBattleAI read;
  ASSERT_TRUE(LoadFromBytes(read, written, 240));
  ASSERT_EQ(read.m_Conds.count(), 2);
  EXPECT_EQ(read.m_Conds[1].m_nProperty, 14);
  EXPECT_EQ(read.m_Conds[1].m_bPercent, 1);
  EXPECT_EQ(read.m_nPriorityLevel, 9);
}

TEST(AITest, MoveAIReadsEveryOlderLayout) {
  ProjectFixture project;
  // The versions sit on both sides of each gate, such as 43 and 44 or 50 and 51. A stream ends
  // where its version's layout ends, so reading a field too many or too few would not fit it.
  for (int v : {40, 43, 44, 45, 50, 51, 111, 112, 113, 240}) {
    SCOPED_TRACE(v);
    cMoveAI entry;
    ASSERT_TRUE(LoadFromBytes(entry, MoveAIBytes(v, 9, 0, 0, 0, 0), v));
    EXPECT_EQ(entry.m_nRange, 1);
    EXPECT_EQ(entry.m_nAction, 2);
    EXPECT_EQ(entry.m_nStatusValue, v >= 44 ? 1012 : 0);
    EXPECT_EQ(entry.m_nVariable, v >= 44 ? 1016 : 1);
    EXPECT_EQ(entry.m_nVariableValue, v >= 44 ? -1017 : 0);
    EXPECT_EQ(entry.m_nVariableCompare, v >= 44 ? 5 : 0);
    EXPECT_EQ(entry.m_nJudge, v >= 112 ? 1 : 0);
    EXPECT_EQ(entry.m_bCondMet, v >= 45 ? 1 : 0);
  }
}

// The cases fit two shifts in turn: before 48 a target of 5 or more goes up by 1, then before 50
// one of 3 or more does. A stored 5 becomes 6 and then 7 at version 40, but just 6 at 48; 2 stays
// as it is.
TEST(AITest, OldTargetsAreRenumbered) {
  ProjectFixture project;
  struct Case { int v, stored, want; } cases[] = {
      {40, 5, 7}, {40, 3, 4}, {40, 2, 2}, {40, 4, 5}, {47, 8, 10},
      {48, 5, 6}, {48, 2, 2}, {49, 3, 4}, {50, 3, 3}, {50, 5, 5}, {240, 9, 9},
  };
  for (const Case& c : cases) {
    cMoveAI entry;
    ASSERT_TRUE(LoadFromBytes(entry, MoveAIBytes(c.v, c.stored, 0, 0, 0, 0), c.v));
    EXPECT_EQ(entry.m_nTarget, c.want) << "version " << c.v << " target " << c.stored;
  }
}

// Before 113 the stream has no such switch, so the load must derive it: one of the four inner
// switches is enough to give 1, and four zeros give 0.
TEST(AITest, ConditionSwitchIsSetFromTheConditionsBefore113) {
  ProjectFixture project;
  struct Case { int v, groupRange, status, variable, moved, hasConds, want; } cases[] = {
      {112, 0, 0, 0, 0, 0, 0},
      {112, 1, 0, 0, 0, 0, 1},
      {112, 0, 1, 0, 0, 0, 1},
      {112, 0, 0, 1, 0, 0, 1},
      {112, 0, 0, 0, 1, 0, 1},
      {51, 0, 0, 0, 1, 0, 1},
      {113, 0, 1, 0, 0, 0, 0},   // the file's own switch holds from 113
      {113, 0, 0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    cMoveAI entry;
    ASSERT_TRUE(LoadFromBytes(
        entry, MoveAIBytes(c.v, 0, c.groupRange, c.status, c.variable, c.moved, c.hasConds), c.v));
    EXPECT_EQ(entry.m_bHasConds, c.want)
        << c.v << ": " << c.groupRange << c.status << c.variable << c.moved;
    // HasCondition follows the four inner switches whatever m_bHasConds says: the row at 113 with
    // status 1 gives 0 for the field and 1 here, and the last row gives the reverse.
    EXPECT_EQ(entry.HasCondition(), (c.groupRange || c.status || c.variable || c.moved) ? 1 : 0);
  }
}

TEST(AITest, MoveAIReferencesFallBackToZero) {
  ProjectFixture project;
  project.AddSkillList(1, 3);
  project.AddSkillList(1, 2);
  project.Attach();
  CurrentProject().stageGroupCount = 4;
  struct Case { int list, skill, dest, wantList, wantSkill, wantDest; } cases[] = {
      {1, 1, 3, 1, 1, 3},
      {2, 1, 0, 0, 1, 0},    // list beyond the database; skill 1 exists in list 0
      {1, 2, 4, 1, 0, 0},    // skill beyond list 1, group beyond the stage's groups
      {0, -1, -1, 0, 0, 0},  // a destination of -1 becomes 0
  };
  for (const Case& c : cases) {
    cMoveAI entry;
    entry.m_nList = c.list;
    entry.m_nSkill = c.skill;
    entry.m_nDestGroup = c.dest;
    // Saving corrects the record itself, not just the bytes, so the members are read after it. The
    // list is settled first: {2, 1} becomes list 0, and skill 1 is then judged against list 0 and
    // kept.
    std::string written = SaveToBytes(entry);
    EXPECT_EQ(entry.m_nList, c.wantList) << c.list << "," << c.skill << "," << c.dest;
    EXPECT_EQ(entry.m_nSkill, c.wantSkill) << c.list << "," << c.skill << "," << c.dest;
    EXPECT_EQ(entry.m_nDestGroup, c.wantDest) << c.list << "," << c.skill << "," << c.dest;
    // Skips range, target and action, three ints of 4 bytes; the next 12 bytes are list, skill and
    // group.
    EXPECT_EQ(written.substr(12, 12),
              Bytes().I32(c.wantList).I32(c.wantSkill).I32(c.wantDest).str());
  }
}

TEST(AITest, TemplateLayoutsByVersion) {
  ProjectFixture project;
  // The entries inside a template follow the template file's version too.
  auto entries = [](int v) { return Bytes().I32(1).Append(MoveAIBytes(v, 4, 0, 0, 0, 0)); };
  struct Case { int v; std::string bytes; const char* name; const char* help; } cases[] = {
      {48, entries(48), "", ""},
      {49, Bytes().Str("接近").Append(entries(49)), "接近", ""},
      {57, Bytes().Str("接近").Append(entries(57)), "接近", ""},
      {58, Bytes().Str("接近").Str("近づく").Append(entries(58)), "接近", "近づく"},
  };
  for (const Case& c : cases) {
    cMoveAITemplate templ;
    // One version governs both levels: the nested entry is 18 ints at 48 and 49 but 19 at 57 and
    // 58, so a wrong one would misplace the end of the read.
    ASSERT_TRUE(LoadFromBytes(templ, c.bytes, c.v)) << c.v;
    EXPECT_EQ(templ.m_strName, c.name) << c.v;
    EXPECT_EQ(templ.m_strHelp, c.help) << c.v;
    ASSERT_EQ(templ.m_MoveAI.count(), 1) << c.v;
    EXPECT_EQ(templ.m_MoveAI[0].m_nTarget, c.v < 50 ? 5 : 4) << c.v;  // renumbered before 50
  }
}

}  // namespace
