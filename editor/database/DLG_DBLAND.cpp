/*
 * Edits the terrains in a working copy whose current record, m_Edit, is bound to the controls by
 * address. The attribute corrections are a list inside that record, so EditCorrection changes the
 * entry itself, refills the list and stores the record. The chip and symbol pictures are redrawn
 * after each command, the chip from the number its edit shows and the symbol from a member of the
 * page that is no part of any record.
 */
#include "editor/database/DLG_DBLAND.h"

#include "editor/database/chip_cells.h"
#include "editor/database/database_rules.h"
#include "editor/database/entry_dialogs.h"
#include "editor/database/numbered_list.h"
#include "editor/framework/DLG_SELECTGRAPHIC.h"
#include "editor/framework/editor_pictures.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/record_choice_lists.h"
#include "resources/terrain_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

constexpr int kChipSize = 32;
constexpr int kChipsPerRow = 8;
constexpr int kSymbolSize = 16;

void LandNameText(std::string* out, int, cLand* record) { *out += record->m_strName; }

// The corrections are matched to the system's attribute kinds by position. A record may hold more
// corrections than there are kinds; with 5 kinds, a value of 100 at index 6 is shown as "? 100"
// instead of reading past the kinds.
void ElemCorrectText(std::string* out, int index, int* value) {
  const VECTOR_CLASS<cElem>& kinds = CurrentSystem().m_Elem;
  *out += index < kinds.count() ? ResistRowText(kinds[index], *value) : "? " + std::to_string(*value);
}

EDITVAL_PARAM<int> Number(WORD id, int* value, int low, int high, WORD spin) {
  return EDITVAL_PARAM<int>{id, value, low, high, spin, 1};
}

PICTURE_PARAM Picture(WORD id, int size) {
  PICTURE_PARAM picture;
  picture.nID = id;
  picture.nWidth = picture.nHeight = size;
  return picture;
}

}  // namespace

DLG_DBLAND::DLG_DBLAND(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, LandList(), IDC_LAND_LIST, 0, LandNameText) {
  RegisterTerrainDialogs();
  m_ElemParam = TableListParam(IDC_LAND_ELEM_LIST, &m_Edit.m_vElemCorrect, 1, 99, ElemCorrectText, 1);
  // FillControls passes on the addresses of the two text lists, which are filled just after it, so
  // the lists may change their contents but must not be replaced by other objects.
  FillControls();
  MakeSymbolNumberList(m_SymbolTexts);
  MakeNameList(m_BackTexts, ProjectDatabase().m_Backs, nullptr, 1, true, 3, 0);
}

void DLG_DBLAND::FillControls() {
  m_EditVals.emplace_back(Number(IDC_LAND_MOVE_COST, &m_Edit.m_nMoveCost, 1, 9, IDC_LAND_MOVE_COST_SPIN));
  m_EditVals.emplace_back(Number(IDC_LAND_CHIP, &m_Edit.m_nChip, 0, 255, IDC_LAND_CHIP_SPIN));
  for (int i = 0; i < 9; ++i)
    m_EditVals.emplace_back(Number(kLandCorrectIds[i], &m_Edit.m_aParamCorrect[i], -999999, 999999,
                                   kLandCorrectSpinIds[i]));
  m_EditVals.emplace_back(
      Number(IDC_LAND_SPECIAL_VALUE, &m_Edit.m_nSpecialValue, 0, 999999, IDC_LAND_SPECIAL_VALUE_SPIN));
  m_EditStrs.emplace_back(LineParam(IDC_LAND_NAME, &m_Edit.m_strName, 8));
  m_EditStrs.emplace_back(LineParam(IDC_LAND_EXPLAIN, &m_Edit.m_strExplain, 32));
  for (const CHECK_PARAM<int>& check :
       {CHECK_PARAM<int>{IDC_LAND_NO_ENTRY, &m_Edit.m_bNoEntry}, CHECK_PARAM<int>{IDC_LAND_TRAINING, &m_Edit.m_bTraining},
        CHECK_PARAM<int>{IDC_LAND_PERCENT, &m_Edit.m_bParamPercent}})
    m_Checks.emplace_back(check);
  // The background names start at record 1, and the 1 at the end makes the first line stand for
  // that number, so the stored value is the background's own index.
  m_Combos.emplace_back(ChoiceParam(IDC_LAND_BACK, &m_Edit.m_nBattleBack, &m_BackTexts, 1));
  m_Combos.emplace_back(ChoiceParam(IDC_LAND_SPECIAL, &m_Edit.m_nSpecial, LandEffectNames));
  m_Combos.emplace_back(ChoiceParam(IDC_LAND_SYMBOL, &m_nSymbol, &m_SymbolTexts, 0));
  m_Pictures.emplace_back(Picture(IDC_LAND_CHIP_PICTURE, kChipSize));
  m_Pictures.emplace_back(Picture(IDC_LAND_SYMBOL_PICTURE, kSymbolSize));
  m_Buttons.emplace_back(IDC_LAND_CHIP_LIST);
}

void DLG_DBLAND::AttachOwnLists() {
  // The list is created first and then joins m_Ctrls, the page's common set of controls.
  m_ElemList.Create(this, &m_ElemParam);
  m_Ctrls.push_back(&m_ElemList);
}

void DLG_DBLAND::SelectOwnLists() { m_ElemList.SetCurSel(0, 0); }

bool DLG_DBLAND::OnPageCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_LAND_ELEM_LIST:
      if (code == LBN_SELCHANGE) m_ElemList.SyncSelection();
      if (code == LBN_DBLCLK) EditCorrection();
      break;
    case IDC_LAND_ELEM_EDIT:
      if (code == BN_CLICKED) EditCorrection();
      break;
    case IDC_LAND_CHIP_LIST:
      if (code == BN_CLICKED) {
        // The picker works on a local copy, so a cancelled choice leaves the record as it was. An
        // accepted one goes into the edit control, which DrawChip reads.
        int chip = m_Edit.m_nChip;
        if (SelectMapChipGraphic(&chip, this, &m_Buttons[1]))
          if (auto* edit = FindCtrl(m_EditVals, IDC_LAND_CHIP)) edit->SetValue(chip);
      }
      break;
    default: break;
  }
  return true;
}

void DLG_DBLAND::EditCorrection() {
  int index = m_ElemList.GetDataPos();
  // The position is the index in m_vElemCorrect, not the row. Having no current row or a position
  // past the end ends the call before the vector is read.
  if (index < 0 || index >= m_Edit.m_vElemCorrect.count()) return;
  int value = m_Edit.m_vElemCorrect[index];
  if (!InputValue(this, m_pManager, &value, 0, 999, "属性修正(%)", &m_ElemList, 1)) return;
  // No control is bound to a single correction, so the value is written into m_Edit by hand. The
  // refill shows it, and StoreEdit takes the changed record over into the list.
  m_Edit.m_vElemCorrect[index] = value;
  m_ElemList.FillList();
  m_List.StoreEdit();
}

void DLG_DBLAND::DrawChip() {
  if (!m_bInit || m_Pictures.empty()) return;
  int chip = 0;
  if (auto* edit = FindCtrl(m_EditVals, IDC_LAND_CHIP)) chip = edit->ReadValue();
  ShowSheetCell(m_Pictures[0], EditorPicture(IMG_MAPCHIP), chip, kChipSize, kChipsPerRow);
}

void DLG_DBLAND::OnPaint() {
  if (!m_bInit || m_Pictures.size() < 2) return;
  const DIB_CLASS& symbols = EditorPicture(IMG_SYMBOL);
  // The number of symbols per row follows from the sheet's width, 8 for a sheet 128 wide, while
  // the chip sheet has a fixed 8.
  ShowSheetCell(m_Pictures[1], symbols, m_nSymbol, kSymbolSize, symbols.m_nWidth / kSymbolSize);
  DrawChip();
}

void DLG_DBLAND::RenumberOwnIndex() {
  // A record's number is its position: after an insertion or deletion the record now at position 3
  // gets 3, whatever number it carried before.
  for (int i = 0; i < m_Work.count(); ++i) m_Work[i].m_nIndex = i;
}

void DLG_DBLAND::OnReload() {
  // Uses the same arguments as the constructor, so line and background number keep matching after
  // a reload.
  MakeNameList(m_BackTexts, ProjectDatabase().m_Backs, nullptr, 1, true, 3, 0);
  if (auto* combo = FindCtrl(m_Combos, IDC_LAND_BACK)) combo->SetItems(&m_BackTexts, nullptr);
}

void DLG_DBLAND::AfterCommand() { OnPaint(); }
