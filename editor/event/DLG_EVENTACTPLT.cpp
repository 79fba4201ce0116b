/*
 * Edits palette entries in stages, so that nothing reaches the project's palette before OK. The
 * text fields write to m_Edit, the list stores m_Edit into the selected entry of m_Work, and Apply
 * brings the work into the caller's copy and from there into ActionPalette(). Selecting a row goes
 * the other way, loading its entry into m_Edit and refreshing the fields. OnCommand drives both
 * directions.
 */
#include "editor/event/DLG_EVENTACTPLT.h"

#include "editor/event/action_palette.h"
#include "editor/shell/editor_data.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/event_dialogs.h"

#include <utility>

namespace {

void EntryText(std::string* out, int, cEventActPlt* entry) { *out = entry->m_strName; }

EDITSTR_PARAM Text(WORD id, std::string* value, int length, int lines) {
  EDITSTR_PARAM param;
  param.nID = id;
  param.lpValue = value;
  param.nMaxLen = length;
  param.nMaxLines = lines;
  return param;
}

}  // namespace

DLG_EVENTACTPLT::DLG_EVENTACTPLT(DLG_CLASS* parent, WND_MANAGER* registry, VECTOR_CLASS<cEventActPlt>* paletteCopy,
                                 int mode)
    : DLG_CLASS(IDD_EVENTACTPLT, parent, 1, registry), m_lpCopy(paletteCopy), m_nMode(mode) {
  RegisterEventDialogs();
  BindClass<DLG_EVENTACTPLT>();
  LIST_PARAM<cEventActPlt> list;
  list.nID = IDC_EAP_LIST;
  // The list gets the caller's copy as its source and m_Work as the vector to edit, with m_Edit as
  // the buffer for one entry.
  list.lpSrcVector = paletteCopy;
  list.lpVector = &m_Work;
  list.lpEdit = &m_Edit;
  list.bNumbering = 1;
  list.nMin = 0;
  list.nMax = kActionPaletteMax;
  list.bEndRow = 1;
  list.lpfnText = EntryText;
  m_List.m_Param = list;
  // Both fields are bound to the buffer and not to an entry, so they serve whichever row is
  // selected.
  m_EditStrs.emplace_back(Text(IDC_EAP_NAME, &m_Edit.m_strName, 64, 1));
  m_EditStrs.emplace_back(Text(IDC_EAP_EXPLAIN, &m_Edit.m_strExplain, 256, 32));
  for (WORD id : {IDC_EAP_UP, IDC_EAP_DOWN, IDC_EAP_DELETE}) m_Buttons.emplace_back(id);
  m_Labels.emplace_back(IDC_EAP_CONTENTS);
}

DLG_EVENTACTPLT::~DLG_EVENTACTPLT() { Close(0); }

void DLG_EVENTACTPLT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  m_List.Create(this);
  m_Ctrls.push_back(&m_List);
  AddCtrls(m_EditStrs);
  AddCtrls(m_Buttons);
  AddCtrls(m_Labels);
  // In new-entry mode with 5 entries this is row 4; an empty list gives row 0.
  int row = m_nMode == 1 && !m_Work.empty() ? m_Work.count() - 1 : 0;
  m_List.SelectSingle(row, 1);
  UpdateCtrls();
  UpdateContents();
  m_bInit = 1;
}

void DLG_EVENTACTPLT::UpdateContents() {
  int pos = m_List.GetDataPos();
  if (pos == m_nContentsRow) return;
  m_nContentsRow = pos;
  // A position outside the work list shows the line of a default entry.
  std::string line = pos >= 0 && pos < m_Work.count() ? PaletteContentsLine(m_Work[static_cast<std::size_t>(pos)])
                                                       : PaletteContentsLine(cEventActPlt());
  SetWindowTextA(GetDlgItem(m_hWnd, IDC_EAP_CONTENTS), line.c_str());
}

// The first entry cannot go up nor the last one down: with 3 entries, position 2 and step 1 give
// 3, which is refused. The selection follows the moved entry, and the list is refilled because two
// rows changed their text.
void DLG_EVENTACTPLT::Move(int step) {
  int pos = m_List.GetDataPos();
  int other = pos + step;
  if (pos < 0 || other < 0 || other >= m_Work.count()) return;
  std::swap(m_Work[static_cast<std::size_t>(pos)], m_Work[static_cast<std::size_t>(other)]);
  m_List.SelectSingle(other, 1);
  m_List.FillList();
  m_List.EndUpdate();
}

// UpdateVars has to come first, since the project's palette is replaced from *m_lpCopy. The dialog
// closes with 1 whether or not saving succeeds; reporting a failure is left to the save call.
void DLG_EVENTACTPLT::Apply() {
  UpdateVars();
  ActionPalette() = *m_lpCopy;
  SaveActionPaletteOrReport(ActionPalette());
  Close(1);
}

void DLG_EVENTACTPLT::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  if (!AcceptCommand(id)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (id) {
    case IDC_EAP_UP:
      if (code == BN_CLICKED) Move(-1);
      break;
    case IDC_EAP_DOWN:
      if (code == BN_CLICKED) Move(1);
      break;
    case IDC_EAP_LIST:
      if (code == LBN_SELCHANGE) {
        // The order matters: the selection is synchronised, its entry is loaded into m_Edit, and
        // then the fields are refreshed from that buffer.
        m_List.SyncSelection();
        m_List.LoadSelected();
        RefreshCtrlsExcept(0, &m_List);
      }
      break;
    case IDC_EAP_DELETE:
      m_List.Delete(-1, 0);
      RefreshCtrlsExcept(0, &m_List);
      break;
    // OK and cancel return at once, as the steps after the switch need an open dialog.
    case IDC_EVS_OK: return Apply();
    case IDC_EVS_CANCEL: return Close(0);
    default: break;
  }
  // Commands that arrive while the dialog is still being set up must not write field contents back
  // into an entry.
  if (!m_bInit || !m_hWnd) return;
  UpdateContents();
  if (GetChangedCtrl(wParam) && (id == IDC_EAP_NAME || id == IDC_EAP_EXPLAIN)) {
    // The fields go into m_Edit before StoreEdit copies it to the selected entry; the other way
    // round the previous text would be stored.
    for (CTRL_CLASS* ctrl : m_Ctrls)
      if (ctrl != &m_List) ctrl->UpdateVar();
    m_List.StoreEdit();
  }
  RedrawList();
}

LRESULT DLG_EVENTACTPLT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  // The close box ends the dialog with 0, as cancel does.
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}
