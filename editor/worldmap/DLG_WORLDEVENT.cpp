/*
 * Edits the world map's list of event templates and publishes the selected one to the shared world
 * editing state for placing. The list works directly on the map's own palette vector, so changes
 * take effect at once, and each path that changes it marks the world map as changed. Commands
 * arrive in OnCommand, which runs the insert, edit, delete, count or list action and then calls
 * Publish. Closing merely hides the window.
 */
#include "editor/worldmap/DLG_WORLDEVENT.h"

#include "editor/framework/input_dialogs.h"
#include "editor/framework/palette_window.h"
#include "editor/worldmap/DLG_WORLDEVENT_SET.h"
#include "editor/worldmap/window_placement.h"
#include "editor/worldmap/world_event_place.h"
#include "editor/worldmap/world_map_file.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "resources/worldmap_dialogs.h"
#include "shared/boxes/message_box.h"
#include "shared/editing/WORLD_EDIT.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

namespace {

constexpr int kMaxTemplates = 99;

bool IsCopyOrCut(WORD id) {
  return id == ID_LIST_MENU_COPY || id == ID_LIST_KEY_COPY || id == ID_LIST_MENU_CUT || id == ID_LIST_KEY_CUT;
}

bool IsInsert(WORD id) { return id == IDC_WP_INSERT || id == ID_LIST_KEY_INSERT || id == ID_LIST_MENU_INSERT; }

}  // namespace

// The row index is not needed, and a null event gives an empty text.
void WorldTemplateText(std::string* out, int, cWorldEvent* event) { *out = event ? event->m_strName : ""; }

DLG_WORLDEVENT::DLG_WORLDEVENT(DLG_CLASS* parent, WND_MANAGER* registry, cWorldMap& world,
                               VECTOR_CLASS<cGValInfo>* gvals)
    : DLG_CLASS(IDD_WORLDEVENT, parent, 1, registry), m_World(world), m_lpGVals(gvals) {
  RegisterListCommandResources();
  RegisterWorldMapDialogs();
  BindClass<DLG_WORLDEVENT>();
  LIST_PARAM<cWorldEvent>& list = m_List.m_Param;
  list.nID = IDC_WP_LIST;
  list.bMultiSel = 1;
  list.lpVector = &m_World.m_EventPalette;
  list.bNumbering = 1;
  list.nMin = 0;
  list.nMax = kMaxTemplates;
  // The end row is no template: Publish reports it as -1 and the edit command skips it.
  list.bEndRow = 1;
  list.lpfnText = WorldTemplateText;
  cEditConfig& config = EditorConfig();
  // The three checks are bound straight to the editor configuration, so UpdateVar on a check
  // changes the setting itself.
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_WP_EDIT_PLACED, &config.m_bWorldEventEditPlaced});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_WP_EDIT_BEFORE, &config.m_bWorldEventEditOnPut});
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_WP_AUTO_NUMBER, &config.m_bAutoStageNumber});
  for (WORD id : {IDC_WP_INSERT, IDC_WP_EDIT, IDC_WP_DELETE, IDC_WP_COUNT}) m_Buttons.emplace_back(id);
}

DLG_WORLDEVENT::~DLG_WORLDEVENT() { Destruct(); }

void DLG_WORLDEVENT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ShowWindow(GetDlgItem(m_hWnd, IDC_WM_PICTURE), SW_HIDE);
  m_bRightMenu = 1;
  m_List.Create(this);
  m_Ctrls.push_back(&m_List);
  AddCtrls(m_Checks);
  AddCtrls(m_Buttons);
  // Insert is the palette's own command (insert, then edit); the list carries the others.
  m_List.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, 0, 0, 0, ID_LIST_KEY_DELETE);
  m_List.SetMenuCommands(IDR_LIST_MENU, ID_LIST_MENU_CUT, ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, 0, 0, 0,
                         ID_LIST_MENU_DELETE);
  AddAccelerator(m_List.m_hWnd, IDR_LIST_ACCEL);
  // Where it was last closed, or beside the main window, which owns the world-map editor (the
  // program's frame lies off the desktop); the world-map editor gives way when both do not fit.
  HWND beside = m_hParent && GetParent(m_hParent) ? GetParent(m_hParent) : m_hParent;
  RECT anchor{};
  if (beside) GetWindowRect(beside, &anchor);
  PlacePaletteAt(*this, RememberedPlacement(cEditConfig::kWorldEventPalette), POINT{anchor.right, anchor.top + 10});
  UpdateCtrls();
  // The saved row of slot 1 is restored, unless edit mode 1 is already active; then the live row
  // counts.
  int row = WorldEdit().m_Saved[1].nSelectedRow;
  if (WorldEdit().m_nEditMode == 1) row = WorldEdit().m_nSelectedRow;
  m_List.SelectSingle(row, 0);
  // OnCommand returns early until m_bInit is set, so the first selection has to be published here.
  Publish();
  m_bInit = 1;
}

void DLG_WORLDEVENT::Refresh() {
  m_List.FillList();
  m_List.EndUpdate();
  Publish();
}

// Syncs the selection first, because m_nCur is read right after. The end row is published as
// template -1, but its row number is still remembered so that the same row can be selected when
// the palette opens again.
void DLG_WORLDEVENT::Publish() {
  m_List.SyncSelection();
  int row = m_List.m_nCur;
  PublishWorldTemplate(WorldEdit(), m_World.m_EventPalette, m_List.IsEndRow(row) ? -1 : row);
  WorldEdit().m_nSelectedRow = row;
}

void DLG_WORLDEVENT::SetClipboard(const cWorldEvent& event) {
  m_List.m_ClipVector.clear();
  m_List.m_ClipVector.push_back(event);
}

// An index outside the palette returns 0, the same as a cancel. The editor gets a pointer to the
// element itself, so the palette must not be resized until DoModal returns.
int DLG_WORLDEVENT::EditTemplate(int index) {
  if (index < 0 || index >= m_World.m_EventPalette.count()) return 0;
  WORLDEVENT_SET_PARAM param;
  param.lpEvent = &m_World.m_EventPalette[static_cast<std::size_t>(index)];
  param.lpGVals = m_lpGVals;
  DLG_WORLDEVENT_SET editor(this, m_pManager, param);
  int answer = editor.DoModal(DLG_DISABLE_OTHERS);
  if (answer == 1) MarkWorldMapChangedOutsideHistory();
  return answer == 1 ? 1 : 0;
}

// Inserts first and edits afterwards, so the editor has a real element to write to. EditTemplate
// marks the map as changed on OK; after a cancel this method marks nothing.
void DLG_WORLDEVENT::InsertTemplate() {
  if (!m_List.Insert()) return;  // a full list beeps
  int row = m_List.m_nCur;
  m_List.SelectSingle(row, 0);
  if (!EditTemplate(row)) {  // cancelled: the new template goes again
    m_World.m_EventPalette.EraseAt(row);
    // One selection flag goes along with the erased template. Which one does not matter, since
    // SelectSingle sets the selection again below.
    if (!m_List.m_SelFlags.empty()) m_List.m_SelFlags.pop_back();
  }
  m_List.FillList();
  // After a cancel this row holds the template that followed, or the end row.
  m_List.SelectSingle(row, 0);
}

void DLG_WORLDEVENT::SetCount() {
  int count = m_World.m_EventPalette.count();
  CTRL_BUTTON_CLASS* button = FindCtrl(m_Buttons, IDC_WP_COUNT);
  if (!InputValue(this, m_pManager, &count, 1, kMaxTemplates, "データ数", button, 0)) return;
  // Confirming the same number must not mark the world map as changed.
  if (count == m_World.m_EventPalette.count()) return;
  if (m_List.Resize(count)) MarkWorldMapChangedOutsideHistory();
}

void DLG_WORLDEVENT::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam), code = HIWORD(wParam);
  if (!AcceptCommand(id)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  if (id == IDC_WP_EDIT_PLACED || id == IDC_WP_EDIT_BEFORE || id == IDC_WP_AUTO_NUMBER) {
    // Only the clicked check writes its setting; these options leave the templates alone, so the
    // map is not marked.
    for (CTRL_CHECK_CLASS<int>& check : m_Checks)
      if (check.m_nID == id) check.UpdateVar();
  } else if (IsInsert(id) && (id != IDC_WP_INSERT || code == BN_CLICKED)) {
    // The button also sends other notifications, so it needs BN_CLICKED; the key and menu commands
    // are taken with whatever code they carry.
    InsertTemplate();
  } else if ((id == IDC_WP_EDIT && code == BN_CLICKED) || (id == IDC_WP_LIST && code == LBN_DBLCLK)) {
    m_List.SyncSelection();
    if (!m_List.IsEndRow(m_List.m_nCur) && EditTemplate(m_List.m_nCur)) m_List.FillList();
  } else if (id == IDC_WP_DELETE && code == BN_CLICKED) {
    if (m_List.Delete(-1, 0)) MarkWorldMapChangedOutsideHistory();
  } else if (id == IDC_WP_COUNT && code == BN_CLICKED) {
    SetCount();
  } else if (id != IDC_WP_LIST) {
    // The menu handler is tried only if the key handler did not take the command.
    int ran = m_List.OnKeyCommand(wParam) || m_List.OnMenuCommand(wParam);
    if (ran && IsCopyOrCut(id) && !m_List.m_ClipVector.empty()) {
      // The first copied or cut record also goes to the shared clipboard, which holds a single
      // event; the list's own clipboard can hold several.
      WorldEdit().m_Clipboard = m_List.m_ClipVector[0];
      WorldEdit().m_bHasClipboard = 1;
    }
    // Copy leaves the palette as it was; every other list command that ran counts as a change.
    if (ran && id != ID_LIST_MENU_COPY && id != ID_LIST_KEY_COPY) MarkWorldMapChangedOutsideHistory();
  }
  // A plain selection change in the list matches no branch above and is published here.
  Publish();
  RedrawList();
}

LRESULT DLG_WORLDEVENT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled before OnMessage, so the general handling never sees the close and cannot end the
  // dialog.
  if (message == WM_CLOSE) {
    HidePaletteOnClose(window);  // only the world-map editor destroys it
    return 1;
  }
  int handled = OnMessage(window, message, wParam, lParam);
  // A right click released over a row selects it and opens the list's menu.
  ListMenuOnRightClick(m_List);
  // The window still exists during WM_DESTROY, so its position can be read for the next opening.
  if (message == WM_DESTROY) StoreWindowPlacement(window, cEditConfig::kWorldEventPalette, false);
  if (message == WM_INITDIALOG) return 0;
  return handled ? 1 : 0;
}
