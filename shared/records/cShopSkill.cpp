/*
 * Streams a shop entry and keeps its list and skill within the skill database.
 */
#include "shared/records/cShopSkill.h"

#include "shared/records/record_checks.h"
#include "shared/records/reference_counts.h"

cShopSkill::cShopSkill() {
  Clear();
  m_nSkill = 1;
  CheckReferences();
}

void cShopSkill::CheckReferences() {
  if (RepairsHeld()) return;
  if (IndexOutOfRange(m_nList, SkillListCount())) {
    m_nList = 0;
    // A skill number only has meaning within its list, so it is not carried over to list 0.
    m_nSkill = 1;
  }
  if (IndexOutOfRange(m_nSkill, SkillCount(m_nList))) m_nSkill = 1;
}

BOOL cShopSkill::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cShopSkill* o = SameClass<cShopSkill>(other);
  // Before version 55 an entry is a single int, the skill.
  if (version >= 55) EXCHANGE_MEMBER(ExchangeInt, m_nList);
  EXCHANGE_MEMBER(ExchangeInt, m_nSkill);
  if (version >= 55) {
    EXCHANGE_MEMBER(ExchangeInt, m_nValue1);
    EXCHANGE_MEMBER(ExchangeInt, m_nValue2);
  }
  return TRUE;
}
