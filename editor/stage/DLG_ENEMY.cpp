/*
 * Keeps three things in step: the palette's list, the stage's placement vector and the pen's block
 * in StageEdit(). A selection in the list goes to the pen through UpdateSelection; after a change
 * on the map, RefreshList brings the pen's state back to the list through ShowPen. The list edits
 * ProjectStage().m_PutEnemy directly, so commands copy the vector first and pass that copy to
 * Snapshot as the undo state. The pen stores indices into the vector, so it has to be set again
 * whenever an edit may have moved or removed placements.
 */
#include "editor/stage/DLG_ENEMY.h"

#include "editor/framework/input_dialogs.h"
#include "editor/framework/list_edit_keys.h"
#include "editor/framework/palette_window.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/DLG_ENEMY_SET.h"
#include "editor/stage/DLG_MAIN.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/enemy_texts.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/enemy_dialogs.h"
#include "resources/event_dialogs.h"
#include "resources/list_commands.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"

namespace {

constexpr int kMaxPlacements = 999;
// Lives outside the dialog so that a palette created later opens on the row last selected.
int gRememberedRow = 0;

void PlacementText(std::string* out, int, cPutEnemy* placed) { *out = PutEnemyText(*placed, EnemyList()); }

bool IsPaste(WORD id) { return id == ID_LIST_KEY_PASTE || id == ID_LIST_MENU_PASTE; }
bool IsCopy(WORD id) { return id == ID_LIST_KEY_COPY || id == ID_LIST_MENU_COPY; }

}  // namespace

DLG_ENEMY::DLG_ENEMY(DLG_CLASS* main, WND_MANAGER* registry) : DLG_CLASS(IDD_ENEMY_PALETTE, main, 1, registry) {
  RegisterEnemyDialogs();
  RegisterListCommandResources();
  BindClass<DLG_ENEMY>();
  SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
  LIST_PARAM<cPutEnemy> list;
  list.nID = IDC_ENP_LIST;
  list.bMultiSel = 1;
  // The list works on the stage's own vector, not on a copy: an insert or delete is in the stage
  // at once, and only the undo snapshot can bring the old state back.
  list.lpVector = &ProjectStage().m_PutEnemy;
  list.bNumbering = 1;
  list.nMin = 0;
  list.nMax = kMaxPlacements;
  list.bEndRow = 1;
  list.lpfnText = PlacementText;
  m_List.m_Param = list;
  m_Buttons.emplace_back(IDC_ENP_COUNT);
}

DLG_ENEMY::~DLG_ENEMY() {
  SafeDeleteWnd(m_pEnemySet);
  Close(0);
}

// Without a stored placement: past the main window's client width from its left edge (so over
// its right frame), 10 pixels below its top.
void DLG_ENEMY::Place() {
  // With the main window's left edge at 100 and a client width of 800, the default x is 900.
  // Without a parent both rectangles stay zero and the default is (0, 10).
  RECT main{}, client{};
  if (m_hParent) {
    GetWindowRect(m_hParent, &main);
    GetClientRect(m_hParent, &client);
  }
  PlacePalette(*this, EditorConfig().m_WndPos[cEditConfig::kEnemyPalette], main.left + client.right, main.top + 10);
}

void DLG_ENEMY::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  Place();
  AddRecordList(m_List);
  AddCtrls(m_Buttons);
  AttachListEditKeys(*this, m_List);
  // The remembered row may come from a longer list: row 12 in a list of 5 rows falls back to row
  // 0, as does -1 for no selection.
  int row = gRememberedRow < 0 ? 0 : gRememberedRow;
  m_List.SelectSingle(row < m_List.GetCount() ? row : 0, 0);
  UpdateCtrls();
  UpdateSelection();
  m_bInit = 1;
}

void DLG_ENEMY::UpdateSelection() {
  STAGE_EDIT& edit = StageEdit();
  gRememberedRow = m_List.GetCurSel();
  int index = m_List.GetDataPos();
  // A row that stands for no placement empties the pen: the block becomes 0 x 0, which ShowPen and
  // RefreshList read as no pen.
  if (index < 0 || index >= ProjectStage().m_PutEnemy.count()) {
    edit.m_nSelected = -1;
    edit.m_nBlockWidth = edit.m_nBlockHeight = 0;
    return;
  }
  edit.m_nSelected = index;
  edit.EnemyBlock(0, 0) = index;
  edit.m_nBlockWidth = edit.m_nBlockHeight = 1;
}

void DLG_ENEMY::RefreshList() {
  m_List.FillList();
  m_List.EndUpdate();
  gRememberedRow = m_List.GetCurSel();
  STAGE_EDIT& edit = StageEdit();
  int count = ProjectStage().m_PutEnemy.count();
  // The pen is stale when it has no block or when a cell names a placement that no longer exists.
  // With 4 placements left, a cell holding 4 is stale, while 3 or the negative index of an empty
  // cell is not. Only a stale pen is replaced by the list's selection; otherwise a block taken
  // from the map would be lost.
  bool stale = edit.m_nBlockWidth <= 0 || edit.m_nBlockHeight <= 0;
  for (int i = 0; i < edit.m_nBlockHeight && !stale; ++i)
    for (int j = 0; j < edit.m_nBlockWidth && !stale; ++j) stale = edit.EnemyBlock(i, j) >= count;
  if (stale) UpdateSelection();
  ShowPen();
}

// The list names what the pen puts down: a single placement's row, no row for a block of
// several cells or for an empty cell (the pen takes enemies off). A pen row already among the
// selected rows keeps the selection; with no pen at all the list stays as it is.
void DLG_ENEMY::ShowPen() {
  const STAGE_EDIT& edit = StageEdit();
  if (edit.m_nBlockWidth <= 0 || edit.m_nBlockHeight <= 0) return;
  const bool single = edit.m_nBlockWidth == 1 && edit.m_nBlockHeight == 1;
  const int index = single ? edit.m_EnemyBlock[0] : -1;
  if (index >= 0 && index < ProjectStage().m_PutEnemy.count()) {
    // The flags are checked for length first, as they may cover fewer rows than the vector has
    // placements. A row that is already selected is left alone because SelectSingle would drop the
    // other selected rows.
    if (index >= m_List.m_SelFlags.count() || !m_List.m_SelFlags[static_cast<std::size_t>(index)]) {
      m_List.SelectSingle(index, 0);
      m_List.EndUpdate();
    }
  } else {
    // The list keeps its own selection flags and current row beside the window's, so both are
    // cleared; LB_SETSEL with -1 deselects every row of a multiple-selection list box.
    m_List.m_SelFlags.Fill(0);
    m_List.m_nCur = -1;
    SendMessageA(m_List.m_hWnd, LB_SETSEL, FALSE, -1);
  }
  gRememberedRow = m_List.GetCurSel();
}

void DLG_ENEMY::SelectPlacement(int index) {
  if (index < 0 || index >= ProjectStage().m_PutEnemy.count()) return;
  m_List.SelectSingle(index, 0);
  m_List.EndUpdate();
  UpdateSelection();
}

// The undo state joins the enemies passed in with the stage's present chips and events, since the
// palette's commands change enemies only. Callers must pass the vector as it was before the edit;
// passing the present one would make the undo step restore nothing.
void DLG_ENEMY::Snapshot(const VECTOR_CLASS<cPutEnemy>& enemies) {
  cStage& stage = ProjectStage();
  StageEdit().PushEdit(stage.m_Chips, enemies, stage.m_Events);
  if (DLG_MAIN* main = DLG_MAIN::Current()) {
    main->UpdateUndoButtons();
    main->UpdateUndoMenu();
  }
}

void DLG_ENEMY::RepaintMain() {
  if (DLG_MAIN* main = DLG_MAIN::Current()) main->OnPaint();
}

void DLG_ENEMY::AfterEdit() {
  UpdateSelection();
  StageEdit().MarkChanged();
  if (DLG_MAIN* main = DLG_MAIN::Current()) main->UpdateTitle();
}

int DLG_ENEMY::EditPlacement(int index, bool snapshot) {
  VECTOR_CLASS<cPutEnemy>& enemies = ProjectStage().m_PutEnemy;
  if (index < 0 || index >= enemies.count()) return 0;
  // Copied before the dialog runs, because OK writes straight into the vector's element and the
  // old values would be gone by the time Snapshot needs them.
  VECTOR_CLASS<cPutEnemy> before = enemies;
  if (m_pManager) m_pManager->EnableAll(false);
  // The dialog keeps a pointer to this element, so the vector must not be resized until DoModal
  // returns. The managed windows stay disabled for that time.
  m_pEnemySet = new DLG_ENEMY_SET(this, m_pManager, &enemies[static_cast<std::size_t>(index)]);
  int result = m_pEnemySet->DoModal(0);
  SafeDeleteWnd(m_pEnemySet);
  if (m_pManager) m_pManager->EnableAll(true);
  if (result != IDOK) return result;
  if (snapshot) Snapshot(before);
  m_List.FillList();
  m_List.EndUpdate();
  return result;
}

// One undo step takes the new placement away whole: the snapshot is the list before the insert,
// taken only when the dialog is confirmed.
void DLG_ENEMY::InsertPlacement() {
  VECTOR_CLASS<cPutEnemy> before = ProjectStage().m_PutEnemy;
  if (!m_List.Insert()) return;
  int row = m_List.GetCurSel();
  int index = m_List.GetDataPos();
  // Passes false because EditPlacement's own snapshot would already contain the new row, and undo
  // would then leave an unedited placement behind.
  if (index >= 0 && EditPlacement(index, false) == IDOK) {
    Snapshot(before);
    RepaintMain();
    AfterEdit();
    return;
  }
  // Insert has already put the placement into the stage, so leaving the dialog without OK has to
  // take the row out again.
  m_List.Delete(row, 1);
  UpdateSelection();
}

void DLG_ENEMY::SetCount() {
  int count = ProjectStage().m_PutEnemy.count();
  // Works on a local count, so cancelling the input changes nothing. The old vector is copied
  // before Resize, as lowering the count from 20 to 15 drops five placements that only undo can
  // restore.
  if (!InputValue(this, m_pManager, &count, 1, kMaxPlacements, "データ数", FindCtrl(m_Buttons, IDC_ENP_COUNT), 1))
    return;
  VECTOR_CLASS<cPutEnemy> before = ProjectStage().m_PutEnemy;
  if (!m_List.Resize(count)) return;
  Snapshot(before);
  RepaintMain();
  AfterEdit();
}

void DLG_ENEMY::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  if (!AcceptCommand(id)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  // Taken for every command, since the list changes the vector in place before the code below
  // knows whether there is anything to undo.
  VECTOR_CLASS<cPutEnemy> before = ProjectStage().m_PutEnemy;
  switch (id) {
    case IDC_ENP_INSERT:
    case ID_LIST_KEY_INSERT:
    case ID_LIST_MENU_INSERT: InsertPlacement(); break;
    case IDC_ENP_DELETE:
      if (m_List.GetDataPos() >= 0 && m_List.Delete(-1, 0)) {
        Snapshot(before);
        RepaintMain();
        AfterEdit();
      }
      break;
    case IDC_ENP_LIST:
      if (code == LBN_SELCHANGE) {
        m_List.SyncSelection();
        UpdateSelection();
        break;
      }
      if (code != LBN_DBLCLK) break;
      [[fallthrough]];
    case IDC_ENP_EDIT:
      if (m_List.GetDataPos() >= 0) EditPlacement(m_List.GetDataPos(), true);
      RepaintMain();
      AfterEdit();
      break;
    case IDC_ENP_COUNT: SetCount(); break;
    default:
      if (IsPaste(id)) {
        // Pasted placements stand on no cell, so that no two share one.
        if (m_List.GetCurSel() < 0 || !m_List.HasClipboard()) break;
        // Changes the clipboard entries themselves, so the positions are already cleared when
        // Paste copies them into the stage.
        for (cPutEnemy& placed : m_List.m_ClipVector) placed.m_nX = placed.m_nY = -1;
        if (m_List.Paste(m_List.m_ClipVector)) {
          Snapshot(before);
          RepaintMain();
          AfterEdit();
        }
      } else if (m_List.OnKeyCommand(wParam) || m_List.OnMenuCommand(wParam)) {
        // Copying leaves the vector as it was, so it takes no undo step and does not mark the
        // stage changed.
        if (!IsCopy(id)) {
          Snapshot(before);
          AfterEdit();
        }
        RepaintMain();
      }
      break;
  }
  RedrawList();
}

LRESULT DLG_ENEMY::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  ListMenuOnRightClick(m_List);
  return FinishPaletteMessage(*this, window, message, wParam, handled,
                              EditorConfig().m_WndPos[cEditConfig::kEnemyPalette]);
}
