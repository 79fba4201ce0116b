#pragma once
// A compatibility entry made in one line for the tests' tables.

#include "shared/records/cInfl.h"

inline cInfl InflEntry(int target, int effect, int op, int value) {
  cInfl entry;
  entry.m_nTarget = target;
  entry.m_nEffect = effect;
  entry.m_nOperator = op;
  entry.m_nValue = value;
  return entry;
}
