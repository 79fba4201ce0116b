// Slots, reserve, forgetting, setting from the stock, the check after loading, and the stock
// primitives the party builds on.

#include "game/rules/party/cParty.h"
#include "game/rules/unit/acquired_skills.h"
#include "game/rules/unit/stock_list.h"
#include "game/rules/unit/unit_equipment.h"
#include "tests/game/rules/unit_fixture.h"

namespace {

// Checks how skills pass between a unit's slots, its reserve and the party's stock. The
// constructor runs before each test and gives skills 0 to 7 a maximum of 99, with duplicates off
// and the return of forgotten skills to the stock on for list 0; the expected counts rest on these
// settings. A typical test fills the slots with Hold, calls a rule function and then reads both
// ends, the slot and the stock. Several tests provoke a refusal, clear its cause and call again on
// the same unit, so the order of their steps matters.
class AcquiredSkills : public UnitTest {
 protected:
  AcquiredSkills() {
    ShapeStock();
    for (int s = 0; s < 8; ++s) skillAt(0, s).m_nMaxStock = 99;
    listAt(0).m_bDuplicate = 0;
    listAt(0).m_bForgetToStock = 1;
  }
  StockList& Stock() { return GameParty().m_Stock[0]; }
};

TEST_F(AcquiredSkills, ChangeStockEntryAddsWithinTheMaximumAndFreesEmptiedEntries) {
  StockList stock(3);
  // Skill number 0 marks an empty entry, so it cannot be stocked.
  EXPECT_EQ(ChangeStockEntry(stock, 0, 0, 1), 0);
  EXPECT_EQ(ChangeStockEntry(stock, 0, 4, 98), 1);
  // 98 + 5 is cut to the maximum of 99. The call still answers 1 because a part was added; 0 is
  // left for an entry that was full beforehand.
  EXPECT_EQ(ChangeStockEntry(stock, 0, 4, 5), 1);
  EXPECT_EQ(GetStockCount(stock, 4), 99);
  EXPECT_EQ(ChangeStockEntry(stock, 0, 4, 1), 0);  // already full
  EXPECT_EQ(ChangeStockEntry(stock, 0, 5, 2), 1);
  EXPECT_EQ(FindStockEntry(stock, 5), 1);
  EXPECT_EQ(ChangeStockEntry(stock, 0, 5, -7), 1);  // more than it holds: freed
  EXPECT_EQ(stock[1].m_nSkill, 0);
  EXPECT_EQ(stock[1].m_nCount, 0);
  EXPECT_EQ(ChangeStockEntry(stock, 0, 5, -1), 0);  // none held
  // A change of 0 counts as done even for a skill that is not held, unlike the -1 above.
  EXPECT_EQ(ChangeStockEntry(stock, 0, 6, 0), 1);
  // Skill 4 still holds one of the three entries, so skills 1 and 2 leave none for skill 3.
  ChangeStockEntry(stock, 0, 1, 1);
  ChangeStockEntry(stock, 0, 2, 1);
  EXPECT_EQ(ChangeStockEntry(stock, 0, 3, 1), 0);  // no free entry; the list never grows
  EXPECT_EQ(stock.count(), 3);
}

TEST_F(AcquiredSkills, ForgetSkillAnswers) {
  Hold({4, 5, 6});
  skillAt(0, 5).m_bNoForget = 1;
  EXPECT_EQ(ForgetSkill(unit, 0, 3, 1, &GameParty()), kForgotten);  // empty entry
  EXPECT_EQ(ForgetSkill(unit, 0, 1, 1, &GameParty()), kCannotForget);
  EXPECT_EQ(unit.m_Slots[0][1].m_nSkill, 5);
  // Forgetting has to put the skill into a stock here. Without an owner there is none, so the
  // answer is the same as for a full stock and the slot keeps its skill.
  EXPECT_EQ(ForgetSkill(unit, 0, 0, 1, nullptr), kStockFull);  // no owner
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 4);
  EXPECT_EQ(ForgetSkill(unit, 0, 0, 1, &GameParty()), kForgotten);
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 0);
  EXPECT_EQ(GameParty().GetStock(0, 4), 1);
  // One entry holds one skill. Skill 7 takes the only entry with a count of 1, so skill 6 finds no
  // place although no maximum has been reached.
  GameParty().m_Stock[0].assign(1, cHasSkill());
  GameParty().m_Stock[0][0].m_nSkill = 7;
  GameParty().m_Stock[0][0].m_nCount = 1;
  Hold({6});
  EXPECT_EQ(ForgetSkill(unit, 0, 0, 1, &GameParty()), kStockFull);  // no free entry
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 6);
  EXPECT_EQ(GameParty().m_Stock[0][0].m_nSkill, 7);
}

TEST_F(AcquiredSkills, SetSkillFromStockAnswers) {
  // Two copies go in. The refusals below must take none of them, so one is left after the single
  // success.
  ChangeStockEntry(Stock(), 0, 6, 2);
  // 4: the slot refuses (the unit already holds skill 6 and duplicates are off)
  Hold({6, 4});
  EXPECT_EQ(SetSkillFromStock(unit, 0, 1, 6, GameParty()), kFromStockRefused);
  // 2: the old skill cannot be forgotten
  skillAt(0, 4).m_bNoForget = 1;
  // Skill 6 must be gone from the unit here, or the duplicate rule could answer first.
  Hold({4});
  EXPECT_EQ(SetSkillFromStock(unit, 0, 0, 6, GameParty()), kFromStockCannotForget);
  skillAt(0, 4).m_bNoForget = 0;
  // 3: the stock of the old skill is full
  ChangeStockEntry(Stock(), 0, 4, 99);
  EXPECT_EQ(SetSkillFromStock(unit, 0, 0, 6, GameParty()), kFromStockStockFull);
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 4);
  // Emptying the entry lets the later count of 1 prove that exactly the replaced skill came back.
  ChangeStockEntry(Stock(), 0, 4, -99);
  // 0: the old skill goes to the stock, the new one comes out
  EXPECT_EQ(SetSkillFromStock(unit, 0, 0, 6, GameParty()), kFromStockDone);
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 6);
  EXPECT_EQ(GameParty().GetStock(0, 6), 1);
  EXPECT_EQ(GameParty().GetStock(0, 4), 1);
  // 1: a list with a full reserve
  listAt(0).m_bReserve = 1;
  unit.m_ReserveSlots.assign(1, VECTOR_CLASS<cAcqSkill>(1));
  unit.m_ReserveSlots[0][0].m_nSkill = 2;
  EXPECT_EQ(SetSkillFromStock(unit, 0, 0, 4, GameParty()), kFromStockReserveFull);
  unit.m_ReserveSlots[0][0].m_nSkill = 0;
  EXPECT_EQ(SetSkillFromStock(unit, 0, 0, 4, GameParty()), kFromStockDone);
  EXPECT_EQ(unit.m_ReserveSlots[0][0].m_nSkill, 6);
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 4);
}

TEST_F(AcquiredSkills, EquipFromStockWithAFullStockChangesNothing) {
  Hold({4});
  Stock().assign(1, cHasSkill());
  ChangeStockEntry(Stock(), 0, 6, 1);
  // Taking the last copy of skill 6 would free the only entry for skill 4, but the call does not
  // count on that: it fails and leaves both sides as they were.
  EXPECT_FALSE(GameParty().EquipFromStock(unit, 0, 0, 6));
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 4);
  EXPECT_EQ(GameParty().GetStock(0, 6), 1);
}

TEST_F(AcquiredSkills, SwapAndReserveKeepTheSlotDefinitions) {
  listAt(0).m_nSlotType = 0;
  listAt(0).m_Slots.assign(2, cSlot());
  // Slot 1 takes only category 1, so a swap has to check both skills against the slot they would
  // move to.
  listAt(0).m_Slots[1].m_bAnyCategory = 0;
  listAt(0).m_Slots[1].m_Conds.resize(1);
  listAt(0).m_Slots[1].m_Conds[0].m_nCategory = 1;
  skillAt(0, 4).m_nCategory = 0;
  skillAt(0, 5).m_nCategory = 1;
  Hold({4, 5});
  unit.m_Slots[0][0].m_Slot = listAt(0).m_Slots[0];
  unit.m_Slots[0][1].m_Slot = listAt(0).m_Slots[1];
  EXPECT_EQ(SwapSkills(unit, 0, 0, 1), 0);  // skill 4 does not fit the category-1 slot
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 4);
  skillAt(0, 4).m_nCategory = 1;
  // The use count marks the entry of slot 0. After the swap the 9 has moved along with skill 4,
  // while slot 1 still has its own definition.
  unit.m_Slots[0][0].m_nUses = 9;
  EXPECT_EQ(SwapSkills(unit, 0, 0, 1), 1);
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 5);
  EXPECT_EQ(unit.m_Slots[0][1].m_nUses, 9);
  EXPECT_EQ(unit.m_Slots[0][1].m_Slot.m_bAnyCategory, 0);
  // Enemies and lists without a reserve never use it.
  unit.m_ReserveSlots.assign(1, VECTOR_CLASS<cAcqSkill>(1));
  // A reserve slot is empty, so this refusal comes from the list's setting and the next one from
  // the enemy flag, not from a lack of room.
  EXPECT_EQ(MoveToReserve(unit, 0, 0), 0);
  listAt(0).m_bReserve = 1;
  unit.m_bEnemy = 1;
  EXPECT_EQ(MoveToReserve(unit, 0, 0), 0);
  unit.m_bEnemy = 0;
  EXPECT_EQ(MoveToReserve(unit, 0, 0), 1);
  EXPECT_EQ(unit.m_ReserveSlots[0][0].m_nSkill, 5);
  EXPECT_EQ(MoveToReserve(unit, 0, 1), 0);  // the reserve is full
}

TEST_F(AcquiredSkills, ValidateSkillsForgetsMisplacedSkillsUnlessTheSlotsAreScanned) {
  classAt(1).m_SlotLists.resize(1);
  Hold({4, 5});
  skillAt(0, 5).m_nLearnClass = 2;  // class 1 may no longer hold it
  // The flag is not tied to the unit and stays set until it is turned off, so the second
  // ValidateSkills needs the reset.
  SetScanningSaveSlots(true);
  ValidateSkills(unit);
  SetScanningSaveSlots(false);
  EXPECT_EQ(CountAcqSkills(unit), 2);
  EXPECT_EQ(GameParty().GetStock(0, 5), 0);
  ValidateSkills(unit);
  EXPECT_EQ(GetAcqSkillNum(unit, 0, 5), 0);
  EXPECT_EQ(CountAcqSkills(unit), 1);
  EXPECT_EQ(GameParty().GetStock(0, 5), 1);
  // Without stock lists the skill is simply dropped.
  GameParty().m_Stock.clear();
  Hold({4, 5});
  ValidateSkills(unit);
  EXPECT_EQ(CountAcqSkills(unit), 1);
}

TEST_F(AcquiredSkills, ConsumeFromStockOnlyForSkillsThatVanish) {
  ChangeStockEntry(Stock(), 0, 6, 2);
  // This is a copy, so the drop from 2 to 1 below happens in the lists passed in, not in the entry
  // the method is called on.
  cHasSkill entry = Stock()[0];
  skillAt(0, 6).m_bVanishFromStock = 0;
  entry.ConsumeFromStock(GameParty().m_Stock);
  EXPECT_EQ(GameParty().GetStock(0, 6), 2);
  skillAt(0, 6).m_bVanishFromStock = 1;
  entry.ConsumeFromStock(GameParty().m_Stock);
  EXPECT_EQ(GameParty().GetStock(0, 6), 1);
  EXPECT_EQ(entry.IsValid(), 1);
  EXPECT_EQ(entry.IsAvailable(), 1);
}

TEST_F(AcquiredSkills, ShopItemsStayUnlimitedAndSortByTheirKeys) {
  GameParty().m_ShopGoods.assign(1, StockList());
  GameParty().AddShopItem(0, 5, 9999);
  // 9999 stands for an unlimited supply and holds in either order: 9999 then 3 stays 9999, and 2
  // then 9999 becomes 9999, not 10001. Only limited counts add up, as 1 + 1 for skill 6.
  GameParty().AddShopItem(0, 5, 3);
  EXPECT_EQ(GameParty().m_ShopGoods[0][0].m_nCount, 9999);
  GameParty().AddShopItem(0, 4, 2);
  GameParty().AddShopItem(0, 4, 9999);
  EXPECT_EQ(GameParty().m_ShopGoods[0][1].m_nCount, 9999);
  GameParty().AddShopItem(0, 6, 1);
  GameParty().AddShopItem(0, 6, 1);
  EXPECT_EQ(GameParty().m_ShopGoods[0][2].m_nCount, 2);
  // The goods were added as 5, 4, 6. The key 0.5 brings skill 6 to the front, and 4 and 5 follow
  // in the order of their numbers.
  skillAt(0, 6).m_bSortNumber = 1;
  skillAt(0, 6).m_dSortNumber = 0.5;
  GameParty().SortShop();
  std::vector<int> order;
  for (const cHasSkill& entry : GameParty().m_ShopGoods[0]) order.push_back(entry.m_nSkill);
  EXPECT_EQ(order, (std::vector<int>{6, 4, 5}));
}

TEST_F(AcquiredSkills, ObtainAllSkillsGivesOneOfEachSkillButTheFirst) {
  listAt(0).m_bTestGetAll = 1;
  skillAt(0, 3).m_bUnused = 1;
  GameParty().ObtainAllSkills();
  EXPECT_EQ(GameParty().GetStock(0, 0), 0);
  EXPECT_EQ(GameParty().GetStock(0, 3), 0);
  for (int s : {1, 2, 4, 5, 6, 7}) EXPECT_EQ(GameParty().GetStock(0, s), 1) << s;
}

}  // namespace
