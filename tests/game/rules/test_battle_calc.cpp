// The battle calculation on worked examples: value operations, hit, critical and damage,
// compatibility, attributes and terrain, reduction, recovery and support, misses and costs.

#include "game/rules/battle/battle_math.h"
#include "game/rules/party/cHasSkill.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/cCompatiType.h"
#include "shared/records/cLand.h"
#include "tests/game/rules/battle_fixture.h"

#include <climits>

namespace {

// Runs the battle arithmetic on small cases and compares it with results worked out by hand. In
// the usual path StartWithAActing begins the battle and sets actor and target, Choose names the
// action and the skill, and then SetupCalc fills m_Calc with the rates and the change, or
// ExecAction carries the action out on the units. A positive change is damage and a negative one
// is healing. Where a roll matters, the test seeds the generator with 3 shortly before it, so an
// additional draw in between would shift the expected numbers. The value functions and the popup
// and sprite layout are checked without the fixture.
class BattleCalc : public BattleTest {
 protected:
  // Both lists are reached through global accessors, so entries added by one test could otherwise
  // act in the next.
  ~BattleCalc() override {
    ProjectDatabase().m_CompatiTypes.clear();
    LandList().clear();
  }
  // The battle started with A acting on B.
  void StartWithAActing() {
    battle.Start(MakeSetup());
    battle.m_pActor = &battle.m_UnitA;
    battle.m_pTarget = &battle.m_UnitB;
  }
  // Clears the slot and stock pointers so that nothing is left from an earlier choice. A test that
  // needs one of them must set it after this call.
  void Choose(int action, int skill) {
    battle.m_nAction = action;
    battle.m_nSkillList = 0;
    battle.m_nSkill = skill;
    battle.m_pAcqSkill = nullptr;
    battle.m_pStock = nullptr;
  }
};

TEST(BattleMath, OperateValueWrapsProductsIn32BitsAndClamps) {
  struct Case { int value, operand, op, want; } cases[] = {
      {5, 9, kOpSet, 9},
      {5, 9, kOpAdd, 14},
      {5, 9, kOpSub, -4},
      {100000, 100000, kOpMul, 999999},    // the 32-bit product is negative with equal signs
      {-100000, 100000, kOpMul, -999999},  // the clamp
      {-3, 7, kOpMul, -21},
      {7, 0, kOpDiv, 7},                   // skipped
      {-7, 2, kOpDiv, -3},
      {-7, 3, kOpMod, -1},
      {7, 0, kOpMod, 7},
      {-3, 50, kOpPercent, -2},
      {3, 50, kOpPercent, 2},
      {5, 1, 99, 5},
  };
  // Division cuts toward zero (-7 / 2 gives -3) and the remainder takes the sign of the value,
  // while a percentage rounds halves away from zero: 50 % of -3 is -1.5 and gives -2. A zero
  // operand leaves the value as it was for both division and remainder, and so does an unknown
  // operator.
  for (const Case& c : cases) {
    int value = c.value;
    OperateValue(&value, c.operand, c.op, -999999, 999999);
    EXPECT_EQ(value, c.want) << c.value << " op " << c.op << " " << c.operand;
  }
  int value = 70000;
  // The limits span the whole int range, so the clamp cannot hide the wrapped product.
  OperateValue(&value, 70000, kOpMul, INT_MIN, INT_MAX);  // 4 900 000 000 wraps to 605 032 704
  EXPECT_EQ(value, 605032704);
  int applied = 0;
  value = 10;
  // 10 - 30 is held at the lower limit 1, so the change reported is -9 and not -30.
  EXPECT_EQ(AddClampedDelta(&value, -30, 1, 50, &applied), 1);
  EXPECT_EQ(applied, -9);
  value = 10;
  // 50 % of 30 is 15, and 10 + 15 = 25.
  OperateValueByPercent(&value, 50, kOpAdd, 1, 30, 0, 100);
  EXPECT_EQ(value, 25);
}

TEST_F(BattleCalc, HitCriticalAndDamageOfANormalAttack) {
  system().m_dHitFactor = 2.0;
  system().m_dCriticalFactor = 0.5;
  battle.Start(MakeSetup());
  // These values are set after Start because Start fills the battle's own units.
  battle.m_UnitA.m_Param[6].m_nCurrent = 17;  // skill
  battle.m_UnitB.m_Param[7].m_nCurrent = 10;  // reaction
  cBattleCalc& calc = battle.m_Calc;
  ASSERT_EQ(calc.Setup(&battle.m_UnitA, &battle.m_UnitB, &battle.m_UnitA, &battle.m_UnitB, 0, kActAttack, 0, 0, 0, 0), 1);
  EXPECT_EQ(calc.m_nHitRate, 104);   // (17 - 10) x 2 + 90
  EXPECT_EQ(calc.m_nCritical, 13);   // trunc(7 x 0.5 + 10) = 13
  EXPECT_EQ(calc.m_nChange, 22);     // 20 + 10 - 8
  EXPECT_EQ(calc.m_pTarget, &battle.m_UnitB);
  // A normal attack takes its rates from skill 1 of list 0. Calc reads that record again, so the
  // changes below need no new Setup. Without the rule for 0, the difference of 7 would still give
  // a critical rate of 3.
  skillAt(0, 1).m_nCriticalRate = 0;
  calc.Calc();
  EXPECT_EQ(calc.m_nCritical, 0);    // a base of 0 stays 0
  // From here on neither the attack of 20 nor the defence of 8 counts, only the skill's own
  // values.
  skillAt(0, 1).m_bIgnoreAbility = 1;
  skillAt(0, 1).m_nDamageRate = 150;
  skillAt(0, 1).m_nCriticalRate = 7;
  calc.Calc();
  EXPECT_EQ(calc.m_nHitRate, 90);    // a fixed skill keeps its base rates
  EXPECT_EQ(calc.m_nCritical, 7);
  EXPECT_EQ(calc.m_nChange, 15);     // 10 x 150 %
}

TEST_F(BattleCalc, DamageAndHealFormulas) {
  cSkill skill;
  skill.m_nEffectValue = 10;
  skill.m_nDamageRate = 150;
  skill.m_nSubEffectA[0] = 3;
  skill.m_bIgnoreAbility = 0;
  EXPECT_EQ(CalcDamageValue(30, 12, skill), 39);  // trunc(30 + 10 - 12) = 28 -> 42 - 3
  EXPECT_EQ(CalcDamageValue(0, 50, skill), -3);   // below 0 counts 0, then - A-HP
  // The factors weigh attack and defence before the sum is cut to a whole number; the damage rate
  // comes after the cut and is rounded instead, so 34.5 becomes 35.
  system().m_dAttackFactor = 0.5;
  system().m_dDefenceFactor = 0.25;
  EXPECT_EQ(CalcDamageValue(31, 9, skill), 32);   // trunc(15.5 + 10 - 2.25) = 23 -> 34.5 -> 35 - 3
  EXPECT_EQ(CalcHealValue(20, 30, 50, 2), 22);    // trunc(10 + 30) = 40 -> 20, + 2
  EXPECT_EQ(CalcHealValue(0, -10, 100, 2), 2);    // a negative heal counts nothing
}

TEST_F(BattleCalc, WeaponValuesAttributeAndTerrain) {
  Give(a, 1, 6);  // weapon: hit 70, critical 5
  // The weapon's hit of 70 replaces the skill's base of 90, while its critical of 5 is added to
  // the base of 10.
  skillAt(0, 1).m_bFollowWeaponHit = 1;
  skillAt(0, 1).m_bAddWeaponCritical = 1;
  skillAt(0, 1).m_nAttribute = 1;
  // B is of class 2. The resistances and the terrain corrections are both read at the attribute's
  // number, so attribute 1 picks 150 here and 50 below.
  classAt(2).m_AttrResist = {100, 150};
  LandList().assign(1, cLand());
  LandList()[0].m_vElemCorrect = {100, 50};
  StartWithAActing();
  Choose(kActAttack, 0);
  battle.SetupCalc();
  EXPECT_EQ(battle.m_Calc.m_nHitRate, 70);
  EXPECT_EQ(battle.m_Calc.m_nCritical, 15);
  // (20 + 4 from the weapon) + 10 - 8 = 26; x 150 / 100 = 39; x 50 / 100 = 19
  EXPECT_EQ(battle.m_Calc.m_nChange, 19);
  EXPECT_EQ(battle.m_Calc.m_nAttribute, 1);
  // A rate of 0 would wipe the value out if it were used, so the unchanged 100 shows that both
  // rates are skipped.
  EXPECT_EQ(ApplyAttributeRate(100, 0, 150, 0), 100);  // attribute 0: no rates
}

TEST_F(BattleCalc, CompatibilityEntriesActInOrder) {
  VECTOR_CLASS<cCompatiType>& types = ProjectDatabase().m_CompatiTypes;
  types.resize(3);
  // The entries belong to the skill's type, and one acts when its target is the defender's type.
  // Effect 0 changes the hit rate (90 - 30 = 60) and effect 2 the damage (22 x 3 = 66).
  cInfl hit{};
  hit.m_nTarget = 2;
  hit.m_nEffect = 0;
  hit.m_nOperator = kOpAdd;
  hit.m_nValue = -30;
  cInfl damage = hit;
  damage.m_nEffect = 2;
  damage.m_nOperator = kOpMul;
  damage.m_nValue = 3;
  // Aimed at type 1 while B is of type 2. If this entry acted as well, the hit rate would fall to
  // 30.
  cInfl other = hit;
  other.m_nTarget = 1;
  types[1].m_vInfl = {hit, damage, other};
  skillAt(0, 1).m_nCompatiType = 1;
  StartWithAActing();
  battle.m_UnitB.m_nCompatiType = 2;
  Choose(kActAttack, 0);
  battle.SetupCalc();
  EXPECT_EQ(battle.m_Calc.m_nHitRate, 60);
  EXPECT_EQ(battle.m_Calc.m_nChange, 66);
  EXPECT_EQ(battle.m_Calc.m_nCompatiType, 1);
  battle.m_UnitB.m_nCompatiType = 5;  // out of range: no step
  battle.SetupCalc();
  EXPECT_EQ(battle.m_Calc.m_nHitRate, 90);

  // Type 0 is no type: its own entries and entries aimed at it do nothing.
  cInfl fromNone = hit;
  types[0].m_vInfl = {fromNone};
  cInfl atNone = hit;
  atNone.m_nTarget = 0;
  types[1].m_vInfl = {atNone};
  // B has the type the entry is aimed at, so only the skill's type 0 keeps the entry from acting.
  skillAt(0, 1).m_nCompatiType = 0;
  battle.m_UnitB.m_nCompatiType = 2;
  battle.SetupCalc();
  EXPECT_EQ(battle.m_Calc.m_nHitRate, 90);
  // The reverse case: the skill has a real type and its entry matches B's 0, yet the hit rate
  // stays at 90.
  skillAt(0, 1).m_nCompatiType = 1;
  battle.m_UnitB.m_nCompatiType = 0;
  battle.SetupCalc();
  EXPECT_EQ(battle.m_Calc.m_nHitRate, 90);
}

TEST_F(BattleCalc, ReductionLowersDamageAndMakesTheUnitEasyToHit) {
  StartWithAActing();
  battle.m_UnitB.m_bReduction = 1;
  battle.m_UnitB.m_nReduction = 10;
  battle.m_UnitB.m_nReductionPercent = 50;
  Choose(kActAttack, 0);
  battle.SetupCalc();
  // The flat part comes off before the percentage. The other order would give 22 x 50 % - 10 = 1.
  EXPECT_EQ(battle.m_Calc.m_nChange, 6);     // (22 - 10) x 50 %
  system().m_bGuardNoEvade = 1;
  battle.SetupCalc();
  EXPECT_EQ(battle.m_Calc.m_nHitRate, 999);
  // The reduction skill on itself: flat + 5, percent + (50 - 100).
  skillAt(0, 4).m_nTarget = 0;
  Give(a, 1, 4);
  Choose(kActSkill, 4);
  crt::srand(3);
  battle.SetupCalc();
  EXPECT_EQ(battle.ExecAction(), 1);
  EXPECT_EQ(battle.m_UnitA.m_bReduction, 1);
  EXPECT_EQ(battle.m_UnitA.m_nReduction, 5);
  EXPECT_EQ(battle.m_UnitA.m_nReductionPercent, 50);
  // A reduction lasts until the unit begins its next action. 100 is the neutral percentage, not 0,
  // which would cancel all damage.
  battle.BeginAction(battle.m_UnitA);
  EXPECT_EQ(battle.m_UnitA.m_bReduction, 0);
  EXPECT_EQ(battle.m_UnitA.m_nReductionPercent, 100);
}

TEST_F(BattleCalc, RecoveryHealsWithMagicEvenWhenFixed) {
  skillAt(0, 3).m_nTarget = 0;
  // A fixed skill leaves the unit's values out of damage, but the magic of 10 still counts for
  // healing; without it the result would be -15.
  skillAt(0, 3).m_bIgnoreAbility = 1;
  system().m_nBattleHealPercent = 50;
  Give(a, 1, 3);
  StartWithAActing();
  battle.m_UnitA.m_Param[0].m_nCurrent = 5;
  Choose(kActSkill, 3);
  battle.SetupCalc();
  EXPECT_EQ(battle.m_Calc.m_nChange, -20);  // -(10 + 30) x 50 %
  crt::srand(3);
  EXPECT_EQ(battle.ExecAction(), 1);
  EXPECT_EQ(battle.m_UnitA.m_Param[0].m_nCurrent, 25);
  EXPECT_EQ(battle.m_UnitA.m_Popup.nKind, kPopupHeal);
  EXPECT_EQ(battle.m_UnitA.m_Popup.nValue, 20);
  // A change of 0 shows nothing.
  skillAt(0, 3).m_nEffectValue = -10;
  // An effect of -10 cancels the magic of 10. The popup must be off although the same unit showed
  // a heal just before.
  battle.SetupCalc();
  EXPECT_EQ(battle.m_Calc.m_nChange, 0);
  battle.ExecAction();
  EXPECT_EQ(battle.m_UnitA.m_Popup.bShown, 0);
}

TEST_F(BattleCalc, ADamagingSupportSkillStopsAtOneHpAndChangesParameters) {
  skillAt(0, 5).m_nTarget = 1;
  skillAt(0, 5).m_nSubEffectA[0] = -50;  // HP change +50
  skillAt(0, 5).m_nSubEffectA[2] = 5;
  skillAt(0, 5).m_nSubEffectA[3] = -30;
  Give(a, 1, 5);
  StartWithAActing();
  Choose(kActSkill, 5);
  crt::srand(3);
  EXPECT_EQ(battle.ExecAction(), 1);
  // B has 25 HP and a support skill leaves at least 1, so the popup gives the 24 points really
  // lost and not the 50 of the skill. B therefore stays standing.
  EXPECT_EQ(battle.m_UnitB.m_Param[0].m_nCurrent, 1);
  EXPECT_EQ(battle.m_UnitB.m_Popup.nValue, 24);
  EXPECT_EQ(battle.m_UnitB.m_nDown, kStanding);
  EXPECT_EQ(battle.m_UnitB.m_Param[2].m_nCurrent, 20);
  EXPECT_EQ(battle.m_UnitB.m_Param[3].m_nCurrent, 0);
  ASSERT_EQ(battle.m_Messages.count(), 2);
  EXPECT_EQ(battle.m_Messages.m_Lines[0], "攻撃 + 5");
  // The message also names the applied change: a defence of 8 can fall only to 0, so it reads 8
  // and not 30.
  EXPECT_EQ(battle.m_Messages.m_Lines[1], "守備 - 8");
}

TEST_F(BattleCalc, AMissCostsNothingOnlyWithTheSetting) {
  skillAt(0, 2).m_nHitRate = 0;  // never hits, and no roll is drawn
  Give(a, 1, 2);
  for (int noCost : {1, 0}) {
    system().m_bNoCostOnMiss = noCost;
    StartWithAActing();
    Choose(kActSkill, 2);
    // Set after Choose, which clears the pointer. Skill 2 costs 5 of A's 10 SP, so the second pass
    // ends at 5.
    battle.m_pAcqSkill = &battle.m_UnitA.m_Slots[0][1];
    crt::srand(3);
    EXPECT_EQ(battle.ExecAction(), 0);
    EXPECT_EQ(battle.m_UnitB.m_Popup.nKind, kPopupMiss);
    EXPECT_EQ(battle.m_UnitA.m_Param[1].m_nCurrent, noCost ? 10 : 5);
    EXPECT_EQ(crt::rand(), 48);  // the first draw of seed 3: nothing was drawn
  }
}

TEST_F(BattleCalc, StockActionsUseUpTheStock) {
  ShapeStock();
  skillAt(0, 3).m_nTarget = 0;
  skillAt(0, 3).m_nMaxStock = 9;
  skillAt(0, 3).m_bVanishFromStock = 1;
  GameParty().ChangeStock(0, 3, 2);
  StartWithAActing();
  Choose(kActStock, 3);
  // Two copies are in the stock, so the entry pointed to is still in use after one of them is
  // spent.
  battle.m_pStock = &GameParty().m_Stock[0][0];
  crt::srand(3);
  EXPECT_EQ(battle.ExecAction(), 1);
  EXPECT_EQ(GameParty().GetStock(0, 3), 1);
}

TEST_F(BattleCalc, CriticalHitsDoubleTheDamage) {
  skillAt(0, 1).m_nCriticalRate = 100;
  StartWithAActing();
  Choose(kActAttack, 0);
  // The three draws are taken in the order hit, critical, variance. The variance has 21 steps
  // starting at 90 %, so a 12 gives 102 %.
  crt::srand(3);
  // draws: 48 -> roll 49 hit; 7196 -> roll 97 <= 100 critical; 9294 % 21 = 12 -> 102 %
  EXPECT_EQ(battle.ExecAction(), 1);
  EXPECT_EQ(battle.m_UnitB.m_Popup.nKind, kPopupCritical);
  EXPECT_EQ(battle.m_UnitB.m_Popup.bCritical, 1);
  // The popup shows the full damage even though B has only 25 HP, unlike the capped value of a
  // support skill.
  EXPECT_EQ(battle.m_UnitB.m_Popup.nValue, 45);  // 44 x 102 % = 44.88
  EXPECT_EQ(battle.m_UnitB.m_Popup.nBlink, 30);
}

TEST_F(BattleCalc, KindsOutsideTheTablesAreRefused) {
  skillAt(0, 6).m_nTarget = 1;
  Give(a, 1, 6);
  StartWithAActing();
  Choose(kActSkill, 6);
  EXPECT_EQ(battle.SetupCalc(), 0);
  // ExecAction refuses on its own too, so going on after a failed SetupCalc still leaves B's HP at
  // 25.
  EXPECT_EQ(battle.ExecAction(), 0);
  EXPECT_TRUE(Reported("skill kind 7"));
  skillAt(0, 6).m_nKind = 40;
  EXPECT_EQ(battle.SetupCalc(), 0);
  EXPECT_EQ(battle.m_UnitB.m_Param[0].m_nCurrent, 25);
}

TEST_F(BattleCalc, AVarianceRangeBelowItsMinimumTakesTheMinimum) {
  // The minimum is 90 %, so a maximum of 50 leaves no range to draw from. The minimum is then used
  // without a draw, which is why the next number is still the first one of the seed.
  system().m_nDamageMaxPercent = 50;
  battle.Start(MakeSetup());
  crt::srand(3);
  EXPECT_EQ(battle.m_UnitB.TakeDamage(20, 30), 18);  // 90 %
  EXPECT_EQ(crt::rand(), 48);
  EXPECT_TRUE(Reported("damage variance"));
}

TEST_F(BattleCalc, TrainingTerrainIsDrawnPastEntryZero) {
  VECTOR_CLASS<int> grounds = {7, 8, 9};
  crt::srand(3);
  // Terrain 0 asks for a draw among the entries after the first: 48 is even, so it picks 8, and 7
  // can never come up.
  EXPECT_EQ(PickTrainingTerrain(0, &grounds, 0), 48 % 2 == 0 ? 8 : 9);
  // A terrain other than 0 is used directly as the index, without a draw.
  EXPECT_EQ(PickTrainingTerrain(2, &grounds, 0), 9);
  VECTOR_CLASS<int> one = {7};
  // With one entry there is nothing past entry 0, so the last argument is returned. A null list
  // and an index beyond the end give the same fallback.
  EXPECT_EQ(PickTrainingTerrain(0, &one, 4), 4);
  EXPECT_EQ(PickTrainingTerrain(0, nullptr, 4), 4);
  EXPECT_EQ(PickTrainingTerrain(5, &grounds, 4), 4);
  EXPECT_TRUE(Reported("grounds to choose from"));
}

TEST(BattleLayout, PopupDigitsAndSpriteLayout) {
  DamagePopup popup;
  popup.bShown = 1;
  popup.nKind = kPopupDamage;
  popup.nValue = 0;
  popup.Start();
  EXPECT_EQ(popup.nDigitCount, 1);
  EXPECT_EQ(popup.nOffsets[0], -40);
  // At most six digits are kept, the lowest first, so the leading 1 is lost. The last offset stays
  // at -40 and the first is -40 - 10 x (count - 1): -90 for six digits, -60 for three.
  popup.nValue = 1234567;
  popup.Start();
  EXPECT_EQ(popup.nDigitCount, 6);
  EXPECT_EQ(popup.nDigits[0], 7);
  EXPECT_EQ(popup.nDigits[5], 2);
  EXPECT_EQ(popup.nOffsets[0], -90);
  EXPECT_EQ(popup.nOffsets[5], -40);
  popup.nValue = 305;
  popup.Start();
  EXPECT_EQ(popup.nDigitCount, 3);
  EXPECT_EQ(popup.nOffsets[0], -60);
  EXPECT_EQ(popup.nOffsets[2], -40);
  cBattleChara unit;
  unit.m_nSlot = kSlotB;
  unit.SetLayout(200, 480, 192);
  // size 96; f = 480 + 48 - 48 = 480; left = 480 - 16 = 464; top = 192 + 96 - 96 = 192
  EXPECT_EQ(unit.m_rcSprite[0], 464);
  EXPECT_EQ(unit.m_rcSprite[1], 192);
  // The centre leaves out the first 32 of the sprite's 96 on the left and at the top, so it lies
  // at 528 and 256 and not at 512 and 240.
  EXPECT_EQ(unit.GetCenterX(), (464 + 32 + 464 + 96) / 2);
  EXPECT_EQ(unit.GetCenterY(), (192 + 32 + 288) / 2);
  TextQueue queue;
  queue.Push("a");
  queue.Push("b");
  EXPECT_FALSE(queue.Next());
  // With two lines queued the second Next answers true, and the queue then stands at its first
  // line.
  EXPECT_TRUE(queue.Next());
  EXPECT_EQ(queue.Current(), "a");
}

}  // namespace
