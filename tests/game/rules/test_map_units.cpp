// The enemy units of a stage (placement, hidden groups, copies, stable addresses), skills used
// on the map, and the stage-retry snapshot.

#include "game/rules/map/StageRetrySnapshot.h"
#include "game/rules/party/party_members.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cPutEnemy.h"
#include "tests/game/rules/map_fixture.h"

#include <gtest/gtest.h>

namespace {

// The group switch, ID and move AI keep what the cPutEnemy constructor gives; tests set them
// afterwards. Nothing is checked here, so enemy numbers 0, 9 and 40 can be passed through.
cPutEnemy Placement(int enemy, int x, int y) {
  cPutEnemy p;
  p.m_nEnemy = enemy;
  p.m_nX = x;
  p.m_nY = y;
  return p;
}

}  // namespace

// Fixture with two database enemies, Goblin as 1 and Bat as 2; entry 0 is left as constructed,
// because a placement with number 0 means no enemy. The stage has a single position group, so
// group 7 in a move AI is out of range.
class MapEnemyTest : public MapTest {
 protected:
  MapEnemyTest() {
    for (int k = 0; k < 9; ++k) {
      classAt(1).m_nInitValue[k] = 20;
      classAt(1).m_nFinalValue[k] = 40;
    }
    project.enemies.resize(3);
    for (int i = 1; i < 3; ++i) {
      cEnemy& record = project.enemies[static_cast<std::size_t>(i)];
      record.ResetToDefault();
      record.m_nClass = 1;
      record.m_strName = i == 1 ? "Goblin" : "Bat";
    }
    Build({"....", "....", "...."});
    stage.m_GroupPos.resize(1);
  }
  // Goes through a pointer: the reference stays with the unit when others are inserted before it,
  // but the index then belongs to another unit.
  cEnemy& StoreAt(int i) { return *state->m_EnemyStore[static_cast<std::size_t>(i)]; }
};

TEST_F(MapEnemyTest, StageEnemiesArePlacedInOrderSkippingPlacementsWithoutAnEnemy) {
  cPutEnemy grouped = Placement(2, 3, 0);
  grouped.m_bGroup = 1;
  grouped.m_nGroup = 4;
  cPutEnemy identified = Placement(1, 0, 0);
  identified.m_nID = 6;  // switch off: no ID
  cMoveAI toNowhere;
  toNowhere.m_nDestGroup = 7;
  identified.m_MoveAI = {toNowhere};
  stage.m_PutEnemy = {Placement(1, 1, 1), Placement(0, 2, 2), Placement(9, 2, 2), Placement(2, -1, -1),
                      Placement(1, 1, 1), grouped, identified};
  EXPECT_EQ(state->PlaceStageEnemies(), 1);
  ASSERT_EQ(state->m_EnemyList.size(), 5u);
  ASSERT_EQ(state->m_EnemyStore.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(state->m_EnemyList[static_cast<std::size_t>(i)], &StoreAt(i));
  EXPECT_EQ(StoreAt(0).m_strName, "Goblin");
  EXPECT_EQ(state->UnitAt(1, 1), &StoreAt(0));
  // Off the map: it exists but waits.
  EXPECT_EQ(StoreAt(1).m_nNumber, 2);
  EXPECT_EQ(StoreAt(1).m_bPlaced, 0);
  // Its cell was taken: the nearest free cell (up first).
  EXPECT_EQ(StoreAt(2).m_bPlaced, 1);
  EXPECT_EQ(StoreAt(2).m_nX, 1);
  EXPECT_EQ(StoreAt(2).m_nY, 0);
  // A hidden group stays off the map.
  EXPECT_EQ(StoreAt(3).m_bPlaced, 0);
  EXPECT_EQ(StoreAt(3).m_nGroup, 4);
  EXPECT_EQ(state->UnitAt(3, 0), nullptr);
  EXPECT_EQ(StoreAt(4).m_nID, 0);
  // A missing destination group does not cost the unit: it is created, its index is set to -1 and
  // a line is reported.
  EXPECT_EQ(StoreAt(4).m_MoveAI[0].m_nDestGroupIndex, -1);
  EXPECT_TRUE(Reported("position group 7 does not exist"));
  EXPECT_TRUE(Reported("enemy 9 does not exist") == false);  // skipped before placing
  EXPECT_EQ(StoreAt(0).m_Param[0].m_nCurrent, StoreAt(0).m_Param[0].m_nValue);
}

// PlaceEnemy inserts at the given index, so StoreAt(0) is the latest unit after each of the three
// calls that succeed. The answer 1 means that the unit exists, not that it stands on the map; a
// number outside the database adds no entry.
TEST_F(MapEnemyTest, ShownGroupsArePlacedAndNumbersOutsideTheDatabaseAreRefused) {
  state->ShowAllGroups();
  cPutEnemy grouped = Placement(2, 3, 0);
  grouped.m_bGroup = 1;
  grouped.m_nGroup = 4;
  EXPECT_EQ(state->PlaceEnemy(0, grouped, 1), 1);
  EXPECT_EQ(state->UnitAt(3, 0), &StoreAt(0));
  // Group 0 is hidden now, but only for a unit with the group switch on.
  cPutEnemy groupZero = Placement(1, 2, 0);
  groupZero.m_bGroup = 1;
  EXPECT_EQ(state->PlaceEnemy(0, groupZero, 1), 1);
  EXPECT_EQ(StoreAt(0).m_bPlaced, 0);
  EXPECT_EQ(state->PlaceEnemy(0, Placement(1, 2, 0), 1), 1);
  EXPECT_EQ(state->UnitAt(2, 0), &StoreAt(0));
  EXPECT_EQ(state->PlaceEnemy(0, Placement(40, 0, 0), 0), 0);
  EXPECT_TRUE(Reported("enemy 40 does not exist"));
  EXPECT_EQ(state->m_EnemyList.size(), 3u);
}

TEST_F(MapEnemyTest, CopiesKeepDamageAndSkillsAndNoUnitMovesInMemory) {
  stage.m_PutEnemy = {Placement(1, 0, 0), Placement(2, 3, 2)};
  state->PlaceStageEnemies();
  cEnemy* first = &StoreAt(0);
  cEnemy* second = &StoreAt(1);
  first->m_Param[0].m_nCurrent = 5;
  first->m_Param[1].m_nCurrent = 1;
  Hold(*first, {6, 4});
  cMoveAI entry;
  entry.m_nTarget = 4;
  first->m_MoveAI = {entry};
  // Inserting at 1 shifts the Bat's entry to 2, while the addresses in the grid and in first and
  // second stay right, because the store moves pointers and not units.
  ASSERT_EQ(state->CopyEnemy(1, *first, 0), 1);
  ASSERT_EQ(state->m_EnemyList.size(), 3u);
  cEnemy& copy = StoreAt(1);
  EXPECT_EQ(state->m_EnemyList[1], &copy);
  EXPECT_EQ(&StoreAt(0), first);
  EXPECT_EQ(&StoreAt(2), second);
  EXPECT_EQ(state->UnitAt(0, 0), first);
  EXPECT_EQ(state->UnitAt(3, 2), second);
  EXPECT_EQ(copy.m_Param[0].m_nCurrent, 5);
  EXPECT_EQ(copy.m_Param[1].m_nCurrent, 1);
  EXPECT_EQ(copy.m_Slots[0][0].m_nSkill, 6);
  EXPECT_EQ(copy.m_MoveAI.size(), 1u);
  EXPECT_EQ(copy.m_nX, 0);  // (0,0) taken: the free cell below it
  EXPECT_EQ(copy.m_nY, 1);
  // An exact copy onto an occupied cell is not placed.
  EXPECT_EQ(state->CopyEnemy(0, *first, 1), 0);
  // The answer 0 refers to the placement alone: the copy has been inserted at index 0 and waits
  // off the map, which brings the list to 4.
  EXPECT_EQ(StoreAt(0).m_bPlaced, 0);
  EXPECT_EQ(state->m_EnemyList.size(), 4u);
  EXPECT_EQ(state->PlaceEnemyAt(99, 2, 2, 1, {}, 0), 1);  // an index past the end appends
  EXPECT_EQ(state->m_EnemyList.back(), &StoreAt(4));
}

// Fixture with a heal of exactly 10 HP: rate 100, ability ignored, a hit rate of 100 and a
// critical rate of 0, so no roll matters. It costs 4 SP; the user has 10 and the patient 15 of 30
// HP. Tests change skillAt(0, 6) after this, and the held skill follows.
class MapSkillTest : public MapTest {
 protected:
  MapSkillTest() {
    Build({"....", "...."});
    cSkill& heal = skillAt(0, 6);
    heal.m_bMapSkill = 1;
    heal.m_bMapStock = 1;
    heal.m_nTarget = 0;
    heal.m_nEffectValue = 10;
    heal.m_nDamageRate = 100;
    heal.m_bIgnoreAbility = 1;
    heal.m_nHitRate = 100;
    heal.m_nCriticalRate = 0;
    heal.m_nResourceType = 0;
    heal.m_nSPCost = 4;
    user = &AddFriend(0, 0);
    patient = &AddFriend(1, 0);
    Hold(*user, {6});
    patient->m_Param[0].m_nCurrent = 15;
  }
  cAcqSkill& held() { return user->m_Slots[0][0]; }
  cFriend* user;
  cFriend* patient;
};

// SP goes 10, 6, 2, and HP 15, 25, then 35 cut to 30. With 2 SP left against a cost of 4 the last
// use is refused even for a patient at 1 HP.
TEST_F(MapSkillTest, MapHealHitsPaysAndClamps) {
  EXPECT_TRUE(state->UseMapSkillFromList(*patient, *user, held()));
  EXPECT_EQ(user->m_Param[1].m_nCurrent, 6);  // 10 - 4
  EXPECT_EQ(patient->m_Param[0].m_nCurrent, 25);
  EXPECT_TRUE(state->UseMapSkillFromList(*patient, *user, held()));
  EXPECT_EQ(patient->m_Param[0].m_nCurrent, 30);  // clamped at the maximum
  // Full HP and SP: refused before anything is paid.
  EXPECT_FALSE(state->UseMapSkillFromList(*patient, *user, held()));
  EXPECT_EQ(user->m_Param[1].m_nCurrent, 2);
  // Not affordable any more.
  patient->m_Param[0].m_nCurrent = 1;
  EXPECT_FALSE(state->UseMapSkillFromList(*patient, *user, held()));
}

// The result true says that the skill was used, not that it hit, so a caller must not read it as a
// heal.
TEST_F(MapSkillTest, AMissStillPaysTheCost) {
  skillAt(0, 6).m_nHitRate = 0;
  EXPECT_TRUE(state->UseMapSkillFromList(*patient, *user, held()));
  EXPECT_EQ(user->m_Param[1].m_nCurrent, 6);
  EXPECT_EQ(patient->m_Param[0].m_nCurrent, 15);
}

TEST_F(MapSkillTest, HealRollsFollowTheSeed) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    crt::srand(seed);
    // rand() % 100 + 1 lies in 1 to 100, so a rate of 100 holds on each roll and 0 on none. The
    // hit is rolled before the critical; swapping them in ApplyMapHeal would change results for
    // the same seed.
    bool hit = 50 >= crt::rand() % 100 + 1;
    bool critical = 50 >= crt::rand() % 100 + 1;
    cFriend target = *patient;
    crt::srand(seed);
    EXPECT_EQ(cMapState::ApplyMapHeal(target, 4, 0, 50, 50, 0), hit);
    EXPECT_EQ(target.m_Param[0].m_nCurrent, hit ? 15 + (critical ? 8 : 4) : 15) << seed;
  }
}

TEST_F(MapSkillTest, NegativeAmountsAndAttributeRates) {
  cFriend target = *patient;
  // A negative amount stops at 1 HP, so it cannot bring a unit down: 15 - 40 gives 1, and SP falls
  // from 10 to 7.
  EXPECT_TRUE(cMapState::ApplyMapHeal(target, -40, -3, 100, 0, 0));
  EXPECT_EQ(target.m_Param[0].m_nCurrent, 1);
  EXPECT_EQ(target.m_Param[1].m_nCurrent, 7);
  classAt(1).m_AttrResist = {100, 50};
  target = *patient;
  EXPECT_TRUE(cMapState::ApplyMapHeal(target, 10, 0, 100, 100, 1));  // 10 x 50% x 2
  EXPECT_EQ(target.m_Param[0].m_nCurrent, 25);
}

TEST_F(MapSkillTest, TargetSidesAndUsability) {
  cSkill& heal = skillAt(0, 6);
  cEnemy& foe = AddEnemy(3, 1);
  // The foe is hurt, so the refusals that follow come from its side and m_nTarget and not from
  // full HP.
  foe.m_Param[0].m_nCurrent = 2;
  EXPECT_TRUE(state->CanBeSkillTarget(patient, *user, heal));
  EXPECT_FALSE(state->CanBeSkillTarget(&foe, *user, heal));
  heal.m_nTarget = 1;
  EXPECT_TRUE(state->CanBeSkillTarget(&foe, *user, heal));
  heal.m_nTarget = 2;
  EXPECT_FALSE(state->CanBeSkillTarget(&foe, *user, heal));
  heal.m_nTarget = 0;
  // An HP amount of 0 still reaches a unit that lacks SP when the skill restores SP.
  heal.m_nEffectValue = 0;
  patient->m_Param[0].m_nCurrent = 30;
  patient->m_Param[1].m_nCurrent = 3;
  EXPECT_FALSE(state->CanBeSkillTarget(patient, *user, heal));
  heal.m_nSubEffectA[1] = 5;
  EXPECT_TRUE(state->CanBeSkillTarget(patient, *user, heal));

  EXPECT_TRUE(cMapState::CanUseMapSkill(*user, held()));
  heal.m_bBattleSkill = 0;
  EXPECT_FALSE(cMapState::CanSelectBattleSkill(*user, held(), 1));
  heal.m_bBattleSkill = 1;
  EXPECT_TRUE(cMapState::CanSelectBattleSkill(*user, held(), 1));
  // 3 SP are short of the cost of 4. The last argument of CanSelectBattleSkill says whether the
  // cost counts; with 0 the skill can be selected all the same.
  user->m_Param[1].m_nCurrent = 3;
  EXPECT_FALSE(cMapState::CanSelectBattleSkill(*user, held(), 1));
  EXPECT_TRUE(cMapState::CanSelectBattleSkill(*user, held(), 0));
  EXPECT_FALSE(cMapState::CanUseMapSkill(*user, held()));
}

TEST_F(MapSkillTest, StockSkillsMayRequireTheLearningCondition) {
  ShapeStock();
  NumberSkills();
  cHasSkill entry;
  entry.m_nList = 0;
  entry.m_nSkill = 6;
  entry.m_nCount = 2;
  GameParty().m_Stock[0][0] = entry;
  EXPECT_TRUE(cMapState::CanUseStockSkill(*user, entry));
  // The learning condition counts once the list asks for it: a skill for class 2 is then refused
  // to the user, who is of class 1.
  listAt(0).m_bStockNeedsLearn = 1;
  skillAt(0, 6).m_nLearnClass = 2;
  EXPECT_FALSE(cMapState::CanUseStockSkill(*user, entry));
  skillAt(0, 6).m_nLearnClass = 1;
  EXPECT_TRUE(cMapState::CanUseStockSkill(*user, entry));
  skillAt(0, 6).m_bVanishFromStock = 1;
  EXPECT_TRUE(state->UseMapSkillFromStock(*patient, *user, GameParty().m_Stock[0][0]));
  EXPECT_EQ(patient->m_Param[0].m_nCurrent, 25);
  EXPECT_EQ(GameParty().m_Stock[0][0].m_nCount, 1);
  EXPECT_EQ(user->m_Param[1].m_nCurrent, 10);  // stock use costs no SP
}

TEST_F(MapTest, RetryRestoresThePartyMembersAndSystemAsTheyEntered) {
  Build({".."});
  PartyMembers().resize(2);
  PartyMembers()[0].m_strName = "Aki";
  GameParty().m_CommonValues[2] = 5;
  system().m_nBattleMode = 0;
  StageRetrySnapshot snapshot;
  std::string path = "stage.stg2";
  cStage saved = stage;
  ASSERT_TRUE(saved.SaveFile(path));
  // Take has to run before the changes. It covers party, members and system; the stage is not in
  // it and comes back from the file at path, which is why the stage is saved first.
  snapshot.Take();
  PartyMembers()[0].m_strName = "Changed";
  GameParty().m_CommonValues[2] = 99;
  system().m_nBattleMode = 1;
  stage.m_nBgm = 42;
  EXPECT_TRUE(snapshot.Restore(stage, path));
  EXPECT_EQ(PartyMembers()[0].m_strName, "Aki");
  EXPECT_EQ(GameParty().m_CommonValues[2], 5);
  EXPECT_EQ(system().m_nBattleMode, 0);
  EXPECT_EQ(stage.m_nBgm, saved.m_nBgm);
  // A stage file that no longer loads leaves the stage as it was but still restores the party.
  stage.m_nBgm = 42;
  GameParty().m_CommonValues[2] = 99;
  // A snapshot can be restored more than once, and false refers to the stage file alone: the party
  // is back either way.
  EXPECT_FALSE(snapshot.Restore(stage, "missing.stg2"));
  EXPECT_EQ(stage.m_nBgm, 42);
  EXPECT_EQ(GameParty().m_CommonValues[2], 5);
  EXPECT_TRUE(Reported("could not be loaded again"));
}

TEST_F(MapEnemyTest, StageSetUpFindsTheLeaderShowsGroupsAndPlacesEnemies) {
  PartyMembers().resize(3);
  PartyMembers()[1].m_nClass = 1;
  PartyMembers()[1].m_bLeader = 1;
  PartyMembers()[1].m_bPlaced = 1;
  PartyMembers()[2].m_bLeader = 1;  // an empty slot (class 0) is never the leader
  cPutEnemy grouped = Placement(2, 3, 0);
  grouped.m_bGroup = 1;
  grouped.m_nGroup = 4;
  stage.m_PutEnemy = {Placement(1, 1, 1), grouped};
  stage.m_bAllGroupsAppear = 1;
  // The argument becomes m_nClearedBefore. Groups are shown before the enemies are placed,
  // otherwise the grouped Bat would stay off the map. Group 0 remains hidden even when all groups
  // appear.
  state->SetUpStage(1);
  EXPECT_EQ(state->m_pLeader, &PartyMembers()[1]);
  EXPECT_EQ(PartyMembers()[1].m_bPlaced, 0);  // reset for the stage
  EXPECT_EQ(state->m_nClearedBefore, 1);
  EXPECT_EQ(state->m_GroupShown[0], 0);
  EXPECT_EQ(state->m_GroupShown[100], 1);
  ASSERT_EQ(state->m_EnemyList.size(), 2u);
  EXPECT_EQ(state->UnitAt(3, 0), &StoreAt(1));
  EXPECT_EQ(state->UnitAt(1, 1), &StoreAt(0));  // ungrouped units always come on

  state->m_nPlayerSide = 0;
  // The enemies are taken in list order, leaving out those that have acted or are down; null means
  // that the side has no one left to act.
  EXPECT_EQ(state->NextActingEnemy(), &StoreAt(0));
  StoreAt(0).m_bActed = 1;
  EXPECT_EQ(state->NextActingEnemy(), &StoreAt(1));
  StoreAt(1).m_bDown = 1;
  EXPECT_EQ(state->NextActingEnemy(), nullptr);
}

// The shown list goes up to number 100, while the range grids count 100 entries, 0 to 99. A unit
// with number 500 is still created but waits off the map, and RebuildGroupRanges passes it over
// without growing the list.
TEST_F(MapEnemyTest, EnemyGroupNumbersOutsideTheListAreRefused) {
  EXPECT_EQ(state->ShowGroup(100), 1);
  EXPECT_EQ(state->ShowGroup(101), 0);
  EXPECT_EQ(state->ShowGroup(-1), 0);
  EXPECT_TRUE(Reported("enemy group 101 does not exist"));
  state->BuildGroupRange(120);
  EXPECT_TRUE(Reported("enemy group 120 has no range grid"));
  cPutEnemy odd = Placement(1, 2, 2);
  odd.m_bGroup = 1;
  odd.m_nGroup = 500;
  EXPECT_EQ(state->PlaceEnemy(0, odd, 0), 1);
  EXPECT_EQ(StoreAt(0).m_bPlaced, 0);
  EXPECT_TRUE(Reported("is in group 500"));
  state->RebuildGroupRanges();  // group 500 has no grid: nothing is built for it
  EXPECT_EQ(state->m_GroupRange.size(), 100u);
}
