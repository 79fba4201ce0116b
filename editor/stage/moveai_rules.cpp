/*
 * Derives the numbered choice lists and the enabling of controls from records alone. Both list
 * builders push a text and a value together, so entry i of one belongs to entry i of the other,
 * and the value stays the record's own index even when earlier records were skipped.
 */
#include "editor/stage/moveai_rules.h"

#include "shared/containers/format_string.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cMoveAI.h"
#include "shared/records/cSkillList.h"

namespace {

constexpr int kRecoveryKind = 2;
constexpr int kTargetDestination = 10;
constexpr int kActionRecover = 2;

}  // namespace

MoveAIChoices RecoverySkillChoices(const cSkillList& group) {
  MoveAIChoices out;
  // Entry 0 is never offered, so a list holding only that entry gives no choices.
  for (int n = 1; n < group.m_Skills.count(); ++n) {
    const cSkill& skill = group.m_Skills[static_cast<std::size_t>(n)];
    if (skill.m_nKind != kRecoveryKind) continue;
    std::string text;
    out.texts.push_back(FormatString(text, "%d %s", n, skill.m_strName.c_str()));
    out.values.push_back(n);
  }
  return out;
}

MoveAIChoices DestinationChoices(const VECTOR_CLASS<cGroupPos>& groups) {
  MoveAIChoices out;
  for (int n = 1; n < groups.count(); ++n) {
    const cGroupPos& group = groups[static_cast<std::size_t>(n)];
    if (group.m_Cells.count() >= kMaxDestinationCells) continue;
    std::string text;
    out.texts.push_back(FormatString(text, "%d %s", n, group.m_strName.c_str()));
    out.values.push_back(n);
  }
  return out;
}

MoveAIEnabling MoveAIEnablingOf(const cMoveAI& shown) {
  MoveAIEnabling out;
  out.destination = shown.m_nTarget == kTargetDestination;
  out.skill = shown.m_nAction == kActionRecover;
  out.conditions = shown.m_bHasConds != 0;
  // A tick left set while m_bHasConds is 0 enables nothing.
  out.status = out.conditions && shown.m_bCondStatus;
  out.variable = out.conditions && shown.m_bCondVariable;
  return out;
}
