// Whole battles between two units with no scene, and the result lines.

#include "platform/sys/crt_rand.h"
#include "shared/records/cLand.h"
#include "tests/game/rules/battle_fixture.h"

#include <array>

namespace {

using BattleRun = BattleTest;

void ExpectLog(const BattleLogEntry& got, std::array<int, 8> want) {
  EXPECT_EQ(got.slot, want[0]);
  EXPECT_EQ(got.actor, want[1]);
  EXPECT_EQ(got.action, want[2]);
  EXPECT_EQ(got.hit, want[3]);
  EXPECT_EQ(got.kind, want[4]);
  EXPECT_EQ(got.value, want[5]);
  EXPECT_EQ(got.hpA, want[6]);
  EXPECT_EQ(got.hpB, want[7]);
}

const char* kLevelUp = "LV + 1\nHP + 3\nSP + 1\n攻撃 + 1\n守備 + 1\n魔力 + 1\n抵抗 + 1\n技能 + 1\n反応 + 1\n敏捷 + 1";

// Simple mode, two actions for the attacker A and one for B, alternating: A at slots 1 and 3,
// B at slot 2, length 4. Hit 90 and critical 10 on both sides; A deals trunc(20 + 10 - 8) = 22,
// B deals trunc(15 + 10 - 5) = 20, each times 90 + rand() % 21 percent. The draws (seed 1):
//   41 -> roll 42 <= 90 hit; 18467 -> 68 > 10 no critical; 6334 % 21 = 13 -> 103 %: 22.66 -> 23
//   26500 -> roll 1 hit; 19169 -> 70 no critical; 15724 % 21 = 16 -> 106 %: 21.2 -> 21
//   11478 -> roll 79 hit; 29358 -> 59 no critical; 26962 % 21 = 19 -> 109 %: 23.98 -> 24
// B (25 HP) falls at slot 3. A gains the fixed 120 experience and B's reward of 50, rises one
// level (growth 300 hundredths for HP, 100 for the rest) and keeps 9 + 3 = 12 HP.
TEST_F(BattleRun, SimpleModeToTheFallOfTheDefender) {
  system().m_nTurnMode = 1;
  system().m_nBaseActions[0] = 2;
  system().m_nBaseActions[1] = 1;
  system().m_nActionOrderType = 0;
  crt::srand(1);
  battle.Start(MakeSetup());
  EXPECT_EQ(battle.m_nLength, 4);
  int actions = battle.RunToEnd();
  EXPECT_EQ(actions, 3);
  ASSERT_EQ(battle.m_Log.size(), 3u);
  ExpectLog(battle.m_Log[0], {1, 0, kActAttack, 1, kPopupDamage, 23, 30, 2});
  ExpectLog(battle.m_Log[1], {2, 1, kActAttack, 1, kPopupDamage, 21, 9, 2});
  ExpectLog(battle.m_Log[2], {3, 0, kActAttack, 1, kPopupDamage, 24, 9, 0});
  EXPECT_EQ(crt::rand(), 24464);  // the tenth draw: nothing else was drawn
  ASSERT_EQ(battle.m_Results.count(), 3);
  EXPECT_EQ(battle.m_Results.m_Lines[0], "ゴブリンを倒した！");
  EXPECT_EQ(battle.m_Results.m_Lines[1], "EX + 120\nゴールド + 50");
  EXPECT_EQ(battle.m_Results.m_Lines[2], kLevelUp);
  EXPECT_EQ(a.m_nLevel, 2);
  EXPECT_EQ(a.m_nExp, 20);
  EXPECT_EQ(GameParty().GetPtVal(0), 50);
  EXPECT_EQ(GameParty().m_EnemyFlags[1], 1);
  EXPECT_EQ(battle.m_UnitA.m_Param[0].m_nCurrent, 12);
  EXPECT_EQ(battle.WriteBack(), 2);
  EXPECT_EQ(a.m_Param[0].m_nCurrent, 12);
  EXPECT_EQ(b.m_bDown, 1);
}

// Time mode, battle time 6, A starts with 1000, B with 500; both gain 100 a slot (agility 10
// plus base 10 on both sides). A acts at slot 0 before time passes; B, waiting for A's action,
// reaches 1000 at slot 5. The draws (seed 2):
//   45 -> roll 46 hit; 29216 -> 17 no critical; 24198 % 21 = 6 -> 96 %: 21.12 -> 21
//   17795 -> roll 96 > 90: B misses (no further draw)
// Time runs out at slot 6 with both standing: A still gains its 120 and a level.
TEST_F(BattleRun, TimeModeUntilTimeRunsOut) {
  system().m_nTurnMode = 0;
  system().m_nBattleTime = 6;
  system().m_nInitialAction[0] = 1000;
  system().m_nInitialAction[1] = 500;
  system().m_nAgilityBase = 10;
  system().m_nAgilityPercent[0] = system().m_nAgilityPercent[1] = 100;
  system().m_bDefenderWaits = 1;
  crt::srand(2);
  battle.Start(MakeSetup());
  ASSERT_EQ(battle.m_UnitA.m_ActTime.count(), 1);
  EXPECT_EQ(battle.m_UnitA.m_ActTime[0].m_nSlot, 0);
  ASSERT_EQ(battle.m_UnitB.m_ActTime.count(), 1);
  EXPECT_EQ(battle.m_UnitB.m_ActTime[0].m_nSlot, 5);
  EXPECT_EQ(battle.RunToEnd(), 2);
  ASSERT_EQ(battle.m_Log.size(), 2u);
  ExpectLog(battle.m_Log[0], {0, 0, kActAttack, 1, kPopupDamage, 21, 30, 4});
  ExpectLog(battle.m_Log[1], {5, 1, kActAttack, 0, kPopupMiss, 0, 30, 4});
  EXPECT_EQ(crt::rand(), 29484);  // the fifth draw
  EXPECT_EQ(battle.m_nSlot, 6);
  ASSERT_EQ(battle.m_Results.count(), 2);
  EXPECT_EQ(battle.m_Results.m_Lines[0], "EX + 120");
  EXPECT_EQ(battle.m_Results.m_Lines[1], kLevelUp);
  EXPECT_EQ(battle.WriteBack(), 0);
  EXPECT_EQ(b.m_Param[0].m_nCurrent, 4);
}

// Both units reach 1000 in slot 0: the attacker acts, and the defender waits for the next slot
// rather than acting in the slot where the attacker acted.
TEST_F(BattleRun, ADefenderReadyInTheAttackersSlotActsInTheNextSlot) {
  system().m_nTurnMode = 0;
  system().m_nBattleTime = 3;
  system().m_nInitialAction[0] = 1000;
  system().m_nInitialAction[1] = 1000;
  system().m_nAgilityBase = 10;
  system().m_nAgilityPercent[0] = system().m_nAgilityPercent[1] = 100;
  system().m_bDefenderWaits = 0;
  crt::srand(2);
  battle.Start(MakeSetup());
  battle.RunToEnd();
  ASSERT_GE(battle.m_Log.size(), 2u);
  EXPECT_EQ(battle.m_Log[0].slot, 0);
  EXPECT_EQ(battle.m_Log[0].actor, 0);
  EXPECT_EQ(battle.m_Log[1].slot, 1);
  EXPECT_EQ(battle.m_Log[1].actor, 1);
}

// The result line: no experience part at the level cap, and the reward under the name of the
// enemy's own reward variable.
TEST_F(BattleRun, TheResultLineSkipsExperienceAtTheCapAndNamesTheRewardVariable) {
  system().m_nTurnMode = 1;
  system().m_nBaseActions[0] = 2;
  system().m_nBaseActions[1] = 1;
  system().m_nActionOrderType = 0;
  ProjectDatabase().m_PartyVals[1].m_strName = "メダル";
  struct Case {
    int level;
    int rewardVariable;
    std::string line;
  } cases[] = {
      {29, 0, "EX + 120\nゴールド + 50"},
      {30, 0, "\nゴールド + 50"},  // the reward part keeps its line break
      {1, 1, "EX + 120\nメダル + 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    a.m_nLevel = c.level;
    a.m_nExp = 0;
    b.m_nRewardVariable = c.rewardVariable;
    crt::srand(1);  // B falls at slot 3, as in the first battle above
    battle.Start(MakeSetup());
    battle.RunToEnd();
    ASSERT_GE(battle.m_Results.count(), 2);
    EXPECT_EQ(battle.m_Results.m_Lines[0], "ゴブリンを倒した！");
    EXPECT_EQ(battle.m_Results.m_Lines[1], c.line);
  }
}

TEST_F(BattleRun, ABattleTimeOfZeroEndsAtOnceWithAReportLine) {
  system().m_nTurnMode = 0;
  system().m_nBattleTime = 0;
  battle.Start(MakeSetup());
  EXPECT_EQ(battle.RunToEnd(), 0);
  EXPECT_TRUE(Reported("battle time 0"));
  EXPECT_EQ(battle.m_Results.count(), 2);  // experience and level, no defeat line
}

TEST_F(BattleRun, SimpleModeCountsAndOrders) {
  system().m_nTurnMode = 1;
  system().m_nBaseActions[0] = 1;
  system().m_nBaseActions[1] = 1;
  system().m_nAgilityPerAction[0] = 5;
  system().m_nAgilityPerAction[1] = 0;  // a step of 0 adds nothing (reported)
  system().m_nMaxActions[0] = 3;
  system().m_nMaxActions[1] = 9;
  a.m_Param[8].m_nValue = 20;  // 20 - 10 = 10: 1 + 10 / 5 = 3 for A
  struct Case { int order, aGi, bAgi; std::vector<int> slotsA, slotsB; int length; } cases[] = {
      {0, 20, 10, {1, 3, 4}, {2}, 5},
      {1, 20, 10, {1, 2, 3}, {4}, 5},
      {0, 10, 30, {1}, {2}, 3},
      {0, 40, 10, {1, 3, 4}, {2}, 5},  // 1 + 30 / 5 = 7, capped at 3
  };
  for (const Case& c : cases) {
    system().m_nActionOrderType = c.order;
    a.m_Param[8].m_nValue = c.aGi;
    b.m_Param[8].m_nValue = b.m_Param[8].m_nCurrent = c.bAgi;
    battle.Start(MakeSetup());
    std::vector<int> slotsA, slotsB;
    for (const cActTimeInfo& e : battle.m_UnitA.m_ActTime) slotsA.push_back(e.m_nSlot);
    for (const cActTimeInfo& e : battle.m_UnitB.m_ActTime) slotsB.push_back(e.m_nSlot);
    EXPECT_EQ(slotsA, c.slotsA) << c.order << " " << c.aGi;
    EXPECT_EQ(slotsB, c.slotsB) << c.order << " " << c.aGi;
    EXPECT_EQ(battle.m_nLength, c.length);
  }
  EXPECT_TRUE(Reported("simple-mode step of the defender is 0"));
}

TEST_F(BattleRun, TrainingCountsWinsAndEndsAtTheCount) {
  system().m_nTurnMode = 1;
  system().m_nBaseActions[0] = 5;
  system().m_nBaseActions[1] = 0;
  BattleSetup setup = MakeSetup();
  setup.training = true;
  setup.trainingCount = 2;
  setup.winsA = 1;
  setup.winsB = 0;
  a.m_Param[2].m_nValue = 200;  // one blow
  skillAt(0, 1).m_nHitRate = 200;
  battle.Start(setup);
  battle.RunToEnd();
  ASSERT_EQ(battle.m_Results.count(), 1);
  EXPECT_EQ(battle.m_Results.m_Lines[0], "2 - 0 アレンの勝利！");
  EXPECT_TRUE(battle.m_bTrainingOver);
  EXPECT_EQ(battle.WriteBack(), 0);  // nothing is written back in training
  EXPECT_EQ(b.m_bDown, 0);
  setup.trainingCount = 3;
  battle.Start(setup);
  battle.RunToEnd();
  EXPECT_EQ(battle.m_Results.m_Lines[0], "アレン 2勝目！");
  EXPECT_FALSE(battle.m_bTrainingOver);
}

TEST_F(BattleRun, AFriendThatFallsForGoodLeavesThePartyUnlessRevived) {
  system().m_nTurnMode = 1;
  system().m_nBaseActions[0] = 0;
  system().m_nBaseActions[1] = 5;
  b.m_Param[2].m_nValue = b.m_Param[2].m_nCurrent = 200;
  skillAt(0, 1).m_nHitRate = 200;
  system().m_bReviveAfterStage = 0;
  battle.Start(MakeSetup());
  battle.RunToEnd();
  EXPECT_EQ(battle.m_Results.m_Lines[0], "アレンは死んでしまった……");
  EXPECT_EQ(battle.WriteBack(), 1);
  EXPECT_EQ(a.m_nClass, 0);
  EXPECT_EQ(GameParty().m_Fallen.count(), 1);
  a.m_nClass = 1;
  a.m_bDown = 0;
  a.m_Param[0].m_nCurrent = 30;
  system().m_bReviveAfterStage = 1;
  battle.Start(MakeSetup());
  battle.RunToEnd();
  EXPECT_EQ(battle.WriteBack(), 1);
  EXPECT_EQ(a.m_nClass, 1);
  EXPECT_EQ(GameParty().m_Fallen.count(), 1);
}

TEST_F(BattleRun, RegenerationAfterBattleNeverTakesHpBelowOne) {
  Give(a, 1, 6);  // the weapon
  skillAt(0, 6).m_nSubEffectA[0] = -50;
  skillAt(0, 6).m_nSubEffectA[1] = 3;
  battle.Start(MakeSetup());
  battle.m_UnitA.m_Param[0].m_nCurrent = 10;
  battle.m_UnitA.m_Param[1].m_nCurrent = 9;
  battle.RegenerateAfterBattle(battle.m_UnitA);
  EXPECT_EQ(battle.m_UnitA.m_Param[0].m_nCurrent, 1);
  EXPECT_EQ(battle.m_UnitA.m_Param[1].m_nCurrent, 10);  // clamped to the maximum
  skillAt(0, 6).m_bSubEffectAPercent = 1;
  skillAt(0, 6).m_nSubEffectA[0] = 10;  // 10 % of 30
  battle.m_UnitA.m_Param[0].m_nCurrent = 10;
  battle.RegenerateAfterBattle(battle.m_UnitA);
  EXPECT_EQ(battle.m_UnitA.m_Param[0].m_nCurrent, 13);
}

}  // namespace

namespace {

TEST_F(BattleRun, ALevelUpThatLearnsASkillSaysSo) {
  system().m_nTurnMode = 1;
  system().m_nBaseActions[0] = 5;
  system().m_nBaseActions[1] = 0;
  skillAt(0, 1).m_nHitRate = 200;
  a.m_Param[2].m_nValue = 200;
  cLearnSkill learn;
  learn.m_nList = 0;
  learn.m_nSkill = 3;
  learn.m_nLevel = 2;
  a.m_LearnPlan = {learn};
  system().m_ParamInfo[1].m_bShow = 0;  // SP hidden: its line is left out
  battle.Start(MakeSetup());
  battle.RunToEnd();
  ASSERT_EQ(battle.m_Results.count(), 3);
  EXPECT_EQ(battle.m_Results.m_Lines[2],
            "LV + 1\nHP + 3\n攻撃 + 1\n守備 + 1\n魔力 + 1\n抵抗 + 1\n技能 + 1\n反応 + 1\n敏捷 + 1\n新しいスキルを覚えた！");
  EXPECT_EQ(a.m_Slots[0][1].m_nSkill, 3);
}

TEST_F(BattleRun, InEquipmentModeAnExhaustedSkillGivesWayToTheNormalAttack) {
  system().m_nBattleMode = 1;
  system().m_nTurnMode = 1;
  system().m_nBaseActions[0] = 1;
  system().m_nBaseActions[1] = 0;
  Give(a, 1, 2);  // magic, 5 SP
  a.m_Slots[0][1].m_bMarked = 1;
  a.m_Param[1].m_nCurrent = 5;
  b.m_nFixedExp = 0;  // no level-up to refill the SP
  skillAt(0, 2).m_nHitRate = 200;
  battle.Start(MakeSetup());
  battle.RunToEnd();
  EXPECT_EQ(battle.m_UnitA.m_Param[1].m_nCurrent, 0);  // the one action used the SP
  battle.WriteBack();
  EXPECT_EQ(a.m_Slots[0][1].m_bMarked, 0);
  EXPECT_EQ(a.m_Slots[0][0].m_bMarked, 1);  // the class's normal attack
  EXPECT_EQ(a.m_Param[1].m_nCurrent, 0);
}

TEST_F(BattleRun, TrainingWriteBackRestoresOrKeepsHpAndSp) {
  BattleSetup setup = MakeSetup();
  setup.training = true;
  battle.Start(setup);
  battle.m_UnitA.m_Param[0].m_nCurrent = 7;
  battle.WriteBackTraining();
  EXPECT_EQ(a.m_Param[0].m_nCurrent, 7);
  battle.m_UnitB.m_nDown = kJustFell;
  battle.WriteBackTraining();
  EXPECT_EQ(a.m_Param[0].m_nCurrent, 30);
}

TEST_F(BattleRun, MapUnitsTakeTerrainCorrectionsOfTheirCurrentValues) {
  cLand land;
  land.m_bParamPercent = 1;
  land.m_aParamCorrect[2] = 50;
  land.m_aParamCorrect[0] = 50;  // HP is not touched
  a.m_Param[2].m_nCurrent = 30;
  ApplyLandEffectToChara(a, land);
  EXPECT_EQ(a.m_Param[2].m_nCurrent, 45);
  EXPECT_EQ(a.m_Param[0].m_nCurrent, 30);
}

TEST_F(BattleRun, TerrainSkillsSwapTheTerrainCorrections) {
  LandList().assign(3, cLand());
  LandList()[0].m_aParamCorrect[2] = 5;
  LandList()[2].m_bParamPercent = 1;
  LandList()[2].m_aParamCorrect[2] = 50;  // 50 % of the maximum
  SetSkill(7, 6, 100, 0, 3);              // terrain 3 - 1 = 2
  skillAt(0, 7).m_nTarget = 3;
  Give(a, 1, 7);
  battle.Start(MakeSetup());
  EXPECT_EQ(battle.m_UnitA.m_Param[2].m_nCurrent, 25);
  battle.m_pActor = &battle.m_UnitA;
  battle.m_pTarget = &battle.m_UnitB;
  battle.m_nAction = kActSkill;
  battle.m_nSkillList = 0;
  battle.m_nSkill = 7;
  crt::srand(3);
  EXPECT_EQ(battle.ExecAction(), 1);
  EXPECT_EQ(battle.m_nTerrain, 2);
  EXPECT_EQ(battle.m_UnitA.m_Param[2].m_nCurrent, 30);  // 25 - 5 + 10
  EXPECT_EQ(battle.m_UnitB.m_Param[2].m_nCurrent, 15 + 5 - 5 + 8);
  LandList().clear();
}

}  // namespace
