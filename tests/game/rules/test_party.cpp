// The party record's variables, keywords, leader, fix-up, members and candidates, and the
// navigation over skill lists.

#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/skill_list_nav.h"
#include "tests/game/rules/unit_fixture.h"

namespace {

// Fixture whose party variables are views on numbered common values with bounds of their own.
// Variables 0 and 1 share common value 3, with upper bounds 999999 and 500, and variable 2 is
// common value 5 within -10 to 10. Money is variable 0. The values start at 0, and a test calls
// Bind after setting up.
class PartyTest : public UnitTest {
 protected:
  PartyTest() {
    GameParty().m_CommonValues.assign(10, 0);
    system().m_nMoneyVariable = 0;
    AddPartyVariable(3, 0, 999999, "G");  // money
    AddPartyVariable(3, 0, 500);          // a second view on the same common variable
    AddPartyVariable(5, -10, 10);
  }
  cParty& party() { return GameParty(); }
  void Bind() { BindPtVals(ProjectDatabase().m_PartyVals, party().m_CommonValues); }
  void ChangeStock(int list, int skill) { party().ChangeStock(list, skill, 1); }
  // The start-up's class step on a database record.
  void ApplyRecord(cFriend& record) { record.ApplyClass(0); }
};

TEST_F(PartyTest, BindingClampsTheLoadedValuesByCommonVariableNumber) {
  party().m_CommonValues[3] = -5;
  party().m_CommonValues[5] = 99;
  // Answers the number of variables bound and pulls the stored values into bounds: -5 becomes 0
  // and 99 becomes 10. So the values must be loaded before binding.
  EXPECT_EQ(BindPtVals(ProjectDatabase().m_PartyVals, party().m_CommonValues), 3);
  EXPECT_EQ(ProjectDatabase().m_PartyVals[0].m_nValueLink, 3);
  EXPECT_EQ(party().GetMoney(), 0);
  EXPECT_EQ(party().GetPtVal(2), 10);
  // The common-variable vector may be reallocated: the binding is a number, not an address.
  party().m_CommonValues.resize(5000, 0);
  party().m_CommonValues[3] = 77;
  EXPECT_EQ(party().GetPtVal(0), 77);
  EXPECT_EQ(party().GetPtVal(1), 77);
}

TEST_F(PartyTest, AddsAreBoundedAndAnswerTheNewValue) {
  Bind();
  party().SetMoney(999999 - 50);
  // 999949 + 100 is cut to 999999, the bound of variable 0; the bound 500 of variable 1 on the
  // same common value plays no part here.
  EXPECT_EQ(party().AddMoney(100), 999999);
  EXPECT_EQ(party().GetMoney(), 999999);
  party().SetMoney(-20);  // set without bounds
  EXPECT_EQ(party().GetMoney(), -20);
  party().ClampPtVals();
  EXPECT_EQ(party().GetMoney(), 0);
  EXPECT_EQ(party().AddPtVal(2, -100), -10);
  EXPECT_EQ(party().GetPtValUnit(0), "G");
  EXPECT_EQ(party().GetPtValUnit(1), "");
  EXPECT_EQ(party().GetPtValUnit(9), "");
}

TEST_F(PartyTest, AVariableOutsideTheCommonValuesReadsZeroWithAReportLine) {
  // The new variable has index 3 and points at common value 40, past the 10 there are. Reads and
  // adds answer 0, as does index 12, which no party variable has.
  AddPartyVariable(40, 0, 10);
  Bind();
  EXPECT_EQ(party().GetPtVal(3), 0);
  EXPECT_EQ(party().AddPtVal(3, 5), 0);
  EXPECT_EQ(party().GetPtVal(12), 0);
  EXPECT_TRUE(Reported("common variable 40"));
}

// The switch off hides the value without losing it: 4 reads as 0 and the add is dropped. Switched
// on, 4 + 3 gives 7.
TEST_F(PartyTest, ScoutPowerOnlyWhileTheSwitchIsOn) {
  Bind();
  system().m_nScoutVariable = 2;
  system().m_bScout = 0;
  party().m_CommonValues[5] = 4;
  EXPECT_EQ(party().GetScoutPower(), 0);
  party().AddScoutPower(3);
  EXPECT_EQ(party().m_CommonValues[5], 4);
  system().m_bScout = 1;
  EXPECT_EQ(party().GetScoutPower(), 4);
  party().AddScoutPower(3);
  EXPECT_EQ(party().GetScoutPower(), 7);
}

TEST_F(PartyTest, KeywordsAndLeader) {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  members[4].m_nClass = 1;
  members[4].m_strName = "アルト";
  party().InitKeywords();
  EXPECT_EQ(party().m_Keywords.count(), kKeywordCount);
  EXPECT_EQ(party().m_Keywords[kKeyTurn], "1");
  EXPECT_EQ(party().m_Keywords[kKeyLeader], "");
  party().SetLeader(4);
  EXPECT_EQ(GetLeaderIndex(), 4);
  EXPECT_EQ(party().m_Keywords[kKeyLeader], "アルト");
  members[6].m_nClass = 1;
  party().SetLeader(6);  // no name
  // SetLeader takes the mark from the former leader, and a new leader with an empty name empties
  // the keyword.
  EXPECT_EQ(members[4].m_bLeader, 0);
  EXPECT_EQ(party().m_Keywords[kKeyLeader], "");
  EXPECT_EQ(party().SetAllKeywords("x"), kKeywordCount);
}

TEST_F(PartyTest, FixUpPutsTheWorldPositionBackAndShapesTheLists) {
  party().m_nWorldX = 10;  // width 10
  party().m_nWorldY = 9;
  party().m_nCursorMemory[0] = 4;
  party().m_nCursorMemory[1] = 3;
  party().m_nCursorMemory[2] = 0;
  party().m_nCursorMemory[3] = 8;
  project.enemies.resize(3);
  project.Attach();
  // Each axis outside the map goes back to the start (2, 3) on its own: X 10 becomes 2 while Y 9
  // stays. Cursor memory is kept in pairs of list and position: list 4 becomes 0 as there is one
  // list, position 3 stays, and position 8 becomes 0 in a list of 8.
  party().FixUp();
  EXPECT_EQ(party().m_nWorldX, 2);
  EXPECT_EQ(party().m_nWorldY, 9);
  EXPECT_EQ(party().m_EnemyFlags.count(), 3);
  ASSERT_EQ(party().m_Stock.count(), 1);
  EXPECT_EQ(party().m_Stock[0].count(), 8);
  EXPECT_EQ(party().m_nCursorMemory[0], 0);
  EXPECT_EQ(party().m_nCursorMemory[1], 3);
  EXPECT_EQ(party().m_nCursorMemory[3], 0);

  // The other axis: a Y at the height goes back to the start, an X inside stays.
  party().m_nWorldX = 9;
  party().m_nWorldY = 10;  // height 10
  party().FixUp();
  EXPECT_EQ(party().m_nWorldX, 9);
  EXPECT_EQ(party().m_nWorldY, 3);
}

TEST_F(PartyTest, AdvanceWorldMapClearsTheStagesAndMovesToTheStart) {
  party().m_Cleared.assign(4, 1);
  party().m_nWorldX = party().m_nWorldY = 7;
  party().AdvanceWorldMap();
  EXPECT_EQ(party().m_Cleared, (VECTOR_CLASS<int>{1, 0, 0, 0}));
  EXPECT_EQ(party().m_nWorldX, 2);
  EXPECT_EQ(party().m_nWorldY, 3);
  EXPECT_EQ(party().m_nWorldSelection, 1);
}

TEST_F(PartyTest, MembersFillFreeSlotsAndTheListStaysAt64) {
  cFriend record;
  record.m_nClass = 1;
  record.m_strName = "a";
  for (int i = 0; i < kPartySlots; ++i) ASSERT_TRUE(party().AddMember(record, false, nullptr));
  EXPECT_FALSE(party().AddMember(record, false, nullptr));
  EXPECT_EQ(PartyMembers().count(), kPartySlots);
  // Class 0 marks a free slot, so the new member lands in slot 9 without the list growing. Cell
  // (1, 1) is slot 1 * 8 + 1 = 9, and a free slot is answered with null.
  PartyMembers()[9].m_nClass = 0;
  std::string name;
  EXPECT_TRUE(party().AddMember(record, false, &name));
  EXPECT_EQ(name, "a");
  EXPECT_EQ(GetMemberAtCell(1, 1), &PartyMembers()[9]);
  PartyMembers()[9].m_nClass = 0;
  EXPECT_EQ(GetMemberAtCell(1, 1), nullptr);
}

TEST_F(PartyTest, HiringACandidateThatCanBeHiredAgainLeavesAFreshOne) {
  project.friends.resize(2);
  project.Attach();
  cFriend& record = project.friends[1];
  record.m_nNumber = 1;
  record.m_nClass = 1;
  record.m_bHireAgain = 1;
  record.m_bRandomName = 0;
  record.m_strName = "b";
  ApplyRecord(record);
  EXPECT_TRUE(party().AddScout(record, nullptr));
  EXPECT_TRUE(party().AddScout(record, nullptr));  // already there: not added, still true
  EXPECT_EQ(party().m_Scouts.count(), 1);
  party().m_Scouts[0].m_nLevel = 9;
  // The member gets the candidate as it stands, level 9, and since m_bHireAgain is on, a fresh
  // copy of the database record at level 1 takes the place in the list. Once it is off, hiring
  // removes the candidate.
  EXPECT_TRUE(party().HireScout(0));
  EXPECT_EQ(PartyMembers()[0].m_nLevel, 9);
  ASSERT_EQ(party().m_Scouts.count(), 1);
  EXPECT_EQ(party().m_Scouts[0].m_nLevel, 1);
  record.m_bHireAgain = 0;
  party().m_Scouts[0].m_bHireAgain = 0;
  EXPECT_TRUE(party().HireScout(0));
  EXPECT_EQ(party().m_Scouts.count(), 0);
}

TEST_F(PartyTest, RegeneratedCandidatesAreFreshCopiesWithTheirOwnSwitches) {
  project.friends.resize(3);
  project.Attach();
  project.friends[0].m_nClass = 0;  // entry 0 stands for no character
  for (int i = 1; i < 3; ++i) {
    cFriend& record = project.friends[static_cast<std::size_t>(i)];
    record.m_nNumber = i;
    record.m_nClass = 1;
    record.m_bRandomName = 0;
    record.m_bRecruitable = i == 1;
    record.m_bRegenerate = 1;
    ApplyRecord(record);
  }
  party().InitScouts();
  ASSERT_EQ(party().m_Scouts.count(), 1);
  party().m_Scouts[0].m_nLevel = 7;
  party().m_Scouts[0].m_bNoRelease = 1;
  party().RegenerateScouts();
  EXPECT_EQ(party().m_Scouts[0].m_nLevel, 1);
  EXPECT_EQ(party().m_Scouts[0].m_bNoRelease, 1);
  party().m_Scouts[0].m_nLevel = 7;
  // Regeneration goes by the candidate's own m_bRegenerate, not the record's, which is still 1. In
  // the same way m_bNoRelease above outlived the renewal.
  party().m_Scouts[0].m_bRegenerate = 0;
  party().RegenerateScouts();
  EXPECT_EQ(party().m_Scouts[0].m_nLevel, 7);
}

TEST_F(PartyTest, RenewalKeepsThePlacesAndSkipsACandidateWithoutADatabaseFriend) {
  project.friends.resize(3);
  project.Attach();
  project.friends[0].m_nClass = 0;
  for (int i = 1; i < 3; ++i) {
    cFriend& record = project.friends[static_cast<std::size_t>(i)];
    record.m_nNumber = i;
    record.m_nClass = 1;
    record.m_bRandomName = 0;
    record.m_strName = i == 1 ? "one" : "two";
    record.m_bRegenerate = 1;
    ApplyRecord(record);
  }
  party().m_Scouts.clear();
  // Candidates are matched to records by m_nNumber and not by place, so 2, 9, 1 must come back as
  // two, stale, one. Number 9 has no record and is left as it was, level 7 included.
  for (int number : {2, 9, 1}) {  // 9: a friend the database no longer has
    cFriend stale = project.friends[1];
    stale.m_nNumber = number;
    stale.m_bRegenerate = 1;
    stale.m_nLevel = 7;
    stale.m_strName = "stale";
    party().m_Scouts.push_back(stale);
  }
  party().RegenerateScouts();
  ASSERT_EQ(party().m_Scouts.count(), 3);
  EXPECT_EQ(party().m_Scouts[0].m_strName, "two");
  EXPECT_EQ(party().m_Scouts[0].m_nNumber, 2);
  EXPECT_EQ(party().m_Scouts[0].m_nLevel, 1);
  EXPECT_EQ(party().m_Scouts[1].m_strName, "stale");
  EXPECT_EQ(party().m_Scouts[1].m_nLevel, 7);
  EXPECT_EQ(party().m_Scouts[2].m_strName, "one");
  EXPECT_EQ(party().m_Scouts[2].m_nLevel, 1);
}

TEST_F(PartyTest, SkillListNavigationSkipsUnusableLists) {
  project.AddSkillList(1, 2);
  project.AddSkillList(1, 2);
  project.Attach();
  for (int i = 0; i < 3; ++i) listAt(i).m_UseTable.assign(11, 1);
  listAt(1).m_UseTable[6] = 0;
  int list = 2;
  // The search wraps past the end. It answers 0 and leaves the list alone if none is usable, and
  // can end at the list it started from.
  EXPECT_EQ(NextSkillList(&list, 6), 1);
  EXPECT_EQ(list, 0);  // lists 0 and 2 usable, from 2 the next is 0
  EXPECT_EQ(CountSkillLists(6), 2);
  // 7 is no list, so the check falls back to the first usable one.
  list = 7;
  EXPECT_EQ(CheckSkillList(&list, 6), 1);
  EXPECT_EQ(list, 0);
  for (int i = 0; i < 3; ++i) listAt(i).m_UseTable[6] = 0;
  list = 1;
  EXPECT_EQ(NextSkillList(&list, 6), 0);
  EXPECT_EQ(list, 1);
  EXPECT_EQ(CountSkillLists(6), 0);
  listAt(2).m_UseTable[6] = 1;
  list = 2;
  EXPECT_EQ(NextSkillList(&list, 6), 1);
  EXPECT_EQ(list, 2);  // the only usable list
  system().m_bTwoSkillLists = 1;
  // Unlike NextSkillList, the preview does not fall back to the list it started from: 2 is the one
  // usable for 6, so the answer is -1.
  EXPECT_EQ(NextPreviewList(2, 6), -1);
  EXPECT_EQ(NextPreviewList(0, 7), 1);
}

TEST_F(PartyTest, SkillGuideText) {
  system().m_Terms.assign(13, "");
  system().m_Terms[8] = "C";
  system().m_Terms[9] = "V1";
  system().m_Terms[10] = "V2";
  system().m_Terms[11] = "AS";
  system().m_Terms[12] = "F";
  listAt(0).m_bReserve = 0;
  EXPECT_EQ(BuildSkillGuideText(0, 1, 0, 0, 0, 0, 0), "");
  // Distinct terms show which entries were used: 8, 11 and 12 in that order, joined by newlines
  // with none at the end.
  EXPECT_EQ(BuildSkillGuideText(0, 2, 0, 0, 0, 1, 1), "C\nAS\nF");
  listAt(0).m_bReserve = 1;
  EXPECT_EQ(BuildSkillGuideText(0, 2, 1, 0, 0, 1, 0), "V1");
  EXPECT_EQ(BuildSkillGuideText(0, 1, 0, 0, 0, 0, 0), "V2");
  EXPECT_EQ(BuildSkillGuideText(0, 2, 0, 1, 0, 1, 0), "C");
}

TEST_F(PartyTest, StockSelectionFallsBackToTheFirstUsableList) {
  ShapeStock();
  ChangeStock(0, 6);
  skillAt(0, 6).m_bMapStock = 1;
  party().m_nCursorMemory[0] = 0;
  party().m_nCursorMemory[1] = 0;
  int list = -1;
  int position = -1;
  EXPECT_EQ(party().GetMapStockSelection(&list, &position), 1);
  skillAt(0, 6).m_bMapStock = 0;
  party().m_nCursorMemory[1] = 0;
  // 5 is neither expected answer, so an output left unwritten would show. The answer is still 1
  // with the stocked skill's m_bMapStock off: it does not promise a usable skill at that position.
  list = position = 5;
  EXPECT_EQ(party().GetMapStockSelection(&list, &position), 1);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(position, 0);
}

}  // namespace
