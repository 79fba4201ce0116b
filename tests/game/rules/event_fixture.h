#pragma once
// Set-up of the event action tests: the unit tests' skill list (with category symbols and skill
// names), ten common variables with the money variable over number 3, and a database of three
// friends (0 stands for none, 1 an ordinary friend "Ann", 2 a unique one "Bo").

#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "shared/records/cEventAct.h"
#include "tests/game/rules/unit_fixture.h"

#include <initializer_list>
#include <string>

class EventActionTest : public UnitTest {
 protected:
  EventActionTest() {
    GameParty().m_CommonValues.assign(10, 0);
    GameParty().m_Keywords.assign(kKeywordCount, std::string());
    system().m_nMoneyVariable = 0;
    AddPartyVariable(3, 0, 999999, "G");
    BindPtVals(ProjectDatabase().m_PartyVals, GameParty().m_CommonValues);
    listAt(0).m_Categories[0].m_nSymbol = 7;
    listAt(0).m_Categories[1].m_nSymbol = 9;
    for (int s = 0; s < 8; ++s) skillAt(0, s).m_strName = "s" + std::to_string(s);
    skillAt(0, 5).m_nCategory = 1;
    project.friends.resize(3);
    project.Attach();
    project.friends[0].m_nClass = 0;
    MakeFriend(1, "Ann", 0);
    MakeFriend(2, "Bo", 1);
    ShapeStock();
  }

  void MakeFriend(int number, const std::string& name, int unique) {
    cFriend& record = project.friends[static_cast<std::size_t>(number)];
    record.m_nNumber = number;
    record.m_nClass = 1;
    record.m_bRandomName = 0;
    record.m_bHireAgain = unique;
    record.m_strName = name;
    record.ApplyClass(0);
  }

  static cEventAct Act(int kind, std::initializer_list<int> params) {
    cEventAct act;
    act.m_nKind = kind;
    act.m_Params.assign(params.begin(), params.end());
    return act;
  }

  cParty& party() { return GameParty(); }
  std::string& keyword(int k) { return GameParty().m_Keywords[static_cast<std::size_t>(k)]; }
  int& common(int n) { return GameParty().m_CommonValues[static_cast<std::size_t>(n)]; }
  int MembersMadeFrom(int number) const {
    int count = 0;
    for (const cFriend& unit : PartyMembers())
      if (unit.m_nClass != 0 && unit.m_nNumber == number) ++count;
    return count;
  }
};
