#pragma once
// The numbers of one battle action between two battle units: hit rate, critical rate, HP change
// (positive damage, negative healing), compatibility type and attribute. The battle fills one
// before every action; the map's forecast and the enemy AI fill their own with the same code.

class cBattleChara;
class cSkill;

// Action kinds.
enum BattleAction { kActAttack = 0, kActSkill = 1, kActQuick = 2, kActStock = 3, kActNone = 4 };

class cBattleCalc {
 public:
  cBattleChara* m_pUnitA = nullptr;
  cBattleChara* m_pUnitB = nullptr;
  cBattleChara* m_pAttacker = nullptr;
  cBattleChara* m_pDefender = nullptr;
  int m_nTerrain = 0;
  int m_nAction = kActNone;
  int m_bQuick = 0;
  int m_nSkillList = 0;
  int m_nSkill = 0;
  int m_nExtra = 0;
  cBattleChara* m_pTarget = nullptr;
  int m_nHitRate = 0;
  int m_nCritical = 0;
  int m_nChange = 0;
  int m_nCompatiType = 0;
  int m_nAttribute = 0;

  // Stores the arguments, clears the target and computes. Answers 1 when something was computed.
  int Setup(cBattleChara* unitA, cBattleChara* unitB, cBattleChara* attacker, cBattleChara* defender,
            int terrain, int action, int quick, int skillList, int skill, int extra);
  int Calc();

  int CalcAttack(cBattleChara* attacker, cBattleChara* defender);
  int CalcSkill(cBattleChara* attacker, const cSkill& skill, cBattleChara* defender);

  // The calculation routine of a skill kind (0..6), or 0 (reported) for another kind.
  int CalcByKind(int kind, cBattleChara* attacker, const cSkill& skill, cBattleChara* target);

  int FinishDamage(cBattleChara* target, int change, int attribute) const;
  int FinishHeal(cBattleChara* target, int change, int attribute) const;
  // A sub-effect A value on the target: attribute and terrain rates, within the parameter's limit.
  int SubEffectValue(const cBattleChara* target, int value, int attribute, int parameter) const;

 private:
  void CalcDamaging(cBattleChara* attacker, const cSkill& skill, cBattleChara* target, bool magic);
  void CalcNonDamaging(cBattleChara* attacker, const cSkill& skill, cBattleChara* target, int change);
  void CalcRateOnly(cBattleChara* attacker, const cSkill& skill);
  void TypeAndAttribute(cBattleChara* attacker, const cSkill& skill);
};

// The target side of an action: 0 unit A, 1 unit B, 2 time, 3 terrain.
int GetTargetSide(const cBattleChara& actor, int action, const cSkill* skill);

// ---- Formulas ----
int CalcHitValue(int base, int skill, int reaction, const cSkill& record);
int CalcCriticalValue(int base, int skill, int reaction, const cSkill& record);
int CalcDamageValue(int userStat, int targetStat, const cSkill& record);
int CalcHealValue(int stat, int power, int percent, int addition);
void ApplyCompatibility(int* hit, int* critical, int* change, int attackType, int targetType);
int ApplyAttributeRate(int value, int attribute, int targetRate, int terrain);

// ---- Battle-unit queries ----
int GetHitBase(const cBattleChara& unit, const cSkill& skill);
int GetHitRate(const cBattleChara& unit, int base, const cSkill& skill, const cBattleChara& target);
int GetCriticalBase(const cBattleChara& unit, const cSkill& skill);
int GetCriticalRate(const cBattleChara& unit, int base, const cSkill& skill, const cBattleChara& target);
int GetCompatType(const cBattleChara& unit, const cSkill& skill);
int GetAttribute(const cBattleChara& unit, const cSkill& skill);
int GetAttributeRate(const cBattleChara& unit, int attribute);

// The class's normal-attack skill of a battle unit, or null.
const cSkill* NormalAttackSkill(const cBattleChara& unit);
