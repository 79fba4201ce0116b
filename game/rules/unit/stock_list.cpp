/*
 * Finds, adds and takes entries in a stock list of fixed length. Skill number 0 with count 0 marks
 * a free entry, which adding fills and taking leaves behind once the count reaches 0.
 */
#include "game/rules/unit/stock_list.h"

#include "game/rules/party/cHasSkill.h"
#include "shared/records/cSkill.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"

namespace {

int MaxStock(int list, int skill) {
  const cSkill* record = SkillAt(list, skill);
  return record ? record->m_nMaxStock : 0;
}

}  // namespace

int FindStockEntry(const StockList& stock, int skill) {
  for (int i = 0; i < stock.count(); ++i)
    if (stock[static_cast<std::size_t>(i)].m_nSkill == skill) return i;
  return -1;
}

int GetStockCount(const StockList& stock, int skill) {
  int index = FindStockEntry(stock, skill);
  return index < 0 ? 0 : stock[static_cast<std::size_t>(index)].m_nCount;
}

int ChangeStockEntry(StockList& stock, int list, int skill, int delta) {
  if (skill == 0) return 0;
  if (delta == 0) return 1;
  if (delta > 0) {
    for (cHasSkill& entry : stock) {
      if (entry.m_nList != list || entry.m_nSkill != skill) continue;
      int before = entry.m_nCount;
      AddClamped(entry.m_nCount, delta, 0, MaxStock(list, skill));
      // A partial add still counts as done: 98 plus 5 with a maximum of 99 stores 99 and answers
      // 1, while a further add answers 0.
      return entry.m_nCount != before ? 1 : 0;
    }
    for (cHasSkill& entry : stock) {
      if (entry.m_nSkill != 0 || entry.m_nCount != 0) continue;
      entry.m_nList = list;
      entry.m_nSkill = skill;
      entry.m_nCount = 0;
      AddClamped(entry.m_nCount, delta, 0, MaxStock(list, skill));
      return 1;
    }
    return 0;
  }
  // Taking matches by skill number alone, so the maximum comes from the entry's own list. Taking 5
  // from 3 leaves 0, frees the entry and answers 1.
  int index = FindStockEntry(stock, skill);
  if (index < 0) return 0;
  cHasSkill& entry = stock[static_cast<std::size_t>(index)];
  AddClamped(entry.m_nCount, delta, 0, MaxStock(entry.m_nList, skill));
  if (entry.m_nCount <= 0) {
    entry.m_nSkill = 0;
    entry.m_nCount = 0;
  }
  return 1;
}
