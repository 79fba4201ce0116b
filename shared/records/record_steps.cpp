#include "shared/records/record_steps.h"

BOOL ExchangeByte(int mode, BYTE& member, const BYTE* other, HANDLE file) {
  return cSerial::ExchangeChar(mode, reinterpret_cast<char&>(member),
                               reinterpret_cast<const char*>(other), file);
}

BOOL ExchangeIntLists(int mode, VECTOR_CLASS<VECTOR_CLASS<int>>& list,
                      const VECTOR_CLASS<VECTOR_CLASS<int>>* other, HANDLE file) {
  switch (mode) {
    case kExchangeClear:
      list.clear();
      return TRUE;
    case kExchangeCopy:
      if (other) list = *other;
      return TRUE;
    case kExchangeCompare:
      if (!other) return TRUE;
      if (other->size() != list.size()) return FALSE;
      for (std::size_t i = 0; i < list.size(); ++i)
        if (!cSerial::ExchangeIntVector(mode, list[i], &(*other)[i], file)) return FALSE;
      return TRUE;
    case kExchangeRead: {
      int count = 0;
      if (!cSerial::ReadCount(file, count, 4)) return TRUE;
      list.clear();
      list.resize(static_cast<std::size_t>(count));
      for (auto& inner : list) {
        if (FileFailed(file)) break;
        cSerial::ExchangeIntVector(mode, inner, nullptr, file);
      }
      return TRUE;
    }
    case kExchangeWrite:
      cSerial::WriteCount(file, list.count());
      for (auto& inner : list) cSerial::ExchangeIntVector(mode, inner, nullptr, file);
      return TRUE;
    default:
      return TRUE;
  }
}

void SkipInts(int mode, int count, HANDLE file) {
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
