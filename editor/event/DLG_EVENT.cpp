/*
 * Shows the template events in a list and mirrors the selected row into the stage editing state,
 * from which the event pen works. OnCommand receives the buttons, keys and menu entries, changes
 * the list, and then has SelectForPen publish the selection again. Editing runs DLG_EVENT_SET
 * modally on the list element itself, with the other windows disabled meanwhile. Changes to the
 * templates also raise m_bPaletteModified in the shared state. There is no OK step: the window
 * works directly on the vector it was given.
 */
#include "editor/event/DLG_EVENT.h"

#include "editor/event/DLG_EVENT_SET.h"
#include "editor/framework/input_dialogs.h"
#include "editor/framework/list_edit_keys.h"
#include "editor/framework/palette_window.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/event_dialogs.h"
#include "resources/list_commands.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"

namespace {

constexpr int kMaxTemplates = 999;
// Outlives the window, so a reopened palette returns to the same row. SelectForPen stores 0 in
// place of a negative row.
int gRememberedRow = 0;

void TemplateText(std::string* out, int, cEvent* event) { *out = event->m_strName; }

CHECK_PARAM<int> Check(WORD id, int* value) {
  CHECK_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  return param;
}

}  // namespace

// m_Templates is a reference, so the choice between the caller's list and EventPalette() is made
// once here and both the list control and EditTemplate change that vector itself.
DLG_EVENT::DLG_EVENT(DLG_CLASS* parent, WND_MANAGER* registry, VECTOR_CLASS<cEvent>* templates)
    : DLG_CLASS(IDD_EVENT_PALETTE, parent, 1, registry), m_Templates(templates ? *templates : EventPalette()) {
  RegisterEventDialogs();
  RegisterListCommandResources();
  BindClass<DLG_EVENT>();
  SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
  LIST_PARAM<cEvent> list;
  list.nID = IDC_EVP_LIST;
  list.bMultiSel = 1;
  list.lpVector = &m_Templates;
  list.bNumbering = 1;
  list.nMin = 1;
  list.nMax = kMaxTemplates;
  list.bEndRow = 1;
  list.lpfnText = TemplateText;
  m_List.m_Param = list;
  m_Checks.emplace_back(Check(IDC_EVP_EDIT_PLACED, &EditorConfig().m_bEventEditPlaced));
  m_Checks.emplace_back(Check(IDC_EVP_EDIT_BEFORE, &EditorConfig().m_bEventEditOnPut));
  m_Buttons.emplace_back(IDC_EVP_COUNT);
}

DLG_EVENT::~DLG_EVENT() {
  SafeDeleteWnd(m_lpEditor);
  Close(0);
}

// Without a stored placement: at the main window's right edge, 10 pixels below its top.
void DLG_EVENT::Place() {
  RECT main{};
  // Without a parent window the rectangle stays zero and the default position becomes 0, 10. With
  // a right edge of 1000 and a top of 50 it is 1000, 60.
  if (m_hParent) GetWindowRect(m_hParent, &main);
  PlacePalette(*this, EditorConfig().m_WndPos[cEditConfig::kEventPalette], main.right, main.top + 10);
}

void DLG_EVENT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  Place();
  AddRecordList(m_List);
  AddCtrls(m_Checks);
  AddCtrls(m_Buttons);
  AttachListEditKeys(*this, m_List);
  // The list may have shrunk since the row was remembered: row 8 of a list that now has 5 rows
  // falls back to row 0. SelectForPen has to follow, because it reads the row selected here.
  m_List.SelectSingle(gRememberedRow < m_List.GetCount() ? gRememberedRow : 0, 0);
  UpdateCtrls();
  SelectForPen();
  m_bInit = 1;
}

// The list row is kept for the next opening, while the data position picks the template. The pen
// gets a copy of the event, so a changed template reaches it only when this runs again; that is
// why Changed calls it. Without a template the index becomes -1 and the pen size 0 x 0.
void DLG_EVENT::SelectForPen() {
  STAGE_EDIT& edit = StageEdit();
  int row = m_List.GetCurSel();
  gRememberedRow = row < 0 ? 0 : row;
  int index = m_List.GetDataPos();
  if (index < 0 || index >= m_Templates.count()) {
    edit.m_nSelected = -1;
    edit.m_nBlockWidth = edit.m_nBlockHeight = 0;
    return;
  }
  edit.m_nSelected = index;
  edit.m_TemplateEvent = m_Templates[static_cast<std::size_t>(index)];
  edit.m_nBlockWidth = edit.m_nBlockHeight = 1;
}

// m_pCurrentEvent points into the vector, so the vector must not grow or shrink until the editor
// has returned; the pointer is cleared right afterwards. The windows are disabled before the
// editor is created and enabled again whatever its result. Only result 1 refills the list, as the
// name shown there may have changed.
int DLG_EVENT::EditTemplate(int index) {
  if (index < 0 || index >= m_Templates.count()) return 0;
  STAGE_EDIT& edit = StageEdit();
  edit.m_nEventEditMode = kEventEditStage;
  edit.m_pCurrentEvent = &m_Templates[static_cast<std::size_t>(index)];
  if (m_pManager) m_pManager->EnableAll(false);
  m_lpEditor = new DLG_EVENT_SET(m_lpParentDlg, m_pManager, edit.m_pCurrentEvent, kEventEditStage);
  int result = m_lpEditor->DoModal(0);
  SafeDeleteWnd(m_lpEditor);
  edit.m_pCurrentEvent = nullptr;
  if (m_pManager) m_pManager->EnableAll(true);
  if (result == 1) {
    m_List.FillList();
    m_List.EndUpdate();
  }
  return result;
}

void DLG_EVENT::Changed() {
  SelectForPen();
  StageEdit().m_bPaletteModified = 1;
}

// The entry is inserted first so that the editor has an element to work on. Any result but 1
// deletes the row again, and the palette is then not marked as modified here.
void DLG_EVENT::InsertTemplate() {
  if (!m_List.Insert()) return;
  int row = m_List.GetCurSel();
  int index = m_List.GetDataPos();
  if (index >= 0 && EditTemplate(index) == 1) {
    Changed();
    return;
  }
  m_List.Delete(row, 1);
  SelectForPen();
}

void DLG_EVENT::SetCount() {
  // Editing a local count keeps the list untouched when the input is cancelled.
  int count = m_Templates.count();
  if (!InputValue(this, m_pManager, &count, 1, kMaxTemplates, "データ数", FindCtrl(m_Buttons, IDC_EVP_COUNT), 1))
    return;
  m_List.Resize(count);
  Changed();
}

void DLG_EVENT::CopyToMainClipboard() {
  if (m_List.GetDataPos() < 0 || m_List.m_ClipVector.empty()) return;
  // The stage clipboard takes a single event, so of three copied rows only the first goes there.
  StageEdit().m_Clipboard = m_List.m_ClipVector[0];
  StageEdit().m_bClipboardValid = 1;
}

void DLG_EVENT::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  if (!AcceptCommand(id)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (id) {
    case IDC_EVP_EDIT_PLACED:
    case IDC_EVP_EDIT_BEFORE:
      // The tick is written to the configuration at once, since no later step stores it.
      for (auto& check : m_Checks)
        if (check.m_nID == id) check.UpdateVar();
      break;
    case IDC_EVP_INSERT:
    case ID_LIST_KEY_INSERT:
    case ID_LIST_MENU_INSERT: InsertTemplate(); break;
    case IDC_EVP_DELETE:
      if (m_List.GetDataPos() >= 0) {
        m_List.Delete(-1, 0);
        Changed();
      }
      break;
    case IDC_EVP_LIST:
      // A selection change updates the pen and stops here; a double click goes on to the edit case
      // below.
      if (code == LBN_SELCHANGE) {
        m_List.SyncSelection();
        SelectForPen();
        break;
      }
      if (code != LBN_DBLCLK) break;
      [[fallthrough]];
    case IDC_EVP_EDIT:
      if (m_List.GetDataPos() >= 0) {
        EditTemplate(m_List.GetDataPos());
        Changed();
      }
      break;
    case IDC_EVP_COUNT: SetCount(); break;
    default:
      if (m_List.OnKeyCommand(wParam) || m_List.OnMenuCommand(wParam)) {
        // Copying leaves the templates as they were, so it alone does not mark the palette as
        // modified.
        if (id != ID_LIST_KEY_COPY && id != ID_LIST_MENU_COPY) StageEdit().m_bPaletteModified = 1;
        SelectForPen();
        if (id == ID_LIST_MENU_COPY || id == ID_LIST_MENU_CUT || id == ID_LIST_KEY_CUT || id == ID_LIST_KEY_COPY)
          CopyToMainClipboard();
      }
      break;
  }
  RedrawList();
}

LRESULT DLG_EVENT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  ListMenuOnRightClick(m_List);
  // The placement handed over here is the same configuration entry that Place reads on opening.
  return FinishPaletteMessage(*this, window, message, wParam, handled,
                              EditorConfig().m_WndPos[cEditConfig::kEventPalette]);
}
