/*
 * Streams a terrain type and repairs it against the current project after loading and before
 * saving. The attribute modifiers follow the project's number of attribute kinds, so that number
 * must be known before a check runs.
 */
#include "shared/records/cLand.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"

cLand::cLand() { ResetToDefault(); }

void cLand::ResetToDefault() {
  Clear();
  // Sizes m_vElemCorrect first, since Fill below only sets entries that exist.
  CheckReferences();
  m_nBattleBack = 1;
  m_nMoveCost = 1;
  m_bTraining = 1;
  m_vElemCorrect.Fill(100);
}

BOOL cLand::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cLand* o = SameClass<cLand>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nIndex);
  EXCHANGE_MEMBER(ExchangeInt, m_nMoveCost);
  EXCHANGE_MEMBER(ExchangeInt, m_bNoEntry);
  EXCHANGE_MEMBER(ExchangeInt, m_nChip);
  EXCHANGE_MEMBER(ExchangeInt, m_bParamPercent);
  EXCHANGE_ARRAY(ExchangeIntArray, m_aParamCorrect, 9);
  if (version >= 94) EXCHANGE_MEMBER(ExchangeIntVector, m_vElemCorrect);
  EXCHANGE_MEMBER(ExchangeInt, m_nSpecial);
  EXCHANGE_MEMBER(ExchangeInt, m_nSpecialValue);
  EXCHANGE_MEMBER(ExchangeInt, m_bTraining);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeString, m_strExplain);
  // The old text must still be read, or whatever follows this record would start at the wrong
  // position.
  if (version < 66) {
    std::string dropped;  // a text that older files carry here
    ExchangeString(mode, dropped, nullptr, file);
  } else {
    EXCHANGE_MEMBER(ExchangeInt, m_nBattleBack);
  }
  return TRUE;
}

void cLand::Load(HANDLE file) {
  cSerial::Load(file);
  CheckReferences();
}

BOOL cLand::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

void cLand::CheckReferences() {
  if (RepairsHeld()) return;
  const ProjectContext& project = CurrentProject();
  if (m_nMoveCost <= 0) m_nMoveCost = 1;
  if (IndexOutOfRange(m_nBattleBack, project.backCount)) m_nBattleBack = 1;
  // A negative count becomes 0, as the cast to size_t would turn it into a huge size. Going from 3
  // to 5 kinds keeps three modifiers and adds two of 100.
  const int kinds = project.attributeCount > 0 ? project.attributeCount : 0;
  if (m_vElemCorrect.count() != kinds) m_vElemCorrect.resize(static_cast<std::size_t>(kinds), 100);
}
