/*
 * Edits one help text and previews symbols beside it. The constructor asks the parent help page
 * for its current body and binds the edit control to that entry, so UpdateVars on OK writes
 * directly into the page's edit record. The symbol combo is independent of the text: changing it
 * only redraws the picture through OnPaint.
 */
#include "editor/database/DLG_HELPTEXT.h"

#include "editor/database/DLG_DB_HELP.h"
#include "editor/database/chip_cells.h"
#include "editor/database/entry_dialogs.h"
#include "editor/database/help_text_rules.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/record_choice_lists.h"
#include "resources/help_dialogs.h"

namespace {

constexpr int kSymbolSize = 16;

cEdHelpText* EntryOf(DLG_CLASS* parent) {
  auto* page = dynamic_cast<DLG_DB_HELP*>(parent);
  return page ? page->CurrentBody() : nullptr;
}

}  // namespace

DLG_HELPTEXT::DLG_HELPTEXT(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                           int anchorFlag)
    : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorFlag), m_pEntry(EntryOf(parent)) {
  RegisterHelpDialogs();
  BindClass<DLG_HELPTEXT>();
  // Without an entry the control is bound to the scratch string, so it still has a valid target
  // and OK changes no record.
  m_Edits.emplace_back(HelpTextParam(IDC_TEXT_EDIT, m_pEntry ? &m_pEntry->m_strText : &m_strScratch));
  MakeSymbolNumberList(m_SymbolTexts);
  m_Combos.emplace_back(ChoiceParam(IDC_TEXT_SYMBOL, &m_nSymbol, &m_SymbolTexts, 0));
  PICTURE_PARAM picture;
  picture.nID = IDC_TEXT_SYMBOL_PICTURE;
  picture.nWidth = picture.nHeight = 2 * kSymbolSize;
  m_Pictures.emplace_back(picture);
}

void DLG_HELPTEXT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_Edits);
  AddCtrls(m_Combos);
  AddCtrls(m_Pictures);
  UpdateCtrls();
  // The flag must be set before OnPaint, which returns at once while it is clear.
  m_bInit = 1;
  OnPaint();
}

void DLG_HELPTEXT::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AcceptCommand(LOWORD(wParam))) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_TEXT_OK:
      // The text is copied out of the control before Close ends the dialog.
      UpdateVars();
      Close(1);
      break;
    case IDC_TEXT_CANCEL: Close(0); break;
    case IDC_TEXT_SYMBOL:
      if (HIWORD(wParam) == CBN_SELCHANGE) OnPaint();
      break;
    default: break;
  }
}

void DLG_HELPTEXT::OnPaint() {
  if (!m_bInit || m_Pictures.empty() || m_Combos.empty()) return;
  const DIB_CLASS& symbols = EditorPicture(IMG_SYMBOL);
  // The sheet's width gives the cells per row: a sheet 160 pixels wide has 160 / 16 = 10, so
  // symbol 12 lies in the second row, counting from 0.
  ShowSheetCell(m_Pictures[0], symbols, m_Combos[0].GetSelValue(), kSymbolSize, symbols.m_nWidth / kSymbolSize,
                2 * kSymbolSize);
}

LRESULT DLG_HELPTEXT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return EntryDialogProc(*this, window, message, wParam, lParam);
}
