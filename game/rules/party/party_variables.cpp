// cParty: party variables, money, keywords, the leader, music and the world map.

#include "game/rules/party/cParty.h"

#include "game/rules/party/party_members.h"
#include "shared/log/report_log.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cPtVal.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/records/reference_counts.h"

#include <cstdio>

namespace {

VECTOR_CLASS<cPtVal>& PartyVariables() { return ProjectDatabase().m_PartyVals; }

// The pointer leads into the database's own list; null means the index is out of range.
const cPtVal* PartyVariable(int index) {
  const VECTOR_CLASS<cPtVal>& list = PartyVariables();
  return IndexOutOfRange(index, list.count()) ? nullptr : &list[static_cast<std::size_t>(index)];
}

// Both limits are allowed values: with 0 to 100, -5 gives 0, 120 gives 100 and 100 stays.
int Bounded(int value, const cPtVal& variable) {
  if (value < variable.m_nMin) return variable.m_nMin;
  if (value > variable.m_nMax) return variable.m_nMax;
  return value;
}

int* CommonCell(VECTOR_CLASS<int>& values, int number) {
  return IndexOutOfRange(number, values.count()) ? nullptr : &values[static_cast<std::size_t>(number)];
}

}  // namespace

// Must run before values are reached through ValueCell, which follows the link set here. A
// variable whose number has no cell still gets its link, but no value is changed. The count
// returned includes such variables.
int BindPtVals(VECTOR_CLASS<cPtVal>& partyVariables, VECTOR_CLASS<int>& commonValues) {
  for (cPtVal& variable : partyVariables) {
    variable.m_nValueLink = variable.m_nGVal;
    if (int* cell = CommonCell(commonValues, variable.m_nValueLink)) *cell = Bounded(*cell, variable);
  }
  return partyVariables.count();
}

// Goes from party variable index to database record, then by its link to a cell of m_CommonValues.
// Each failing step is reported and gives null, so callers need only test the pointer. The pointer
// holds only until m_CommonValues is resized or replaced.
int* cParty::ValueCell(int index) {
  const cPtVal* variable = PartyVariable(index);
  if (!variable) {
    WriteReport("party variable %d does not exist", index);
    return nullptr;
  }
  // Common variables count from 1: a link of 0 is a variable not bound yet (BindPtVals).
  int* cell = variable->m_nValueLink > 0 ? CommonCell(m_CommonValues, variable->m_nValueLink) : nullptr;
  if (!cell)
    WriteReport("party variable %d: common variable %d is not held (%d values)", index,
                variable->m_nValueLink, m_CommonValues.count());
  return cell;
}

// The cast is sound because the other overload only looks up the cell and writes nothing to the
// party.
const int* cParty::ValueCell(int index) const { return const_cast<cParty*>(this)->ValueCell(index); }

int cParty::GetPtVal(int index) const {
  const int* cell = ValueCell(index);
  // A missing variable reads as 0, which the caller cannot tell from a stored 0.
  return cell ? *cell : 0;
}

// Adds, bounds and returns the stored value: 95 plus 10 with a maximum of 100 gives 100. The sum
// is made in unsigned because signed overflow is undefined in C++; the bounds are applied to the
// converted result.
int cParty::AddPtVal(int index, int amount) {
  int* cell = ValueCell(index);
  if (!cell) return 0;
  *cell = Bounded(static_cast<int>(static_cast<unsigned>(*cell) + static_cast<unsigned>(amount)),
                  *PartyVariable(index));
  return *cell;
}

std::string cParty::GetPtValUnit(int index) const {
  const cPtVal* variable = PartyVariable(index);
  return variable ? variable->m_strUnit : std::string();
}

void cParty::SetPtValRaw(int index, int value) {
  if (int* cell = ValueCell(index)) *cell = value;
}

int cParty::GetMoney() const { return GetPtVal(CurrentSystem().m_nMoneyVariable); }

// Stores the amount without bounds, unlike AddMoney; ClampPtVals or the next FixUp brings it into
// range.
void cParty::SetMoney(int value) { SetPtValRaw(CurrentSystem().m_nMoneyVariable, value); }

int cParty::AddMoney(int amount) { return AddPtVal(CurrentSystem().m_nMoneyVariable, amount); }

int cParty::GetTradeValue(int skillList) const {
  const cSkillList* list = SkillListAt(skillList);
  // Each skill list names its own trade variable, and lists that name the same one share a value.
  return list ? GetPtVal(list->m_nTradeVariable) : 0;
}

int cParty::AddTradeValue(int skillList, int amount) {
  const cSkillList* list = SkillListAt(skillList);
  return list ? AddPtVal(list->m_nTradeVariable, amount) : 0;
}

int cParty::GetScoutPower() const {
  const cSystem& system = CurrentSystem();
  // With scouting switched off in the system the power reads as 0, and the setter and
  // AddScoutPower leave the variable alone.
  return system.m_bScout ? GetPtVal(system.m_nScoutVariable) : 0;
}

void cParty::SetScoutPower(int value) {
  const cSystem& system = CurrentSystem();
  if (system.m_bScout) SetPtValRaw(system.m_nScoutVariable, value);
}

void cParty::AddScoutPower(int amount) {
  const cSystem& system = CurrentSystem();
  if (system.m_bScout) AddPtVal(system.m_nScoutVariable, amount);
}

int cParty::GetDifficulty() const { return GetPtVal(CurrentSystem().m_nDifficultyVariable); }

// Writing through this pointer skips the bounds. Fetch it anew after a load, which may move the
// values.
int* cParty::GetDifficultyPtr() { return ValueCell(CurrentSystem().m_nDifficultyVariable); }

void cParty::SetDifficulty(int value) { SetPtValRaw(CurrentSystem().m_nDifficultyVariable, value); }

// Uses the links already set and does not renew them, so BindPtVals must have run for the loaded
// database.
void cParty::ClampPtVals() {
  for (const cPtVal& variable : PartyVariables())
    if (int* cell = CommonCell(m_CommonValues, variable.m_nValueLink)) *cell = Bounded(*cell, variable);
}

int cParty::SetAllKeywords(const std::string& text) {
  // The list ends up with exactly kKeywordCount entries, so every PartyKeyword is a valid index.
  m_Keywords.assign(kKeywordCount, text);
  return m_Keywords.count();
}

void cParty::InitKeywords() {
  m_Keywords.assign(kKeywordCount, std::string());
  char turn[16];
  std::snprintf(turn, sizeof turn, "%d", 1);
  m_Keywords[kKeyTurn] = turn;
  // If several occupied slots carry the leader flag, the last one gives the name, whereas
  // GetLeaderIndex answers the first. SetLeader leaves at most one flag.
  for (const cFriend& member : PartyMembers())
    if (member.m_bLeader && member.m_nClass != 0) m_Keywords[kKeyLeader] = member.m_strName;
}

void cParty::SetLeader(int member) {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  // All flags are cleared before the number is checked, so a bad number such as -1 leaves the
  // party without a leader and the keyword empty.
  for (cFriend& unit : members) unit.m_bLeader = 0;
  // Files up to version 102 hold no keywords, so the list may be too short for kKeyLeader.
  if (m_Keywords.count() < kKeywordCount) m_Keywords.resize(kKeywordCount);
  if (IndexOutOfRange(member, members.count())) {
    WriteReport("SetLeader: member %d does not exist", member);
    m_Keywords[kKeyLeader].clear();
    return;
  }
  cFriend& leader = members[static_cast<std::size_t>(member)];
  leader.m_bLeader = 1;
  m_Keywords[kKeyLeader] = leader.m_strName;
}

void cParty::InitBgmTable(const VECTOR_CLASS<int>& systemBgm) {
  // Copies up to the shorter length and never resizes m_Bgm: with 5 scenes and 3 system entries,
  // scenes 3 and 4 keep their music.
  for (int i = 0; i < m_Bgm.count() && i < systemBgm.count(); ++i)
    m_Bgm[static_cast<std::size_t>(i)] = systemBgm[static_cast<std::size_t>(i)];
}

void cParty::SetBgm(int bgm, int scene) {
  if (IndexOutOfRange(scene, m_Bgm.count())) {
    WriteReport("SetBgm: scene %d has no music entry (%d entries)", scene, m_Bgm.count());
    return;
  }
  m_Bgm[static_cast<std::size_t>(scene)] = bgm;
}

void cParty::AdvanceWorldMap() {
  const cWorldMap& world = ProjectWorldMap();
  ++m_nWorldSelection;
  // The flags are reset without changing their number; entry 0 alone is then set to 1, provided
  // the list has entries.
  m_Cleared.Fill(0);
  if (!m_Cleared.empty()) m_Cleared[0] = 1;
  m_nWorldX = world.m_nStartX;
  m_nWorldY = world.m_nStartY;
}
