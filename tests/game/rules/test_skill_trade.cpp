// The formation scene's skill rules: exchanging acquired and reserve entries within a slot's
// limits, the price of a restored use and the sale price of a held skill, with a use limit of 0
// that must not divide.

#include "game/rules/unit/skill_exchange.h"
#include "game/rules/unit/skill_trade.h"
#include "tests/game/rules/unit_fixture.h"

namespace {

class SkillTradeTest : public UnitTest {};

TEST_F(SkillTradeTest, PricesOfRestoringAndSelling) {
  cSkill& limited = skillAt(0, 5);  // 3 uses
  limited.m_nPrice = 90;
  EXPECT_TRUE(CanRestore(limited, 1));
  EXPECT_FALSE(CanRestore(limited, 3));  // full
  EXPECT_EQ(RestoreUnitPrice(limited), 30);
  EXPECT_EQ(HeldSkillSalePrice(limited, 60, 2), 40);  // 60 / 3 x 2
  // Unlimited uses are neither restored nor sold by the use.
  cSkill& unlimited = skillAt(0, 7);
  unlimited.m_nPrice = 90;
  EXPECT_FALSE(CanRestore(unlimited, 0));
  EXPECT_EQ(HeldSkillSalePrice(unlimited, 60, 0), 60);
  // No price: no restoring.
  limited.m_nPrice = 0;
  EXPECT_FALSE(CanRestore(limited, 1));
}

TEST_F(SkillTradeTest, AUseLimitOfZeroNeverDivides) {
  cSkill& skill = skillAt(0, 5);
  skill.m_nPrice = 50;
  skill.m_nUseLimit = 0;
  EXPECT_EQ(RestoreUnitPrice(skill), 50);
  EXPECT_EQ(HeldSkillSalePrice(skill, 40, 0), 40);
  EXPECT_FALSE(CanRestore(skill, 0));  // nothing is missing
}

TEST_F(SkillTradeTest, AffordableUsesFollowTheMoney) {
  struct Case { int wanted, unitPrice, money, expected; };
  const Case cases[] = {
      {5, 10, 100, 5}, {5, 10, 35, 3}, {5, 10, 0, 0}, {5, 0, 0, 5}, {-2, 10, 100, 0}, {3, 10, 30, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AffordableUses(c.wanted, c.unitPrice, c.money), c.expected)
        << c.wanted << " at " << c.unitPrice << " with " << c.money;
}

TEST_F(SkillTradeTest, SwapsAcquiredAndReserveEntriesWithinTheSlotRules) {
  Hold({5, 4});
  unit.m_Slots[0][0].m_nUses = 1;
  unit.m_ReserveSlots.assign(1, VECTOR_CLASS<cAcqSkill>(2));
  unit.m_ReserveSlots[0][1].m_nList = 0;
  unit.m_ReserveSlots[0][1].m_nSkill = 6;
  ASSERT_EQ(SwapSkillEntries(unit, 0, 0, 0, 1, 1), 1);
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 6);
  EXPECT_EQ(unit.m_ReserveSlots[0][1].m_nSkill, 5);
  EXPECT_EQ(unit.m_ReserveSlots[0][1].m_nUses, 1);  // the uses travel with the skill
  // A skill the class may not learn cannot enter an acquired slot; the reserve takes anything.
  skillAt(0, 5).m_nLearnClass = 2;
  EXPECT_EQ(SwapSkillEntries(unit, 0, 0, 0, 1, 1), 0);
  EXPECT_EQ(unit.m_Slots[0][0].m_nSkill, 6);
  EXPECT_EQ(SwapSkillEntries(unit, 0, 1, 0, 1, 1), 1);
  EXPECT_EQ(unit.m_ReserveSlots[0][0].m_nSkill, 5);
  // Entries that do not exist change nothing.
  EXPECT_EQ(SwapSkillEntries(unit, 0, 0, 0, 1, 9), 0);
  EXPECT_EQ(SwapSkillEntries(unit, 3, 0, 0, 0, 1), 0);
}

}  // namespace
