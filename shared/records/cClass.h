#pragma once
// One class: what the units of the class share (graphic, movement, level cap, default start and
// final values, senses, attribute resistances, normal attack and slot lists). The class list
// owns its classes; entry 0 stands for no class.

#include "shared/files/cSerial.h"
#include "shared/records/cOrgSlotList.h"

#include <string>

// The level caps the Editor offers; a cap read from a file is clamped to them.
constexpr int kMinLevelCap = 1;
constexpr int kMaxLevelCap = 99;

class cClass : public cSerial {
 public:
  int m_nReserved;
  int m_nGraphic;
  short m_nHue;
  short m_nSaturation;
  short m_nBrightness;
  int m_nScale;           // percent
  int m_nMove;
  int m_bFly;
  int m_nExpRate;         // percent
  int m_nMaxLevel;        // level cap
  int m_nInitValue[9];
  int m_nFinalValue[9];
  int m_nAttackList;      // normal attack: skill list
  int m_nAttackSkill;     // and skill
  int m_bNoAttack;
  VECTOR_CLASS<cOrgSlotList> m_SlotLists;   // one per skill list
  std::string m_strName;
  VECTOR_CLASS<VECTOR_CLASS<int>> m_Sense;  // per skill list and category
  VECTOR_CLASS<int> m_AttrResist;           // percent per attribute kind

  cClass();
  // Cleared, checked, then the defaults of a new class with exactly one slot list.
  void ResetToDefault();

  // Shapes the senses, resistances and slot lists to the current database and clamps the
  // level cap to kMinLevelCap .. kMaxLevelCap.
  void CheckReferences();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;
};
