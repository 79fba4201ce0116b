/*
 * Keeps the member slots and moves units between them, the scout list and the fallen list. Units
 * are copied, not shared, so a change to a member does not reach the candidate or database record
 * it came from. A slot is free while m_nClass is 0, and the searches here rely on that. The cParty
 * methods look for a free slot before they change anything, so a full party loses no candidate.
 */
#include "game/rules/party/party_members.h"

#include "game/rules/party/cParty.h"
#include "game/rules/unit/unit_status.h"
#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cFriend.h"
#include "shared/records/project_objects.h"
#include "shared/records/reference_counts.h"

#include <utility>

namespace {

// A fresh copy of database friend `number`, or false when there is none.
bool FreshFromDatabase(int number, cFriend& out) {
  // The friend number is used directly as the list index. On false, out is left untouched.
  const VECTOR_CLASS<cFriend>* friends = CurrentProject().friends;
  if (!friends || IndexOutOfRange(number, friends->count())) return false;
  out = (*friends)[static_cast<std::size_t>(number)];
  return true;
}

// Carries over the candidate's own settings, which may differ from those of the database record.
void CopyFriendSettings(cFriend& to, const cFriend& from) {
  to.m_nReserved1 = from.m_nReserved1;
  to.m_nReserved2 = from.m_nReserved2;
  to.m_bRecruitable = from.m_bRecruitable;
  to.m_bHireAgain = from.m_bHireAgain;
  to.m_bNoRelease = from.m_bNoRelease;
  to.m_bRegenerate = from.m_bRegenerate;
}

}  // namespace

VECTOR_CLASS<cFriend>& PartyMembers() {
  static VECTOR_CLASS<cFriend> members = [] {
    VECTOR_CLASS<cFriend> slots(kPartySlots);
    // The class is set to 0 explicitly so that every slot counts as free, whatever a new cFriend
    // holds.
    for (cFriend& slot : slots) slot.m_nClass = 0;
    return slots;
  }();
  return members;
}

void ClearPartyMembers() {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  members.assign(kPartySlots, cFriend());
  for (cFriend& slot : members) slot.m_nClass = 0;
}

int FindFreeMemberSlot(const VECTOR_CLASS<cFriend>& members) {
  for (int i = 0; i < members.count(); ++i)
    if (members[static_cast<std::size_t>(i)].m_nClass == 0) return i;
  return -1;
}

cFriend* GetMemberAtCell(int column, int row) {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  // Column 3, row 2 is slot 3 + 8 * 2 = 19. The column needs its own test: column 8, row 0 would
  // otherwise give slot 8, which is column 0 of row 1. A negative row gives a negative slot.
  int slot = column + kPartyColumns * row;
  if (column < 0 || column >= kPartyColumns || IndexOutOfRange(slot, members.count())) return nullptr;
  cFriend& unit = members[static_cast<std::size_t>(slot)];
  return unit.m_nClass != 0 ? &unit : nullptr;
}

int FindMemberByChara(int number) {
  const VECTOR_CLASS<cFriend>& members = PartyMembers();
  for (int i = 0; i < members.count(); ++i) {
    const cFriend& unit = members[static_cast<std::size_t>(i)];
    // Several members may share a friend number; the lowest slot wins, and members that are down
    // are passed over.
    if (unit.m_nClass != 0 && !unit.m_bDown && unit.m_nNumber == number) return i;
  }
  return -1;
}

int GetLeaderIndex() {
  const VECTOR_CLASS<cFriend>& members = PartyMembers();
  for (int i = 0; i < members.count(); ++i) {
    const cFriend& unit = members[static_cast<std::size_t>(i)];
    if (unit.m_nClass != 0 && unit.m_bLeader) return i;
  }
  return -1;
}

void SwapMembers(int a, int b) {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  if (IndexOutOfRange(a, members.count()) || IndexOutOfRange(b, members.count())) {
    WriteReport("SwapMembers: slot %d or %d does not exist", a, b);
    return;
  }
  // The leader flag travels with the unit, so the leader's slot number changes when the leader is
  // swapped.
  cFriend temporary = members[static_cast<std::size_t>(a)];
  members[static_cast<std::size_t>(a)] = members[static_cast<std::size_t>(b)];
  members[static_cast<std::size_t>(b)] = temporary;
}

// ---- cParty: members and candidates ----

bool cParty::AddMember(const cFriend& record, bool applyGrowth, std::string* name) {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  int slot = FindFreeMemberSlot(members);
  if (slot < 0) return false;
  cFriend& unit = members[static_cast<std::size_t>(slot)];
  unit = record;
  // Growth is applied to the copy in the slot, and the name is read afterwards; record itself
  // stays as it was.
  if (applyGrowth) UpdateStatus(unit);
  if (name) *name = unit.m_strName;
  return true;
}

bool cParty::HireScout(int candidate) {
  if (IndexOutOfRange(candidate, m_Scouts.count())) return false;
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  int slot = FindFreeMemberSlot(members);
  if (slot < 0) return false;
  cFriend& hired = m_Scouts[static_cast<std::size_t>(candidate)];
  members[static_cast<std::size_t>(slot)] = hired;
  // A one-time candidate leaves the list. The reference hired is no longer valid after EraseAt, so
  // the method returns at once.
  if (!hired.m_bHireAgain) {
    m_Scouts.EraseAt(candidate);
    return true;
  }
  cFriend fresh;
  // A candidate who can be hired again stays, renewed from the database together with its
  // settings. If the database has no such friend, the old candidate remains.
  if (FreshFromDatabase(hired.m_nNumber, fresh)) {
    UpdateStatus(fresh);
    hired = fresh;
  }
  return true;
}

bool cParty::ReviveFallen(int candidate) {
  if (IndexOutOfRange(candidate, m_Fallen.count())) return false;
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  int slot = FindFreeMemberSlot(members);
  if (slot < 0) return false;
  cFriend& unit = members[static_cast<std::size_t>(slot)];
  unit = m_Fallen[static_cast<std::size_t>(candidate)];
  // Without this the revived unit would still count as down, and FindMemberByChara would skip it.
  unit.m_bDown = 0;
  m_Fallen.EraseAt(candidate);
  return true;
}

void cParty::RegenerateScouts() {
  for (cFriend& candidate : m_Scouts) {
    if (!candidate.m_bRegenerate) continue;
    cFriend fresh;
    if (!FreshFromDatabase(candidate.m_nNumber, fresh)) continue;
    // The settings are put back before the status update, so the renewed candidate keeps its own
    // hire and regenerate flags.
    CopyFriendSettings(fresh, candidate);
    UpdateStatus(fresh);
    candidate = fresh;
  }
}

bool cParty::AddScout(const cFriend& unit, std::string* name) {
  if (unit.m_nClass == 0) return false;
  // A friend who can be hired again is listed once. A second request succeeds without adding
  // anything and leaves name unwritten.
  if (unit.m_bHireAgain) {
    for (const cFriend& candidate : m_Scouts)
      if (candidate.m_nNumber == unit.m_nNumber) return true;
  }
  cFriend copy = unit;
  UpdateStatus(copy);
  if (name) *name = copy.m_strName;
  m_Scouts.push_back(copy);
  return true;
}

bool cParty::AddFallen(const cFriend& unit) {
  if (unit.m_nClass == 0) return false;
  // PrepareFallen changes the unit, so it works on a copy and the caller's unit stays as it is.
  cFriend copy = unit;
  PrepareFallen(copy);
  m_Fallen.push_back(copy);
  return true;
}

void cParty::InitScouts() {
  const VECTOR_CLASS<cFriend>* friends = CurrentProject().friends;
  if (!friends) return;
  // Candidates are added to those already in m_Scouts; the list is not emptied first.
  for (const cFriend& record : *friends)
    if (record.m_bRecruitable && record.m_nClass != 0) AddScout(record, nullptr);
}
