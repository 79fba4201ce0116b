// Effective values from equipped skills: weapon effect values, sub-effect A of weapons and
// armour, sub-effect B of the auto-battle mark, limits and skipped indices.

#include "shared/records/cFriend.h"
#include "tests/shared/rules/unit_rules_fixture.h"

namespace {

constexpr int kWeapon = 7;
constexpr int kArmour = 8;

// One skill list: 1 weapon (effect 15, defence -30), 2 weapon (effect 4, defence +50),
// 3 armour (defence +10 %), 4 a battle skill (sub-effect B: attack +5, defence +20 %).
class EquipmentTest : public UnitRulesTest {
 protected:
  EquipmentTest() {
    project.AddSkillList(1, 5);
    project.Attach();
    for (int s = 0; s < 5; ++s) skillAt(0, s).m_nIndex = s;
    Skill(1, kWeapon, 15).m_nSubEffectA[3] = -30;
    Skill(2, kWeapon, 4).m_nSubEffectA[3] = 50;
    cSkill& armour = Skill(3, kArmour, 0);
    armour.m_nSubEffectA[3] = 10;
    armour.m_bSubEffectAPercent = 1;
    cSkill& battle = Skill(4, 0, 0);
    battle.m_bBattleSkill = 1;
    battle.m_nSubEffectB[2] = 5;
    battle.m_nSubEffectB[3] = 20;
    battle.m_bSubEffectBPercent = 0;
    for (int k = 0; k < 9; ++k) unit.m_Param[k].m_nValue = unit.m_Param[k].m_nCurrent = 20;
    unit.m_Slots.resize(1);
  }

  cSkill& Skill(int s, int kind, int effect) {
    cSkill& skill = skillAt(0, s);
    skill.m_nKind = kind;
    skill.m_nEffectValue = effect;
    return skill;
  }

  void Equip(std::initializer_list<int> skills) {
    unit.m_Slots[0].clear();
    for (int s : skills) {
      cAcqSkill slot;
      slot.m_nSkill = s;
      unit.m_Slots[0].push_back(slot);
    }
  }

  cFriend unit;
};

TEST_F(EquipmentTest, WithoutSkillsEffectiveValuesAreTheOwnValues) {
  unit.m_Param[0].m_nCurrent = 7;
  unit.m_Param[5].m_nCurrent = 99;
  Equip({0, 0});
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[0].m_nCurrent, 7);   // remaining HP stays
  EXPECT_EQ(unit.m_Param[5].m_nCurrent, 20);
}

TEST_F(EquipmentTest, WeaponsAndArmourAddTheirEffects) {
  struct Case { std::initializer_list<int> skills; int attack, defence; } cases[] = {
      {{1}, 35, 0},          // 20 - 30 clamps at 0
      {{1, 2}, 39, 50},      // from 0 the second weapon gives 50, not 40
      {{2, 1}, 39, 40},
      {{3}, 20, 22},         // 10 % of 20
      {{4}, 20, 20},         // sub-effect B counts only with the mark in auto mode
  };
  for (const auto& c : cases) {
    Equip(c.skills);
    unit.CalcParam();
    EXPECT_EQ(unit.m_Param[2].m_nCurrent, c.attack) << *c.skills.begin();
    EXPECT_EQ(unit.m_Param[3].m_nCurrent, c.defence) << *c.skills.begin();
  }
  unit.m_Param[3].m_nValue = 25;
  Equip({3});
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[3].m_nCurrent, 28);   // 2.5 rounds up
}

TEST_F(EquipmentTest, EquipmentHoldsHPAndSPWithinTheirLimits) {
  system().m_ParamInfo[1].m_nMax = 50;
  unit.m_Param[0].m_nValue = 1500;
  unit.m_Param[0].m_nCurrent = 1200;
  unit.m_Param[1].m_nValue = 80;
  unit.m_Param[1].m_nCurrent = -4;
  skillAt(0, 2).m_nSubEffectA[0] = 100;   // never raises HP
  Equip({2});
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[0].m_nValue, 999);
  EXPECT_EQ(unit.m_Param[0].m_nCurrent, 999);
  EXPECT_EQ(unit.m_Param[1].m_nValue, 50);
  EXPECT_EQ(unit.m_Param[1].m_nCurrent, 0);

  // Without a weapon or armour nothing is clamped.
  unit.m_Param[0].m_nValue = 1500;
  Equip({4});
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[0].m_nValue, 1500);
}

TEST_F(EquipmentTest, SkillsOutsideTheirListAreSkipped) {
  Equip({9, -1, 2});
  unit.m_Slots.resize(3);             // sets beyond the database
  cAcqSkill stray;
  stray.m_nSkill = 1;
  unit.m_Slots[2].push_back(stray);
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[2].m_nCurrent, 24);
  EXPECT_EQ(unit.m_Param[3].m_nCurrent, 70);
  EXPECT_TRUE(report.closes().empty());
}

TEST_F(EquipmentTest, MarkedSkillAddsSubEffectBInAutoBattleOnly) {
  Equip({2, 4});
  unit.m_Slots[0][1].m_bMarked = 1;
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[2].m_nCurrent, 24);    // manual mode: no sub-effect B

  system().m_nBattleMode = 1;
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[2].m_nCurrent, 29);
  EXPECT_EQ(unit.m_Param[3].m_nCurrent, 90);
  EXPECT_EQ(unit.m_Slots[0][1].m_bMarked, 1);

  skillAt(0, 4).m_bSubEffectBPercent = 1;      // 20 % of 20
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[3].m_nCurrent, 74);
}

TEST_F(EquipmentTest, MarkOnASkillThatMayNotCarryItIsCleared) {
  system().m_nBattleMode = 1;
  struct Case { int skill, index, battle; int wantMark; } cases[] = {
      {4, 4, 1, 1},
      {2, 2, 1, 0},   // a weapon
      {4, 4, 0, 0},   // not usable from the battle's skill command
      {4, 0, 1, 0},   // the empty skill
  };
  for (const Case& c : cases) {
    skillAt(0, c.skill).m_nIndex = c.index;
    skillAt(0, c.skill).m_bBattleSkill = c.battle;
    Equip({c.skill, 4});
    unit.m_Slots[0][0].m_bMarked = 1;
    unit.m_Slots[0][1].m_bMarked = 1;
    unit.CheckMarkedSkill();
    EXPECT_EQ(unit.m_Slots[0][0].m_bMarked, c.wantMark) << c.skill << "," << c.index;
    EXPECT_EQ(unit.m_Slots[0][1].m_bMarked, 1);   // the search stops at the first mark
    skillAt(0, c.skill).m_nIndex = c.skill;
    skillAt(0, c.skill).m_bBattleSkill = 1;
  }
  system().m_nBattleMode = 0;
  Equip({2});
  unit.m_Slots[0][0].m_bMarked = 1;
  unit.CheckMarkedSkill();
  EXPECT_EQ(unit.m_Slots[0][0].m_bMarked, 1);     // manual mode leaves marks alone
}

}  // namespace
