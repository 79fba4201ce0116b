#pragma once
// The kind dialogs of the message action (a message window with an optional picture beside it,
// a symbol preview and the renaming of a common variable) and of the picture action.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/event/kind_dialog_controls.h"
#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"

#include <string>
#include <vector>

class DLG_EACT_MESSAGE : public DLG_EACT_BASE {
 public:
  DLG_EACT_MESSAGE(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor, int anchorFlag);
  ~DLG_EACT_MESSAGE() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnControlChanged() override;

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Vals;
  std::vector<CTRL_EDITSTR_CLASS> m_Texts;
  KindCombos m_Combos;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_PICTURE_CLASS> m_Previews;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;
  int m_nSymbol = 0;    // the symbol shown in the preview; not stored in the action
  int m_nVariable = 1;  // the common variable to rename; not stored in the action

 private:
  void BindPlacement();
  void BindPicture();
  void BindText();
  void RenameVariable();
};

class DLG_EACT_PICTURE : public DLG_EACT_BASE {
 public:
  DLG_EACT_PICTURE(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor, int anchorFlag);
  ~DLG_EACT_PICTURE() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnControlChanged() override;

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Vals;
  KindCombos m_Combos;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
};

// The picture choices: pictures 1 to the last as "%03d name" counted from 0.
std::vector<std::string> PictureChoiceTexts();
// Where symbol `number` lies on a sheet `sheetWidth` pixels wide (16 x 16 cells, row by row);
// false when the sheet holds no whole cell in a row or the cell lies below the sheet.
bool SymbolCell(int number, int sheetWidth, int sheetHeight, int& x, int& y);
