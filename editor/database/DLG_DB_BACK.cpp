/*
 * Binds a background's fields to m_Edit and keeps the enabled controls and the colour swatch in
 * step with the screen. Byte and double edits sit in vectors of their own because their value
 * types differ from the int edits, and AttachOwnLists registers them. UpdateEnables reads the type
 * combo and DrawColor the three colour edits, so neither waits for a value to be stored.
 */
#include "editor/database/DLG_DB_BACK.h"

#include "editor/database/database_rules.h"
#include "editor/database/media_page_controls.h"
#include "editor/framework/combo_previews.h"
#include "resources/database_media_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

namespace {

void BackRowText(std::string* out, int, cEdBack* record) { *out += record->m_strName; }

// T is deduced from the pointer, the limits and the step together, so they must agree. The byte
// edits name T outright, because plain 0 and 255 would deduce int against an unsigned char pointer
// and not compile.
template <class T>
EDITVAL_PARAM<T> Value(WORD id, T* value, T low, T high, WORD spin, T step) {
  return EDITVAL_PARAM<T>{id, value, low, high, spin, step};
}

}  // namespace

DLG_DB_BACK::DLG_DB_BACK(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, ProjectDatabase().m_Backs, IDC_BACK_LIST, 1, BackRowText) {
  RegisterDatabaseMediaDialogs();
  m_EditVals = {
      CTRL_EDITVAL_CLASS<int>(Value(IDC_BACK_WIDTH, &m_Edit.m_nChipWidth, 1, 640, IDC_BACK_WIDTH_SPIN, 1)),
      CTRL_EDITVAL_CLASS<int>(Value(IDC_BACK_HEIGHT, &m_Edit.m_nChipHeight, 1, 640, IDC_BACK_HEIGHT_SPIN, 1))};
  using Byte = unsigned char;
  m_ColorVals = {
      CTRL_EDITVAL_CLASS<Byte>(Value<Byte>(IDC_BACK_RED, &m_Edit.m_nColorR, 0, 255, IDC_BACK_RED_SPIN, 1)),
      CTRL_EDITVAL_CLASS<Byte>(Value<Byte>(IDC_BACK_GREEN, &m_Edit.m_nColorG, 0, 255, IDC_BACK_GREEN_SPIN, 1)),
      CTRL_EDITVAL_CLASS<Byte>(Value<Byte>(IDC_BACK_BLUE, &m_Edit.m_nColorB, 0, 255, IDC_BACK_BLUE_SPIN, 1))};
  // Scroll speeds may be negative, and the spin moves them by 0.1, so these edits need double.
  m_SpeedVals = {CTRL_EDITVAL_CLASS<double>(
                     Value(IDC_BACK_SCROLL_X, &m_Edit.m_dScrollX, -64.0, 64.0, IDC_BACK_SCROLL_X_SPIN, 0.1)),
                 CTRL_EDITVAL_CLASS<double>(
                     Value(IDC_BACK_SCROLL_Y, &m_Edit.m_dScrollY, -48.0, 48.0, IDC_BACK_SCROLL_Y_SPIN, 0.1))};
  m_EditStrs = {CTRL_EDITSTR_CLASS(LineParam(IDC_MEDIA_NAME, &m_Edit.m_strName, 12)),
                CTRL_EDITSTR_CLASS(PathParam(IDC_MEDIA_PATH, &m_Edit.m_strPath))};
  COMBO_PARAM<int> type;
  type.nID = IDC_BACK_TYPE;
  type.lpValue = &m_Edit.m_nDispType;
  type.lpItemArray = BackDisplayNames;
  m_Combos.emplace_back(type);
  PICTURE_PARAM swatch;
  swatch.nID = IDC_BACK_SWATCH;
  swatch.nWidth = swatch.nHeight = 32;
  m_Pictures.emplace_back(swatch);
  m_Buttons.emplace_back(IDC_MEDIA_BROWSE);
}

// The colour and speed edits are registered before the pattern's own vectors.
void DLG_DB_BACK::AttachOwnLists() {
  AddCtrls(m_ColorVals);
  AddCtrls(m_SpeedVals);
}

void DLG_DB_BACK::UpdateEnables() {
  BackEnables on{};
  // Reads the type on screen and not m_Edit.m_nDispType, which may still hold the earlier choice.
  int choice = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_BACK_TYPE), CB_GETCURSEL, 0, 0));
  // If there is no rule for the choice, such as -1 for no selection, the controls keep their
  // present state.
  if (!BackEnablesFor(choice, on)) return;
  EnableCtrl(m_EditVals, IDC_BACK_WIDTH, on.tileSize);
  EnableCtrl(m_EditVals, IDC_BACK_HEIGHT, on.tileSize);
  EnableCtrl(m_EditStrs, IDC_MEDIA_PATH, on.path);
  // The browse button follows the path edit, since its file dialog fills that edit.
  EnableCtrl(m_Buttons, IDC_MEDIA_BROWSE, on.path);
  for (WORD id : {IDC_BACK_RED, IDC_BACK_GREEN, IDC_BACK_BLUE}) EnableCtrl(m_ColorVals, id, on.colour);
}

void DLG_DB_BACK::DrawColor() {
  if (!m_bInit || m_Pictures.empty()) return;
  CTRL_PICTURE_CLASS& swatch = m_Pictures[0];
  BYTE* bits = swatch.GetBackBits();
  if (!bits) return;
  // Components start at 0, so an edit that is not found adds nothing to the colour.
  BYTE rgb[3] = {};
  const WORD ids[3] = {IDC_BACK_RED, IDC_BACK_GREEN, IDC_BACK_BLUE};
  for (int i = 0; i < 3; ++i)
    if (CTRL_EDITVAL_CLASS<unsigned char>* edit = FindCtrl(m_ColorVals, ids[i])) rgb[i] = edit->ReadValue();
  int pixels = swatch.GetBackWidth() * swatch.GetBackHeight();
  // Each pixel takes four bytes, so rows need no padding and the bitmap can be filled in one run:
  // 32 by 32 gives 1024 pixels.
  for (int i = 0; i < pixels; ++i, bits += 4) {
    // The bytes lie in the order blue, green, red, so red 255, green 128, blue 0 is written as 0,
    // 128, 255 and then 255.
    bits[0] = rgb[2];
    bits[1] = rgb[1];
    bits[2] = rgb[0];
    bits[3] = 255;
  }
  swatch.Present();
}

bool DLG_DB_BACK::OnPageCommand(WORD id, WORD code) {
  static const char kFilter[] = "ImageFile ( *.png;*.bmp )\0*.png;*.bmp\0";
  // Only kRefused makes the command fail; any other result counts as handled.
  if (id == IDC_MEDIA_BROWSE && code == BN_CLICKED)
    return BrowseProjectFile(*this, m_EditStrs, "image\\back\\", "画像の選択", kFilter, "png;bmp") !=
           BrowseResult::kRefused;
  return true;
}

LRESULT DLG_DB_BACK::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stops the preview before the base page handles the window's destruction.
  if (message == WM_DESTROY) StopPreviewMusic();
  return DB_RECORD_PAGE::DialogProc(window, message, wParam, lParam);
}
