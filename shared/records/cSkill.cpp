/*
 * Streams a skill record whose layout has grown over many versions, then fills in what older files
 * lack and repairs its references. Load runs in that order; Save repairs before writing. The
 * compatibility type and attribute are checked on each load and save, while the class reference
 * has a check of its own. Exchange fixes the stream layout, so its order and version tests have to
 * match existing files.
 */
#include "shared/records/cSkill.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"
#include "shared/records/record_steps.h"
#include "shared/records/reference_counts.h"

cSkill::cSkill() { ResetToDefault(); }

void cSkill::ResetToDefault() {
  Clear();
  // This check only touches the compatibility type and attribute, so none of the defaults below
  // depend on it.
  CheckReferences();
  m_nMaxStock = 99;
  m_nUseLimit = 50;
  m_bVanishFromStock = 1;
  m_nNeedSense = 1;
  m_bBattleSkill = 1;
  m_nHitRate = 100;
  m_nDamageRate = 100;
  m_nEffect = 1;
  m_nCharaAnim = 1;
  m_nEffectAnim = 1;
  m_nScale = 200;
  m_nAlpha = 255;
  m_nSound = 1;
}

void cSkill::CheckReferences() {
  if (RepairsHeld()) return;
  const ProjectContext& project = CurrentProject();
  if (IndexOutOfRange(m_nCompatiType, project.compatiTypeCount)) m_nCompatiType = 0;
  if (IndexOutOfRange(m_nAttribute, project.attributeCount)) m_nAttribute = 0;
}

// No method here calls this, Load and Save included; the caller runs it once the class list is
// ready to be counted.
void cSkill::CheckClassRef() {
  if (RepairsHeld()) return;
  if (IndexOutOfRange(m_nLearnClass, ClassCount())) m_nLearnClass = 0;
}

void cSkill::Load(HANDLE file) {
  cSerial::Load(file);
  // The stream has no scale before version 36, so the reset default is used; the damage rate below
  // is treated alike before 79.
  if (nFileVersion < 36) m_nScale = 200;
  if (nFileVersion < 79) m_nDamageRate = 100;
  // The rate was an int before version 122 and is carried over unchanged, so 3 becomes 3.0.
  if (nFileVersion < 122) m_dLearnRateSense = m_nLearnRateSenseOld;
  CheckReferences();
}

BOOL cSkill::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

int cSkill::IsAutoBattleSkill() const {
  // The whole && chain is the condition of the ?:, so one failed test gives 0: index 3 with kind 7
  // gives 0 even when m_bBattleSkill is set.
  return m_nIndex != 0 && m_nKind != 7 && m_nKind != 8 && m_bBattleSkill ? 1 : 0;
}

// Each version test sits at its field's place in the stream. A version 20 file, for example, has
// the attribute value from 18 but no compatibility type from 99. Moving a line or changing a limit
// would shift all later fields of existing files.
BOOL cSkill::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cSkill* o = SameClass<cSkill>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nReserved);
  EXCHANGE_MEMBER(ExchangeInt, m_nIndex);
  if (version >= 109) EXCHANGE_MEMBER(ExchangeInt, m_bUnused);
  EXCHANGE_MEMBER(ExchangeInt, m_nPrice);
  EXCHANGE_MEMBER(ExchangeInt, m_nMaxStock);
  EXCHANGE_MEMBER(ExchangeInt, m_nResourceType);
  EXCHANGE_MEMBER(ExchangeInt, m_nSPCost);
  EXCHANGE_MEMBER(ExchangeInt, m_nUseLimit);
  EXCHANGE_MEMBER(ExchangeInt, m_bUnlimitedUses);
  EXCHANGE_MEMBER(ExchangeInt, m_bVanishFromStock);
  EXCHANGE_MEMBER(ExchangeInt, m_nCategory);
  EXCHANGE_MEMBER(ExchangeInt, m_nNeedSense);
  EXCHANGE_MEMBER(ExchangeInt, m_nLearnClass);
  if (version >= 30) EXCHANGE_MEMBER(ExchangeInt, m_bNoForget);
  EXCHANGE_MEMBER(ExchangeInt, m_nKind);
  EXCHANGE_MEMBER(ExchangeInt, m_bMapSkill);
  EXCHANGE_MEMBER(ExchangeInt, m_bMapStock);
  EXCHANGE_MEMBER(ExchangeInt, m_bBattleSkill);
  EXCHANGE_MEMBER(ExchangeInt, m_bBattleQuick);
  EXCHANGE_MEMBER(ExchangeInt, m_bBattleStock);
  EXCHANGE_MEMBER(ExchangeInt, m_nTarget);
  if (version >= 99) {
    EXCHANGE_MEMBER(ExchangeInt, m_nCompatiType);
    EXCHANGE_MEMBER(ExchangeInt, m_bFollowWeaponCompati);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_nAttribute);
  if (version >= 18) {
    EXCHANGE_MEMBER(ExchangeInt, m_nAttributeValue);
    EXCHANGE_MEMBER(ExchangeInt, m_bFollowWeaponAttribute);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_nHitRate);
  if (version >= 17) EXCHANGE_MEMBER(ExchangeInt, m_bFollowWeaponHit);
  EXCHANGE_MEMBER(ExchangeInt, m_nEffectValue);
  if (version >= 79) EXCHANGE_MEMBER(ExchangeInt, m_nDamageRate);
  EXCHANGE_MEMBER(ExchangeInt, m_nCriticalRate);
  EXCHANGE_MEMBER(ExchangeInt, m_bAddWeaponCritical);
  EXCHANGE_MEMBER(ExchangeInt, m_bIgnoreAbility);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nSubEffectA, 9);
  EXCHANGE_MEMBER(ExchangeInt, m_bSubEffectAPercent);
  // Only the first set of nine sub-effects exists before version 80.
  if (version >= 80) {
    EXCHANGE_ARRAY(ExchangeIntArray, m_nSubEffectB, 9);
    EXCHANGE_MEMBER(ExchangeInt, m_bSubEffectBPercent);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_nSpecialEffect);
  EXCHANGE_MEMBER(ExchangeInt, m_nSpecialValue);
  if (version >= 102) {
    EXCHANGE_MEMBER(ExchangeInt, m_bSortNumber);
    EXCHANGE_MEMBER(ExchangeDouble, m_dSortNumber);
  }
  if (version >= 17) EXCHANGE_MEMBER(ExchangeInt, m_bFollowWeaponEffect);
  EXCHANGE_MEMBER(ExchangeInt, m_nEffect);
  if (version >= 14) {
    EXCHANGE_MEMBER(ExchangeInt, m_nCharaAnim);
    EXCHANGE_MEMBER(ExchangeInt, m_nEffectAnim);
  }
  if (version >= 36) EXCHANGE_MEMBER(ExchangeInt, m_nScale);
  // Alpha takes one byte and the three colour values below are shorts, so changing a width would
  // break the layout.
  EXCHANGE_MEMBER(ExchangeByte, m_nAlpha);
  if (version >= 38) {
    EXCHANGE_MEMBER(ExchangeShort, m_nHue);
    EXCHANGE_MEMBER(ExchangeShort, m_nSaturation);
    EXCHANGE_MEMBER(ExchangeShort, m_nBrightness);
  }
  // Two ints that older files hold here are passed over. A version 38 file has both the three
  // shorts above and these ints.
  if (version < 39) SkipInts(mode, 2, file);
  EXCHANGE_MEMBER(ExchangeInt, m_nLearnRate);
  // The int form stays in the stream at every version, even where the double from 122 follows it.
  EXCHANGE_MEMBER(ExchangeInt, m_nLearnRateSenseOld);
  if (version >= 122) EXCHANGE_MEMBER(ExchangeDouble, m_dLearnRateSense);
  EXCHANGE_MEMBER(ExchangeInt, m_nLearnLvMin);
  EXCHANGE_MEMBER(ExchangeInt, m_nLearnLvMax);
  EXCHANGE_MEMBER(ExchangeInt, m_nReserved2);
  EXCHANGE_MEMBER(ExchangeDouble, m_dLearnLvSense);
  if (version >= 103) {
    EXCHANGE_MEMBER(ExchangeInt, m_nRankMin);
    EXCHANGE_MEMBER(ExchangeInt, m_nRankMax);
    EXCHANGE_MEMBER(ExchangeInt, m_nRarity);
  }
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeString, m_strHelp);
  // Files before version 5 hold a string in the place of the sound number; it is skipped so that
  // the reserved text after it is read correctly.
  if (version < 5) {
    SkipString(mode, file);
  } else {
    EXCHANGE_MEMBER(ExchangeInt, m_nSound);
  }
  EXCHANGE_MEMBER(ExchangeString, m_strReserved);
  return TRUE;
}
