#pragma once
// The compatibility-entry dialog: against which type, what changes, how and by how much. It
// edits the current entry of the compatibility-type page that opens it; nothing reaches the
// entry before OK, which stores all four values at once.

#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cInfl.h"

#include <string>
#include <vector>

class DLG_INFL : public DLG_CLASS {
 public:
  // `parent` is the compatibility-type page; the record list's edit steps call this form.
  DLG_INFL(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor, int anchorFlag);

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // Types 1 to the last of the project's list as "%03d %s".
  void MakeTargetNames();

  cInfl* m_pEntry;
  cInfl m_Work;
  std::vector<std::string> m_TargetTexts;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
};
