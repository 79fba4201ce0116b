// Weapon-derived values, attribute resistance, the enemies' attack tests and experience.

#include "game/rules/unit/combat_values.h"
#include "game/rules/unit/unit_equipment.h"
#include "platform/sys/crt_rand.h"
#include "tests/game/rules/unit_fixture.h"

namespace {

using CombatValues = UnitTest;

// Skill 4 is held beside the two weapons but adds nothing to either value: the average and the sum
// come from skills 1 and 2 alone.
TEST_F(CombatValues, WeaponHitRateIsTheIntegerAverageAndCriticalTheSum) {
  Hold({1, 2, 4});
  EXPECT_EQ(GetWeaponHitRate(unit), 77);  // (70 + 85) / 2
  EXPECT_EQ(GetWeaponCritical(unit), 12);
  cSkill& attack = skillAt(0, 4);
  attack.m_nHitRate = 95;
  attack.m_nCriticalRate = 3;
  EXPECT_EQ(GetSkillHitRate(unit, attack), 95);
  EXPECT_EQ(GetSkillCritical(unit, attack), 3);
  // The two flags work differently: following the hit rate replaces the skill's own 95 with 77,
  // while the critical flag adds the weapons' 12 to its own 3.
  attack.m_bFollowWeaponHit = 1;
  attack.m_bAddWeaponCritical = 1;
  EXPECT_EQ(GetSkillHitRate(unit, attack), 77);
  EXPECT_EQ(GetSkillCritical(unit, attack), 15);
  // With no weapon held there is nothing to average, and the rate must be 0 rather than a division
  // by zero.
  Hold({4});
  EXPECT_EQ(GetWeaponHitRate(unit), 0);
}

// Attribute 0 is neutral and yields to the other weapon's attribute; two different non-zero
// attributes cancel to 0.
TEST_F(CombatValues, WeaponAttributeIsSharedOrZero) {
  struct Case { int a1, a2, want; } cases[] = {{0, 2, 2}, {2, 2, 2}, {1, 2, 0}};
  for (const Case& c : cases) {
    skillAt(0, 1).m_nAttribute = c.a1;
    skillAt(0, 2).m_nAttribute = c.a2;
    Hold({1, 2});
    EXPECT_EQ(GetWeaponAttribute(unit), c.want);
  }
  // The last case leaves weapons of attributes 1 and 2 in hand, so following them turns the
  // skill's own 1 into 0.
  skillAt(0, 4).m_nAttribute = 1;
  skillAt(0, 4).m_bFollowWeaponAttribute = 1;
  EXPECT_EQ(GetSkillAttribute(unit, skillAt(0, 4)), 0);
}

// Armour adds its value only to the attribute it carries, and the sum is kept within 0 to 999: -30
// becomes 0 and 1010 becomes 999.
TEST_F(CombatValues, AttributeResistAddsArmourAndIsClamped) {
  classAt(1).m_AttrResist = {100, -50, 990};
  skillAt(0, 3).m_nAttribute = 1;
  skillAt(0, 3).m_nAttributeValue = 20;
  Hold({3});
  EXPECT_EQ(GetAttributeResist(unit, 0), 100);
  EXPECT_EQ(GetAttributeResist(unit, 1), 0);  // -50 + 20
  skillAt(0, 3).m_nAttribute = 2;
  EXPECT_EQ(GetAttributeResist(unit, 2), 999);  // 990 + 20
  EXPECT_EQ(GetAttributeResist(unit, 1), 0);
}

TEST_F(CombatValues, PickWeaponEffectDrawsOneWeaponOrLeavesTheDefaults) {
  WeaponEffect effect;
  effect.scale = 123;
  Hold({4});
  EXPECT_EQ(PickWeaponEffect(unit, effect), 0);
  EXPECT_EQ(effect.scale, 123);
  skillAt(0, 1).m_nScale = 150;
  skillAt(0, 2).m_nScale = 250;
  Hold({1, 2});
  // Seeding twice lets the test predict the draw: 41 is odd, so the second held weapon, with scale
  // 250, is expected.
  crt::srand(1);
  int expected = crt::rand() % 2 == 0 ? 150 : 250;
  crt::srand(1);
  EXPECT_EQ(PickWeaponEffect(unit, effect), 1);
  EXPECT_EQ(effect.scale, expected);
}

TEST_F(CombatValues, CalcExpOnWorkedExamples) {
  system().m_nExpBase = 10;
  system().m_dExpPerLevel = 2.5;
  system().m_dExpPerDifficulty = 0.5;
  system().m_dExpFinishRate = 1.5;
  // These limits are wide enough that the cases below, even the negative one, show the unclamped
  // result.
  system().m_nExpMin = -100;
  system().m_nExpMax = 1000;
  system().m_nDifficultyVariable = 0;
  AddPartyVariable(1, 0, 10);
  GameParty().m_CommonValues.assign(5, 0);
  BindPtVals(ProjectDatabase().m_PartyVals, GameParty().m_CommonValues);
  unit.m_nLevel = 10;
  struct Case { int difficulty, defeated, finish, fixed, fixedValue, rate, want; } cases[] = {
      // (0 x 0.5 + 1) x (-3 x 2.5 + 10) = 2.5 -> 2
      {0, 7, 0, 0, 0, 100, 2},
      // the same with a class rate of 150: 2 x 150 / 100 = 3
      {0, 7, 0, 0, 0, 150, 3},
      // (-5 x 2.5 + 10) = -2.5 -> -2 before the limits
      {0, 5, 0, 0, 0, 100, -2},
      // difficulty 2: (2 x 0.5 + 1) x (3 x 2.5 + 10) = 35; finishing blow 35 x 1.5 = 52.5 -> 52
      {2, 13, 1, 0, 0, 100, 52},
      // fixed 40 also goes through the finishing blow and the class rate: 60 x 50 / 100
      {0, 1, 1, 1, 40, 50, 30},
  };
  for (const Case& c : cases) {
    // The difficulty reaches CalcExp through party variable 0, which reads common value 1.
    GameParty().m_CommonValues[1] = c.difficulty;
    classAt(1).m_nExpRate = c.rate;
    EXPECT_EQ(CalcExp(unit, c.defeated, c.finish, c.fixed, c.fixedValue), c.want)
        << c.difficulty << " " << c.defeated;
  }
  // The last case left the difficulty at 0, so the first call computes -2 and is raised to 1; the
  // second computes 52 and is cut to 40.
  system().m_nExpMin = 1;
  system().m_nExpMax = 40;
  classAt(1).m_nExpRate = 100;
  EXPECT_EQ(CalcExp(unit, 5, 0, 0, 0), 1);
  GameParty().m_CommonValues[1] = 2;
  EXPECT_EQ(CalcExp(unit, 13, 1, 0, 0), 40);
}

TEST_F(CombatValues, EnemiesAttackWithTheirNormalAttackOrAnUsableAiSkill) {
  cEnemy enemy;
  enemy.m_nClass = 1;
  enemy.m_BattleAI.clear();
  classAt(1).m_nAttackList = 0;
  classAt(1).m_nAttackSkill = 4;  // physical, 5 SP
  Hold(enemy, {4, 5});
  enemy.m_Param[1].m_nCurrent = 0;
  EXPECT_EQ(HasPhysicalAttack(enemy), 1);  // outside equipment mode the kind is enough
  // Skill 5 is held, but it counts only once an AI entry names it.
  EXPECT_EQ(HasMagicAttack(enemy), 0);
  system().m_nBattleMode = 1;
  EXPECT_EQ(HasPhysicalAttack(enemy), 0);  // 0 SP
  enemy.m_Param[1].m_nCurrent = 5;
  EXPECT_EQ(HasPhysicalAttack(enemy), 1);
  cBattleAI ai;
  ai.m_nAction = 1;
  ai.m_nList = 0;
  ai.m_nSkill = 5;
  enemy.m_BattleAI.push_back(ai);
  EXPECT_EQ(HasMagicAttack(enemy), 1);
  // The SP still suffice here; running out of uses alone makes the skill unusable.
  enemy.m_Slots[0][1].m_nUses = 0;
  EXPECT_EQ(HasMagicAttack(enemy), 0);
}

TEST_F(CombatValues, TargetSideTable) {
  cSkill skill;
  // The result is more than yes or no: target 0 gives 1 for side 1, target 1 gives 1 for side 2,
  // targets 2 and 3 return their own number, and the unknown target 9 gives 0.
  struct Case { int target, side, want; } cases[] = {
      {0, 1, 1}, {0, 0, 0}, {1, 1, 0}, {1, 2, 1}, {2, 0, 2}, {3, 1, 3}, {9, 1, 0},
  };
  for (const Case& c : cases) {
    skill.m_nTarget = c.target;
    EXPECT_EQ(MatchTargetSide(skill, c.side), c.want) << c.target << "," << c.side;
  }
}

}  // namespace
