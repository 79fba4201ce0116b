/*
 * Decides which skill list a menu shows and which one comes next, and builds the key guide text.
 * IsSkillListUsable is the test behind each choice, and NextSkillList does the stepping. The
 * Select functions first look for a list that suits the unit or stock, then fall back on
 * CheckSkillList, which keeps the caller's list if usable and otherwise steps on from it.
 */
#include "game/rules/unit/skill_list_nav.h"

#include "game/rules/party/cHasSkill.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/records/cChara.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"

namespace {

constexpr int kTermListKey = 8;
constexpr int kTermToMain = 9;
constexpr int kTermToReserve = 10;
constexpr int kTermCharaKey = 11;
constexpr int kTermExchange = 12;

std::string Term(int index) {
  const VECTOR_CLASS<std::string>& terms = CurrentSystem().m_Terms;
  return IndexOutOfRange(index, terms.count()) ? std::string() : terms[static_cast<std::size_t>(index)];
}

void AppendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\n";
  text += line;
}

}  // namespace

int IsSkillListUsable(int list, int use) {
  const cSkillList* skillList = SkillListAt(list);
  if (!skillList || IndexOutOfRange(use, skillList->m_UseTable.count())) return 0;
  return skillList->m_UseTable[static_cast<std::size_t>(use)] != 0 ? 1 : 0;
}

int CountSkillLists(int use) {
  int count = 0;
  for (int i = 0; i < SkillListCount(); ++i) count += IsSkillListUsable(i, use);
  return count;
}

int NextSkillList(int* list, int use) {
  int lists = SkillListCount();
  if (lists <= 0) return 0;
  int start = *list;
  int current = start;
  // With 3 lists and start 1 the order is 2, 0, 1, then 2 again. A start outside the range goes to
  // list 0 first, so a caller may pass -1.
  for (int step = 0; step < lists + 1; ++step) {
    current = current + 1 >= lists || current + 1 < 0 ? 0 : current + 1;
    if (IsSkillListUsable(current, use)) {
      *list = current;
      // This is also reached when the start list is the only usable one, so 1 does not mean that
      // the list changed; callers compare the numbers.
      return 1;
    }
  }
  *list = start;
  return 0;
}

int NextSkillListReset(int* list, const void** selection, int* row, int use) {
  int before = *list;
  if (!NextSkillList(list, use)) return 0;
  // The selection and row belong to the old list's entries, so they are dropped only when another
  // list is shown. Either pointer may be null.
  if (*list != before) {
    if (selection) *selection = nullptr;
    if (row) *row = 0;
  }
  return 1;
}

int SelectSkillList(int* list, int start, int use) {
  *list = start;
  if (IsSkillListUsable(start, use)) return 1;
  return NextSkillList(list, use);
}

int CheckSkillList(int* list, int use) {
  if (IsSkillListUsable(*list, use)) return 1;
  return NextSkillList(list, use);
}

int SelectFirstHeldSkillList(int* list, int use, const VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& acquired) {
  for (int i = 0; i < acquired.count(); ++i) {
    if (!IsSkillListUsable(i, use)) continue;
    for (const cAcqSkill& entry : acquired[static_cast<std::size_t>(i)]) {
      if (entry.m_nSkill != 0) {
        *list = i;
        return 1;
      }
    }
  }
  // No usable list holds a skill, so the value the caller left in *list is the starting point; it
  // must be set before the call.
  return CheckSkillList(list, use);
}

int SelectFirstStockedSkillList(int* list, int use, const VECTOR_CLASS<VECTOR_CLASS<cHasSkill>>& stock) {
  for (int i = 0; i < stock.count(); ++i) {
    if (!IsSkillListUsable(i, use)) continue;
    for (const cHasSkill& entry : stock[static_cast<std::size_t>(i)]) {
      if (entry.m_nCount > 0) {
        *list = i;
        return 1;
      }
    }
  }
  return CheckSkillList(list, use);
}

int SelectCharaSkillList(int* list, int use, const cChara* unit) {
  if (IsEquipMode() && unit) {
    *list = GetEquipSkillListNum(*unit);
    if (IsSkillListUsable(*list, use)) return 1;
    return CheckSkillList(list, use);
  }
  if (!unit) return CheckSkillList(list, use);
  return SelectFirstHeldSkillList(list, use, unit->m_Slots);
}

int NextPreviewList(int current, int use) {
  if (!CurrentSystem().m_bTwoSkillLists) return -1;
  // Stepping works on a copy. Coming back to the current list means there is no second list to
  // preview.
  int next = current;
  NextSkillList(&next, use);
  return next != current ? next : -1;
}

std::string BuildSkillGuideText(int list, int listCount, int reserveView, int listKeyOnly,
                                int noReserveHint, int charaSwitching, int positionExchange) {
  std::string text;
  if (!reserveView) {
    if (listCount >= 2) AppendLine(text, Term(kTermListKey));
    if (!listKeyOnly && charaSwitching) AppendLine(text, Term(kTermCharaKey));
  }
  if (!listKeyOnly) {
    const cSkillList* skillList = SkillListAt(list);
    if (skillList && skillList->m_bReserve && !noReserveHint)
      AppendLine(text, Term(reserveView ? kTermToMain : kTermToReserve));
  }
  // An empty exchange term is skipped so that it does not add a blank line.
  if (positionExchange && !Term(kTermExchange).empty()) AppendLine(text, Term(kTermExchange));
  return text;
}
