#pragma once
// One skill of a skill list. Skill 0 of every list is the empty skill; units, classes and AI
// entries refer to a skill by the pair (skill list, skill).

#include "shared/files/cSerial.h"

#include <string>

class cSkill : public cSerial {
 public:
  int m_nReserved;
  int m_nIndex;               // position in its skill list
  int m_bUnused;              // set aside: the random learning plan passes over it
  int m_nPrice;               // 0: cannot be sold
  int m_nMaxStock;
  int m_nResourceType;        // 0 costs SP, 1 limited uses
  int m_nSPCost;
  int m_nUseLimit;
  int m_bUnlimitedUses;
  int m_bVanishFromStock;
  int m_nCategory;            // category of the skill list
  int m_nNeedSense;
  int m_nLearnClass;          // 0: every class, else the only class that may learn it
  int m_bNoForget;
  int m_nKind;                // 0..8; 7 weapon, 8 armour
  int m_bMapSkill;
  int m_bMapStock;
  int m_bBattleSkill;
  int m_bBattleQuick;
  int m_bBattleStock;
  int m_nTarget;
  int m_nCompatiType;         // compatibility type
  int m_bFollowWeaponCompati;
  int m_nAttribute;           // attribute kind of the system record
  int m_nAttributeValue;
  int m_bFollowWeaponAttribute;
  int m_nHitRate;
  int m_bFollowWeaponHit;
  int m_nEffectValue;
  int m_nDamageRate;
  int m_nCriticalRate;
  int m_bAddWeaponCritical;
  int m_bIgnoreAbility;
  int m_nSubEffectA[9];       // per parameter, HP .. 敏捷
  int m_bSubEffectAPercent;
  int m_nSubEffectB[9];
  int m_bSubEffectBPercent;
  int m_nSpecialEffect;
  int m_nSpecialValue;
  int m_bSortNumber;
  double m_dSortNumber;
  int m_bFollowWeaponEffect;
  int m_nEffect;              // effect graphic
  int m_nCharaAnim;
  int m_nEffectAnim;
  int m_nScale;               // percent
  BYTE m_nAlpha;              // 255 opaque
  short m_nHue;
  short m_nSaturation;
  short m_nBrightness;
  int m_nLearnRate;
  int m_nLearnRateSenseOld;   // the per-sense chance as stored before 122
  double m_dLearnRateSense;
  int m_nLearnLvMin;
  int m_nLearnLvMax;
  int m_nReserved2;
  double m_dLearnLvSense;
  int m_nRankMin;
  int m_nRankMax;
  int m_nRarity;
  std::string m_strName;
  std::string m_strHelp;
  int m_nSound;               // sound-effect list index
  std::string m_strReserved;

  cSkill();
  // Cleared, checked, then the defaults of a new skill.
  void ResetToDefault();

  // Compatibility type and attribute beyond their lists become 0.
  void CheckReferences();
  // A learnable class beyond the class list becomes 0 (any class).
  void CheckClassRef();

  // 1 when the skill may carry the auto-battle mark: not the empty skill, neither weapon nor
  // armour, and usable from the battle's skill command.
  int IsAutoBattleSkill() const;

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Reads the record, upgrades older layouts, then checks it.
  void Load(HANDLE file) override;
  // Checks the record, then writes it.
  BOOL Save(HANDLE file) override;
};
