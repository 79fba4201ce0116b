#pragma once
// What the working copy of the friend and enemy pages shares with the project's units until the
// page changes a unit: the growth and bonus tables, the senses and the skill slot sets, nearly
// all of a unit's memory (some 58 KB a unit at two skill groups: its slots each embed a slot
// definition). Opening a page on 999 units then copies their other fields only. The record
// list keeps which working unit shares with which project unit (LIST_SHARING).

#include "editor/framework/CTRL_LIST_CLASS.h"
#include "shared/records/cChara.h"

namespace chara_sharing {

// Calls step(member of a, member of b) for every shared member.
template <class A, class B, class Step>
void ForEachShared(A& a, B& b, Step step) {
  for (int k = 0; k < kParamCount; ++k) {
    step(a.m_GrowthTable[k], b.m_GrowthTable[k]);
    step(a.m_BonusTable[k], b.m_BonusTable[k]);
  }
  step(a.m_Sense, b.m_Sense);
  step(a.m_BaseSense, b.m_BaseSense);
  step(a.m_SenseBonus, b.m_SenseBonus);
  step(a.m_Slots, b.m_Slots);
  step(a.m_ReserveSlots, b.m_ReserveSlots);
}

// Holds a unit's shared members from its making until it ends, then gives them back.
class Parked {
 public:
  explicit Parked(cChara& unit) : m_Unit(unit) { Swap(); }
  ~Parked() { Swap(); }
  Parked(const Parked&) = delete;
  Parked& operator=(const Parked&) = delete;

 private:
  void Swap() {
    ForEachShared(m_Held, m_Unit, [](auto& held, auto& member) { held.swap(member); });
  }
  cChara& m_Unit;
  cChara m_Held;  // a bare unit: its lists start empty
};

template <class T>
T CopyUnshared(T& source) {
  Parked parked(source);
  return T(source);
}

template <class T>
void CopyShared(T& record, const T& source) {
  ForEachShared(record, source, [](auto& member, const auto& from) { member = from; });
}

template <class T>
void StoreUnshared(T& source, const T& record) {
  Parked parked(source);
  source = record;
}

}  // namespace chara_sharing

// The sharing of a list of units of class T (cFriend or cEnemy).
template <class T>
LIST_SHARING<T> CharaSharing() {
  LIST_SHARING<T> sharing;
  sharing.lpfnCopyUnshared = &chara_sharing::CopyUnshared<T>;
  sharing.lpfnCopyShared = &chara_sharing::CopyShared<T>;
  sharing.lpfnStoreUnshared = &chara_sharing::StoreUnshared<T>;
  return sharing;
}
