/*
 * Extends the unit record with recruiting switches and runs a fixed load sequence: stream, version
 * upgrades, reference check, then the installed hook. The hook is one pointer shared by all units,
 * so setting a new one replaces the last. Saving repeats the check first.
 */
#include "shared/records/cFriend.h"

#include "shared/records/record_checks.h"

namespace {
FriendLoadHook gLoadHook = nullptr;
}  // namespace

void SetFriendLoadHook(FriendLoadHook hook) { gLoadHook = hook; }

cFriend::cFriend()
    : m_nReserved1(0), m_nReserved2(0), m_bRecruitable(0), m_bHireAgain(0), m_bNoRelease(0),
      m_bRegenerate(0) {
  ResetToDefault();
}

void cFriend::ResetToDefault() {
  Clear();
  cChara::ResetToDefault();
  // Runs after the unit defaults, so CalcParam works from them.
  CheckReferences();
  m_bEnemy = 0;
  m_bRandomName = 1;
  m_bRandomGrowth = 1;
  m_bRandomSkill = 1;
  m_bHireAgain = 1;
  m_bRecruitable = 1;
  m_bNoRelease = 0;
  m_bRegenerate = 1;
}

void cFriend::CheckReferences() {
  if (RepairsHeld()) return;
  cChara::CheckReferences();
  CalcParam();
}

void cFriend::Load(HANDLE file) {
  cSerial::Load(file);
  if (nFileVersion < 121) m_bRegenerate = 1;
  // The sense switch follows the skill switch in these files; with m_bRandomSkill at 0 it is left
  // alone.
  if (nFileVersion < 214 && m_bRandomSkill) m_bRandomSense = 1;
  // Units derived before 232 keep their senses in the old form.
  if (nFileVersion < 232) m_nGrowthVersion = 0;
  CheckReferences();
  if (gLoadHook) gLoadHook(*this);
}

BOOL cFriend::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

BOOL cFriend::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  // The unit's fields come first in the stream, and a failure there stops before the fields below.
  if (!cChara::Exchange(mode, other, file, version)) return FALSE;
  const cFriend* o = SameClass<cFriend>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nReserved1);
  EXCHANGE_MEMBER(ExchangeInt, m_nReserved2);
  EXCHANGE_MEMBER(ExchangeInt, m_bRecruitable);
  EXCHANGE_MEMBER(ExchangeInt, m_bHireAgain);
  EXCHANGE_MEMBER(ExchangeInt, m_bNoRelease);
  if (version >= 121) EXCHANGE_MEMBER(ExchangeInt, m_bRegenerate);
  return TRUE;
}
