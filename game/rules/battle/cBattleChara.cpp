/*
 * Fills a battle unit from a map unit, lets the battle change that copy, and carries the outcome
 * back. SetChara or SetCharaAsIs takes the values over; damage, healing, land corrections and
 * parameter changes then work on the battle unit's own m_Param with clamping. RenewMapChara ends
 * the path by writing HP, SP, remaining uses and the down flag through m_pChara, so the map unit
 * must outlive that call. Reset clears turn, reduction and animation state but keeps parameters
 * and skills. The animation and layout methods prepare m_Anim and the sprite and body rectangles.
 */
#include "game/rules/battle/cBattleChara.h"

#include "game/rules/battle/TextQueue.h"
#include "game/rules/battle/battle_math.h"
#include "game/rules/unit/combat_values.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "platform/sys/crt_rand.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "game/rules/unit/combat_values.h"
#include "shared/records/cChara.h"
#include "shared/records/cCharaAnimPat.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"
#include "shared/rules/unit_math.h"

#include <cstdio>

namespace {

// Random variance of a damage: DamageRandMin + rand() % (max - min + 1) percent. A maximum
// below the minimum takes the minimum without a draw (reported).
int RandomDamageVariance(int damage) {
  const cSystem& system = CurrentSystem();
  int lo = system.m_nDamageMinPercent;
  // Both ends count, hence the + 1: with 90 and 110 the span is 21 and the draw gives 90..110
  // percent. A draw of 5 turns a damage of 200 into 190.
  int span = system.m_nDamageMaxPercent - lo + 1;
  if (span <= 0) {
    WriteReport("battle: damage variance %d..%d is empty, %d %% taken", lo, system.m_nDamageMaxPercent, lo);
    return ApplyPercent(damage, lo);
  }
  return ApplyPercent(damage, lo + crt::rand() % span);
}

// HP and SP (0 and 1) keep maximum and current apart. For parameters 2..8 the map unit's current
// value becomes both, so m_nValue is the battle's uncorrected base that percentage land
// corrections are taken from.
void CopyFromChara(cBattleChara& unit, cChara& chara) {
  unit.m_pChara = &chara;
  unit.m_strName = chara.m_strName;
  unit.m_bEnemy = chara.m_bEnemy;
  unit.m_bLeader = chara.m_bLeader;
  unit.m_nClass = chara.m_nClass;
  unit.m_nCompatiType = chara.m_nCompatiType;
  for (int k = 0; k < 2; ++k) {
    unit.m_Param[k].m_nValue = chara.m_Param[k].m_nValue;
    unit.m_Param[k].m_nCurrent = chara.m_Param[k].m_nCurrent;
  }
  for (int k = 2; k < 9; ++k) unit.m_Param[k].m_nValue = unit.m_Param[k].m_nCurrent = chara.m_Param[k].m_nCurrent;
  unit.m_Slots = chara.m_Slots;
}

// A correction of 25 on a maximum of 40 is 10 when the land counts in percent, and 25 when it does
// not.
int CorrectionOf(const cLand& land, int k, int maximum) {
  int c = land.m_aParamCorrect[k];
  return land.m_bParamPercent ? ApplyPercent(maximum, c) : c;
}

}  // namespace

int BattleMaxDamage() { return CurrentSystem().m_nDamageLimit; }

cBattleChara::cBattleChara() {
  for (int k = 0; k < 9; ++k) m_Param[k].m_nIndex = k;
  Reset();
}

// Parameters, name, slots and battle AI survive a Reset, but m_nCompatiType does not: a Reset
// after SetChara loses the type copied from the map unit.
void cBattleChara::Reset() {
  m_nTurn = 0;
  m_nActionValue = 0;
  m_bAttacker = 0;
  m_bActed = 0;
  m_bQuickUsed = 0;
  m_bReduction = 0;
  m_nReduction = 0;
  m_nReductionPercent = 100;
  m_nDown = kStanding;
  m_nCompatiType = 0;
  m_ActTime.clear();
  m_Popup = DamagePopup();
  // Idle: cell 0 for ever.
  ANIM_SEQUENCER::PatternList patterns(2);
  patterns[0].push_back(AnimFrame{0, 2147483647, 0});
  patterns[0].push_back(AnimFrame{AnimFrame::kLoop, 0, 0});
  patterns[1] = patterns[0];
  m_Anim.SetPatterns(patterns);
  m_dAnimX = m_dAnimY = m_dAnimVX = m_dAnimVY = 0.0;
  m_nCharaAnim = 0;
  m_nStartFrame = 0;
  // Frame numbers start at 0, so -1 makes even the first frame count as not yet handled.
  m_nAnimFrame = -1;
}

void cBattleChara::SetCharaAnim(int anim, double frameFactor) {
  // Offsets and velocities are cleared before the number is checked, so movement left from the
  // previous action stops even when the animation does not exist.
  m_dAnimX = m_dAnimY = m_dAnimVX = m_dAnimVY = 0.0;
  m_nCharaAnim = anim;
  m_nStartFrame = 0;
  m_nAnimFrame = -1;
  const auto& anims = ProjectDatabase().m_CharaAnims;
  if (IndexOutOfRange(anim, anims.count())) {
    WriteReport("battle: character animation %d does not exist", anim);
    return;
  }
  const cCharaAnimPat& pattern = anims[static_cast<std::size_t>(anim)];
  ANIM_SEQUENCER::PatternList patterns(2);
  patterns[0].push_back(AnimFrame{0, 2147483647, 0});
  patterns[0].push_back(AnimFrame{AnimFrame::kLoop, 0, 0});
  bool startFound = false;
  for (int i = 0; i < pattern.m_vFrames.count(); ++i) {
    const cCharaAnim& frame = pattern.m_vFrames[static_cast<std::size_t>(i)];
    // Durations are cut, not rounded: 5 ticks at a factor of 0.5 become 2.
    patterns[1].push_back(AnimFrame{frame.m_nCell, TruncToInt(frame.m_nTime * frameFactor), 0});
    // Only the first marked frame counts. With no mark m_nStartFrame stays 0, and BeforeStartFrame
    // is then false from the beginning.
    if (frame.m_bEffectStart && !startFound) {
      m_nStartFrame = i;
      startFound = true;
    }
  }
  patterns[1].push_back(AnimFrame{AnimFrame::kJump, 0, 0});
  m_Anim.SetPatterns(patterns);
  m_Anim.SetPattern(1, 1);
}

bool cBattleChara::BeforeStartFrame() const {
  return m_Anim.pattern() == 1 && m_Anim.frame() < m_nStartFrame;
}

// The skill's own values are written first, so `out` is complete on the early return. The weapon
// replaces the whole set, never single fields, and is asked for only when the skill follows it and
// a map unit is present.
void cBattleChara::GetEffectParams(const cSkill& skill, EffectParams& out) const {
  out.effect = skill.m_nEffect;
  out.effectAnim = skill.m_nEffectAnim;
  out.hue = skill.m_nHue;
  out.saturation = skill.m_nSaturation;
  out.value = skill.m_nBrightness;
  out.alpha = skill.m_nAlpha;
  out.scale = skill.m_nScale;
  out.charaAnim = skill.m_nCharaAnim;
  out.sound = skill.m_nSound;
  WeaponEffect weapon;
  if (!skill.m_bFollowWeaponEffect || !m_pChara || !PickWeaponEffect(*m_pChara, weapon)) return;
  out.effect = weapon.effect;
  out.effectAnim = weapon.effectAnim;
  out.hue = weapon.hue;
  out.saturation = weapon.saturation;
  out.value = weapon.brightness;
  out.alpha = weapon.alpha;
  out.scale = weapon.scale;
  out.charaAnim = weapon.charaAnim;
  out.sound = weapon.sound;
}

void cBattleChara::SetChara(cChara& unit) {
  // CalcParam has to run before the copy, which takes the current values of parameters 2..8 as the
  // battle's base.
  unit.CalcParam();
  CopyFromChara(*this, unit);
  if (!IsEquipMode()) return;
  // In equipment mode the list ends up with one entry or, when nothing is equipped, empty. Outside
  // that mode m_BattleAI is left as it was.
  m_BattleAI.clear();
  int list = 0;
  int position = 0;
  FindEquipSkill(unit, &list, &position);
  // The leading :: is needed: inside the class the plain name finds the member GetEquipSkill,
  // which takes no argument.
  const cAcqSkill* equipped = ::GetEquipSkill(static_cast<const cChara&>(unit));
  if (!equipped) return;
  cBattleAI entry;
  entry.m_nAction = 1;
  entry.m_nList = list;
  entry.m_nSlot = position;
  entry.m_nSkill = equipped->m_nSkill;
  m_BattleAI.push_back(entry);
}

// No CalcParam here, so the map unit is not changed and its values count as they stand. Only a
// cEnemy brings a battle-AI list; for another unit m_BattleAI is left alone.
void cBattleChara::SetCharaAsIs(cChara& unit) {
  CopyFromChara(*this, unit);
  const cEnemy* enemy = dynamic_cast<const cEnemy*>(&unit);
  if (enemy) m_BattleAI = enemy->m_BattleAI;
}

void cBattleChara::ApplyLandEffect(const cLand* terrain, const cLand* previous) {
  const cSystem& system = CurrentSystem();
  for (const cLand* land : {previous, terrain}) {
    if (!land) continue;
    int sign = land == previous ? -1 : 1;
    for (int k = 2; k < 9; ++k) {
      if (land->m_aParamCorrect[k] == 0) continue;
      // A percentage is taken from m_nValue, which this method never changes, so a land yields the
      // same amount when it is added and when it is removed: 25 percent of 40 is 10 both times.
      int c = CorrectionOf(*land, k, m_Param[k].m_nValue);
      AddClamped(m_Param[k].m_nCurrent, sign * c, 0, ParamMax(system, k));
    }
  }
}

void cBattleChara::RestoreHpSp() {
  for (int k = 0; k < 2; ++k) m_Param[k].m_nCurrent = m_Param[k].m_nValue;
}

// Searches this unit's own slots, not the map unit's. The pointer leads into m_Slots and holds
// only until those vectors change; a position outside them answers null.
const cAcqSkill* cBattleChara::GetEquipSkill() const {
  int list = 0;
  int position = 0;
  FindEquipSkillPos(&list, &position, m_Slots);
  if (list < 0 || list >= m_Slots.count()) return nullptr;
  const VECTOR_CLASS<cAcqSkill>& set = m_Slots[static_cast<std::size_t>(list)];
  return position >= 0 && position < set.count() ? &set[static_cast<std::size_t>(position)] : nullptr;
}

int cBattleChara::GetEquipSkillNum() const {
  int position = 0;
  FindEquipSkillPos(nullptr, &position, m_Slots);
  return position;
}

int cBattleChara::GetEquipSkillListNum() const {
  int list = 0;
  FindEquipSkillPos(&list, nullptr, m_Slots);
  return list;
}

int cBattleChara::CalcActionAddValue(int otherAgility) const {
  const cSystem& system = CurrentSystem();
  int base = system.m_nAgilityBase;
  // Index 0 of the percentages is the attacker's rate and 1 the defender's, so the two units
  // always read opposite entries.
  int ownRate = system.m_nAgilityPercent[m_bAttacker ? 0 : 1];
  int otherRate = system.m_nAgilityPercent[m_bAttacker ? 1 : 0];
  double own = static_cast<double>(TruncToInt((static_cast<double>(m_Param[8].m_nCurrent) + base) * ownRate / 100.0));
  double other = static_cast<double>(TruncToInt((static_cast<double>(otherAgility) + base) * otherRate / 100.0));
  if (own > 0 && other <= 0) return 200;
  if (own <= 0 && other > 0) return 0;
  if (own + other == 0) return 100;
  // With base 10, rates of 100 and agilities 30 and 10 the shares are 40 and 20: this unit gets
  // 133 and the other, computed from its own side, 66. Two zero shares have already answered 100,
  // which keeps the division away from 0 / 0.
  return TruncToInt(own / (own + other) * 200);
}

int cBattleChara::TakeDamage(int change, int blinkFrames) {
  // The variance comes before the limits, so a high roll cannot pass the system's damage limit.
  int d = RandomDamageVariance(change);
  if (d < 0) d = 0;
  if (d > BattleMaxDamage()) d = BattleMaxDamage();
  AddClamped(m_Param[0].m_nCurrent, -d, 0, m_Param[0].m_nValue);
  if (m_Param[0].m_nCurrent == 0) m_nDown = kJustFell;
  // Popup and result carry the rolled damage, not the HP actually lost: 50 against 30 remaining HP
  // shows and answers 50. A damage of 0 still shows its popup but does not blink.
  m_Popup.nValue = d;
  m_Popup.bShown = 1;
  if (d > 0) m_Popup.nBlink = blinkFrames;
  return d;
}

void cBattleChara::TakeHeal(int change) {
  int maxDamage = BattleMaxDamage();
  // `change` is held within -limit..0: with a limit of 999, -1500 heals 999 and +20 heals nothing.
  // Unlike damage, a zero healing shows no popup.
  if (change < -maxDamage) change = -maxDamage;
  if (change > 0) change = 0;
  AddClamped(m_Param[0].m_nCurrent, -change, 0, m_Param[0].m_nValue);
  if (m_Param[0].m_nCurrent == 0) m_nDown = kJustFell;
  if (change != 0) {
    m_Popup.nValue = -change;
    m_Popup.bShown = 1;
  }
}

void cBattleChara::ChangeParam(int parameter, int delta, int limit, TextQueue* messages) {
  if (delta == 0 || parameter < 0 || parameter >= 9) return;
  int applied = 0;
  // `applied` is what the limits let through: 95 + 10 with a limit of 99 reports 4. At the limit
  // it is 0 and no line is sent.
  AddClampedDelta(&m_Param[parameter].m_nCurrent, delta, 0, limit, &applied);
  if (!messages || applied == 0) return;
  const VECTOR_CLASS<cParamInfo>& table = CurrentSystem().m_ParamInfo;
  std::string name = parameter < table.count() ? table[static_cast<std::size_t>(parameter)].m_strName : "";
  char line[160];
  std::snprintf(line, sizeof line, applied > 0 ? "%s + %d" : "%s - %d", name.c_str(), applied > 0 ? applied : -applied);
  messages->Push(line);
}

// m_nSlot must be set before, since the sides mirror each other. The sprite grows upward from a
// fixed bottom at y + 96. At scale 100 and x = 0 the sprite starts at 32 for side A and 16 for
// side B, yet both bodies span 32..64, so GetCenterX gives 48 for either.
void cBattleChara::SetLayout(int scalePercent, int x, int y) {
  m_dScale = scalePercent / 100.0;
  double size = m_dScale * 48;
  double f = x + 48 - size / 2;
  int left = TruncToInt(m_nSlot == kSlotB ? f - m_dScale * 8 : f + m_dScale * 8);
  int top = TruncToInt(y + 96 - size);
  int side = TruncToInt(size);
  m_rcSprite[0] = left;
  m_rcSprite[1] = top;
  m_rcSprite[2] = left + side;
  m_rcSprite[3] = top + side;
  int inset = TruncToInt(m_dScale * 16);
  m_rcBody[0] = m_rcSprite[0] + (m_nSlot == kSlotB ? inset : 0);
  m_rcBody[1] = m_rcSprite[1] + inset;
  m_rcBody[2] = m_rcSprite[2] - (m_nSlot == kSlotA ? inset : 0);
  m_rcBody[3] = m_rcSprite[3];
}

int cBattleChara::GetCenterX() const { return (m_rcBody[0] + m_rcBody[2]) / 2; }

int cBattleChara::GetCenterY() const { return (m_rcBody[1] + m_rcBody[3]) / 2; }

int RenewMapChara(cBattleChara& unit, bool training) {
  if (training) {
    ECSP("RenewMapChara()はトレーニングでは無効！");
    return 0;
  }
  cChara* chara = unit.m_pChara;
  if (!chara) return 0;
  chara->m_bDown = unit.m_nDown != kStanding ? 1 : 0;
  for (int k = 0; k < 2; ++k) chara->m_Param[k].m_nCurrent = unit.m_Param[k].m_nCurrent;
  for (int i = 0; i < unit.m_Slots.count() && i < chara->m_Slots.count(); ++i) {
    const VECTOR_CLASS<cAcqSkill>& from = unit.m_Slots[static_cast<std::size_t>(i)];
    VECTOR_CLASS<cAcqSkill>& to = chara->m_Slots[static_cast<std::size_t>(i)];
    for (int j = 0; j < from.count() && j < to.count(); ++j) {
      const cAcqSkill& entry = from[static_cast<std::size_t>(j)];
      const cSkill* skill = HeldSkill(entry);
      // Uses go back only for skills with a resource type, and only where the map unit's slot
      // still holds the same skill; otherwise the count would land on a different one.
      if (!skill || skill->m_nResourceType == 0) continue;
      if (to[static_cast<std::size_t>(j)].m_nSkill == entry.m_nSkill)
        to[static_cast<std::size_t>(j)].m_nUses = entry.m_nUses;
    }
  }
  chara->CalcParam();
  if (unit.m_nDown == kStanding) return 0;
  bool staysByEvent = chara->m_bEventUnit && chara->m_bEventUnitStays == 0;
  if (!unit.m_bEnemy && !CurrentSystem().m_bReviveAfterStage && !staysByEvent) {
    // AddFallen must see the unit before its class is cleared, because class 0 marks the slot as
    // left.
    if (cFriend* friendUnit = dynamic_cast<cFriend*>(chara)) GameParty().AddFallen(*friendUnit);
    chara->m_nClass = 0;
  }
  return 1;
}

void ApplyLandEffectToChara(cChara& unit, const cLand& terrain) {
  const cSystem& system = CurrentSystem();
  for (int k = 2; k < 9; ++k) {
    // Here the percentage is taken from the current value, unlike in ApplyLandEffect, so repeated
    // calls build on each other: 20 percent turns 50 into 60, then 72.
    int c = terrain.m_aParamCorrect[k];
    if (c == 0) continue;
    if (terrain.m_bParamPercent) c = ApplyPercent(unit.m_Param[k].m_nCurrent, c);
    AddClamped(unit.m_Param[k].m_nCurrent, c, 0, ParamMax(system, k));
  }
}
