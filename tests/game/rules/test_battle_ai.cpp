// The battle AI: conditions on every item, priority levels and weights, quick actions once per
// turn, equipment mode; and the clock's time manipulation.

#include "platform/sys/crt_rand.h"
#include "shared/records/cBattleAICond.h"
#include "shared/records/cLand.h"
#include "tests/game/rules/battle_fixture.h"

namespace {

class BattleAI : public BattleTest {
 protected:
  BattleAI() {
    Give(b, 1, 2);  // magic, 5 SP
    Give(b, 2, 3);  // recovery
    skillAt(0, 3).m_bBattleQuick = 1;
  }
  static cBattleAI Entry(int action, int skill, int slot, int level, int value) {
    cBattleAI entry;
    entry.m_nAction = action;
    entry.m_nList = 0;
    entry.m_nSkill = skill;
    entry.m_nSlot = slot;
    entry.m_nPriorityLevel = level;
    entry.m_nPriorityValue = value;
    entry.m_Conds.clear();
    return entry;
  }
  static cBattleAICond Cond(int subject, int item, int value, int compare, int percent = 0) {
    cBattleAICond condition;
    condition.m_nSubject = subject;
    condition.m_nProperty = item;
    condition.m_nValue = value;
    condition.m_nCompare = compare;
    condition.m_bPercent = percent;
    return condition;
  }
  void StartB() {
    BattleSetup setup = MakeSetup();
    battle.Start(setup);
    battle.m_pActor = &battle.m_UnitB;
    battle.m_pTarget = &battle.m_UnitA;
  }
};

TEST_F(BattleAI, ConditionItems) {
  system().m_nTurnMode = 1;
  system().m_nBaseActions[0] = 2;
  system().m_nBaseActions[1] = 1;
  a.m_nLevel = 7;
  LandList().assign(3, cLand());
  BattleSetup setup = MakeSetup();
  setup.terrain = 2;
  battle.Start(setup);
  battle.m_UnitB.m_Param[0].m_nCurrent = 10;  // of 25
  battle.m_nSlot = 2;
  struct Case { cBattleAICond condition; bool holds; } cases[] = {
      {Cond(0, 0, 10, 0), true},       // own HP 10 (subject 0 reads unit B)
      {Cond(0, 0, 40, 0, 1), true},    // 10 x 100 / 25 = 40 %
      {Cond(1, 0, 30, 0), true},       // the opponent's HP
      {Cond(1, 2, 20, 0), true},       // attack
      {Cond(0, 8, 10, 2), true},       // agility >= 10
      {Cond(0, 9, 2, 0), true},        // class
      {Cond(1, 10, 7, 0), true},       // the map unit's level
      {Cond(0, 11, 1, 0), true},       // turn count after the start
      {Cond(1, 12, 2, 0), true},       // open entries of A
      {Cond(0, 13, 2, 0), true},       // time
      {Cond(0, 13, 50, 0, 1), true},   // 2 x 100 / 4
      {Cond(0, 14, 3, 0), true},       // terrain + 1
      {Cond(5, 0, 999, 0), true},      // another subject: skipped
      {Cond(0, 1, 11, 0), false},
      {Cond(0, 14, 1, 0), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(battle.CheckAIConditions(battle.m_UnitB, {c.condition}, battle.m_UnitA), c.holds)
        << c.condition.m_nProperty << " " << c.condition.m_nValue;
  }
  // An item above 14 compares the previous condition's value.
  EXPECT_TRUE(battle.CheckAIConditions(battle.m_UnitB, {Cond(0, 9, 2, 0), Cond(0, 20, 2, 0)}, battle.m_UnitA));
  EXPECT_FALSE(battle.CheckAIConditions(battle.m_UnitB, {Cond(0, 9, 2, 0), Cond(0, 20, 3, 0)}, battle.m_UnitA));
  EXPECT_TRUE(battle.CheckAIConditions(battle.m_UnitB, {}, battle.m_UnitA));
}

TEST_F(BattleAI, TheHighestLevelWinsAndWeightsDrawWithCumulativeSums) {
  b.m_BattleAI = {Entry(0, 0, 0, 1, 50), Entry(1, 2, 1, 2, 30), Entry(1, 3, 2, 2, 10)};
  StartB();
  // Level 2 only: weights 30 and 10; rand() % 40 < 30 picks the magic attack.
  crt::srand(3);
  int r = crt::rand() % 40;
  crt::srand(3);
  ASSERT_EQ(battle.AISelect(battle.m_UnitB, battle.m_UnitA, 0), 1);
  EXPECT_EQ(battle.m_nSkill, r < 30 ? 2 : 3);
  EXPECT_EQ(battle.m_pAcqSkill, &battle.m_UnitB.m_Slots[0][r < 30 ? 1 : 2]);
  // Without SP the magic entry is no candidate.
  battle.m_UnitB.m_Param[1].m_nCurrent = 0;
  for (int seed = 0; seed < 20; ++seed) {
    crt::srand(static_cast<unsigned>(seed));
    ASSERT_EQ(battle.AISelect(battle.m_UnitB, battle.m_UnitA, 0), 1);
    EXPECT_EQ(battle.m_nSkill, 3);
  }
  // Weights of 0 never choose: a normal attack follows.
  b.m_BattleAI = {Entry(1, 3, 2, 0, 0)};
  StartB();
  battle.AIChoose(battle.m_UnitB, battle.m_UnitA);
  EXPECT_EQ(battle.m_nAction, kActAttack);
}

TEST_F(BattleAI, AQuickEntryOnlyOncePerTurn) {
  b.m_BattleAI = {Entry(2, 3, 2, 0, 10), Entry(0, 0, 0, 0, 10)};
  StartB();
  battle.AIChoose(battle.m_UnitB, battle.m_UnitA);
  EXPECT_EQ(battle.m_nAction, kActQuick);
  EXPECT_EQ(battle.m_UnitB.m_bQuickUsed, 1);
  battle.AIChoose(battle.m_UnitB, battle.m_UnitA);
  EXPECT_EQ(battle.m_nAction, kActAttack);
  battle.BeginAction(battle.m_UnitB);
  battle.AIChoose(battle.m_UnitB, battle.m_UnitA);
  EXPECT_EQ(battle.m_nAction, kActQuick);
}

TEST_F(BattleAI, EquipmentModeUsesTheEquippedSkillOrNothing) {
  system().m_nBattleMode = 1;
  skillAt(0, 2).m_bBattleSkill = 1;
  a.m_Slots[0][1].m_nList = 0;
  Give(a, 1, 2);
  a.m_Slots[0][1].m_bMarked = 1;
  battle.Start(MakeSetup());
  ASSERT_EQ(battle.m_UnitA.m_BattleAI.count(), 1);
  EXPECT_EQ(battle.m_UnitA.m_BattleAI[0].m_nSkill, 2);
  battle.AIChoose(battle.m_UnitA, battle.m_UnitB);
  EXPECT_EQ(battle.m_nAction, kActSkill);
  EXPECT_EQ(battle.m_nSkill, 2);
  battle.m_UnitA.m_Param[1].m_nCurrent = 0;
  battle.AIChoose(battle.m_UnitA, battle.m_UnitB);
  EXPECT_EQ(battle.m_nAction, kActNone);
}

TEST_F(BattleAI, TimeSkillsMoveTheClock) {
  system().m_nTurnMode = 0;
  system().m_nBattleTime = 10;
  system().m_nInitialAction[0] = 1000;
  system().m_nInitialAction[1] = 0;
  battle.Start(MakeSetup());
  ASSERT_EQ(battle.AdvanceSlot(), 1);  // A acts at slot 0
  battle.RebuildActTime(0);
  ASSERT_TRUE(battle.m_UnitA.m_ActTime[0].m_bDone);
  battle.m_nSlot = 0;
  battle.ShiftActionTime(-1, &battle.m_UnitA);
  EXPECT_EQ(battle.m_nSlot, 0);
  EXPECT_EQ(battle.m_UnitA.m_ActTime.count(), 0);  // the history at or after slot 0 is gone
  battle.ShiftActionTime(1, &battle.m_UnitA);       // nothing taken at this slot: no change
  EXPECT_EQ(battle.m_nSlot, 0);
  battle.m_UnitA.m_ActTime.emplace_back(0, 1);
  battle.ShiftActionTime(5, &battle.m_UnitA);       // past the list: the battle ends next step
  EXPECT_EQ(battle.m_nSlot, 10);
  EXPECT_EQ(battle.AdvanceSlot(), 3);
}

TEST_F(BattleAI, ActionAddValues) {
  battle.Start(MakeSetup());
  cBattleChara& unit = battle.m_UnitA;
  system().m_nAgilityBase = 0;
  unit.m_Param[8].m_nCurrent = 0;
  EXPECT_EQ(unit.CalcActionAddValue(0), 100);
  EXPECT_EQ(unit.CalcActionAddValue(5), 0);
  unit.m_Param[8].m_nCurrent = 5;
  EXPECT_EQ(unit.CalcActionAddValue(0), 200);
  EXPECT_EQ(unit.CalcActionAddValue(15), 50);
}

}  // namespace
