#pragma once
// The battle-AI entry dialog: action, skill, priority and the conditions of one entry of the
// enemy page's edit record (the entry of the current row of the page's battle-AI list). It edits
// a copy of the entry, conditions included; the entry changes only on OK.

#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cBattleAI.h"

#include <string>
#include <vector>

class DLG_BATTLEAI_COND;

class DLG_BATTLEAI : public DLG_CLASS {
 public:
  // `parent` is the enemy page, `anchor` its battle-AI list.
  DLG_BATTLEAI(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
               int anchorFlag);
  ~DLG_BATTLEAI() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // "攻撃" disables the two skill combos (their values stay).
  void UpdateEnables();
  // The condition of the current row of the condition list; null on the terminator row.
  cBattleAICond* CurrentCond();

  cBattleAI* m_pEntry;  // null when the page has no entry row current
  cBattleAI m_Work;
  CTRL_LIST_CLASS<cBattleAICond> m_CondList;
  LIST_PARAM<cBattleAICond> m_CondParam;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<std::string> m_ListTexts;
  std::vector<std::string> m_SkillTexts;
  DLG_BATTLEAI_COND* m_pCondDlg = nullptr;
  HMENU m_hMenu = nullptr;
  HMENU m_hContext = nullptr;

 private:
  bool RunCondCommand(WPARAM wParam);
};
