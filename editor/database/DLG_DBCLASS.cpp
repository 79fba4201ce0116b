/*
 * Runs the class page of the database sheet, where the controls and three inner lists edit m_Edit,
 * the page's edit record. The inner lists cover sense, resistance and skill slots; each opens a
 * modal dialog for its current row, and an accepted change is passed on with m_List.StoreEdit. The
 * preview takes two steps: RetintPreview recolours the shared character strip from the graphic
 * number and the sliders, and DrawPreview copies the strip's first cell to the screen. This page
 * also runs the sheet's save-all on Apply and ends the database edit when its window is destroyed.
 */
#include "editor/database/DLG_DBCLASS.h"

#include "editor/database/DLG_ORGSLOT.h"
#include "editor/database/DLG_SENSE.h"
#include "editor/database/PROP_DATABASE.h"
#include "editor/database/database_rules.h"
#include "editor/database/numbered_list.h"
#include "editor/framework/DLG_SELECTGRAPHIC.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/cell_drawing.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/record_choice_lists.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/property_sheet.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/util/color_util.h"

#include <algorithm>
#include <cstdint>

namespace {

void ClassRowText(std::string* out, int, cClass* record) { *out += record->m_strName; }

// Rows past the skill groups (a class not yet fitted to the database) show "?".
void SenseText(std::string* out, int index, VECTOR_CLASS<int>* row) {
  *out += index < SkillLists().count() ? SenseRowText(SkillLists()[index], *row) : std::string("?");
}

void SlotText(std::string* out, int index, cOrgSlotList* slots) {
  *out += index < SkillLists().count() ? OrgSlotRowText(SkillLists()[index], *slots) : std::string("?");
}

void ResistText(std::string* out, int index, int* value) {
  // A value with no matching element kind still shows its number: with 8 kinds, index 8 holding
  // 120 reads "? 120".
  const VECTOR_CLASS<cElem>& kinds = CurrentSystem().m_Elem;
  *out += index < kinds.count() ? ResistRowText(kinds[index], *value) : "? " + std::to_string(*value);
}

// Cell 0 (48 x 48) of the tinted row over `to`, leaving out the pixels of the transparent
// colour so that the figure stands on the preview's ground.
void CopyKeyedCell(DIB_CLASS& to, const DIB_CLASS& from) {
  // The loop below steps 3 bytes a pixel, so any depth other than 24 bits is turned away.
  if (!to.m_pBits || !from.m_pBits || from.m_nDepth != 24 || to.m_nDepth != 24) return;
  const std::uint32_t trans = GetTransColor();
  // Clipping to the smaller of both pictures keeps the loop inside their pixel buffers.
  int width = std::min({48, to.m_nWidth, from.m_nWidth}), height = std::min({48, to.m_nHeight, from.m_nHeight});
  for (int y = 0; y < height; ++y) {
    // Rows are found by bmWidthBytes, not width x 3, because bitmap rows are padded.
    const BYTE* source = from.m_pBits + y * from.m_Info.bmWidthBytes;
    BYTE* target = to.m_pBits + y * to.m_Info.bmWidthBytes;
    for (int x = 0; x < width; ++x, source += 3, target += 3) {
      // Pixels are stored blue, green, red; the bytes 10, 20, 30 (hex) become 0x302010, the form
      // compared with the transparent colour.
      std::uint32_t colour = static_cast<std::uint32_t>(source[2]) << 16 | source[1] << 8 | source[0];
      if (colour != trans) std::copy(source, source + 3, target);
    }
  }
}

EDITVAL_PARAM<int> Number(WORD id, int* value, int low, int high, WORD spin) {
  return EDITVAL_PARAM<int>{id, value, low, high, spin, 1};
}

// Mind the argument order: the upper limit comes last, after the buddy's id.
SLIDER_PARAM<short> Shift(WORD id, short* value, short low, WORD buddy, short high) {
  return SLIDER_PARAM<short>{id, value, low, high, 30, 1, buddy};
}

}  // namespace

DLG_DBCLASS::DLG_DBCLASS(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, ClassList(), IDC_CLASS_LIST, 1, ClassRowText),
      m_Tint(IDC_CLASS_HUE, IDC_CLASS_SATURATION, IDC_CLASS_BRIGHTNESS) {
  m_SenseParam = TableListParam(IDC_CLASS_SENSE_LIST, &m_Edit.m_Sense, 0, 999, SenseText);
  m_ResistParam = TableListParam(IDC_CLASS_RESIST_LIST, &m_Edit.m_AttrResist, 1, 99, ResistText, 1);
  m_SlotParam = TableListParam(IDC_CLASS_SLOT_LIST, &m_Edit.m_SlotLists, 1, 99, SlotText);
  // The controls are bound to the text vectors while these are still empty; that works because
  // they hold the vectors' addresses, and BuildChoiceTexts fills the same vectors. It runs second
  // because it also takes m_Combos.
  FillControls();
  BuildChoiceTexts();
}

void DLG_DBCLASS::FillControls() {
  for (const EDITVAL_PARAM<int>& param :
       {Number(IDC_CLASS_GRAPHIC, &m_Edit.m_nGraphic, 1, 159, IDC_CLASS_GRAPHIC_SPIN),
        Number(IDC_CLASS_SCALE, &m_Edit.m_nScale, 1, 900, IDC_CLASS_SCALE_SPIN),
        Number(IDC_CLASS_MOVE, &m_Edit.m_nMove, 0, 8, IDC_CLASS_MOVE_SPIN),
        Number(IDC_CLASS_EXRATE, &m_Edit.m_nExpRate, 0, 999, IDC_CLASS_EXRATE_SPIN),
        Number(IDC_CLASS_LIMIT, &m_Edit.m_nMaxLevel, 1, 99, IDC_CLASS_LIMIT_SPIN)})
    m_EditVals.emplace_back(param);
  // One index ties together the initial value, the final value and their four control ids, so the
  // id tables must keep the same order as the record's arrays.
  for (int i = 0; i < 9; ++i) {
    m_EditVals.emplace_back(Number(kClassInitIds[i], &m_Edit.m_nInitValue[i], 0, 999999, kClassInitSpinIds[i]));
    m_EditVals.emplace_back(Number(kClassFinalIds[i], &m_Edit.m_nFinalValue[i], 0, 999999, kClassFinalSpinIds[i]));
  }
  m_EditStrs.emplace_back(LineParam(IDC_CLASS_NAME, &m_Edit.m_strName, 12));
  m_Checks = {CTRL_CHECK_CLASS<int>(CHECK_PARAM<int>{IDC_CLASS_FLY, &m_Edit.m_bFly}),
              CTRL_CHECK_CLASS<int>(CHECK_PARAM<int>{IDC_CLASS_NO_ATTACK, &m_Edit.m_bNoAttack})};
  COMBO_PARAM<int> attackList;
  attackList.nID = IDC_CLASS_ATTACK_LIST;
  attackList.lpValue = &m_Edit.m_nAttackList;
  attackList.lpItemVector = &m_GroupTexts;
  COMBO_PARAM<int> attackSkill;
  attackSkill.nID = IDC_CLASS_ATTACK_SKILL;
  attackSkill.lpValue = &m_Edit.m_nAttackSkill;
  attackSkill.lpItemVector = &m_SkillTexts;
  // The first row therefore stands for skill 1, and row 2, counted from 0, stores 3.
  attackSkill.nBase = 1;  // skill 0 of a group is its empty entry
  m_Combos = {CTRL_COMBO_CLASS<int>(attackList), CTRL_COMBO_CLASS<int>(attackSkill)};
  PICTURE_PARAM preview;
  preview.nID = IDC_CLASS_PREVIEW;
  preview.nWidth = preview.nHeight = 48;
  m_Pictures.emplace_back(preview);
  m_Sliders = {CTRL_SLIDER_CLASS<short>(Shift(IDC_CLASS_HUE, &m_Edit.m_nHue, 0, IDC_CLASS_HUE_VALUE, 359)),
               CTRL_SLIDER_CLASS<short>(
                   Shift(IDC_CLASS_SATURATION, &m_Edit.m_nSaturation, -255, IDC_CLASS_SATURATION_VALUE, 255)),
               CTRL_SLIDER_CLASS<short>(
                   Shift(IDC_CLASS_BRIGHTNESS, &m_Edit.m_nBrightness, -255, IDC_CLASS_BRIGHTNESS_VALUE, 255))};
  m_Buttons.emplace_back(IDC_CLASS_GRAPHIC_LIST);
}

void DLG_DBCLASS::AttachOwnLists() {
  m_SenseList.Create(this, &m_SenseParam);
  m_ResistList.Create(this, &m_ResistParam);
  m_SlotList.Create(this, &m_SlotParam);
  m_Ctrls.push_back(&m_SenseList);
  m_Ctrls.push_back(&m_ResistList);
  m_Ctrls.push_back(&m_SlotList);
}

void DLG_DBCLASS::SelectOwnLists() {
  m_SenseList.SetCurSel(0, 0);
  m_ResistList.SetCurSel(0, 0);
  m_SlotList.SetCurSel(0, 0);
}

void DLG_DBCLASS::BuildChoiceTexts() {
  MakeSkillNameLists(m_GroupTexts, m_SkillTexts, m_Edit.m_nAttackList, this, m_Combos, IDC_CLASS_ATTACK_SKILL);
}

void DLG_DBCLASS::EnableAttackCombos() {
  // Takes the tick from the window, since the field may not hold it yet. A ticked "no attack" box
  // disables both combos.
  BOOL enable = SendMessageA(GetDlgItem(m_hWnd, IDC_CLASS_NO_ATTACK), BM_GETCHECK, 0, 0) == BST_CHECKED ? FALSE : TRUE;
  EnableCtrl(m_Combos, IDC_CLASS_ATTACK_LIST, enable);
  EnableCtrl(m_Combos, IDC_CLASS_ATTACK_SKILL, enable);
  RetintPreview();
}

// Returns true only when the strip was redrawn. The graphic number comes from the edit control, so
// a number still being typed already counts. The strip is shared, and DrawPreview shows whatever
// was drawn into it last.
bool DLG_DBCLASS::RetintPreview() {
  CTRL_EDITVAL_CLASS<int>* graphic = FindCtrl(m_EditVals, IDC_CLASS_GRAPHIC);
  if (!graphic || !m_hWnd) return false;
  if (!m_Tint.Take(m_hWnd, graphic->ReadValue())) return false;
  DrawRecoloredCharacter(&EditorPicture(IMG_CHARA_STRIP), m_Tint.Graphic(), m_Tint.Hue(), m_Tint.Saturation(),
                         m_Tint.Brightness());
  return true;
}

void DLG_DBCLASS::DrawPreview() {
  if (!m_bInit || m_Pictures.empty() || !m_Pictures[0].GetBackDC()) return;
  // The buffer is created on the first draw and kept for later ones.
  if (!m_PreviewBack.m_hDC && !m_PreviewBack.Create(48, 48, 24, 0)) return;
  // The ground is repainted each time because CopyKeyedCell skips transparent pixels; without this
  // the previous figure would show through around the new one.
  m_PreviewBack.Clear(RGB(66, 0, 0));
  CopyKeyedCell(m_PreviewBack, EditorPicture(IMG_CHARA_STRIP));
  BitBlt(m_Pictures[0].GetBackDC(), 0, 0, 48, 48, m_PreviewBack.m_hDC, 0, 0, SRCCOPY);
  m_Pictures[0].Present();
}

void DLG_DBCLASS::OnReload() {
  // The texts are rebuilt before the combos receive them, so that skill groups and skills changed
  // elsewhere appear in both.
  BuildChoiceTexts();
  if (CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, IDC_CLASS_ATTACK_LIST)) combo->SetItems(&m_GroupTexts, nullptr);
  if (CTRL_COMBO_CLASS<int>* combo = FindCtrl(m_Combos, IDC_CLASS_ATTACK_SKILL)) combo->SetItems(&m_SkillTexts, nullptr);
  EnableAttackCombos();
}

void DLG_DBCLASS::AfterCommand() {
  if (!m_bInit) return;
  // Retinting comes before painting, so the picture shows the values left by this command.
  RetintPreview();
  OnPaint();
}

bool DLG_DBCLASS::OnPageCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_CLASS_SENSE_LIST:
      if (code == LBN_SELCHANGE) m_SenseList.SyncSelection();
      if (code == LBN_DBLCLK) EditSense();
      break;
    case IDC_CLASS_SENSE_EDIT:
      if (code == BN_CLICKED) EditSense();
      break;
    case IDC_CLASS_SLOT_LIST:
      if (code == LBN_SELCHANGE) m_SlotList.SyncSelection();
      if (code == LBN_DBLCLK) EditOwnSlots();
      break;
    case IDC_CLASS_SLOT_EDIT:
      if (code == BN_CLICKED) EditOwnSlots();
      break;
    case IDC_CLASS_RESIST_LIST:
      if (code == LBN_SELCHANGE) m_ResistList.SyncSelection();
      if (code == LBN_DBLCLK) EditResistance();
      break;
    case IDC_CLASS_RESIST_EDIT:
      if (code == BN_CLICKED) EditResistance();
      break;
    case IDC_CLASS_ATTACK_LIST:
      // Another skill group means other skill names, so the second combo is refilled. The m_bInit
      // test keeps this from running while the page is being set up.
      if (code == CBN_SELCHANGE && m_bInit)
        UpdateSkillNameList(m_SkillTexts, this, m_Combos, IDC_CLASS_ATTACK_LIST, IDC_CLASS_ATTACK_SKILL);
      break;
    case IDC_CLASS_GRAPHIC:
      DrawPreview();
      break;
    case IDC_CLASS_GRAPHIC_LIST:
      if (code == BN_CLICKED) {
        // The picker works on a local copy, and a choice goes into the edit control, not straight
        // into m_Edit. A cancelled picker changes nothing.
        int graphic = m_Edit.m_nGraphic;
        // The anchor button is taken by position, so a button added ahead of it in m_Buttons would
        // change which one is used.
        if (SelectCharaGraphic(&graphic, this, &m_Buttons[1]))
          if (auto* edit = FindCtrl(m_EditVals, IDC_CLASS_GRAPHIC)) edit->SetValue(graphic);
      }
      break;
    default: break;
  }
  return true;
}

// "編集" of the resistances: the current row's value through the number input (0..999).
void DLG_DBCLASS::EditResistance() {
  int index = m_ResistList.GetDataPos();
  if (index < 0 || index >= m_Edit.m_AttrResist.count()) return;
  int value = m_Edit.m_AttrResist[index];
  // Cancelling leaves before the record, the list and the stored edit are touched.
  if (!InputValue(this, m_pManager, &value, 0, 999, "属性耐性", &m_ResistList, 1)) return;
  m_Edit.m_AttrResist[index] = value;
  m_ResistList.FillList();
  m_List.StoreEdit();
}

void DLG_DBCLASS::EditSense() {
  int group = m_SenseList.GetDataPos();
  if (group < 0 || group >= m_Edit.m_Sense.count()) return;
  // The dialog gets a pointer to this group's row inside m_Edit, so m_Sense must not be resized
  // while it is open.
  m_pSense = new DLG_SENSE(this, m_pManager, &m_SenseList, &m_Edit.m_Sense[group], group);
  int result = m_pSense->DoModal(0);
  // Deleted before the result is tested, so a cancelled dialog is freed too.
  SafeDeleteWnd(m_pSense);
  if (!result) return;
  m_SenseList.FillList();
  m_List.StoreEdit();
}

void DLG_DBCLASS::EditOwnSlots() {
  int group = m_SlotList.GetDataPos();
  if (group < 0 || group >= m_Edit.m_SlotLists.count()) return;
  // Follows the same course as EditSense: modal run, deletion, then refill and store only on a
  // nonzero result.
  m_pOrgSlot = new DLG_ORGSLOT(this, m_pManager, &m_SlotList, &m_Edit.m_SlotLists[group], group);
  int result = m_pOrgSlot->DoModal(0);
  SafeDeleteWnd(m_pOrgSlot);
  if (!result) return;
  m_SlotList.FillList();
  m_List.StoreEdit();
}

// Makes each record's m_nReserved equal to its position in m_Work. If row 2 is removed, the record
// that was at 3 moves to 2 and gets 2 here.
void DLG_DBCLASS::RenumberOwnIndex() {
  for (int i = 0; i < m_Work.count(); ++i) m_Work[i].m_nReserved = i;
}

LRESULT DLG_DBCLASS::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Apply is handled here and does not go on to DB_RECORD_PAGE::DialogProc. OnMessage sees the
    // notification first, then the whole sheet is saved.
    if (header && header->code == PSN_APPLY) {
      OnMessage(window, message, wParam, lParam);
      auto* sheet = static_cast<PROP_DATABASE*>(m_lpSheet);
      // A failed save answers PSNRET_INVALID_NOCHANGEPAGE, which keeps the sheet open on the
      // current page. The answer travels in DWLP_MSGRESULT, and Windows reads it there only
      // because the procedure returns TRUE.
      if (sheet && !sheet->SaveAll()) SetWindowLongPtrA(window, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
      return TRUE;
    }
  }
  LRESULT result = DB_RECORD_PAGE::DialogProc(window, message, wParam, lParam);
  // The edit ends after the base class has handled WM_DESTROY, so its own handling still runs
  // within the database edit.
  if (message == WM_DESTROY) {
    if (auto* sheet = static_cast<PROP_DATABASE*>(m_lpSheet)) sheet->EndDatabaseEdit();
  }
  return result;
}
