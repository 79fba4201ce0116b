/*
 * Builds list-row texts from the indices stored in learn-skill and battle-AI entries. SkillName
 * and ChoiceOrPlaceholder check an index before using it, and the public functions format what
 * they return. The skill lists are read at each call, so a row must be built again after the
 * database changes.
 */
#include "editor/database/chara_entry_texts.h"

#include "shared/containers/format_string.h"
#include "shared/records/cBattleAI.h"
#include "shared/records/cBattleAICond.h"
#include "shared/records/cLearnSkill.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

constexpr char kPlaceholder[] = "?";

// "category-skill" of skill `skill` of group `list`, with "?" for what does not exist.
std::string SkillName(int list, int skill) {
  const VECTOR_CLASS<cSkillList>& lists = SkillLists();
  // A missing group or skill gives "?-?", which keeps the two-part shape; a missing category alone
  // gives "?-" and the skill's name.
  if (list < 0 || list >= lists.count()) return std::string(kPlaceholder) + "-" + kPlaceholder;
  const cSkillList& group = lists[static_cast<std::size_t>(list)];
  if (skill < 0 || skill >= group.m_Skills.count()) return std::string(kPlaceholder) + "-" + kPlaceholder;
  const cSkill& record = group.m_Skills[static_cast<std::size_t>(skill)];
  int category = record.m_nCategory;
  std::string categoryName = category >= 0 && category < group.m_Categories.count()
                                 ? group.m_Categories[static_cast<std::size_t>(category)].m_strName
                                 : kPlaceholder;
  return categoryName + "-" + record.m_strName;
}

// Taking the array by reference keeps its length N, which a plain pointer would lose and the
// bounds check needs.
template <std::size_t N>
const char* ChoiceOrPlaceholder(const char* const (&list)[N], int index) {
  return index >= 0 && index < ChoiceCount(list) ? list[index] : kPlaceholder;
}

}  // namespace

std::string LearnSkillText(const cLearnSkill& entry) {
  std::string text;
  FormatString(text, "LV%d %s", entry.m_nLevel, SkillName(entry.m_nList, entry.m_nSkill).c_str());
  return text;
}

std::string BattleAIText(const cBattleAI& entry) {
  std::string text;
  switch (entry.m_nAction) {
    case 0: FormatString(text, "攻撃 (優先%d-%d)", entry.m_nPriorityLevel, entry.m_nPriorityValue); break;
    case 1:
    case 2:
      // The case labels limit m_nAction to 1 or 2 here, so the name table is indexed without a
      // range check.
      FormatString(text, "%s %s (優先%d-%d)", BattleAIActionNames[entry.m_nAction],
                   SkillName(entry.m_nList, entry.m_nSkill).c_str(), entry.m_nPriorityLevel, entry.m_nPriorityValue);
      break;
    default: break;
  }
  return text;
}

std::string BattleAICondText(const cBattleAICond& cond) {
  std::string text;
  // Both formats take the same four arguments in the same order. The percent sign shown is the
  // full-width character, so the formatter does not take it for a conversion.
  FormatString(text, cond.m_bPercent ? "%s の %s が %d％ %s" : "%s の %s が %d %s",
               ChoiceOrPlaceholder(BattleAISubjectNames, cond.m_nSubject),
               ChoiceOrPlaceholder(StatusConditionNames, cond.m_nProperty), cond.m_nValue,
               ChoiceOrPlaceholder(ComparisonNames, cond.m_nCompare));
  return text;
}
