/*
 * Keeps stored link values out of the program's data and holds the per-thread switch that suspends
 * reference repairs.
 */
#include "shared/records/record_checks.h"

#include "shared/files/cSerial.h"

BOOL ExchangeRuntimeLink(int mode, int& member, const int* other, HANDLE file, int none) {
  int stored = 0;
  switch (mode) {
    case kExchangeClear:
      member = none;
      return TRUE;
    case kExchangeRead:
      // The value goes into the local, so the stream advances while the member keeps what it held.
      return cSerial::ExchangeInt(mode, stored, nullptr, file);
    case kExchangeWrite:
      return cSerial::ExchangeInt(mode, stored, nullptr, file);
    default:
      return cSerial::ExchangeInt(mode, member, other, file);
  }
}

namespace {
thread_local bool gRepairsHeld = false;
}  // namespace

bool RepairsHeld() { return gRepairsHeld; }

HoldRepairs::HoldRepairs() : m_bWasHeld(gRepairsHeld) { gRepairsHeld = true; }

// Restores the earlier state instead of false, so an inner hold that ends does not release the
// outer one.
HoldRepairs::~HoldRepairs() { gRepairsHeld = m_bWasHeld; }
