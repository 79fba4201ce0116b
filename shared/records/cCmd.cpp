#include "shared/records/cCmd.h"

cCmd::cCmd() {
  Clear();
  m_bShow = 1;
}

BOOL cCmd::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cCmd* o = SameClass<cCmd>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strText);
  EXCHANGE_MEMBER(ExchangeInt, m_bShow);
  return TRUE;
}
