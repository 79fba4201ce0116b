/*
 * Adapts member types to the cSerial steps and moves past fields that only older layouts have.
 */
#include "shared/records/record_steps.h"

BOOL ExchangeByte(int mode, BYTE& member, const BYTE* other, HANDLE file) {
  // The casts change only the type: a byte of 200 keeps its bits, and a null `other` stays null.
  return cSerial::ExchangeChar(mode, reinterpret_cast<char&>(member),
                               reinterpret_cast<const char*>(other), file);
}

BOOL ExchangeIntLists(int mode, VECTOR_CLASS<VECTOR_CLASS<int>>& list,
                      const VECTOR_CLASS<VECTOR_CLASS<int>>* other, HANDLE file) {
  return cSerial::ExchangeListOfLists(mode, list, other, file, &cSerial::ExchangeIntVector);
}

void SkipInts(int mode, int count, HANDLE file) {
  // Other modes leave the file untouched; a count of 0 or less reads nothing.
  if (mode != kExchangeRead) return;
  for (int i = 0; i < count; ++i) {
    int scratch = 0;
    cSerial::ExchangeInt(mode, scratch, nullptr, file);
  }
}

void SkipString(int mode, HANDLE file) {
  if (mode != kExchangeRead) return;
  std::string scratch;
  cSerial::ExchangeString(mode, scratch, nullptr, file);
}
