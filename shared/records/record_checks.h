#pragma once
// Small steps shared by the records' field lists and reference checks.

#include "platform/core/win_types.h"

// An index is out of range when it is not below the list's count, compared unsigned, so that a
// negative index is out of range too. A negative count counts as an empty list.
inline bool IndexOutOfRange(int index, int count) {
  return static_cast<unsigned>(index) >= static_cast<unsigned>(count < 0 ? 0 : count);
}

// A run-time link that the stream carries as a 32-bit integer. Files always hold 0 there: a
// stored value is read and dropped, never taken for a link, and writing puts 0. Clearing sets
// `none`; copying and comparing treat it as an ordinary member.
BOOL ExchangeRuntimeLink(int mode, int& member, const int* other, HANDLE file, int none);

// While held on this thread, the records' reference checks leave every index as it was read:
// the project check reads the files this way to report what the checks would move.
bool RepairsHeld();

// Holds the checks for its lifetime (nests).
class HoldRepairs {
 public:
  HoldRepairs();
  ~HoldRepairs();
  HoldRepairs(const HoldRepairs&) = delete;
  HoldRepairs& operator=(const HoldRepairs&) = delete;

 private:
  bool m_bWasHeld;
};
