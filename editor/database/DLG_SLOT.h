#pragma once
// The slot dialog: which categories of a skill group a skill learned into one slot may belong
// to, and the symbol an empty slot shows. The caller hands it the slot and the categories of
// that slot's group (the skill-group page's edit record, or the database group of a class's
// own slot list); it edits a copy and writes the slot only on OK.

#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cCateg.h"
#include "shared/records/cSlot.h"

#include <string>
#include <vector>

class DLG_SLOT : public DLG_CLASS {
 public:
  DLG_SLOT(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, cSlot* slot,
           const VECTOR_CLASS<cCateg>* categories);
  ~DLG_SLOT() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // "挿入": an entry of the category chosen in the combo before the current row (appended at
  // the end row). A choice that names no category of the group inserts nothing.
  void InsertChosen();
  // The list and its combo and buttons while "every category" is off; the symbol combo while
  // "all symbols" is off.
  void UpdateEnables();
  void DrawSymbol();

  cSlot* m_pSlot;
  const VECTOR_CLASS<cCateg>* m_pCategories;
  cSlot m_Work;
  int m_nChoice = 0;  // the category "挿入" uses; not part of the slot
  std::vector<std::string> m_CategTexts;
  std::vector<std::string> m_SymbolTexts;
  CTRL_LIST_CLASS<cAcqCond> m_List;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  CTRL_PICTURE_CLASS m_Preview;
};
