// cParty: the skill stock and the shop goods.

#include "game/rules/party/cParty.h"

#include "game/rules/unit/acquired_skills.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/rules/unit/stock_list.h"
#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cSkillList.h"
#include "shared/records/reference_counts.h"

#include <algorithm>
#include <cmath>

namespace {

// The sort number counts when the skill has one switched on, otherwise the skill number. Both
// share one scale: skill 5 without a sort number comes after a skill with sort number 4.5.
double ShopKey(const cHasSkill& entry) {
  const cSkill* skill = SkillAt(entry.m_nList, entry.m_nSkill);
  // A sort number that is not a number would break the ordering the sort relies on.
  if (skill && skill->m_bSortNumber) return std::isnan(skill->m_dSortNumber) ? 0.0 : skill->m_dSortNumber;
  return entry.m_nSkill;
}

}  // namespace

int cParty::GetStock(int list, int skill) const {
  if (IndexOutOfRange(list, m_Stock.count())) return 0;
  return GetStockCount(m_Stock[static_cast<std::size_t>(list)], skill);
}

int cParty::ChangeStock(int list, int skill, int amount) {
  // A bad list is reported and answered with 0, the same answer EquipFromStock treats as failure.
  if (IndexOutOfRange(list, m_Stock.count())) {
    WriteReport("ChangeStock: skill list %d has no stock list (%d lists)", list, m_Stock.count());
    return 0;
  }
  return ChangeStockEntry(m_Stock[static_cast<std::size_t>(list)], list, skill, amount);
}

void cParty::ObtainAllSkills() {
  for (int i = 0; i < SkillListCount(); ++i) {
    const cSkillList& list = *SkillListAt(i);
    if (!list.m_bTestGetAll) continue;
    // Counting starts at 1 because skill number 0 means a free entry.
    for (int s = 1; s < list.m_Skills.count(); ++s)
      if (!list.m_Skills[static_cast<std::size_t>(s)].m_bUnused) ChangeStock(i, s, 1);
  }
}

bool cParty::EquipFromStock(cChara& unit, int list, int position, int skill) {
  if (IndexOutOfRange(list, unit.m_Slots.count()) || IndexOutOfRange(list, m_Stock.count())) return false;
  VECTOR_CLASS<cAcqSkill>& set = unit.m_Slots[static_cast<std::size_t>(list)];
  if (IndexOutOfRange(position, set.count())) return false;
  StockList& stock = m_Stock[static_cast<std::size_t>(list)];
  int old = set[static_cast<std::size_t>(position)].m_nSkill;
  // The old skill goes back to the stock before the new one is taken. If that fails, the unit
  // keeps its skill and nothing is taken for the new one. An empty position (0) has nothing to
  // return.
  if (old != 0 && !ChangeStockEntry(stock, list, old, +1)) return false;
  ChangeStockEntry(stock, list, skill, -1);
  const cSkillList* skillList = SkillListAt(list);
  // The last argument is 0 only for a list that allows duplicates; otherwise, or without a list
  // record, it is 1.
  SetSkillAt(unit, list, position, skill, skillList && skillList->m_bDuplicate ? 0 : 1);
  // The parameters are recalculated once the new skill is in place.
  unit.CalcParam();
  return true;
}

// Answers the remembered position when its list is usable, its row exists and its skill has the
// flag chosen by usable. Otherwise it starts from list 0, row 0 and lets CheckSkillList settle the
// list and the result. The remembered cells are only read.
int cParty::StockSelection(int* remembered, int use, int cSkill::*usable, int* list, int* position) {
  *list = remembered[0];
  *position = remembered[1];
  if (IsSkillListUsable(*list, use) && !IndexOutOfRange(*list, m_Stock.count())) {
    const StockList& stock = m_Stock[static_cast<std::size_t>(*list)];
    if (!IndexOutOfRange(*position, stock.count())) {
      const cHasSkill& entry = stock[static_cast<std::size_t>(*position)];
      const cSkill* skill = SkillAt(entry.m_nList, entry.m_nSkill);
      if (skill && skill->*usable) return 1;
    }
  }
  *list = 0;
  *position = 0;
  return CheckSkillList(list, use);
}

int cParty::GetMapStockSelection(int* list, int* position) {
  // Cells 0 and 1 belong to the map menu, cells 2 and 3 to the battle menu; FixUp checks the same
  // pairs.
  return StockSelection(&m_nCursorMemory[0], kUseMapStock, &cSkill::m_bMapStock, list, position);
}

int cParty::GetBattleStockSelection(int* list, int* position) {
  return StockSelection(&m_nCursorMemory[2], kUseBattleStock, &cSkill::m_bBattleStock, list, position);
}

void cParty::AddShopItem(int list, int skill, int count) {
  if (IndexOutOfRange(list, SkillListCount())) {
    WriteReport("AddShopItem: skill list %d does not exist", list);
    return;
  }
  // All lists are made at once: with 5 skill lists and empty goods, an item for list 2 creates 5
  // lists.
  if (m_ShopGoods.count() <= list) m_ShopGoods.resize(static_cast<std::size_t>(SkillListCount()));
  StockList& goods = m_ShopGoods[static_cast<std::size_t>(list)];
  int index = FindStockEntry(goods, skill);
  if (index >= 0) {
    cHasSkill& entry = goods[static_cast<std::size_t>(index)];
    // An unlimited entry stays unlimited: adding 3 leaves 9999 instead of counting on.
    if (entry.m_nCount == kUnlimited) return;
    if (count == kUnlimited) {
      entry.m_nCount = kUnlimited;
      return;
    }
    ChangeStockEntry(goods, list, skill, count);
    return;
  }
  // The added free entry gives ChangeStockEntry room for a skill the goods do not hold yet.
  goods.push_back(cHasSkill());
  ChangeStockEntry(goods, list, skill, count);
  if (count == kUnlimited) {
    // The earlier search found nothing, so the entry is looked up again before its count is set to
    // the exact unlimited mark.
    index = FindStockEntry(goods, skill);
    if (index >= 0) goods[static_cast<std::size_t>(index)].m_nCount = kUnlimited;
  }
}

// Each list is sorted by itself. Entries with equal keys may come out in any order, since
// std::sort does not keep their sequence.
void cParty::SortShop() {
  for (StockList& goods : m_ShopGoods)
    std::sort(goods.begin(), goods.end(),
              [](const cHasSkill& a, const cHasSkill& b) { return ShopKey(a) < ShopKey(b); });
}
