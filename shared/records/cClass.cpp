/*
 * Sets the defaults of a class, fits its tables to the database and exchanges its fields by data
 * version. Load and Save both go through CheckReferences, so the table sizes follow the current
 * counts after a read and before a write, unless repairs are held.
 */
#include "shared/records/cClass.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"
#include "shared/records/record_steps.h"
#include "shared/records/reference_counts.h"

#include <algorithm>

cClass::cClass() { ResetToDefault(); }

void cClass::ResetToDefault() {
  Clear();
  // Runs before the defaults because it sizes m_AttrResist, and Fill below can only set entries
  // that exist.
  CheckReferences();
  m_nGraphic = 1;
  m_nScale = 200;
  m_nMove = 4;
  m_bFly = 0;
  m_nExpRate = 100;
  m_nMaxLevel = 30;
  for (int k = 0; k < 9; ++k) {
    m_nInitValue[k] = 1;
    m_nFinalValue[k] = 1;
  }
  m_AttrResist.Fill(100);
  m_nAttackList = 0;
  m_nAttackSkill = 1;
  m_SlotLists.clear();
  // This leaves one slot list whatever the number of skill lists; the next CheckReferences that is
  // not held back extends or cuts it to match.
  m_SlotLists.push_back(cOrgSlotList());
}

void cClass::CheckReferences() {
  if (RepairsHeld()) return;
  m_nMaxLevel = std::clamp(m_nMaxLevel, kMinLevelCap, kMaxLevelCap);
  int lists = SkillListCount();
  m_Sense.resize(static_cast<std::size_t>(lists));
  for (int i = 0; i < lists; ++i)
    m_Sense[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(CategoryCount(i)), 0);
  int attributes = CurrentProject().attributeCount;
  if (attributes < 0) attributes = 0;
  // Added attributes start at 100 percent and existing ones keep their value: going from 3 to 5
  // attributes appends two entries of 100.
  m_AttrResist.resize(static_cast<std::size_t>(attributes), 100);
  m_SlotLists.resize(static_cast<std::size_t>(lists));
}

void cClass::Load(HANDLE file) {
  cSerial::Load(file);
  // Exchange reads no scale from these versions, so the default is supplied here.
  if (nFileVersion < 36) m_nScale = 200;
  CheckReferences();
}

BOOL cClass::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

BOOL cClass::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cClass* o = SameClass<cClass>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nReserved);
  EXCHANGE_MEMBER(ExchangeInt, m_nGraphic);
  if (version >= 40) {
    EXCHANGE_MEMBER(ExchangeShort, m_nHue);
    EXCHANGE_MEMBER(ExchangeShort, m_nSaturation);
    EXCHANGE_MEMBER(ExchangeShort, m_nBrightness);
  }
  if (version >= 36) EXCHANGE_MEMBER(ExchangeInt, m_nScale);
  EXCHANGE_MEMBER(ExchangeInt, m_nMove);
  EXCHANGE_MEMBER(ExchangeInt, m_bFly);
  EXCHANGE_MEMBER(ExchangeInt, m_nExpRate);
  EXCHANGE_MEMBER(ExchangeInt, m_nMaxLevel);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nInitValue, 9);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nFinalValue, 9);
  // These versions carry three integers here that no member takes; they are passed over to keep
  // m_nAttackList and the later fields aligned.
  if (version < 35) SkipInts(mode, 3, file);
  if (version >= 16) {
    EXCHANGE_MEMBER(ExchangeInt, m_nAttackList);
    EXCHANGE_MEMBER(ExchangeInt, m_nAttackSkill);
  }
  if (version >= 116) EXCHANGE_MEMBER(ExchangeInt, m_bNoAttack);
  if (version >= 83) EXCHANGE_MEMBER(ExchangeVector, m_SlotLists);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeIntLists, m_Sense);
  EXCHANGE_MEMBER(ExchangeIntVector, m_AttrResist);
  return TRUE;
}
