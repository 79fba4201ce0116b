#pragma once
// "属性の種類": the name of one attribute kind, the one in the current row of system page 4's
// working copy. OK writes the name into that element; cancel leaves it as it was. Page 4 opens
// it modally and deletes it afterwards.

#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/DLG_CLASS.h"

#include <vector>

class DLG_ELEM : public DLG_CLASS {
 public:
  DLG_ELEM(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
           int anchorCenter);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The close box cancels.
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  std::vector<CTRL_EDITSTR_CLASS> m_EditStrs;
};
