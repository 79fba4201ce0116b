/*
 * Streams a template's entries for every version, preceded by the name from version 49 and the
 * help text from 58.
 */
#include "shared/records/cMoveAITemplate.h"

cMoveAITemplate::cMoveAITemplate() { Clear(); }

BOOL cMoveAITemplate::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cMoveAITemplate* o = SameClass<cMoveAITemplate>(other);
  if (version >= 49) EXCHANGE_MEMBER(ExchangeString, m_strName);
  if (version >= 58) EXCHANGE_MEMBER(ExchangeString, m_strHelp);
  EXCHANGE_MEMBER(ExchangeVector, m_MoveAI);
  return TRUE;
}
