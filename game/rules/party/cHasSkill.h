#pragma once
// One entry of a stock list or of the shop goods: a skill (list, number; 0 = free entry) and how
// many the party holds. The party's stock and goods lists own their entries.

#include "shared/files/cSerial.h"

class cHasSkill : public cSerial {
 public:
  int m_nList;
  int m_nSkill;
  int m_nCount;  // 9999 in the shop goods: an unlimited supply

  cHasSkill();

  // Exchanges all three values with another entry.
  void Swap(cHasSkill& other);
  // A skill is set and the count is above 0.
  int IsValid() const;
  // IsValid and the skill's record exists with a number other than 0.
  int IsAvailable() const;
  // Uses one from the stock when the skill vanishes on use from the stock.
  void ConsumeFromStock(VECTOR_CLASS<VECTOR_CLASS<cHasSkill>>& stockLists) const;

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
