/*
 * Builds the one-line texts of table rows and entries, and settles two small choices: a name taken
 * from a path and the fields a display type enables. The functions share no state and work only on
 * their arguments. An index is checked before it reaches a table, so one left over from a
 * shortened list gives "?", a repaired value or a false result. OrgSlotRowText alone alters the
 * records it describes.
 */
#include "editor/database/database_rules.h"

#include "shared/records/cCompatiType.h"
#include "shared/records/cElem.h"
#include "shared/records/cOrgSlotList.h"
#include "shared/records/cSkillList.h"
#include "shared/util/path_util.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

// Entry `index` of a choice table of `count` texts, or "?" outside it.
const char* ChoiceText(const char* const* table, int count, int index) {
  // `count` must be the table's real length, since nothing here measures it.
  return index >= 0 && index < count ? table[index] : "?";
}

}  // namespace

// Works on a copy so that a failure leaves `name` untouched; "bgm\battle.mid" gives "battle".
bool NameFromFilePath(const std::string& path, std::string& name) {
  std::string part = path;
  StripPath(part);
  if (!RemoveExtension(part)) return false;
  name = part;
  return true;
}

std::string SenseRowText(const cSkillList& group, const VECTOR_CLASS<int>& row) {
  std::string text = group.m_strName + " - ";
  for (int j = 0; j < row.count(); ++j) {
    const char* name = j < group.m_Categories.count() ? group.m_Categories[j].m_strName.c_str() : "?";
    text += name + std::to_string(row[j]) + " ";
  }
  return text;
}

std::string OrgSlotRowText(const cSkillList& group, cOrgSlotList& slots) {
  std::string text = group.m_strName + " - ";
  int categories = group.m_Categories.count();
  for (cSlot& slot : slots.m_Slots) {
    if (slot.m_bAnyCategory) {
      text += "無制限 ";
      continue;
    }
    for (cAcqCond& cond : slot.m_Conds) {
      // The repair is written to the caller's slot, not just to the text. With no categories the
      // index still becomes 0, which is why the next line tests the count.
      if (cond.m_nCategory < 0 || cond.m_nCategory >= categories) cond.m_nCategory = 0;
      if (categories > 0) text += group.m_Categories[cond.m_nCategory].m_strName;
    }
    text += " ";
  }
  return text;
}

std::string ResistRowText(const cElem& kind, int value) { return kind.m_strName + " " + std::to_string(value); }

std::string InflEntryText(const cInfl& entry, const VECTOR_CLASS<cCompatiType>& types) {
  bool known = entry.m_nTarget >= 0 && entry.m_nTarget < types.count();
  std::string text = known ? types[static_cast<std::size_t>(entry.m_nTarget)].m_strName : std::string("?");
  text += " に対して ";
  text += ChoiceText(InflEffectNames, 3, entry.m_nEffect);
  text += " ";
  text += ChoiceText(OperatorNames, 7, entry.m_nOperator);
  return text + " " + std::to_string(entry.m_nValue);
}

// Exactly one enable is set on success: type 1 gives false, true, false.
bool BackEnablesFor(int dispType, BackEnables& enables) {
  if (dispType < 0 || dispType > 2) return false;
  enables = BackEnables{dispType == 0, dispType == 1, dispType == 2};
  return true;
}
