/*
 * Computes, from the skill's kind and ticked options, a map from control id to enabled state and a
 * set of checks to untick. DecideSkillEnables starts with an empty result and passes it through
 * one helper per part of the sheet. A later write to an id replaces the earlier one, so the order
 * of Set and Clear calls matters.
 */
#include "editor/database/skill_sheet_rules.h"

#include "resources/skill_sheet_dialog.h"

#include <initializer_list>

namespace {

enum { kWeapon = 7, kArmour = 8 };

void Set(SkillEnables& out, std::initializer_list<WORD> ids, bool on) {
  for (WORD id : ids) out.enabled[id] = on;
}

// Reads exactly nine ids from the pointer, so a table passed here needs at least nine entries.
void Set(SkillEnables& out, const WORD* ids, bool on) {
  for (int i = 0; i < 9; ++i) out.enabled[ids[i]] = on;
}

// Disabled and unticked.
void Clear(SkillEnables& out, std::initializer_list<WORD> ids) {
  Set(out, ids, false);
  out.cleared.insert(ids.begin(), ids.end());
}

void DecideResource(SkillEnables& out, const SkillControlState& s) {
  if (s.kind == kWeapon || s.kind == kArmour) {
    Set(out, {IDC_SK_RESOURCE, IDC_SK_SP, IDC_SK_USES, IDC_SK_UNLIMITED}, false);
    return;
  }
  bool uses = s.resourceType == 1;
  Set(out, {IDC_SK_RESOURCE}, true);
  Set(out, {IDC_SK_SP}, !uses);
  Set(out, {IDC_SK_UNLIMITED}, uses);
  // The count is editable only when uses are limited: resource type 1 with unlimited ticked gives
  // SP off, the unlimited check on and the count off.
  Set(out, {IDC_SK_USES}, uses && !s.unlimited);
}

void DecideUsability(SkillEnables& out, int k) {
  if (k == kWeapon || k == kArmour) {
    Clear(out, {IDC_SK_MAP_SKILL, IDC_SK_MAP_STOCK, IDC_SK_BATTLE_SKILL, IDC_SK_BATTLE_QUICK, IDC_SK_BATTLE_STOCK});
    return;
  }
  Set(out, {IDC_SK_BATTLE_SKILL, IDC_SK_BATTLE_QUICK, IDC_SK_BATTLE_STOCK}, true);
  if (k == 2)
    Set(out, {IDC_SK_MAP_SKILL, IDC_SK_MAP_STOCK}, true);
  else
    Clear(out, {IDC_SK_MAP_SKILL, IDC_SK_MAP_STOCK});
  // Has to come after the general enable above, which it overrides for kind 4.
  if (k == 4) Clear(out, {IDC_SK_BATTLE_QUICK});
}

// Attribute, hit and critical controls and the sub-effects, by kind.
void DecideAttributes(SkillEnables& out, const SkillControlState& s) {
  int k = s.kind;
  bool compati = false, followCompati = false, elem = false, elemValue = false, followElem = false;
  bool hit = true, followHit = false, critical = false, addCritical = false, subA = true, subB = true;
  if (k == 4 || k == 6) {
    subA = false;
  } else if (k == kWeapon) {
    compati = elem = critical = true;
    subB = false;
  } else if (k == kArmour) {
    elem = elemValue = true;
    hit = subB = false;
  } else {
    bool attack = k == 0 || k == 1;
    // While following is ticked this control is locked but its follow check stays enabled, so the
    // choice can be undone; the element and hit pairs below work the same way.
    compati = attack && !s.followCompati;
    followCompati = attack;
    elem = !s.followElem;
    followElem = followHit = critical = addCritical = true;
    hit = !s.followHit;
  }
  Set(out, {IDC_SK_COMPATI}, compati);
  Set(out, {IDC_SK_FOLLOW_COMPATI}, followCompati);
  Set(out, {IDC_SK_ELEM}, elem);
  Set(out, {IDC_SK_ELEM_VALUE}, elemValue);
  Set(out, {IDC_SK_FOLLOW_ELEM}, followElem);
  Set(out, {IDC_SK_HIT}, hit);
  Set(out, {IDC_SK_FOLLOW_HIT}, followHit);
  Set(out, {IDC_SK_CRITICAL}, critical);
  Set(out, {IDC_SK_ADD_CRITICAL}, addCritical);
  Set(out, kSkillSubAIds, subA);
  Set(out, kSkillSubBIds, subB);
}

void DecideEffect(SkillEnables& out, const SkillControlState& s) {
  bool equipment = s.kind == kWeapon || s.kind == kArmour;
  // followEffect counts only for the other kinds: a weapon enables the effect controls whatever it
  // says, and armour disables them.
  bool effects = s.kind == kArmour ? false : s.kind == kWeapon ? true : !s.followEffect;
  if (equipment) {
    Set(out, {IDC_SK_SUB_A_PERCENT}, true);
    Set(out, {IDC_SK_SUB_B_PERCENT, IDC_SK_VANISH, IDC_SK_FOLLOW_EFFECT}, false);
  } else {
    Clear(out, {IDC_SK_SUB_A_PERCENT});
    Set(out, {IDC_SK_SUB_B_PERCENT, IDC_SK_VANISH, IDC_SK_FOLLOW_EFFECT}, true);
  }
  Set(out,
      {IDC_SK_EFFECT, IDC_SK_EFFECT_LIST, IDC_SK_EFFECT_ANIM, IDC_SK_HUE, IDC_SK_SATURATION, IDC_SK_BRIGHTNESS,
       IDC_SK_ALPHA, IDC_SK_SCALE, IDC_SK_CHARA_ANIM, IDC_SK_SOUND},
      effects);
}

}  // namespace

SkillEnables DecideSkillEnables(const SkillControlState& state) {
  SkillEnables out;
  int k = state.kind;
  out.target = k == 0 || k == 1 ? 1 : k == 4 ? 2 : k == 6 ? 3 : 0;
  DecideResource(out, state);
  DecideUsability(out, k);
  Set(out, {IDC_SK_EFFECT_VALUE}, k != 5 && k != kArmour);
  Set(out, {IDC_SK_IGNORE_STATS, IDC_SK_DAMAGE}, k >= 0 && k <= 3);
  DecideAttributes(out, state);
  DecideEffect(out, state);
  Set(out, {IDC_SK_SORT_NO}, state.sortNumber);
  return out;
}

int PreviewEffectAnimIndex(int number, int count) {
  // The empty list is tested first, or a negative number would return 0, an element that does not
  // exist. With count 5, number 9 gives 4 and number -2 gives 0.
  if (count <= 0) return -1;
  if (number < 0) return 0;
  return number < count ? number : count - 1;
}
