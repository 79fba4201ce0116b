#pragma once
// The battle-AI condition dialog: whose property is compared with which value, and how. It edits
// a copy of the condition of the current row of the open entry dialog's condition list; that
// condition changes only on OK, and reaches the enemy only when the entry dialog, too, ends with
// OK.

#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cBattleAICond.h"

#include <vector>

class DLG_BATTLEAI_COND : public DLG_CLASS {
 public:
  // `parent` is the battle-AI entry dialog, `anchor` its condition list.
  DLG_BATTLEAI_COND(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                    int anchorFlag);

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  cBattleAICond* m_pCond;
  cBattleAICond m_Work;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
};
