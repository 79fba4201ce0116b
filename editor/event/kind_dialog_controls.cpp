/*
 * Links combos and check boxes to action slots and answers what they show now. KindCombos keeps
 * combos and items in step by index, so entry i of one belongs to entry i of the other.
 */
#include "editor/event/kind_dialog_controls.h"

#include "platform/core/message_queue.h"
#include "platform/ui/ui_types.h"
#include "shared/records/cEventAct.h"

// Points into the parameter list itself, so the list must not be resized while controls are bound
// to it.
int* ActionSlot(cEventAct* act, int i) { return &act->m_Params[static_cast<std::size_t>(i)]; }

void FinishKindDialogInit(DLG_EACT_BASE& dialog) {
  dialog.UpdateCtrls();
  dialog.OnControlChanged();
  // Set last, after the values are shown and the enabling rules have run.
  dialog.m_bInit = 1;
}

void KindCombos::Add(WORD id, int* value, std::vector<std::string> texts, int base, bool keep) {
  if (keep)
    items.push_back(KeepStoredChoice(std::move(texts), base, value ? *value : base));
  else
    items.push_back(ChoiceItems{std::move(texts), {}});
  // A deque keeps references to its elements valid when more are pushed at the end, so earlier
  // combos' item pointers survive later calls.
  const ChoiceItems& shown = items.back();
  COMBO_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  param.lpItemVector = &shown.texts;
  param.nBase = base;
  // Without a table, item i carries base + i: with base 1, the third item is 3. The table is
  // needed when a kept value breaks that sequence.
  param.lpIndexTable = shown.values.empty() ? nullptr : &shown.values;
  combos.emplace_back(param);
}

void KindCombos::Refill(WORD id, std::vector<std::string> texts) {
  for (std::size_t i = 0; i < combos.size(); ++i) {
    if (combos[i].m_Param.nID != id) continue;
    items[i].texts = std::move(texts);
    // The old table matched the old texts, so it is emptied and detached, and values follow from
    // the position again.
    items[i].values.clear();
    combos[i].SetItems(&items[i].texts, nullptr);
    combos[i].m_lpIndexTable = nullptr;
  }
}

int KindCombos::Current(WORD id) const {
  for (const CTRL_COMBO_CLASS<int>& combo : combos) {
    if (combo.m_Param.nID != id) continue;
    if (combo.m_hWnd) return combo.GetSelValue();
    return combo.m_Param.lpValue ? *combo.m_Param.lpValue : 0;
  }
  // Means that no combo has this id, which differs from the 0 given for a combo without a slot.
  return -1;
}

bool IsTicked(const std::vector<CTRL_CHECK_CLASS<int>>& checks, WORD id) {
  for (const CTRL_CHECK_CLASS<int>& check : checks)
    if (check.m_Param.nID == id)
      return check.m_hWnd ? SendMessageA(check.m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED
                          : check.m_Param.lpValue && *check.m_Param.lpValue != 0;
  return false;
}
