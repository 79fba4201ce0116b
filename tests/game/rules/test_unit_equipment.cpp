// Effective parameters, equipping, held-skill queries, using a skill and the prices.

#include "game/rules/unit/combat_values.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/records/cEvent.h"
#include "tests/game/rules/unit_fixture.h"

namespace {

using UnitEquipment = UnitTest;

TEST_F(UnitEquipment, WithoutSkillsEveryValueIsItsBaseAndTheTypeIs0) {
  // Stale results: CalcParam has to start again from the base values and not build on what the
  // last call left.
  unit.m_Param[2].m_nCurrent = 99;
  unit.m_nCompatiType = 4;
  unit.CalcParam();
  for (int k = 2; k < 9; ++k) EXPECT_EQ(unit.m_Param[k].m_nCurrent, 20) << k;
  EXPECT_EQ(unit.m_nCompatiType, 0);
}

TEST_F(UnitEquipment, EachAdditionIsClampedAtOnceInSkillListOrder) {
  // The order decides the result: + 50 first and - 30 after it would give 40, the same as adding
  // without the stop at 0.
  skillAt(0, 1).m_nSubEffectA[3] = -30;
  skillAt(0, 2).m_nSubEffectA[3] = 50;
  Hold({1, 2});
  unit.CalcParam();
  // 20 - 30 stops at 0, then + 50: 50, not 40.
  EXPECT_EQ(unit.m_Param[3].m_nCurrent, 50);
  // Both weapons' effect values go to attack: 20 + 10 + 20.
  EXPECT_EQ(unit.m_Param[2].m_nCurrent, 50);
}

TEST_F(UnitEquipment, PercentSubEffectsUseTheBaseValueAndTheParameterLimit) {
  skillAt(0, 3).m_bSubEffectAPercent = 1;
  skillAt(0, 3).m_nSubEffectA[4] = 25;   // 25 % of 20 = 5
  skillAt(0, 3).m_nSubEffectA[5] = 9000; // far above the limit
  Hold({3});
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[4].m_nCurrent, 25);
  EXPECT_EQ(unit.m_Param[5].m_nCurrent, ParamMaxForTest(5));
}

TEST_F(UnitEquipment, HpAndSpTakeNoSubEffectButAreCutToTheirLimitWithEquipment) {
  skillAt(0, 3).m_nSubEffectA[0] = 100;
  unit.m_Param[0].m_nValue = unit.m_Param[0].m_nCurrent = 100000;
  // With nothing held, HP stays at 100000, above its limit. The cut belongs to the equipment
  // calculation and happens only once skill 3 is held.
  Hold({});
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[0].m_nValue, 100000);
  Hold({3});
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[0].m_nValue, ParamMaxForTest(0));
  EXPECT_EQ(unit.m_Param[0].m_nCurrent, ParamMaxForTest(0));
  EXPECT_EQ(unit.m_Param[1].m_nValue, 20);
}

TEST_F(UnitEquipment, SubEffectBCountsOnlyForTheEquippedSkillInEquipmentMode) {
  skillAt(0, 4).m_nSubEffectB[6] = 7;
  Hold({4});
  // The mark alone is not enough. The three steps show that the 7 counts only when the mark and
  // battle mode 1 come together.
  unit.m_Slots[0][0].m_bMarked = 1;
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[6].m_nCurrent, 20);
  system().m_nBattleMode = 1;
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[6].m_nCurrent, 27);
  unit.m_Slots[0][0].m_bMarked = 0;
  unit.CalcParam();
  EXPECT_EQ(unit.m_Param[6].m_nCurrent, 20);
}

TEST_F(UnitEquipment, CompatibilityTypeFollowsTheWeaponsOrTheEquippedSkill) {
  // Type 0 is neutral and gives way to the other weapon's type. Two different types, such as 3 and
  // 5, cancel to 0.
  struct Case { int type1, type2, want; } cases[] = {{0, 3, 3}, {3, 3, 3}, {3, 5, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    skillAt(0, 1).m_nCompatiType = c.type1;
    skillAt(0, 2).m_nCompatiType = c.type2;
    Hold({1, 2, 4});
    unit.CalcParam();
    EXPECT_EQ(unit.m_nCompatiType, c.want) << c.type1 << "," << c.type2;
  }
  skillAt(0, 1).m_nCompatiType = 3;
  skillAt(0, 2).m_nCompatiType = 0;
  skillAt(0, 4).m_nCompatiType = 6;
  system().m_nBattleMode = 1;
  Hold({1, 2, 4});
  ASSERT_EQ(EquipSkill(unit, 0, 2), 1);
  // EquipSkill recalculates the unit by itself, so the type is right without a call of CalcParam.
  EXPECT_EQ(unit.m_nCompatiType, 6);
  // With this flag the equipped skill gives up its own type 6 and takes the 3 of the weapons.
  skillAt(0, 4).m_bFollowWeaponCompati = 1;
  unit.CalcParam();
  EXPECT_EQ(unit.m_nCompatiType, 3);
}

TEST_F(UnitEquipment, EquipSkillRefusesWeaponsArmourAndNonBattleSkills) {
  system().m_nBattleMode = 1;
  skillAt(0, 6).m_bBattleSkill = 0;
  Hold({1, 3, 6, 4});
  ASSERT_EQ(EquipSkill(unit, 0, 3), 1);
  // The positions hold a weapon, armour, a skill that is not for battle, and nothing: 4 is one
  // past the end. A refusal keeps the skill equipped before, at position 3.
  for (int position : {0, 1, 2, 4}) {
    EXPECT_EQ(EquipSkill(unit, 0, position), 0) << position;
    EXPECT_EQ(GetEquipSkillNum(unit), 3);
  }
  // List -1 takes the equipped skill off and counts as success; the position does not matter.
  EXPECT_EQ(EquipSkill(unit, -1, 2), 1);
  EXPECT_EQ(GetEquipSkillNum(unit), -1);
  EXPECT_EQ(GetEquipSkillListNum(unit), -1);
  EXPECT_EQ(GetEquipSkill(unit), nullptr);
}

TEST_F(UnitEquipment, OutsideEquipmentModeTheSearchAnswersZero) {
  Hold({4});
  // The 0 answered below is not a find, since no skill is marked. Callers have to check the battle
  // mode before they use it as a position.
  unit.m_Slots[0][0].m_bMarked = 0;
  EXPECT_EQ(GetEquipSkillNum(unit), 0);
  EXPECT_EQ(GetEquipSkillListNum(unit), 0);
  int list = 7;
  int position = 7;
  FindEquipSkillPos(&list, &position, unit.m_Slots);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(position, 0);
}

TEST_F(UnitEquipment, EquipClassSkillTakesTheNormalAttackUnlessTheClassHasNone) {
  system().m_nBattleMode = 1;
  classAt(1).m_nAttackList = 0;
  classAt(1).m_nAttackSkill = 4;
  Hold({1, 5, 4});
  EXPECT_EQ(EquipClassSkill(unit), 1);
  EXPECT_EQ(GetEquipSkillNum(unit), 2);
  // The refusal leaves the earlier choice equipped, so a return of 0 does not mean that the unit
  // has no skill.
  classAt(1).m_bNoAttack = 1;
  EXPECT_EQ(EquipClassSkill(unit), 0);
  EXPECT_EQ(GetEquipSkillNum(unit), 2);
}

TEST_F(UnitEquipment, GetAcqSkillNumAnswers0ForPosition0AndForNoSkill) {
  Hold({4, 5});
  EXPECT_EQ(GetAcqSkillNum(unit, 0, 4), 0);
  EXPECT_EQ(GetAcqSkillNum(unit, 0, 5), 1);
  // The same 0 as for skill 4, which is held at position 0, so the answer cannot tell whether a
  // skill is held.
  EXPECT_EQ(GetAcqSkillNum(unit, 0, 6), 0);
  EXPECT_EQ(CountAcqSkills(unit), 2);
}

TEST_F(UnitEquipment, CanUseAndConsumeFollowTheResourceType) {
  Hold({4, 5, 7, 0});
  cAcqSkill& sp = unit.m_Slots[0][0];
  cAcqSkill& counted = unit.m_Slots[0][1];
  cAcqSkill& unlimited = unit.m_Slots[0][2];
  struct Case { const cAcqSkill* entry; int uses, sp, want; } cases[] = {
      {&sp, 0, 5, 1},        {&sp, 0, 4, 0},       {&counted, 1, 0, 1},
      {&counted, 0, 99, 0},  {&unlimited, 0, 0, 1}, {&unit.m_Slots[0][3], 0, 99, 0},
  };
  for (const Case& c : cases) {
    // The entries belong to the non-const unit, so casting const away to write the uses is well
    // defined.
    const_cast<cAcqSkill*>(c.entry)->m_nUses = c.uses;
    EXPECT_EQ(CanUse(*c.entry, c.sp), c.want) << c.entry->m_nSkill << " uses " << c.uses << " sp " << c.sp;
  }
  skillAt(0, 4).m_nSPCost = 0;
  EXPECT_EQ(CanUse(sp, 0), 1);

  skillAt(0, 4).m_nSPCost = 8;
  unit.m_Param[1].m_nCurrent = 5;
  // Consume does not ask whether the cost can be paid: 5 - 8 stops at 0. Callers check with CanUse
  // first.
  Consume(sp, unit.m_Param[1]);
  EXPECT_EQ(unit.m_Param[1].m_nCurrent, 0);  // clamped at 0
  counted.m_nUses = 2;
  Consume(counted, unit.m_Param[1]);
  EXPECT_EQ(counted.m_nUses, 1);
  counted.m_nUses = 0;
  Consume(counted, unit.m_Param[1]);
  EXPECT_EQ(counted.m_nUses, 0);
  unlimited.m_nUses = 2;
  Consume(unlimited, unit.m_Param[1]);
  EXPECT_EQ(unlimited.m_nUses, 2);
}

TEST_F(UnitEquipment, RecoverAllRefillsUsesOnlyInListsThatAskForIt) {
  // HP is refilled either way; the list's flag decides about the uses alone.
  listAt(0).m_bRefillAfterStage = 0;
  Hold({5});
  unit.m_Slots[0][0].m_nUses = 0;
  unit.m_Param[0].m_nCurrent = 3;
  RecoverAll(unit);
  EXPECT_EQ(unit.m_Param[0].m_nCurrent, 20);
  EXPECT_EQ(unit.m_Slots[0][0].m_nUses, 0);
  listAt(0).m_bRefillAfterStage = 1;
  RecoverAll(unit);
  EXPECT_EQ(unit.m_Slots[0][0].m_nUses, 3);
}

TEST_F(UnitEquipment, ResetForStageReplacesAnEquippedSkillThatCannotBeUsed) {
  system().m_nBattleMode = 1;
  classAt(1).m_nAttackSkill = 5;
  Hold({4, 5});
  ASSERT_EQ(EquipSkill(unit, 0, 0), 1);
  // The SP is not refilled before the choice, or skill 4 would stay. The class's attack skill 5,
  // at position 1, needs uses instead of SP and replaces it.
  unit.m_Param[1].m_nCurrent = 2;  // below the cost of 5
  unit.m_bDown = 1;
  unit.m_bPlaced = 1;
  ResetForStage(unit);
  EXPECT_EQ(unit.m_bDown, 0);
  EXPECT_EQ(unit.m_bPlaced, 0);
  EXPECT_EQ(GetEquipSkillNum(unit), 1);
}

TEST_F(UnitEquipment, RememberedMenuPositionsFallBackToTheFirstUsableList) {
  Hold({6, 4});
  skillAt(0, 6).m_bMapSkill = 1;
  unit.m_nMapSkillList = 0;
  unit.m_nMapSkillSlot = 0;
  int list = -1;
  int position = -1;
  EXPECT_EQ(GetMapSkillPos(unit, &list, &position), 1);
  EXPECT_EQ(position, 0);
  unit.m_nMapSkillSlot = 1;  // skill 4 is not a map skill
  EXPECT_EQ(GetMapSkillPos(unit, &list, &position), 1);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(position, 0);
  // No usable list is left now, so the call answers 0 although skill 6 is still held.
  listAt(0).m_UseTable[6] = 0;
  EXPECT_EQ(GetMapSkillPos(unit, &list, &position), 0);
}

TEST_F(UnitEquipment, FindBattleSkillOneOverOnlyInTheMapScene) {
  Hold({1, 3});
  EXPECT_EQ(FindBattleSkill_OneOver(unit, 4), 1);  // outside equipment mode always 1
  system().m_nBattleMode = 1;
  // A weapon and armour are no battle skills, so the map scene answers 0. The last check shows
  // that scene 4 does not look at the skills at all.
  EXPECT_EQ(FindBattleSkill_OneOver(unit, kMapSceneId), 0);
  Hold({1, 4});
  EXPECT_EQ(FindBattleSkill_OneOver(unit, kMapSceneId), 1);
  Hold({1});
  EXPECT_EQ(FindBattleSkill_OneOver(unit, 4), 1);
}

TEST_F(UnitEquipment, PricesGrowWithLevelAndAreZeroForEmptySlots) {
  system().m_nHireCost = 100;
  system().m_nHireCostPerLevel = 10;
  system().m_nReleasePrice = 50;
  system().m_nReleasePricePerLevel = 5;
  unit.m_nLevel = 7;
  // 100 + 7 x 10 = 170 to hire, and 50 + 7 x 5 = 85 on release.
  EXPECT_EQ(GetHireCost(unit), 170);
  EXPECT_EQ(GetReleasePrice(unit), 85);
  unit.m_bNoRelease = 1;
  EXPECT_EQ(GetReleasePrice(unit), 0);
  unit.m_nClass = 0;
  EXPECT_EQ(GetHireCost(unit), 0);
}

TEST_F(UnitEquipment, ALinkedEventFollowsItsUnit) {
  VECTOR_CLASS<cEvent> events(2);
  unit.m_nX = 5;
  unit.m_nY = 6;
  EXPECT_EQ(MoveLinkedEvent(unit, events), 0);
  unit.m_nHeldEvent = 1;
  EXPECT_EQ(MoveLinkedEvent(unit, events), 1);
  EXPECT_EQ(events[1].m_nX, 5);
  EXPECT_EQ(events[1].m_nY, 6);
  // Index 4 lies past the two events, so nothing moves and the answer is 0, as for a unit without
  // an event.
  unit.m_nHeldEvent = 4;
  EXPECT_EQ(MoveLinkedEvent(unit, events), 0);
}

}  // namespace
