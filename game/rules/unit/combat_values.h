#pragma once
// Values a unit's held skills give its attacks and defence: the weapons' hit rate, critical
// rate, compatibility type and attribute, resistance to an attribute, the look of a normal
// attack, whether an enemy can attack at all, and the experience a defeated unit is worth.
// Weapons are the held skills of kind 7 in any skill list, in list and slot order.

class cChara;
class cEnemy;
class cSkill;

int GetWeaponHitRate(const cChara& unit);  // average (integer division); 0 without weapons
int GetSkillHitRate(const cChara& unit, const cSkill& skill);
int GetWeaponCritical(const cChara& unit);  // sum
int GetSkillCritical(const cChara& unit, const cSkill& skill);
// The type the weapons share (types 0 ignored; two different types give 0).
int GetWeaponCompatiType(const cChara& unit);
int GetWeaponAttribute(const cChara& unit);
int GetSkillAttribute(const cChara& unit, const cSkill& skill);
// Percent: 100 for attribute 0, else the class's resistance plus the armour's values, in
// [0, 999].
int GetAttributeResist(const cChara& unit, int attribute);

// The look of a weapon drawn at random for a normal attack.
struct WeaponEffect {
  int effect = 0;
  int charaAnim = 0;
  int effectAnim = 0;
  int sound = 0;
  short hue = 0;
  short saturation = 0;
  short brightness = 0;
  int scale = 0;
  unsigned char alpha = 0;
};
// 0 and `out` untouched without weapons; else one draw (rand() % weapons), 1.
int PickWeaponEffect(const cChara& unit, WeaponEffect& out);

int HasPhysicalAttack(const cEnemy& unit);
int HasMagicAttack(const cEnemy& unit);

// The skill's target setting read against a side code.
int MatchTargetSide(const cSkill& skill, int side);

// Experience for a defeated unit of `defeatedLevel` (fixed: the defeated unit's fixed value).
int CalcExp(const cChara& unit, int defeatedLevel, int finishingBlow, int fixed, int fixedValue);
