// Rebuilding units from the database (friends with random names, enemies with their AI skills,
// difficulty and correction), the starting skill, and a friend's fall and revival.

#include "game/rules/party/cParty.h"
#include "game/rules/unit/random_name.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/rules/unit/unit_status.h"
#include "platform/sys/crt_rand.h"
#include "shared/rules/random_names.h"
#include "tests/game/rules/unit_fixture.h"

namespace {

// Enemy record 1 belongs to class 1, whose nine initial and final values are all 100, so an
// expected result such as 120 or 50 reads directly as a percentage of the base.
class UnitStatus : public UnitTest {
 protected:
  UnitStatus() {
    for (int k = 0; k < 9; ++k) {
      classAt(1).m_nInitValue[k] = 100;
      classAt(1).m_nFinalValue[k] = 100;
    }
    project.enemies.resize(2);
    project.friends.resize(2);
    // The base fixture attached the project before these two lists were resized, so it is attached
    // again with the new records in place.
    project.Attach();
    cEnemy& enemy = project.enemies[1];
    enemy.m_nNumber = 1;
    enemy.m_nClass = 1;
    enemy.m_bRandomName = 0;
    enemy.m_BattleAI.clear();
    enemy.ApplyClass(0);
  }
  cEnemy& EnemyRecord() { return project.enemies[1]; }
};

TEST_F(UnitStatus, RandomNamesFromFilesWithEitherLineEnd) {
  // One file ends its lines with CR LF and the other with LF alone; the lists compared below hold
  // the bare names, so no CR may stay on a name.
  folder.WriteBytes("data/random_name/RandomName000_a.txt", "アレン\r\nベス\r\n");
  folder.WriteBytes("data/random_name/RandomName001_b.txt", "カイ\nドナ\n");
  RandomNameLists& lists = GameRandomNameLists();
  LoadRandomNames(lists);
  ASSERT_EQ(lists.count(), 2);
  EXPECT_EQ(lists[0], (VECTOR_CLASS<std::string>{"アレン", "ベス"}));
  EXPECT_EQ(lists[1], (VECTOR_CLASS<std::string>{"カイ", "ドナ"}));
  unit.m_nRandomNameFile = 1;
  // Drawing once and then seeding again with 3 lets PickRandomName meet the same number, so the
  // expected name is known. This holds only while it takes its index from the first draw, modulo
  // the two names.
  crt::srand(3);
  int pick = crt::rand() % 2;
  crt::srand(3);
  EXPECT_EQ(PickRandomName(unit), 1);
  EXPECT_EQ(unit.m_strName, pick == 0 ? "カイ" : "ドナ");
  // Only lists 0 and 1 were loaded; a number past them returns 0 and puts an error text in the
  // name.
  unit.m_nRandomNameFile = 3;
  EXPECT_EQ(PickRandomName(unit), 0);
  EXPECT_EQ(unit.m_strName, "エラー(RandomNameファイル名が不正)");
  // The lists belong to the program and not to the fixture, so they are emptied for the tests that
  // follow.
  lists.clear();
}

TEST_F(UnitStatus, EnemyDifficultyRaisesTheBaseValues) {
  system().m_nDifficultyVariable = 0;
  system().m_bDifficultyPercent = 1;
  std::fill(std::begin(system().m_nDifficultyGain), std::end(system().m_nDifficultyGain), 10);
  std::fill(std::begin(system().m_nEnemyCorrection), std::end(system().m_nEnemyCorrection), 100);
  AddPartyVariable(1, 0, 10);
  GameParty().m_CommonValues.assign(2, 0);
  BindPtVals(ProjectDatabase().m_PartyVals, GameParty().m_CommonValues);
  // UpdateStatus works on the unit it is given, so each case starts from a fresh copy of the
  // record and no earlier gain is counted twice.
  cEnemy unit0 = EnemyRecord();
  UpdateStatus(unit0);
  EXPECT_EQ(unit0.m_Param[2].m_nValue, 100);  // difficulty 0 keeps the values
  GameParty().m_CommonValues[1] = 2;
  cEnemy unit2 = EnemyRecord();
  UpdateStatus(unit2);
  EXPECT_EQ(unit2.m_Param[2].m_nValue, 120);  // 100 + 2 x 10 %
  EXPECT_EQ(unit2.m_Param[2].m_nCurrent, 120);
  EXPECT_EQ(unit2.m_Param[0].m_nCurrent, 120);
  system().m_bDifficultyPercent = 0;
  cEnemy flat = EnemyRecord();
  UpdateStatus(flat);
  EXPECT_EQ(flat.m_Param[3].m_nValue, 120);  // 100 + 2 x 10
  std::fill(std::begin(system().m_nEnemyCorrection), std::end(system().m_nEnemyCorrection), 50);
  // Difficulty goes back to 0 so that the correction acts alone: 100 x 50 % = 50.
  GameParty().m_CommonValues[1] = 0;
  cEnemy corrected = EnemyRecord();
  UpdateStatus(corrected);
  EXPECT_EQ(corrected.m_Param[2].m_nValue, 50);
}

TEST_F(UnitStatus, EnemiesLearnTheirAiSkillsAndEquipTheFirstUsableOne) {
  system().m_nBattleMode = 1;
  classAt(1).m_nAttackList = 0;
  classAt(1).m_nAttackSkill = 6;
  cBattleAI ai;
  ai.m_nAction = 1;
  ai.m_nList = 0;
  ai.m_nSkill = 4;  // 5 SP
  EnemyRecord().m_BattleAI = {ai};
  ai.m_nSkill = 5;  // 3 uses
  EnemyRecord().m_BattleAI.push_back(ai);
  ai.m_nAction = 0;
  ai.m_nSkill = 7;  // an attack entry: not learnt
  EnemyRecord().m_BattleAI.push_back(ai);
  cEnemy unit = EnemyRecord();
  UpdateStatus(unit);
  EXPECT_NE(GetAcqSkillNum(unit, 0, 4), GetAcqSkillNum(unit, 0, 5));
  // m_nSlot ties an AI entry to the slot that holds its learnt skill; the test uses it below to
  // empty the right slot.
  EXPECT_EQ(unit.m_BattleAI[0].m_nSlot, GetAcqSkillNum(unit, 0, 4));
  // UpdateStatus has already chosen the equipped skill, without a separate call of
  // SelectMainSkill.
  const cAcqSkill* equipped = GetEquipSkill(unit);
  ASSERT_NE(equipped, nullptr);
  EXPECT_EQ(equipped->m_nSkill, 4);
  unit.m_Param[1].m_nCurrent = 0;
  SelectMainSkill(unit);
  EXPECT_EQ(GetEquipSkill(unit)->m_nSkill, 5);  // the SP skill cannot be used: the next entry
  unit.m_Slots[0][unit.m_BattleAI[1].m_nSlot].m_nUses = 0;
  SelectMainSkill(unit);
  EXPECT_EQ(GetEquipSkill(unit)->m_nSkill, 6);  // none: the normal attack
}

TEST_F(UnitStatus, AFriendThatFallsGivesItsSkillsToTheStockAndIsRevived) {
  ShapeStock();
  listAt(0).m_bForgetOnDeath = 1;
  for (int s = 0; s < 8; ++s) skillAt(0, s).m_nMaxStock = 9;
  Hold({4, 5});
  unit.m_Param[0].m_nCurrent = 0;
  EXPECT_TRUE(GameParty().AddFallen(unit));
  ASSERT_EQ(GameParty().m_Fallen.count(), 1);
  const cFriend& fallen = GameParty().m_Fallen[0];
  EXPECT_EQ(fallen.m_bDown, 1);
  // The fallen friend is stored with its value back at the fixture's maximum of 20, although it
  // fell with 0.
  EXPECT_EQ(fallen.m_Param[0].m_nCurrent, 20);
  EXPECT_EQ(CountAcqSkills(fallen), 0);
  EXPECT_EQ(GameParty().GetStock(0, 4), 1);
  EXPECT_EQ(GameParty().GetStock(0, 5), 1);
  // Reviving takes the entry out of m_Fallen, so the reference `fallen` must not be read from here
  // on.
  EXPECT_TRUE(GameParty().ReviveFallen(0));
  EXPECT_EQ(GameParty().m_Fallen.count(), 0);
  EXPECT_EQ(PartyMembers()[0].m_bDown, 0);
  cFriend empty;
  empty.m_nClass = 0;
  EXPECT_FALSE(GameParty().AddFallen(empty));
}

TEST_F(UnitStatus, ALimitedSkillWithoutUsesIsNeverUsableAndNeverDividesAnything) {
  // The limit must be 0 before Hold, which copies it into the entry's uses.
  skillAt(0, 5).m_nUseLimit = 0;
  listAt(0).m_bRefillAfterStage = 1;
  Hold({5});
  RecoverAll(unit);
  EXPECT_EQ(unit.m_Slots[0][0].m_nUses, 0);
  EXPECT_EQ(CanUse(unit.m_Slots[0][0], 99), 0);
  // Consuming at 0 must leave 0 and not count down to -1.
  Consume(unit.m_Slots[0][0], unit.m_Param[1]);
  EXPECT_EQ(unit.m_Slots[0][0].m_nUses, 0);
}

}  // namespace
