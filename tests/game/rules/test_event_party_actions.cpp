// The event actions on numbers and the party: common variables, money, stock, shop goods, random
// skills, the friend shop, party changes and skill acquisition, with their keyword values; and
// the world map's and the opening event's tables.

#include "game/rules/battle/battle_math.h"
#include "game/rules/event/event_party_actions.h"
#include "game/rules/event/world_actions.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/cEventPage.h"
#include "tests/game/rules/event_fixture.h"

#include <climits>
#include <vector>

namespace {

// Calls the handlers for numbers and the party directly, without the event engine, and reads the
// result from the party and from the keyword texts the handlers fill in. The random skill tests
// use a fixture of their own that first rules out every skill. The last tests go through the
// dispatch instead: they check which action kinds have an entry, then run single actions and a
// whole opening page through those tables.
class PartyActionTest : public EventActionTest {};

TEST_F(PartyActionTest, CommonVariableOperationsKeepTheirBoundsAndReportTheRealChange) {
  // Operations 0 to 5 are set, add, subtract, multiply, divide and remainder. The change is the
  // value after minus the value before: 999989 + 20 is held at 999999, so it reads 10 and not 20.
  struct Case {
    int start;
    int op;
    int operand;
    int value;
    const char* change;
  };
  const Case cases[] = {
      {999999 - 10, 1, 20, 999999, "10"},   // ＋ held at the upper bound
      {-999990, 2, 50, -999999, "-9"},      // － held at the lower bound
      {40, 4, 0, 40, "0"},                  // ÷ 0 leaves the value
      {40, 5, 0, 40, "0"},                  // remainder by 0 likewise
      {17, 5, 5, 2, "-15"},
      {7, 0, -3, -3, "-10"},
      {6, 3, 7, 42, "36"},
  };
  for (const Case& c : cases) {
    common(5) = c.start;
    DoCommonVariable(Act(11, {5, c.op, c.operand}));
    EXPECT_EQ(common(5), c.value) << c.start << " op " << c.op;
    EXPECT_EQ(keyword(kKeyChange), c.change) << c.start << " op " << c.op;
    EXPECT_EQ(keyword(kKeyAfter), std::to_string(c.value));
    EXPECT_EQ(keyword(kKeyBefore), std::to_string(c.start));
  }
}

TEST_F(PartyActionTest, CommonVariableOperationBringsPartyVariablesIntoBounds) {
  ProjectDatabase().m_PartyVals.clear();
  AddPartyVariable(4, 0, 100);
  // Binding comes after the definition is added, so that variable 4 gets its range of 0 to 100.
  BindPtVals(ProjectDatabase().m_PartyVals, party().m_CommonValues);
  common(4) = 90;
  DoCommonVariable(Act(11, {4, 1, 50}));
  // 90 + 50 = 140 is brought down to the variable's own upper bound of 100, and the change reports
  // the 10 really added.
  EXPECT_EQ(common(4), 100);
  EXPECT_EQ(keyword(kKeyChange), "10");
}

TEST_F(PartyActionTest, CommonVariableOutsideThePartysListIsRefusedWithAReport) {
  keyword(kKeyBefore) = "old";
  // The party has variables 0 to 9, so -1 and 10 are the nearest numbers outside. The result is
  // still 1, so the event does not stall on a bad action.
  EXPECT_EQ(DoCommonVariable(Act(11, {-1, 0, 5})), 1);
  EXPECT_EQ(DoCommonVariable(Act(11, {10, 0, 5})), 1);
  EXPECT_EQ(keyword(kKeyBefore), "old");
  EXPECT_TRUE(Reported("variable -1"));
  EXPECT_TRUE(Reported("variable 10"));
}

TEST_F(PartyActionTest, EventVariableOperationLeavesTheKeywords) {
  keyword(kKeyBefore) = "b";
  keyword(kKeyChange) = "c";
  int variable = 999990;
  // 999990 + 100 is held at 999999, the same bound as for common variables, but no before or
  // change text is written.
  OperateEventVariable(&variable, Act(10, {1, 100}));
  EXPECT_EQ(variable, 999999);
  EXPECT_EQ(keyword(kKeyBefore), "b");
  EXPECT_EQ(keyword(kKeyChange), "c");
}

TEST_F(PartyActionTest, MoneyPaidBeyondThePurseStopsAtTheLowerBound) {
  // Money is kept in common variable 3, which is why setting that variable fills the purse.
  common(3) = 30;
  DoMoney(Act(17, {-100}));
  EXPECT_EQ(party().GetMoney(), 0);
  EXPECT_EQ(keyword(kKeyBefore), "30");
  // 30 - 100 would be -70. The purse stops at 0, so the change reads -30, the amount really paid.
  EXPECT_EQ(keyword(kKeyChange), "-30");
  EXPECT_EQ(keyword(kKeyAfter), "0");
  DoMoney(Act(17, {250}));
  EXPECT_EQ(party().GetMoney(), 250);
  EXPECT_EQ(keyword(kKeyChange), "250");
}

TEST_F(PartyActionTest, MusicChangeStoresTheSceneEntry) {
  // The table gets five entries first, so that scene 3 has a place to be stored.
  party().m_Bgm.assign(5, 0);
  DoChangeBgm(Act(15, {3, 12}));
  EXPECT_EQ(party().m_Bgm[3], 12);
  EXPECT_EQ(party().m_Bgm[2], 0);
}

TEST_F(PartyActionTest, StockActionChangesTheStockAndNamesTheSkillWithItsSymbol) {
  DoStock(Act(19, {0, 5, 3}));
  EXPECT_EQ(party().GetStock(0, 5), 3);
  // The prefix before the name depends on the skill: #P9 for skill 5, #P7 for skill 4.
  EXPECT_EQ(keyword(kKeySkill), "#P9s5");
  DoStock(Act(19, {0, 5, -2}));
  EXPECT_EQ(party().GetStock(0, 5), 1);
  DoStock(Act(19, {0, 4, 1}));
  EXPECT_EQ(keyword(kKeySkill), "#P7s4");
}

TEST_F(PartyActionTest, ShopGoodsAreAddedCountedOrUnlimited) {
  DoAddShopItem(Act(20, {0, 6, 0, 2}));
  DoAddShopItem(Act(20, {0, 6, 0, 3}));
  // The third value 1 makes the goods unlimited whatever the count, here 0. With 0 there, repeated
  // additions to one skill are summed: 2 + 3 = 5.
  DoAddShopItem(Act(20, {0, 2, 1, 0}));
  ASSERT_EQ(party().m_ShopGoods.count(), 1);
  int counted = 0;
  int unlimited = 0;
  // Entries are looked up by skill number, so the test does not depend on the order of the goods.
  for (const cHasSkill& entry : party().m_ShopGoods[0]) {
    if (entry.m_nSkill == 6) counted = entry.m_nCount;
    if (entry.m_nSkill == 2) unlimited = entry.m_nCount;
  }
  EXPECT_EQ(counted, 5);
  EXPECT_EQ(unlimited, cParty::kUnlimited);
  EXPECT_EQ(keyword(kKeySkill), "#P7s2");
}

// Gives all eight skills rank 9 and rarity 0, which keeps them out of every draw here, so only the
// skills a test passes to Rank can become candidates.
class RandomSkillTest : public EventActionTest {
 protected:
  RandomSkillTest() {
    for (int s = 0; s < 8; ++s) {
      skillAt(0, s).m_nRankMin = 9;
      skillAt(0, s).m_nRankMax = 9;
      skillAt(0, s).m_nRarity = 0;
    }
  }
  void Rank(int s, int lo, int hi, int rarity) {
    skillAt(0, s).m_nRankMin = lo;
    skillAt(0, s).m_nRankMax = hi;
    skillAt(0, s).m_nRarity = rarity;
  }
};

TEST_F(RandomSkillTest, ASkillQualifiesWhenEitherRankBoundLiesInTheRange) {
  // The range asked for is 2 to 3. Skill 2 has its upper bound 2 in it and skill 3 its lower bound
  // 3; skill 4 starts above it, and skill 5 covers it with both bounds outside.
  Rank(2, 1, 2, 100);
  Rank(3, 3, 5, 100);
  Rank(4, 4, 5, 100);
  Rank(5, 1, 5, 100);  // spans the range without a bound in it
  // A fixed seed makes the 40 draws repeatable, so the check that both candidates come up cannot
  // fail by chance.
  crt::srand(5);
  EXPECT_EQ(DoRandomSkill(Act(21, {0, 2, 3, 0, 40})), 1);
  EXPECT_GT(party().GetStock(0, 2), 0);
  EXPECT_GT(party().GetStock(0, 3), 0);
  // With rarity 100 no roll from 1 to 100 can fail, so all 40 draws give a skill.
  EXPECT_EQ(party().GetStock(0, 2) + party().GetStock(0, 3), 40);
  EXPECT_EQ(party().GetStock(0, 4), 0);
  EXPECT_EQ(party().GetStock(0, 5), 0);
}

TEST_F(RandomSkillTest, OneCertainCandidateIsTakenCountTimes) {
  Rank(6, 2, 2, 100);
  DoRandomSkill(Act(21, {0, 1, 3, 0, 3}));
  EXPECT_EQ(party().GetStock(0, 6), 3);
  EXPECT_EQ(keyword(kKeySkill), "#P7s6");
}

TEST_F(RandomSkillTest, NoCandidateChangesNothingAndAnswersZero) {
  Rank(6, 2, 2, 0);  // rarity 0 never qualifies
  keyword(kKeySkill) = "old";
  EXPECT_EQ(DoRandomSkill(Act(21, {0, 1, 3, 0, 3})), 0);
  EXPECT_EQ(party().GetStock(0, 6), 0);
  EXPECT_EQ(keyword(kKeySkill), "old");
  // A list number of -1 gives the same answer of 0 as a list without candidates.
  EXPECT_EQ(DoRandomSkill(Act(21, {-1, 1, 3, 0, 3})), 0);
}

TEST_F(RandomSkillTest, SeededDrawsPickCandidatesAndRollTheirRarityInTurn) {
  Rank(2, 1, 1, 50);
  Rank(6, 1, 1, 30);
  // The same draws made apart: a candidate by rand() % 2, then its rarity roll.
  crt::srand(1234);
  int expected2 = 0;
  int expected6 = 0;
  for (int taken = 0; taken < 6;) {
    int pick = crt::rand() % 2;
    int rarity = pick == 0 ? 50 : 30;
    // A failed roll uses up two random values but does not count towards the six, and the next try
    // picks a candidate anew. A roll of 50 still passes for rarity 50.
    if (crt::rand() % 100 + 1 > rarity) continue;
    ++(pick == 0 ? expected2 : expected6);
    ++taken;
  }
  // The same seed again, so the handler goes through the sequence just replayed. One draw more or
  // less, or in another order, would shift every later result.
  crt::srand(1234);
  // The fourth value 1 sends the skills to the shop goods instead of the stock.
  DoRandomSkill(Act(21, {0, 1, 1, 1, 6}));
  int got2 = 0;
  int got6 = 0;
  ASSERT_EQ(party().m_ShopGoods.count(), 1);
  for (const cHasSkill& entry : party().m_ShopGoods[0]) {
    if (entry.m_nSkill == 2) got2 = entry.m_nCount;
    if (entry.m_nSkill == 6) got6 = entry.m_nCount;
  }
  EXPECT_EQ(got2, expected2);
  EXPECT_EQ(got6, expected6);
  EXPECT_EQ(got2 + got6, 6);
}

TEST_F(RandomSkillTest, AHugeCountEndsWithAReport) {
  Rank(6, 1, 1, 1);
  // A high stock limit, so that a small one is not what keeps the result down. At rarity 1 most
  // tries fail, which makes the repeat limit matter even more.
  skillAt(0, 6).m_nMaxStock = 9999;
  DoRandomSkill(Act(21, {0, 1, 1, 0, INT_MAX}));
  EXPECT_TRUE(Reported("random skill"));
  EXPECT_LE(party().GetStock(0, 6), kMaxActionRepeats);
}

TEST_F(RandomSkillTest, ACountOfZeroTakesNothingAndNamesTheListsLastSkill) {
  Rank(2, 1, 1, 100);
  EXPECT_EQ(DoRandomSkill(Act(21, {0, 1, 1, 0, 0})), 1);
  EXPECT_EQ(party().GetStock(0, 2), 0);
  // With nothing drawn the keyword still changes: it names skill 7, the last of the list's eight,
  // although only skill 2 qualifies.
  EXPECT_EQ(keyword(kKeySkill), "#P7s7");
}

TEST_F(PartyActionTest, FriendShopAddsCopiesAndAUniqueFriendOnce) {
  DoFriendShop(Act(22, {1, 2}));
  // Friend 2 is unique, so a count of 3 adds it once; with the two copies of friend 1 that makes
  // three entries.
  DoFriendShop(Act(22, {2, 3}));
  ASSERT_EQ(party().m_Scouts.count(), 3);
  EXPECT_EQ(party().m_Scouts[0].m_nNumber, 1);
  EXPECT_EQ(party().m_Scouts[1].m_nNumber, 1);
  EXPECT_EQ(party().m_Scouts[2].m_nNumber, 2);
  EXPECT_EQ(keyword(kKeyChara), "Bo");
  DoFriendShop(Act(22, {1, -5}));
  // Asking for five fewer removes the two copies there are, and friend 2 moves up to the front.
  ASSERT_EQ(party().m_Scouts.count(), 1);
  EXPECT_EQ(party().m_Scouts[0].m_nNumber, 2);
  EXPECT_EQ(keyword(kKeyChara), "Ann");
}

TEST_F(PartyActionTest, FriendShopRefusesFriendsOutsideTheDatabaseAndUnusedRecords) {
  // Records 0 to 2 exist, and record 0 is unused, so all four numbers are refused.
  for (int number : {-1, 3, INT_MIN, 0}) DoFriendShop(Act(22, {number, 1}));
  // The friend is valid here but the count is not: INT_MIN has no positive counterpart in an int,
  // so it cannot simply be negated.
  DoFriendShop(Act(22, {1, INT_MIN}));
  EXPECT_EQ(party().m_Scouts.count(), 0);
  EXPECT_EQ(keyword(kKeyChara), "");
}

TEST_F(PartyActionTest, FriendShopCountFromDataIsHeld) {
  DoFriendShop(Act(22, {1, INT_MAX}));
  EXPECT_EQ(party().m_Scouts.count(), kMaxActionRepeats);
  EXPECT_TRUE(Reported("friend shop"));
}

TEST_F(PartyActionTest, PartyChangeIntoAnEmptyPartyMakesTheFirstSlotLeader) {
  DoChangeParty(Act(23, {1, 2}));
  EXPECT_EQ(MembersMadeFrom(1), 2);
  EXPECT_EQ(PartyMembers()[0].m_bLeader, 1);
  EXPECT_EQ(PartyMembers()[1].m_bLeader, 0);
  EXPECT_EQ(keyword(kKeyChara), "Ann");
}

TEST_F(PartyActionTest, PartyChangeRemovesOnlyMembersThatAreNotLeader) {
  DoChangeParty(Act(23, {1, 2}));
  DoChangeParty(Act(23, {2, 1}));
  std::vector<std::string> left;
  // The callback must get the unit while its name can still be read. It runs once, because only
  // the second slot's member may go: the leader in the first slot stays however many are asked
  // for.
  ChangePartyMembers(1, -5, [&left](const cChara& unit) { left.push_back(unit.m_strName); });
  EXPECT_EQ(MembersMadeFrom(1), 1);
  EXPECT_EQ(PartyMembers()[0].m_bLeader, 1);
  // The freed slot stays empty; friend 2 is not moved up into it.
  EXPECT_EQ(PartyMembers()[1].m_nClass, 0);
  EXPECT_EQ(MembersMadeFrom(2), 1);
  EXPECT_EQ(left, std::vector<std::string>{"Ann"});
}

TEST_F(PartyActionTest, PartyChangeStopsWhenEverySlotIsUsedAndRefusesBadNumbers) {
  DoChangeParty(Act(23, {1, INT_MAX}));
  EXPECT_EQ(MembersMadeFrom(1), kPartySlots);
  for (int number : {-1, 3, INT_MIN}) DoChangeParty(Act(23, {number, -1}));
  // Every slot holds friend 1, so treating INT_MIN as a removal would leave only the leader. The
  // full count shows that nothing was removed.
  DoChangeParty(Act(23, {1, INT_MIN}));
  EXPECT_EQ(MembersMadeFrom(1), kPartySlots);
}

TEST_F(PartyActionTest, SkillAcquisitionTeachesFriendsOnly) {
  Hold({1});
  // Copied after Hold, so that the member carries what it set up.
  cFriend member = unit;
  cEnemy enemy;
  enemy.m_bEnemy = 1;
  keyword(kKeySkill) = "old";
  std::vector<cChara*> enemies{&enemy};
  AcquireSkill(enemies, Act(18, {0, 6}));
  EXPECT_EQ(keyword(kKeySkill), "old");
  // The enemy stands first, so it has to be passed over without ending the walk before the member.
  std::vector<cChara*> both{&enemy, &member};
  AcquireSkill(both, Act(18, {0, 6}));
  bool learned = false;
  ASSERT_EQ(member.m_Slots.count(), 1);
  for (const cAcqSkill& slot : member.m_Slots[0]) learned = learned || slot.m_nSkill == 6;
  EXPECT_TRUE(learned);
  EXPECT_EQ(keyword(kKeySkill), "#P7s6");
}

TEST(WorldActionTable, HoldsExactlyTheKindsAWorldEventMayRun) {
  const int filled[] = {11, 15, 16, 17, 19, 20, 21, 22, 23};
  for (int kind = 0; kind < kWorldActionTableSize; ++kind) {
    bool expected = false;
    for (int f : filled) expected = expected || f == kind;
    EXPECT_EQ(WorldActionHandlers[kind] != nullptr, expected) << kind;
    // The two tables are sized by different constants, so the index is checked before the second
    // one is read.
    if (kind < kEventActionKindCount) {
      EXPECT_EQ(InitialEventActionTable[kind] != nullptr, expected) << kind;
    }
  }
}

TEST_F(PartyActionTest, AWorldEventRefusesKindsWithoutAnEntry) {
  // Covers kinds with an empty entry as well as -1, which must not be used as an index.
  for (int kind : {0, 1, 10, 24, 27, 28, -1}) {
    EXPECT_FALSE(RunWorldAction(Act(kind, {1, 1})));
  }
  EXPECT_TRUE(Reported("kind 24"));
  EXPECT_TRUE(Reported("kind -1"));
  EXPECT_TRUE(RunWorldAction(Act(17, {40})));
  EXPECT_EQ(party().GetMoney(), 40);
}

TEST_F(PartyActionTest, OpeningEventRunsItsActionsOnThePartyAndPassesOverOthers) {
  cEventPage page;
  page.m_Acts.push_back(Act(17, {500}));
  page.m_Acts.push_back(Act(24, {}));
  page.m_Acts.push_back(Act(23, {1, 1}));
  page.m_Acts.push_back(Act(11, {6, 0, 8}));
  // The status operation without a unit: the HP target does nothing, the variable works.
  page.m_Acts.push_back(Act(16, {0, 0, 1, 0, 0, 0, 0, 99, 0, 0, 0, 1, 0, 0, 0, 0}));
  page.m_Acts.push_back(Act(16, {1, 0, 7, 0, 0, 1, 3, 0, 0, 0, 0, 6, 0, 0, 0, 0}));
  // Six actions are on the page and kind 24 is passed over, which leaves 5. The status operation
  // that finds no unit still counts as run.
  EXPECT_EQ(RunInitialEventPage(page), 5);
  EXPECT_EQ(party().GetMoney(), 500);
  EXPECT_EQ(MembersMadeFrom(1), 1);
  EXPECT_EQ(common(6), 8);
  // Variable 7 takes its 8 from variable 6, which the action before it set, so the page has to run
  // in order.
  EXPECT_EQ(common(7), 8);
  EXPECT_TRUE(Reported("kind 24"));
}

}  // namespace
