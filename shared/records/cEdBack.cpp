/*
 * Sets a background's defaults and passes its members through the exchange steps, with a local
 * helper that carries the three colour bytes through the char step.
 */
#include "shared/records/cEdBack.h"

namespace {

// A one-byte unsigned member through the char step.
BOOL ExchangeByte(int mode, BYTE& member, const BYTE* other, HANDLE file) {
  char value = static_cast<char>(member);
  const char otherValue = other ? static_cast<char>(*other) : 0;
  const BOOL result = cSerial::ExchangeChar(mode, value, other ? &otherValue : nullptr, file);
  // Copied back in every mode, since the step may have put a new value in the local copy. A byte
  // of 200 passes as -56 where char is signed and comes back as 200.
  member = static_cast<BYTE>(value);
  return result;
}

}  // namespace

cEdBack::cEdBack() { ResetToDefault(); }

void cEdBack::ResetToDefault() {
  Clear();
  m_nChipWidth = 32;
  m_nChipHeight = 32;
  m_dScrollX = 0.0;
  m_dScrollY = 0.0;
}

BOOL cEdBack::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cEdBack* o = SameClass<cEdBack>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeInt, m_nDispType);
  EXCHANGE_MEMBER(ExchangeInt, m_nChipWidth);
  EXCHANGE_MEMBER(ExchangeInt, m_nChipHeight);
  EXCHANGE_MEMBER(ExchangeString, m_strPath);
  EXCHANGE_MEMBER(ExchangeByte, m_nColorR);
  EXCHANGE_MEMBER(ExchangeByte, m_nColorG);
  EXCHANGE_MEMBER(ExchangeByte, m_nColorB);
  EXCHANGE_MEMBER(ExchangeDouble, m_dScrollX);
  EXCHANGE_MEMBER(ExchangeDouble, m_dScrollY);
  return TRUE;
}
