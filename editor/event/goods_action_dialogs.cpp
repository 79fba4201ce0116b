/*
 * Ties the money, stock and shop skill dialogs to their action slots in the constructors. The two
 * skill dialogs pair a list combo with a skill combo, and their OnControlChanged brings the pair
 * up to date.
 */
#include "editor/event/goods_action_dialogs.h"

#include "resources/event_value_dialogs.h"

DLG_EACT_CREASESALT::DLG_EACT_CREASESALT(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                         CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_CREASESALT>();
  // The amount is signed, so one action kind serves for both giving and taking money: -500 takes
  // 500 away.
  BindEdit(IDC_EACT_MONEY, 0, -999999, 999999, IDC_EACT_MONEY_SPIN);
}

DLG_EACT_CREASESTOCK::DLG_EACT_CREASESTOCK(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                           CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_CREASESTOCK>();
  BindEdit(IDC_EACT_OPERAND, 2, -99, 99, IDC_EACT_OPERAND_SPIN);
  BindSkillChoice(IDC_EACT_SKILL_LIST, 0, IDC_EACT_SKILL, 1);
}

void DLG_EACT_CREASESTOCK::OnControlChanged() { UpdateSkillChoice(); }

DLG_EACT_ADDSHOPSKILL::DLG_EACT_ADDSHOPSKILL(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                             CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_ADDSHOPSKILL>();
  // The inventory starts at 1, not at a negative number as in the stock dialog, because it is a
  // quantity put on sale.
  BindEdit(IDC_EACT_STOCK, 3, 1, 99, IDC_EACT_STOCK_SPIN);
  BindSkillChoice(IDC_EACT_SKILL_LIST, 0, IDC_EACT_SKILL, 1);
  BindCheck(IDC_EACT_UNLIMITED, 2);
}

void DLG_EACT_ADDSHOPSKILL::OnControlChanged() {
  UpdateSkillChoice();
  // Ticking "unlimited" disables the inventory edit and clearing it enables the edit again.
  EnableCtrl(m_Edits, IDC_EACT_STOCK, IsChecked(IDC_EACT_UNLIMITED) ? FALSE : TRUE);
}
