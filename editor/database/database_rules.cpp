#include "editor/database/database_rules.h"

#include "shared/records/cElem.h"
#include "shared/records/cOrgSlotList.h"
#include "shared/records/cSkillList.h"
#include "shared/util/path_util.h"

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
      if (cond.m_nCategory < 0 || cond.m_nCategory >= categories) cond.m_nCategory = 0;
      if (categories > 0) text += group.m_Categories[cond.m_nCategory].m_strName;
    }
    text += " ";
  }
  return text;
}

std::string ResistRowText(const cElem& kind, int value) { return kind.m_strName + " " + std::to_string(value); }
