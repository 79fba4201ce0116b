#include "shared/records/cPutEnemy.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"
#include "shared/records/reference_counts.h"

cPutEnemy::cPutEnemy() { ResetToDefault(); }

void cPutEnemy::ResetToDefault() {
  Clear();
  m_nX = -1;
  m_nY = -1;
}

void cPutEnemy::CheckReferences() {
  if (RepairsHeld()) return;
  // A number past the enemy list is kept (the Editor shows it as "?"): a shortened or
  // damaged list must not take the placed enemies' numbers with it when the stage is saved.
  if (!CurrentProject().gameBuild && m_nEnemy < 0) m_nEnemy = 0;
  for (cMoveAI& entry : m_MoveAI) entry.CheckReferences();
}

void cPutEnemy::Load(HANDLE file) {
  cSerial::Load(file);
  // The group flag came after the group number.
  if (nFileVersion < 46) m_bGroup = m_nGroup != 0 ? 1 : 0;
  CheckReferences();
}

BOOL cPutEnemy::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

BOOL cPutEnemy::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cPutEnemy* o = SameClass<cPutEnemy>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nEnemy);
  EXCHANGE_MEMBER(ExchangeInt, m_nX);
  EXCHANGE_MEMBER(ExchangeInt, m_nY);
  if (version >= 46) EXCHANGE_MEMBER(ExchangeInt, m_bGroup);
  EXCHANGE_MEMBER(ExchangeInt, m_nGroup);
  if (version >= 52) {
    EXCHANGE_MEMBER(ExchangeInt, m_bHasID);
    EXCHANGE_MEMBER(ExchangeInt, m_nID);
  }
  EXCHANGE_MEMBER(ExchangeVector, m_MoveAI);
  return TRUE;
}
