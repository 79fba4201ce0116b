/*
 * Adds AI entries and two play values to the unit that cChara handles. Load checks references
 * after reading and Save before writing, so both repair the enemy unless repairs are held.
 * ResetToDefault empties both AI lists before the battle mode decides on a default entry.
 */
#include "shared/records/cEnemy.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"
#include "shared/records/record_steps.h"

cEnemy::cEnemy() : m_bHasMoved(0), m_nTraining(0) { ResetToDefault(); }

void cEnemy::ResetToDefault() {
  Clear();
  cChara::ResetToDefault();
  CheckReferences();
  m_bEnemy = 1;
  m_bRandomGrowth = 0;
  m_bRandomSkill = 0;
  m_MoveAI.clear();
  m_BattleAI.clear();
  AddDefaultBattleAI();
}

void cEnemy::CheckReferences() {
  if (RepairsHeld()) return;
  cChara::CheckReferences();
  for (cBattleAI& entry : m_BattleAI) entry.CheckReferences();
  // Runs last so that the effective values follow the repaired unit; while repairs are held, this
  // step is skipped too.
  CalcParam();
}

void cEnemy::AddDefaultBattleAI() {
  if (CurrentProject().battleMode == 0) m_BattleAI.push_back(cBattleAI());
}

void cEnemy::Load(HANDLE file) {
  cSerial::Load(file);
  if (nFileVersion < 104) m_nTraining = 0;
  CheckReferences();
}

BOOL cEnemy::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

BOOL cEnemy::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  // The unit's own fields lead the stream, so the enemy's fields can be placed only after them.
  if (!cChara::Exchange(mode, other, file, version)) return FALSE;
  const cEnemy* o = SameClass<cEnemy>(other);
  // Versions 33 and 44 held obsolete words where later files hold the moved flag.
  if (version == 33) {
    // Version 33 skips two ints and 44 skips one; version 40 matches no branch and goes straight
    // on to m_nTraining.
    SkipInts(mode, 2, file);
  } else if (version >= 51) {
    EXCHANGE_MEMBER(ExchangeInt, m_bHasMoved);
  } else if (version == 44) {
    SkipInts(mode, 1, file);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_nTraining);
  EXCHANGE_MEMBER(ExchangeVector, m_MoveAI);
  EXCHANGE_MEMBER(ExchangeVector, m_BattleAI);
  return TRUE;
}
