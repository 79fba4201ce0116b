#pragma once
// The category dialog: name, symbol and random-growth rate of one category of the skill group
// on the skill-group page. Its controls are bound to the category in place and store only on
// OK; the page builds it for one modal run and deletes it.

#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cCateg.h"

#include <string>
#include <vector>

class DLG_CATEG : public DLG_CLASS {
 public:
  DLG_CATEG(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, cCateg* category);
  ~DLG_CATEG() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The cell chosen in the symbol combo, 32 x 32.
  void DrawSymbol();

  cCateg* m_pCategory;
  std::vector<std::string> m_SymbolTexts;
  CTRL_EDITSTR_CLASS m_Name;
  CTRL_COMBO_CLASS<int> m_Symbol;
  CTRL_EDITVAL_CLASS<double> m_Rate;
  CTRL_PICTURE_CLASS m_Preview;
};
