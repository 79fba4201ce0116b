#pragma once
// One body text of a help page: a multi-line edit (39 characters a line, 29 lines, a picture
// code counting one) and a symbol viewer that only helps to find a number. The text changes
// only on OK.

#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cEdHelpText.h"

#include <string>
#include <vector>

class DLG_HELPTEXT : public DLG_CLASS {
 public:
  // `parent` is the help page, `anchor` its body list.
  DLG_HELPTEXT(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
               int anchorFlag);

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The chosen symbol, 16 x 16 stretched to 32 x 32.
  void OnPaint() override;

  cEdHelpText* m_pEntry;  // null when the page has no body row current
  std::string m_strScratch;  // bound instead when there is no entry
  int m_nSymbol = 0;
  std::vector<std::string> m_SymbolTexts;
  std::vector<CTRL_EDITSTR_CLASS> m_Edits;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<CTRL_PICTURE_CLASS> m_Pictures;
};
