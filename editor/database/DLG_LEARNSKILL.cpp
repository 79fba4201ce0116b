#include "editor/database/DLG_LEARNSKILL.h"

#include "editor/database/DLG_DBFRIEND.h"
#include "editor/database/entry_dialogs.h"
#include "editor/shell/record_choice_lists.h"
#include "resources/character_dialogs.h"

namespace {

cLearnSkill* EntryOf(DLG_CLASS* parent) {
  auto* page = dynamic_cast<DLG_DBFRIEND*>(parent);
  return page ? page->CurrentEntry() : nullptr;
}


}  // namespace

DLG_LEARNSKILL::DLG_LEARNSKILL(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry,
                               CTRL_CLASS* anchor, int anchorFlag)
    : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorFlag), m_pEntry(EntryOf(parent)) {
  RegisterCharacterDialogs();
  BindClass<DLG_LEARNSKILL>();
  if (m_pEntry) m_Work = *m_pEntry;
  m_Values.emplace_back(EDITVAL_PARAM<int>{IDC_LEARN_LEVEL, &m_Work.m_nLevel, 1, 99, IDC_LEARN_LEVEL_SPIN, 1});
  MakeSkillNameLists(m_ListTexts, m_SkillTexts, m_Work.m_nList, this, m_Combos, IDC_LEARN_SKILL);
  m_Combos.emplace_back(ChoiceParam(IDC_LEARN_SKILL_LIST, &m_Work.m_nList, &m_ListTexts, 0));
  m_Combos.emplace_back(ChoiceParam(IDC_LEARN_SKILL, &m_Work.m_nSkill, &m_SkillTexts, 1));
}

void DLG_LEARNSKILL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_Values);
  AddCtrls(m_Combos);
  UpdateCtrls();
  m_bInit = 1;
}

void DLG_LEARNSKILL::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AcceptCommand(LOWORD(wParam))) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_ENTRY_OK:
      UpdateVars();
      if (m_pEntry) *m_pEntry = m_Work;
      Close(1);
      break;
    case IDC_ENTRY_CANCEL: Close(0); break;
    case IDC_LEARN_SKILL_LIST:
      if (HIWORD(wParam) == CBN_SELCHANGE && m_bInit)
        UpdateSkillNameList(m_SkillTexts, this, m_Combos, IDC_LEARN_SKILL_LIST, IDC_LEARN_SKILL);
      break;
    default: break;
  }
}

LRESULT DLG_LEARNSKILL::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return EntryDialogProc(*this, window, message, wParam, lParam);
}
