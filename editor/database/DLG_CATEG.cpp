/*
 * Edits one category in place, with a live preview of its symbol. The constructor binds the
 * controls to the category's own fields, and these change only when OK calls UpdateVars; Cancel
 * and the window's close button skip that call. Until then the preview follows the combo's
 * selection, not the stored symbol.
 */
#include "editor/database/DLG_CATEG.h"

#include "editor/database/symbol_preview.h"
#include "editor/shell/record_choice_lists.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/skill_dialogs.h"

// The category must not be null and must outlive the dialog, since the controls hold pointers to
// its fields.
DLG_CATEG::DLG_CATEG(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, cCateg* category)
    : DLG_CLASS(IDD_CATEG, parent, 1, registry, anchor, 1), m_pCategory(category) {
  RegisterSkillDialogs();
  BindClass<DLG_CATEG>();
  MakeSymbolNumberList(m_SymbolTexts);
  EDITSTR_PARAM name;
  name.nID = IDC_CATEG_NAME;
  name.lpValue = &category->m_strName;
  name.nMaxLen = name.nMaxLineLen = 1;
  name.nMaxLines = 1;
  name.bCountChars = 1;
  m_Name = CTRL_EDITSTR_CLASS(name);
  COMBO_PARAM<int> symbol;
  symbol.nID = IDC_CATEG_SYMBOL;
  symbol.lpValue = &category->m_nSymbol;
  symbol.lpItemVector = &m_SymbolTexts;
  m_Symbol = CTRL_COMBO_CLASS<int>(symbol);
  m_Rate = CTRL_EDITVAL_CLASS<double>(EDITVAL_PARAM<double>{IDC_CATEG_RATE, &category->m_dRate, 0.0, 99.9,
                                                            IDC_CATEG_RATE_SPIN, 0.1});
  PICTURE_PARAM preview;
  preview.nID = IDC_CATEG_PICTURE;
  preview.nWidth = preview.nHeight = 32;
  m_Preview = CTRL_PICTURE_CLASS(preview);
}

DLG_CATEG::~DLG_CATEG() { Close(0); }

void DLG_CATEG::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  m_Rate.Create(this);
  m_Name.Create(this);
  m_Symbol.Create(this);
  m_Preview.Create(this);
  m_Ctrls.insert(m_Ctrls.end(), {&m_Rate, &m_Name, &m_Symbol, &m_Preview});
  UpdateCtrls();
  m_bInit = 1;
  // Drawn after UpdateCtrls, which puts the stored symbol into the combo that DrawSymbol reads.
  DrawSymbol();
}

void DLG_CATEG::DrawSymbol() {
  if (!m_hWnd) return;
  // With nothing selected this is CB_ERR (-1), which is passed on as it is.
  int chosen = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_CATEG_SYMBOL), CB_GETCURSEL, 0, 0));
  DrawSymbolCell(m_Preview, chosen, 32);
}

void DLG_CATEG::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_DLG_OK:
      UpdateVars();
      Close(1);
      break;
    case IDC_DLG_CANCEL: Close(0); break;
    case IDC_CATEG_SYMBOL:
      if (HIWORD(wParam) == CBN_SELCHANGE) DrawSymbol();
      break;
    default: break;
  }
}

LRESULT DLG_CATEG::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  // The close button ends the dialog with result 0, the same as Cancel.
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
