#pragma once
// Set-up of the Game's unit and party rule tests: the unit-rules project (three classes with a
// level cap of 30, a fresh system record), the Game's steps installed, an empty party and member
// list, no party variables, a 10 x 10 world map and the draw options of a normal run. Everything
// is put back afterwards.

#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/game_unit_rules.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cPtVal.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/shared/rules/unit_rules_fixture.h"

class GameRulesTest : public UnitRulesTest {
 protected:
  GameRulesTest()
      : m_savedVariables(ProjectDatabase().m_PartyVals), m_savedWorld(ProjectWorldMap()) {
    InstallGameUnitRules();
    SetGameDrawOptions(UnitDrawOptions());
    SetCharaListsLoaded(false);
    SetScanningSaveSlots(false);
    GameParty() = cParty();
    ClearPartyMembers();
    ProjectDatabase().m_PartyVals.clear();
    ProjectWorldMap().m_nWidth = 10;
    ProjectWorldMap().m_nHeight = 10;
    ProjectWorldMap().m_nStartX = 2;
    ProjectWorldMap().m_nStartY = 3;
  }
  ~GameRulesTest() override {
    GameParty() = cParty();
    ClearPartyMembers();
    SetGameDrawOptions(UnitDrawOptions());
    SetCharaListsLoaded(false);
    ProjectDatabase().m_PartyVals = m_savedVariables;
    ProjectWorldMap() = m_savedWorld;
  }

  // Party variable `index` (appended as needed) over common variable `number` with bounds.
  cPtVal& AddPartyVariable(int number, int lo, int hi, const std::string& unitText = "") {
    cPtVal variable;
    variable.m_nGVal = number;
    variable.m_nMin = lo;
    variable.m_nMax = hi;
    variable.m_strUnit = unitText;
    ProjectDatabase().m_PartyVals.push_back(variable);
    return ProjectDatabase().m_PartyVals.back();
  }

  // Every skill's own number is its place in its list, as the Game's start-up sets it.
  void NumberSkills() {
    for (cSkillList& list : project.skillLists)
      for (int s = 0; s < list.m_Skills.count(); ++s) list.m_Skills[static_cast<std::size_t>(s)].m_nIndex = s;
  }

  // The party's stock shaped to the skill lists.
  void ShapeStock() {
    GameParty().m_Stock.clear();
    for (const cSkillList& list : project.skillLists) {
      GameParty().m_Stock.emplace_back();
      GameParty().m_Stock.back().resize(static_cast<std::size_t>(list.m_Skills.count()));
    }
  }

 private:
  VECTOR_CLASS<cPtVal> m_savedVariables;
  cWorldMap m_savedWorld;
};
