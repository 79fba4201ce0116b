#pragma once
// The learnable-skill dialog: the skill group, the skill and the level of one entry of the
// friend page's edit record (the entry of the current row of the page's learnable-skill list).
// It edits a copy; the entry changes only on OK.

#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cLearnSkill.h"

#include <string>
#include <vector>

class DLG_LEARNSKILL : public DLG_CLASS {
 public:
  // `parent` is the friend page, `anchor` its learnable-skill list.
  DLG_LEARNSKILL(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                 int anchorFlag);

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  cLearnSkill* m_pEntry;  // null when the page has no entry row current
  cLearnSkill m_Work;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<std::string> m_ListTexts;
  std::vector<std::string> m_SkillTexts;
};
