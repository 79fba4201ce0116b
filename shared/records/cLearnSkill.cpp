/*
 * Streams list, skill and level in that order for every version; a reset sets the skill to 1 after
 * Clear.
 */
#include "shared/records/cLearnSkill.h"

cLearnSkill::cLearnSkill() { ResetToDefault(); }

void cLearnSkill::ResetToDefault() {
  Clear();
  m_nSkill = 1;
}

BOOL cLearnSkill::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cLearnSkill* o = SameClass<cLearnSkill>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nList);
  EXCHANGE_MEMBER(ExchangeInt, m_nSkill);
  EXCHANGE_MEMBER(ExchangeInt, m_nLevel);
  return TRUE;
}
