/*
 * Edits a working copy of one learnable skill. Two combos depend on each other: the group chosen
 * in the first decides which skill names the second offers.
 */
#include "editor/database/DLG_LEARNSKILL.h"

#include "editor/database/DLG_DBFRIEND.h"
#include "editor/shell/record_choice_lists.h"
#include "resources/character_dialogs.h"

DLG_LEARNSKILL::DLG_LEARNSKILL(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry,
                               CTRL_CLASS* anchor, int anchorFlag)
    : DB_ENTRY_DIALOG(resourceId, parent, kind, registry, anchor, anchorFlag,
                      OpenerElement<DLG_DBFRIEND>(parent, &DLG_DBFRIEND::CurrentEntry), IDC_ENTRY_OK, IDC_ENTRY_CANCEL) {
  RegisterCharacterDialogs();
  m_Values.emplace_back(EDITVAL_PARAM<int>{IDC_LEARN_LEVEL, &m_Work.m_nLevel, 1, 99, IDC_LEARN_LEVEL_SPIN, 1});
  // The names are made for the group stored in the entry, so the skill combo opens with the list
  // its stored skill number belongs to.
  MakeSkillNameLists(m_ListTexts, m_SkillTexts, m_Work.m_nList, this, m_Combos, IDC_LEARN_SKILL);
  m_Combos.emplace_back(ChoiceParam(IDC_LEARN_SKILL_LIST, &m_Work.m_nList, &m_ListTexts, 0));
  m_Combos.emplace_back(ChoiceParam(IDC_LEARN_SKILL, &m_Work.m_nSkill, &m_SkillTexts, 1));
}

void DLG_LEARNSKILL::OnEntryCommand(WORD id, WORD code) {
  // Selection messages are ignored until initialisation is complete.
  if (id == IDC_LEARN_SKILL_LIST && code == CBN_SELCHANGE && m_bInit)
    UpdateSkillNameList(m_SkillTexts, this, m_Combos, IDC_LEARN_SKILL_LIST, IDC_LEARN_SKILL);
}
