/*
 * Builds the item texts for choice combos from the project's records and, for skills, keeps the
 * combo's selection within the list shown. Both skill functions look the list up with a range
 * check, reset a selection it cannot hold, then rebuild the texts. They touch the combos only once
 * the dialog is initialised.
 */
#include "editor/shell/record_choice_lists.h"

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/editor_images.h"
#include "platform/core/message_queue.h"
#include "platform/ui/ui_types.h"
#include "shared/log/report_log.h"
#include "shared/records/cPtVal.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "shared/util/text_util.h"

namespace {

// The pointer is to an element of `combos`, so it holds only until that vector is resized; callers
// must expect null.
CTRL_COMBO_CLASS<int>* FindCombo(std::vector<CTRL_COMBO_CLASS<int>>& combos, WORD id) {
  for (CTRL_COMBO_CLASS<int>& combo : combos)
    if (combo.m_nID == id) return &combo;
  DLG_CLASS::ReportMissingCtrl(id);
  return nullptr;
}

// The list of that index, or null with a report line.
const cSkillList* SkillListAt(int index) {
  const VECTOR_CLASS<cSkillList>& lists = SkillLists();
  if (index >= 0 && index < lists.count()) return &lists[static_cast<std::size_t>(index)];
  WriteReport("skill list %d does not exist (%d lists); no skills listed", index, lists.count());
  return nullptr;
}

// A skill selection that the list cannot hold goes back to the first item.
void ResetSkillSelection(CTRL_COMBO_CLASS<int>* skillCombo, const cSkillList* list) {
  if (!skillCombo) return;
  const int skills = list ? list->m_Skills.count() : 0;
  // Record 0 has no item, so with 5 records the values 1 to 4 are kept and 5 goes back. A missing
  // list counts as 0 records, so a value of 0 or more is reset.
  if (skillCombo->GetSelValue() >= skills) SendMessageA(skillCombo->m_hWnd, CB_SETCURSEL, 0, 0);
}

}  // namespace

void MakeSkillTexts(std::vector<std::string>& texts, const cSkillList& list) {
  texts.clear();
  for (int i = 1; i < list.m_Skills.count(); ++i) {
    const cSkill& skill = list.m_Skills[static_cast<std::size_t>(i)];
    // An unknown category keeps "?" and the skill still gets its item: leaving it out would shift
    // the later items away from their skill numbers. Skill 7 "Bolt" in category "Fire" reads "007
    // Fire-Bolt".
    std::string category = "?";
    if (skill.m_nCategory >= 0 && skill.m_nCategory < list.m_Categories.count())
      category = list.m_Categories[static_cast<std::size_t>(skill.m_nCategory)].m_strName;
    else
      WriteReport("skill %d of list %s: category %d does not exist", i, list.m_strName.c_str(), skill.m_nCategory);
    std::string number;
    FormatZeroPadded(number, i, 3);
    texts.push_back(number + " " + category + "-" + skill.m_strName);
  }
}

void UpdateSkillNameList(std::vector<std::string>& texts, DLG_CLASS* dialog,
                         std::vector<CTRL_COMBO_CLASS<int>>& combos, WORD listComboId, WORD skillComboId) {
  const bool ready = dialog && dialog->m_bInit;
  int listIndex = 0;
  CTRL_COMBO_CLASS<int>* skillCombo = nullptr;
  if (ready) {
    if (CTRL_COMBO_CLASS<int>* listCombo = FindCombo(combos, listComboId)) listIndex = listCombo->GetSelValue();
    skillCombo = FindCombo(combos, skillComboId);
  }
  const cSkillList* list = SkillListAt(listIndex);
  if (ready) ResetSkillSelection(skillCombo, list);
  // Cleared here as well, since MakeSkillTexts is not called for a missing list and the old list's
  // skills must not stay.
  texts.clear();
  if (list) MakeSkillTexts(texts, *list);
  if (ready && skillCombo) skillCombo->SetItems(&texts, nullptr);
}

void MakeSkillNameLists(std::vector<std::string>& listTexts, std::vector<std::string>& skillTexts, int listIndex,
                        DLG_CLASS* dialog, std::vector<CTRL_COMBO_CLASS<int>>& combos, WORD skillComboId) {
  const cSkillList* list = SkillListAt(listIndex);
  if (dialog && dialog->m_bInit) ResetSkillSelection(FindCombo(combos, skillComboId), list);
  MakeNameList(listTexts, SkillLists(), nullptr, 0, true, 2, 1);
  skillTexts.clear();
  if (list) MakeSkillTexts(skillTexts, *list);
}

void MakeSymbolNumberList(std::vector<std::string>& texts) {
  const DIB_CLASS& sheet = EditorPicture(IMG_SYMBOL);
  // Whole cells only: a 100 x 40 sheet gives 6 x 2 = 12 numbers. A sheet without an m_hDC gives
  // none.
  const int count = sheet.m_hDC ? (sheet.m_nWidth / 16) * (sheet.m_nHeight / 16) : 0;
  texts.clear();
  for (int i = 0; i < count; ++i) texts.push_back(std::to_string(i));
}

void MakePartyValNameList(std::vector<std::string>& texts, const VECTOR_CLASS<cPtVal>& table) {
  texts.clear();
  // Variable 5 becomes item 4; a table with record 0 alone gives no texts.
  for (int i = 1; i < table.count(); ++i)
    texts.push_back(NameListLine(i, 3, table[static_cast<std::size_t>(i)].m_strName, true));
}
