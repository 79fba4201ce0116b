/*
 * Edits one group on a scrollable picture of the stage. The constructor copies the group into
 * m_Work and ties the name and centre fields to that copy; mouse clicks change its cell list
 * directly, while OK calls UpdateVars for the fields before copying m_Work back. DialogProc passes
 * each message to the base class first, then updates the scroll position, cursor or cells, and
 * repaints from that state. Closing any other way than OK leaves the list's group untouched.
 */
#include "editor/stage/DLG_GROUPPOS_SET.h"

#include "editor/framework/editor_pictures.h"
#include "editor/stage/DLG_GROUPPOS.h"
#include "editor/stage/DLG_MAIN.h"
#include "editor/stage/editor_stage_view.h"
#include "editor/stage/group_rules.h"
#include "editor/stage/stage_dialog_params.h"
#include "editor/stage/window_placement.h"
#include "editor/worldmap/dialog_params.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/ui_types.h"
#include "resources/group_dialogs.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

namespace {

constexpr int kMarkX = 64, kMarkY = 64;  // the cell mark in the accessory picture
constexpr double kUnitToPixel = 1.75;    // the strip's x positions are given in dialog units

// Null when the parent is not the position-group list or its selection is not a record; the editor
// then works on a default-made group and OK writes nothing back.
cGroupPos* GroupOf(DLG_CLASS* parent) {
  auto* list = dynamic_cast<DLG_GROUPPOS*>(parent);
  return list ? list->SelectedGroup() : nullptr;
}

}  // namespace

DLG_GROUPPOS_SET::DLG_GROUPPOS_SET(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry,
                                   CTRL_CLASS* anchor, int anchorFlag)
    : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorFlag), m_pGroup(GroupOf(parent)) {
  RegisterGroupDialogs();
  BindClass<DLG_GROUPPOS_SET>();
  SetLayout(kViewWidth, kViewHeight, kViewWidth, kViewHeight, kViewWidth, kViewHeight,
            WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 1, 0, 3);
  // Copied before the fields are bound, since they point into m_Work. The centre runs from 0 to
  // the last cell, so a stage 100 cells wide accepts 0 to 99 for x.
  if (m_pGroup) m_Work = *m_pGroup;
  const cStage& stage = ProjectStage();
  m_Texts.emplace_back(TextLineParam(IDC_GPS_NAME, &m_Work.m_strName, kGroupNameLength));
  m_Values.emplace_back(IntValueParam(IDC_GPS_X, &m_Work.m_nCenterX, 0, stage.m_nWidth - 1, IDC_GPS_X_SPIN));
  m_Values.emplace_back(IntValueParam(IDC_GPS_Y, &m_Work.m_nCenterY, 0, stage.m_nHeight - 1, IDC_GPS_Y_SPIN));
  m_Picture.m_Param.nID = IDC_GPS_VIEW;
  m_Picture.m_Param.nWidth = kViewWidth;
  m_Picture.m_Param.nHeight = kViewHeight - kGroupViewStrip;
}

DLG_GROUPPOS_SET::~DLG_GROUPPOS_SET() {
  m_Back.ReleaseAll();
  Close(0);
}

void DLG_GROUPPOS_SET::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", m_hWnd, 0);
  RefreshLayout();
  RECT main{};
  if (DLG_MAIN::Current() && DLG_MAIN::Current()->m_hWnd) GetWindowRect(DLG_MAIN::Current()->m_hWnd, &main);
  PlaceView(*this, main.left, main.top, kViewWidth, kViewHeight);
  m_Picture.Create(this, m_Picture.m_Param);
  SetWindowPos(m_Picture.m_hWnd, nullptr, m_nViewX, m_nViewY, kViewWidth, kViewHeight - kGroupViewStrip,
               SWP_NOZORDER);
  m_Ctrls.push_back(&m_Picture);
  // The same size as the picture, as OnPaint copies one to the other without scaling.
  m_Back.Create(kViewWidth, kViewHeight - kGroupViewStrip, 24, 0);
  const cStage& stage = ProjectStage();
  // The bars count in cells, so their positions serve directly as the first column and row shown.
  m_HScroll.SetRange(0, stage.m_nWidth - 1);
  m_HScroll.SetPage(kViewWidth / kGroupCell);
  m_VScroll.SetRange(0, stage.m_nHeight - 1);
  m_VScroll.SetPage((kViewHeight - kGroupViewStrip) / kGroupCell);
  AddCtrls(m_Texts);
  AddCtrls(m_Values);
  PlaceControls();
  UpdateCtrls();
  // OnPaint and OnCommand do nothing of their own until this is set, so the first drawing has to
  // follow it.
  m_bInit = 1;
  OnPaint();
}

// One row under the map: name, centre x, centre y, OK and cancel.
void DLG_GROUPPOS_SET::PlaceControls() {
  const struct {
    WORD id;
    int unitsX;
    int above;  // pixels above the view's bottom
  } row[] = {{IDC_GPS_NAME_LABEL, 10, 25}, {IDC_GPS_NAME, 60, 28},   {IDC_GPS_X_LABEL, 130, 25},
             {IDC_GPS_X, 170, 28},         {IDC_GPS_Y_LABEL, 197, 25}, {IDC_GPS_Y, 205, 28},
             {IDC_GP_OK, 250, 24},         {IDC_GP_CANCEL, 310, 24}};
  int bottom = m_nViewY + kViewHeight;
  for (const auto& item : row) {
    HWND control = GetDlgItem(m_hWnd, item.id);
    if (!control) continue;
    // The name field at 60 units lands 60 * 1.75 = 105 pixels from the view's left edge, and 510 -
    // 28 = 482 below its top; fractions are cut off, so 10 units give 17.
    int x = m_nViewX + static_cast<int>(item.unitsX * kUnitToPixel);
    SetWindowPos(control, nullptr, x, bottom - item.above, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  }
  // The up-downs stay at their edits' right edge.
  const WORD pairs[2][2] = {{IDC_GPS_X, IDC_GPS_X_SPIN}, {IDC_GPS_Y, IDC_GPS_Y_SPIN}};
  // Runs after the row is placed, because it reads where each edit now stands; that rectangle is
  // in screen coordinates and has to be turned into client ones.
  for (const auto& pair : pairs) {
    RECT box{};
    GetWindowRect(GetDlgItem(m_hWnd, pair[0]), &box);
    POINT corner{box.right, box.top};
    ScreenToClient(m_hWnd, &corner);
    SetWindowPos(GetDlgItem(m_hWnd, pair[1]), nullptr, corner.x, corner.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  }
}

void DLG_GROUPPOS_SET::OnPaint() {
  if (!m_bInit || !m_Back.m_hDC || !m_Picture.GetBackDC()) return;
  StageViewInput input = EditorStageView(m_nScrollX, m_nScrollY, m_Cursor);
  DrawStageView(m_Back, input);
  // Marks go over the finished map, placed relative to the scroll position: a cell in column 12 is
  // drawn 2 cells from the left when column 10 is the first shown.
  const DIB_CLASS& marks = EditorPicture(31);
  for (const MapPos& cell : m_Work.m_Cells)
    m_Back.Blt((cell.x - m_nScrollX) * kGroupCell, (cell.y - m_nScrollY) * kGroupCell, kGroupCell, kGroupCell,
               &marks, kMarkX, kMarkY, 0);
  BitBlt(m_Picture.GetBackDC(), 0, 0, m_Back.m_nWidth, m_Back.m_nHeight, m_Back.m_hDC, 0, 0, SRCCOPY);
  m_Picture.Present();
  ShowCellStatus(m_hStatusBar, m_Cursor);
}

void DLG_GROUPPOS_SET::OnMouse(UINT message, int x, int y) {
  const cStage& stage = ProjectStage();
  GroupViewHit view;
  view.viewWidth = kViewWidth;
  view.viewHeight = kViewHeight;
  view.firstColumn = m_nScrollX;
  view.firstRow = m_nScrollY;
  view.mapWidth = stage.m_nWidth;
  view.mapHeight = stage.m_nHeight;
  MapPos cell;
  // A point that hits no cell keeps the previous cursor. Moving only moves the cursor; a cell is
  // toggled once per press, not while dragging.
  if (!GroupCellAt(view, x, y, &cell)) return;
  m_Cursor = cell;
  if (message == WM_LBUTTONDOWN) ToggleGroupCell(m_Work.m_Cells, cell);
}

void DLG_GROUPPOS_SET::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  switch (LOWORD(wParam)) {
    case IDC_GP_OK:
      UpdateVars();
      if (m_pGroup) *m_pGroup = m_Work;
      Close(IDOK);
      break;
    case IDC_GP_CANCEL: Close(0); break;
    default: break;
  }
}

LRESULT DLG_GROUPPOS_SET::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      m_nScrollX = m_HScroll.m_hWnd ? m_HScroll.GetPos() : 0;
      m_nScrollY = m_VScroll.m_hWnd ? m_VScroll.GetPos() : 0;
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
      OnMouse(message, GET_X_LPARAM(lParam) - m_nViewX, GET_Y_LPARAM(lParam) - m_nViewY);
      break;
    case WM_CLOSE: Close(0); return 1;
    default:
      // Messages nobody handled leave without a repaint; scrolling and mouse input always reach
      // the one below.
      if (!handled) return 0;
      break;
  }
  OnPaint();
  return 1;
}
