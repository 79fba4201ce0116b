#pragma once
// A terrain type: what entering and standing on a map chip of this kind does. Every chip of a
// stage holds the index of one; the project's list is "data\database\Land.dat".

#include "shared/files/cSerial.h"

#include <string>

class cLand : public cSerial {
 public:
  int m_nIndex;                 // own place in the list, renumbered before saving
  int m_nMoveCost;              // never below 1
  int m_bNoEntry;
  int m_nChip;                  // cell of the map-chip sheet, 8 columns
  int m_bParamPercent;          // modifiers are percentages
  int m_aParamCorrect[9];       // HP, SP, 攻撃, 守備, 魔力, 抵抗, 技能, 反応, 敏捷
  VECTOR_CLASS<int> m_vElemCorrect;  // percent per attribute kind
  int m_nSpecial;               // LandEffectNames
  int m_nSpecialValue;
  int m_bTraining;              // offered as battle ground in training
  std::string m_strName;
  std::string m_strExplain;
  int m_nBattleBack;            // background from 1

  cLand();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;

  void ResetToDefault();
  // Move cost at least 1, background in range (else 1), one attribute modifier per attribute
  // kind (new ones 100).
  void CheckReferences();
};
