/*
 * Exchanges a description line and, in CheckReferences, fits its groups and cell to the current
 * stage.
 */
#include "shared/records/cEndCond.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"

cEndCond::cEndCond() { Clear(); }

BOOL cEndCond::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cEndCond* o = SameClass<cEndCond>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nTarget);
  EXCHANGE_MEMBER(ExchangeInt, m_nCharaID);
  EXCHANGE_MEMBER(ExchangeInt, m_nGroupPosNum);
  EXCHANGE_MEMBER(ExchangeInt, m_Pos.x);
  EXCHANGE_MEMBER(ExchangeInt, m_Pos.y);
  EXCHANGE_MEMBER(ExchangeInt, m_nShowGroupPosNum);
  EXCHANGE_MEMBER(ExchangeString, m_strText);
  return TRUE;
}

void cEndCond::CheckReferences() {
  if (RepairsHeld()) return;
  const ProjectContext& project = CurrentProject();
  // Position groups count from 1, so a bad target group falls back to the first; the shown group
  // below falls back to 0, which means none.
  if (IndexOutOfRange(m_nGroupPosNum, project.stageGroupCount)) m_nGroupPosNum = 1;
  // On a stage 20 cells wide, x 25 becomes 19, the last column.
  if (m_Pos.x >= project.stageWidth) m_Pos.x = project.stageWidth - 1;
  if (m_Pos.y >= project.stageHeight) m_Pos.y = project.stageHeight - 1;
  if (IndexOutOfRange(m_nShowGroupPosNum, project.stageGroupCount)) m_nShowGroupPosNum = 0;
}
