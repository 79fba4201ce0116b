/*
 * Streams one name per record and fits loaded lists: 1200 entries lose the last 200, 500 gain 500.
 */
#include "shared/records/cGValInfo.h"

cGValInfo::cGValInfo() { Clear(); }

BOOL cGValInfo::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cGValInfo* o = SameClass<cGValInfo>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  return TRUE;
}

void FitGValInfoList(VECTOR_CLASS<cGValInfo>& list) {
  list.resize(static_cast<std::size_t>(kGValInfoCount));
}
