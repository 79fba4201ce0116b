/*
 * Works out prices for restoring and selling the uses of a skill. Per-use prices are whole
 * numbers, with the remainder of the division dropped.
 */
#include "game/rules/unit/skill_trade.h"

#include "shared/records/cSkill.h"

#include <algorithm>

namespace {

bool LimitedAndCounted(const cSkill& skill) { return skill.m_nResourceType == 1 && !skill.m_bUnlimitedUses; }

}  // namespace

bool CanRestore(const cSkill& skill, int usesLeft) {
  return LimitedAndCounted(skill) && usesLeft < skill.m_nUseLimit && skill.m_nPrice > 0;
}

int RestoreUnitPrice(const cSkill& skill) {
  if (skill.m_nUseLimit <= 0) return skill.m_nPrice;
  return skill.m_nPrice / skill.m_nUseLimit;
}

int AffordableUses(int wanted, int unitPrice, int money) {
  wanted = std::max(0, wanted);
  if (unitPrice <= 0) return wanted;
  // The product is taken in 64 bits, since uses times price can exceed an int.
  if (static_cast<long long>(wanted) * unitPrice <= money) return wanted;
  return std::max(0, std::min(wanted, money / unitPrice));
}

int HeldSkillSalePrice(const cSkill& skill, int sellPrice, int usesLeft) {
  if (!LimitedAndCounted(skill) || skill.m_nUseLimit <= 0) return sellPrice;
  // Dividing first keeps one fixed price per use: 100 with limit 30 gives 3, so 10 uses left pay
  // 30.
  return sellPrice / skill.m_nUseLimit * usesLeft;
}
