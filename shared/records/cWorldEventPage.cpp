/*
 * Exchanges one event page, with version gates for fields added later, and brings older pages up
 * to date after reading. Exchange decides what the stream contains; Load then repairs what an old
 * stream could not supply.
 */
#include "shared/records/cWorldEventPage.h"

#include "shared/project/project_paths.h"
#include "shared/util/path_util.h"

cWorldEventPage::cWorldEventPage() {
  Clear();
  m_nVariationVar = 1;
}

BOOL cWorldEventPage::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cWorldEventPage* o = SameClass<cWorldEventPage>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nType);
  EXCHANGE_MEMBER(ExchangeInt, m_nGraphic);
  EXCHANGE_MEMBER(ExchangeInt, m_nStageNum);
  EXCHANGE_MEMBER(ExchangeInt, m_bPassable);
  EXCHANGE_MEMBER(ExchangeInt, m_bReplay);
  EXCHANGE_MEMBER(ExchangeInt, m_nGameClear);
  EXCHANGE_MEMBER(ExchangeInt, m_nNeedStage);
  EXCHANGE_MEMBER(ExchangeInt, m_nGVal);
  EXCHANGE_MEMBER(ExchangeInt, m_nGValValue);
  EXCHANGE_MEMBER(ExchangeInt, m_nGValCompare);
  // The gates must match the stream's layout, since a field read too early shifts all that follow.
  if (version >= 54) {
    EXCHANGE_MEMBER(ExchangeInt, m_bVariation);
    EXCHANGE_MEMBER(ExchangeInt, m_nVariationVar);
    EXCHANGE_MEMBER(ExchangeInt, m_nVariationValue);
  }
  if (version >= 107) EXCHANGE_MEMBER(ExchangeString, m_strStageName);
  EXCHANGE_MEMBER(ExchangeString, m_strStageFile);
  return TRUE;
}

void cWorldEventPage::Load(HANDLE file) {
  cSerial::Load(file);
  if (nFileVersion >= 240) return;
  // A page from version 100 gets both repairs, one from 106 only the name reset. An empty path
  // stays empty.
  if (nFileVersion < 106 && !m_strStageFile.empty()) {
    std::string renamed;
    ChangeExtension(renamed, m_strStageFile, FileExtensions[0]);
    m_strStageFile = renamed;
  }
  if (nFileVersion < 107) m_strStageName.clear();
}
