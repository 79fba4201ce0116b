#pragma once
// The terrain page of the database sheet: every terrain from index 0 with its movement, map
// chip, training and battle background, parameter and attribute corrections, special effect
// and description. The attribute list hides kind 0; the symbol viewer only shows a symbol.

#include "editor/database/DB_RECORD_PAGE.h"
#include "shared/records/cLand.h"

#include <string>
#include <vector>

class DLG_DBLAND : public DB_RECORD_PAGE<cLand, DLG_DBLAND> {
 public:
  DLG_DBLAND(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  // The chip of the number the edit shows (also while it is typed) into picture 1070.
  void DrawChip();
  // The chosen symbol into picture 1069, then the chip.
  void OnPaint() override;
  // "編集" of the current attribute correction (entry row + 1), 0..999; nothing without one.
  void EditCorrection();

  CTRL_LIST_CLASS<int> m_ElemList;
  LIST_PARAM<int> m_ElemParam;
  std::vector<std::string> m_BackTexts;
  std::vector<std::string> m_SymbolTexts;
  int m_nSymbol = 0;  // the viewer's value, not stored anywhere

 protected:
  void AttachOwnLists() override;
  void SelectOwnLists() override;
  bool OnPageCommand(WORD id, WORD code) override;
  void RenumberOwnIndex() override;
  void OnReload() override;
  void AfterCommand() override;

 private:
  void FillControls();
};
