/*
 * Keeps a type's entries against other types and applies them to a value. Load and Save prune
 * entries with a bad target, and ApplyCompatibility passes the value through ApplyInflOperator
 * once per matching entry, so one clamped result is the input of the next.
 */
#include "shared/records/cCompatiType.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"

#include <algorithm>
#include <cstdint>

cCompatiType::cCompatiType() { ResetToDefault(); }

void cCompatiType::ResetToDefault() {
  Clear();
  m_vInfl.clear();
}

BOOL cCompatiType::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cCompatiType* o = SameClass<cCompatiType>(other);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeVector, m_vInfl);
  return TRUE;
}

void cCompatiType::Load(HANDLE file) {
  cSerial::Load(file);
  PruneInfl();
}

BOOL cCompatiType::Save(HANDLE file) {
  PruneInfl();
  return cSerial::Save(file);
}

void cCompatiType::PruneInfl() {
  // The count is read at the time of the call, so the same record can lose entries on saving if
  // the type list has shrunk since loading.
  const int types = CurrentProject().compatiTypeCount;
  m_vInfl.erase(std::remove_if(m_vInfl.begin(), m_vInfl.end(),
                               [types](const cInfl& e) { return IndexOutOfRange(e.m_nTarget, types); }),
                m_vInfl.end());
}

int ApplyInflOperator(int value, int op, int amount) {
  constexpr std::int64_t kLimit = 999999;
  std::int64_t v = value;
  const std::int64_t a = amount;
  switch (op) {
    case 0: v = a; break;
    case 1: v += a; break;
    case 2: v -= a; break;
    case 3: v *= a; break;
    case 4: if (a != 0) v /= a; break;
    case 5: if (a != 0) v %= a; break;
    // Multiplies before dividing to keep precision: 50 at 150 percent gives 75, and fractions are
    // cut toward zero.
    case 6: v = v * a / 100; break;
    default: break;
  }
  // The clamp also applies when the operator left the value alone.
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

int ApplyCompatibility(const VECTOR_CLASS<cCompatiType>& types, int acting, int opposing, int effect,
                       int value) {
  if (acting == 0 || opposing == 0 || IndexOutOfRange(acting, types.count())) return value;
  for (const cInfl& entry : types[static_cast<std::size_t>(acting)].m_vInfl) {
    // List order matters: 100 with add 50 and then multiply by 2 gives 300, the other way round
    // 250.
    if (entry.m_nTarget == opposing && entry.m_nEffect == effect)
      value = ApplyInflOperator(value, entry.m_nOperator, entry.m_nValue);
  }
  return value;
}
