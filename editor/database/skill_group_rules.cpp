/*
 * Turns a skill group's records into row texts and name lists, and its page's control states into
 * enable flags, without touching a window. SlotRowText builds on AcqCondText and is the one
 * function here that writes to a record.
 */
#include "editor/database/skill_group_rules.h"

#include "shared/records/cAcqCond.h"
#include "shared/records/cCateg.h"
#include "shared/records/cSlot.h"

std::string SlotRowText(const VECTOR_CLASS<cCateg>& categories, cSlot& slot) {
  if (slot.m_bAnyCategory) return "無制限";
  std::string text;
  for (cAcqCond& cond : slot.m_Conds) {
    // The corrected index is written back into the slot, so merely asking for the text can change
    // the record: index 5 in a group of 3 becomes 0.
    if (cond.m_nCategory < 0 || cond.m_nCategory >= categories.count()) cond.m_nCategory = 0;
    text += AcqCondText(categories, cond) + " ";
  }
  return text;
}

std::string AcqCondText(const VECTOR_CLASS<cCateg>& categories, const cAcqCond& cond) {
  if (cond.m_nCategory < 0 || cond.m_nCategory >= categories.count()) return std::string();
  return categories[cond.m_nCategory].m_strName;
}

void MakeCategNameList(std::vector<std::string>& texts, const VECTOR_CLASS<cCateg>& categories, bool numbered) {
  texts.clear();
  for (int i = 0; i < categories.count(); ++i)
    texts.push_back(numbered ? std::to_string(i + 1) + " " + categories[i].m_strName : categories[i].m_strName);
}

SkillGroupEnables DecideSkillGroupEnables(const SkillGroupControlState& state) {
  SkillGroupEnables enables;
  enables.reserveSlots = state.reserve;
  enables.statusLabel = state.senseInStatus;
  // Any other slot type, -1 included, leaves slotControls at its default of -1.
  if (state.slotType == 0) enables.slotControls = 1;
  if (state.slotType == 1 || state.slotType == 2) enables.slotControls = 0;
  for (int i = 0; i < 7; ++i) enables.menuEdits[i] = state.menuShown[i];
  enables.learnEdits = state.confirmLearn;
  enables.forgetEdits = state.confirmForget;
  return enables;
}
