// The main window's mouse: the cell under it, the four pens and the right-button range.

#include "editor/stage/DLG_MAIN.h"

#include "editor/event/DLG_EVENT_SET.h"
#include "editor/event/event_pen.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/stage/DLG_ENEMY.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/stage_pens.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "resources/enemy_dialogs.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

namespace {

int LandCount() { return LandList().count(); }

}  // namespace

void DLG_MAIN::TrackCursor(int px, int py) {
  const cStage& stage = ProjectStage();
  const CellHit hit = HitCell(m_Zoom, px, py, m_nViewW, m_nViewH, m_nScrollX, m_nScrollY, stage.m_nWidth, stage.m_nHeight);
  m_Cursor = MapPos(hit.column, hit.row);
  m_bOnCell = hit.onCell;
}

void DLG_MAIN::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  STAGE_EDIT& edit = StageEdit();
  if (!edit.m_bStageOpen) return;
  TrackCursor(GET_X_LPARAM(lParam) - m_nViewX, GET_Y_LPARAM(lParam) - m_nViewY);
  if (GetActiveWindow() != m_hWnd) return;
  bool leftHeld = (wParam & MK_LBUTTON) != 0;
  // A press, drag or release off the map's cells (beside or below a map smaller than the view)
  // changes nothing; a stroke begun on the map ends there without its last step.
  switch (message) {
    case WM_LBUTTONDOWN:
      if (m_bOnCell) OnLeftDown();
      break;
    case WM_MOUSEMOVE:
      if (m_bDragging && leftHeld && m_bOnCell) OnLeftDrag();
      break;
    case WM_LBUTTONUP:
      if (m_bOnCell) OnLeftUp();
      else m_bDragging = false;
      break;
    default: break;
  }
  // The range selection of the chip and enemy modes; the event mode's right click belongs to
  // its context menu. Both begin on a cell; a range let go off the map ends at its nearest cell.
  if (edit.m_nPaletteMode == kPaletteEvents) {
    if (message == WM_RBUTTONDOWN) m_bRightHeld = m_bOnCell;
    if (message == WM_RBUTTONUP && m_bRightHeld) {
      m_bRightHeld = false;
      if (m_bOnCell) OpenContextMenu();
    }
  } else if (message == WM_RBUTTONDBLCLK) {
    if (edit.m_nPaletteMode == kPaletteEnemies && m_bOnCell) EditEnemyAtCursor();
  } else {
    if (message == WM_RBUTTONDOWN && m_bOnCell) {
      edit.m_RangeAnchor = m_Cursor;
      edit.m_nCursorMode = kCursorRange;
      edit.m_nSelected = -1;
    } else if (message == WM_RBUTTONUP && edit.m_nCursorMode == kCursorRange) {
      OnRightUp();
    }
  }
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) SetFocus(m_hWnd);
}

template <class Step>
void DLG_MAIN::PenStep(Step step) {
  cStage& stage = ProjectStage();
  STAGE_EDIT& edit = StageEdit();
  if (m_bStrokeSaved) {
    if (step(stage, edit) > 0) edit.MarkChanged();
    return;
  }
  VECTOR_CLASS<int> chips = stage.m_Chips;
  VECTOR_CLASS<cPutEnemy> enemies = stage.m_PutEnemy;
  if (step(stage, edit) == 0) return;
  edit.PushEdit(chips, enemies, stage.m_Events);
  m_bStrokeSaved = true;
  edit.MarkChanged();
  UpdateUndoButtons();
  UpdateUndoMenu();
}

void DLG_MAIN::OnLeftDown() {
  STAGE_EDIT& edit = StageEdit();
  m_bDragging = true;
  m_bStrokeSaved = false;
  // The pens of the chip mode need a valid first chip; the event mode is its palette's.
  if (edit.m_nPaletteMode == kPaletteChips && !IsValidChip(edit.Block(0, 0), LandCount())) {
    m_bDragging = false;
    return;
  }
  if (edit.m_nPaletteMode == kPaletteEvents) {
    m_bDragging = false;
    OnEventPen();
    return;
  }
  switch (edit.m_nPenTool) {
    case kPenLine: edit.m_LineStart = m_Cursor; break;
    case kPenRect: edit.m_RectCorner = m_Cursor; break;
    case kPenFill:
      if (edit.m_nPaletteMode == kPaletteChips)
        PenStep([this](cStage& s, STAGE_EDIT& e) { return FillArea(s, e, m_Cursor, LandCount()); });
      break;
    default: OnLeftDrag(); break;
  }
  RefreshPalette(true);
}

void DLG_MAIN::OnLeftDrag() {
  STAGE_EDIT& edit = StageEdit();
  if (edit.m_nPenTool != kPenNormal) return;
  if (edit.m_nPaletteMode == kPaletteChips)
    PenStep([this](cStage& s, STAGE_EDIT& e) { return PaintChipBlock(s, e, m_Cursor, LandCount()); });
  else if (edit.m_nPaletteMode == kPaletteEnemies)
    PenStep([this](cStage& s, STAGE_EDIT& e) { return PaintEnemyBlock(s, e, m_Cursor); });
}

void DLG_MAIN::OnLeftUp() {
  if (!m_bDragging) return;
  m_bDragging = false;
  STAGE_EDIT& edit = StageEdit();
  if (edit.m_nPaletteMode != kPaletteChips) return;
  if (edit.m_nPenTool == kPenLine)
    PenStep([this](cStage& s, STAGE_EDIT& e) { return PaintLine(s, e, e.m_LineStart, m_Cursor, LandCount()); });
  else if (edit.m_nPenTool == kPenRect)
    PenStep([this](cStage& s, STAGE_EDIT& e) { return PaintRect(s, e, e.m_RectCorner, m_Cursor, LandCount()); });
  RefreshPalette(true);
}

void DLG_MAIN::OnEventPen() {
  STAGE_EDIT& edit = StageEdit();
  const cEditConfig& config = EditorConfig();
  auto runEditor = [this](cEvent* event, const std::function<void()>& beforeApply) {
    if (m_pManager) m_pManager->EnableAll(false);
    DLG_EVENT_SET editor(this, m_pManager, event, kEventEditStage);
    editor.m_BeforeApply = beforeApply;
    int result = editor.DoModal(0);
    if (m_pManager) m_pManager->EnableAll(true);
    return result;
  };
  if (!EventPenClick(ProjectStage(), edit, m_Cursor, config.m_bEventEditPlaced, config.m_bEventEditOnPut,
                     [this] { EditWithUndo(); }, runEditor))
    return;
  edit.MarkChanged();
  UpdateTitle();
  UpdateUndoButtons();
  UpdateUndoMenu();
  OnPaint();
}

// A right double click on a placed enemy: its row in the enemy palette is chosen and its
// settings open, as the palette's 編集 does.
void DLG_MAIN::EditEnemyAtCursor() {
  int index = EnemyAt(ProjectStage(), m_Cursor);
  if (index < 0 || !m_pEnemy || !m_pEnemy->m_hWnd) return;
  m_pEnemy->SelectPlacement(index);
  SendMessageA(m_pEnemy->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ENP_EDIT, BN_CLICKED), 0);
}

void DLG_MAIN::OnRightUp() {
  STAGE_EDIT& edit = StageEdit();
  TakeRange(ProjectStage(), edit, edit.m_RangeAnchor, m_Cursor);
  edit.SetPenTool(edit.m_nPenTool);
  RefreshPalette(true);
}
