/*
 * Streams one move-AI entry, upgrades older files and checks its references. Load reads the stream
 * first, then renumbers targets, derives the condition switch and repairs the indices; Save
 * repeats only the repair.
 */
#include "shared/records/cMoveAI.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"
#include "shared/records/reference_counts.h"

cMoveAI::cMoveAI() {
  Clear();
  // Exchange does not handle this field, so it is set here by hand.
  m_nDestGroupIndex = -1;
  m_nVariable = 1;
}

int cMoveAI::HasCondition() const {
  // m_bCondLatch is not counted: set alone, it does not make a condition.
  return (m_bCondMoved || m_bCondGroupRange || m_bCondStatus || m_bCondVariable) ? 1 : 0;
}

void cMoveAI::CheckReferences() {
  if (RepairsHeld()) return;
  if (IndexOutOfRange(m_nList, SkillListCount())) m_nList = 0;
  // Uses the list as just repaired, so a skill is measured against the list it will really be
  // looked up in.
  if (IndexOutOfRange(m_nSkill, SkillCount(m_nList))) m_nSkill = 0;
  if (IndexOutOfRange(m_nDestGroup, CurrentProject().stageGroupCount)) m_nDestGroup = 0;
}

void cMoveAI::Load(HANDLE file) {
  cSerial::Load(file);
  // Targets were inserted twice: at 5 in version 48 and at 3 in version 50.
  if (nFileVersion < 48 && m_nTarget >= 5) ++m_nTarget;
  // Must come after the step for 48: in a version 47 file target 5 becomes 6, then 7, while target
  // 4 only becomes 5.
  if (nFileVersion < 50 && m_nTarget >= 3) ++m_nTarget;
  // Files before 113 lack the main switch, so it is derived from the four condition switches.
  if (nFileVersion < 113 && HasCondition()) m_bHasConds = 1;
  CheckReferences();
}

BOOL cMoveAI::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

BOOL cMoveAI::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cMoveAI* o = SameClass<cMoveAI>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nRange);
  EXCHANGE_MEMBER(ExchangeInt, m_nTarget);
  EXCHANGE_MEMBER(ExchangeInt, m_nAction);
  EXCHANGE_MEMBER(ExchangeInt, m_nList);
  EXCHANGE_MEMBER(ExchangeInt, m_nSkill);
  EXCHANGE_MEMBER(ExchangeInt, m_nDestGroup);
  // Fields stand in stream order, not by age: this one from 113 precedes the block from 44.
  if (version >= 113) EXCHANGE_MEMBER(ExchangeInt, m_bHasConds);
  if (version >= 44) {
    EXCHANGE_MEMBER(ExchangeInt, m_bCondGroupRange);
    EXCHANGE_MEMBER(ExchangeInt, m_bCondLatch);
    EXCHANGE_MEMBER(ExchangeInt, m_bCondStatus);
    EXCHANGE_MEMBER(ExchangeInt, m_nStatusProperty);
    EXCHANGE_MEMBER(ExchangeInt, m_nStatusValue);
    EXCHANGE_MEMBER(ExchangeInt, m_bStatusPercent);
    EXCHANGE_MEMBER(ExchangeInt, m_nStatusCompare);
    EXCHANGE_MEMBER(ExchangeInt, m_bCondVariable);
    EXCHANGE_MEMBER(ExchangeInt, m_nVariable);
    EXCHANGE_MEMBER(ExchangeInt, m_nVariableValue);
    EXCHANGE_MEMBER(ExchangeInt, m_nVariableCompare);
  }
  if (version >= 51) EXCHANGE_MEMBER(ExchangeInt, m_bCondMoved);
  if (version >= 112) EXCHANGE_MEMBER(ExchangeInt, m_nJudge);
  if (version >= 45) EXCHANGE_MEMBER(ExchangeInt, m_bCondMet);
  return TRUE;
}
