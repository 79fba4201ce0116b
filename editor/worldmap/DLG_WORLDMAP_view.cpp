// The world-map editor's view: drawing the map, the mouse (brush, block pick, context menu) and
// the commands of the event context menu.

#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "editor/worldmap/DLG_WORLDCHIP.h"
#include "editor/worldmap/DLG_WORLDEVENT.h"
#include "editor/worldmap/DLG_WORLDEVENT_SET.h"
#include "editor/worldmap/DLG_WORLDMAP.h"
#include "editor/worldmap/world_event_place.h"
#include "editor/worldmap/world_map_file.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/clock.h"
#include "platform/ui/menus.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/ui_types.h"
#include "resources/worldmap_dialogs.h"
#include "shared/editing/WORLD_EDIT.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

#include <algorithm>
#include <cstdio>

namespace {

// The size of a cell in the source pictures and on the view at 100 %. Sizes on the view come from
// m_Zoom.CellPixels() instead; mixing the two breaks drawing at other zooms.
constexpr int kCell = kWorldCellPixels;

}  // namespace

std::string DLG_WORLDMAP::StatusText() const {
  char text[64];
  std::snprintf(text, sizeof text, "座標 (%d,%d)", m_Cursor.x, m_Cursor.y);
  return text;
}

// Draws from back to front into m_Back: background, chips, events, grid, brush frame. The finished
// picture is then copied to the control in one go, so no half-drawn state shows. Until Layout has
// made the buffers it does nothing.
void DLG_WORLDMAP::OnPaint() {
  if (!m_Back.m_hDC || !m_Picture.GetBackDC()) return;
  int width = m_Back.m_nWidth, height = m_Back.m_nHeight;
  const int size = m_Zoom.CellPixels();  // a cell on the view
  // Outside the map the view shows black when no background picture covers it.
  m_Back.Clear(RGB(0, 0, 0));
  const DIB_CLASS& back = EditorPicture(IMG_WORLD_BACK);
  if (m_World.m_bUseBackImage && back.m_hDC)
    m_Back.StretchBlt(0, 0, width, height, &back, m_Scroll.x * kCell, m_Scroll.y * kCell, m_Zoom.UnzoomedPixels(width),
                      m_Zoom.UnzoomedPixels(height), 1);
  const DIB_CLASS& chips = EditorPicture(IMG_WORLD_MAPCHIP);
  // The <= adds one row and column for cells cut off at the edge: 650 / 32 is 20, so columns 0 to
  // 20 are drawn and the last one starts at pixel 640.
  for (int row = 0; row <= height / size; ++row)
    for (int column = 0; column <= width / size; ++column) {
      int x = m_Scroll.x + column, y = m_Scroll.y + row;
      if (x < 0 || y < 0 || x >= m_World.m_nWidth || y >= m_World.m_nHeight) continue;
      // Rows lie m_nStride cells apart, which need not equal the map's width. A cell past the end
      // of the stored data is drawn as chip type 0.
      std::size_t cell = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_World.m_nStride) +
                         static_cast<std::size_t>(x);
      int type = cell < m_World.m_Cells.size() ? m_World.m_Cells[cell] : 0;
      if (type < 0 || type >= m_World.m_WorldChips.count()) continue;
      // The chip picture holds 8 chips a row: number 19 is column 3, row 2, so it is taken from
      // pixel (96, 64).
      int g = m_World.m_WorldChips[static_cast<std::size_t>(type)].m_nChip;
      if (size == kCell)
        m_Back.Blt(column * size, row * size, size, size, &chips, g % 8 * kCell, g / 8 * kCell, 1);
      else
        m_Back.StretchBlt(column * size, row * size, size, size, &chips, g % 8 * kCell, g / 8 * kCell, kCell, kCell, 1);
    }
  DrawEvents();
  m_Back.Grid(0, 0, width, height, size, size, RGB(255, 255, 255));
  DrawBrushFrame();
  BitBlt(m_Picture.GetBackDC(), 0, 0, width, height, m_Back.m_hDC, 0, 0, SRCCOPY);
  m_Picture.Present();
  if (m_hStatusBar) SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(StatusText().c_str()));
}

// Each event's first page as a 16 x 16 icon (at 100 %) at the cell's top right, framed in
// yellow, with the stage number of a numbered stage page (up to three digits) in white; the
// number is left out below 100 %, where it would cover the cell.
void DLG_WORLDMAP::DrawEvents() {
  const DIB_CLASS& icons = EditorPicture(IMG_WORLD_EVENT);
  const int cell = m_Zoom.CellPixels();
  // Scales offsets given for a 32-pixel cell. At 50 % the cell is 16 pixels, so the icon starts at
  // 15 * 16 / 32 = 7 and is 8 wide, which stays inside the cell.
  auto scaled = [cell](int pixels) { return pixels * cell / kCell; };
  for (const cWorldEvent& event : m_World.m_Events) {
    if (event.m_Pages.empty()) continue;
    const cWorldEventPage& page = event.m_Pages[0];
    int left = (event.m_nX - m_Scroll.x) * cell + scaled(15), top = (event.m_nY - m_Scroll.y) * cell + scaled(1);
    // The icon picture has a row per graphic and two columns; the right one is for pages whose
    // stage number is 0.
    m_Back.StretchBlt(left, top, scaled(16), scaled(16), &icons, page.m_nStageNum == 0 ? kCell : 0,
                      page.m_nGraphic * kCell, kCell, kCell, 1);
    m_Back.SetPen(PS_SOLID, 1, RGB(255, 255, 0));
    m_Back.FrameRect(left, top, scaled(16), scaled(16));
    m_Back.DeletePen();
    int number = page.m_nStageNum;
    // Numbers from -99 to 999 are drawn except 0, so the text has at most three characters.
    if (cell < kCell || page.m_nType != 0 || number == 0 || number >= 1000 || number <= -100) continue;
    // Longer text starts further left: 7 is shifted by 4, 42 and -5 by 0, 128 and -42 by -8.
    int shift = number < 10 && number >= 0 ? 4 : (number < 100 && number > -10 ? 0 : -8);
    char text[8];
    std::snprintf(text, sizeof text, "%d", number);
    m_Back.Text(left + shift, top, text, RGB(255, 255, 255), TRANSPARENT);
  }
}

// During a block pick it frames the picked block, otherwise the area the brush would cover with
// the cursor at its top left.
void DLG_WORLDMAP::DrawBrushFrame() {
  const WORLD_EDIT& edit = WorldEdit();
  const int cell = m_Zoom.CellPixels();
  m_Back.SetPen(PS_SOLID, 2, edit.m_bRightButton ? RGB(255, 0, 128) : RGB(128, 0, 255));
  if (edit.m_bRightButton) {
    // Taking minimum and maximum lets the drag run in either direction. Both end cells belong to
    // the block, hence the + 1: from column 5 back to 3 the frame is three cells wide.
    int left = std::min(edit.m_DragStart.x, m_Cursor.x), top = std::min(edit.m_DragStart.y, m_Cursor.y);
    int right = std::max(edit.m_DragStart.x, m_Cursor.x), bottom = std::max(edit.m_DragStart.y, m_Cursor.y);
    m_Back.FrameRect((left - m_Scroll.x) * cell, (top - m_Scroll.y) * cell, (right - left + 1) * cell,
                     (bottom - top + 1) * cell);
  } else {
    m_Back.FrameRect((m_Cursor.x - m_Scroll.x) * cell, (m_Cursor.y - m_Scroll.y) * cell,
                     edit.m_nBrushWidth * cell, edit.m_nBrushHeight * cell);
  }
  m_Back.DeletePen();
}

void DLG_WORLDMAP::ShowCell(MapPos cell) {
  // Callers may come from outside a window message, so the view's size is put back before it is
  // used.
  KeepView();
  // The inner max keeps the upper bound from falling below 0 on an empty map, which std::clamp
  // does not allow.
  m_Cursor = MapPos(std::clamp(cell.x, 0, std::max(m_World.m_nWidth - 1, 0)),
                    std::clamp(cell.y, 0, std::max(m_World.m_nHeight - 1, 0)));
  m_HBar.SetPos(ScrollShowingCell(m_Cursor.x, m_Scroll.x, m_Zoom, m_World.m_nWidth, m_nViewW));
  m_VBar.SetPos(ScrollShowingCell(m_Cursor.y, m_Scroll.y, m_Zoom, m_World.m_nHeight, m_nViewH));
  m_Scroll = MapPos(m_HBar.GetPos(), m_VBar.GetPos());
  OnPaint();
}

// Turns a client point into a cell and then hands the message on. In chip mode the right button
// picks a block; in event mode its release opens the context menu.
void DLG_WORLDMAP::OnMouse(UINT message, int x, int y) {
  const CellHit hit = HitCell(m_Zoom, x - m_nViewX, y - m_nViewY, m_nViewW, m_nViewH, m_Scroll.x, m_Scroll.y,
                              m_World.m_nWidth, m_World.m_nHeight);
  m_Cursor = MapPos(hit.column, hit.row);
  m_bOnCell = hit.onCell;
  bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
  // Must be set before RunBrush, which uses it to tell whether a drag began on the map. A drag
  // that began off the cells paints nothing, even once it moves onto them.
  if (message == WM_LBUTTONDOWN) m_bBrushDown = m_bOnCell;
  // A press, drag or release off the map's cells changes nothing.
  if (m_bOnCell) RunBrush(message);
  if (message == WM_LBUTTONUP) m_bBrushDown = false;
  // A press marks the map changed, after the undo step a brush press takes.
  if (press && m_bOnCell) MarkWorldMapChanged();
  if (WorldEdit().m_nEditMode == 0) RunBlockPick(message);
  else if (message == WM_RBUTTONUP && m_bOnCell) OpenContextMenu();
  // Gives the keyboard back to this window after work in the palette.
  if (press) SetFocus(m_hWnd);
}

void DLG_WORLDMAP::RunBrush(UINT message) {
  WORLD_EDIT& edit = WorldEdit();
  const cEditConfig& config = EditorConfig();
  // The real button state is asked too, so that a release this window was not told about does not
  // leave the brush painting.
  bool held = message == WM_LBUTTONDOWN ||
              (message == WM_MOUSEMOVE && m_bBrushDown && (GetKeyState(VK_LBUTTON) & 0x8000));
  if (!held || edit.m_nTool != 0) return;
  if (message == WM_LBUTTONDOWN) {
    // The snapshot is taken at the press alone, which makes a whole stroke one undo step. When an
    // event dialog will open, none is taken here; the dialog takes its own on OK, so cancelling
    // leaves no empty step.
    bool editsPlaced = config.m_bWorldEventEditPlaced && m_World.HasEventAt(m_Cursor.x, m_Cursor.y);
    if (edit.m_nEditMode == 0 || (!config.m_bWorldEventEditOnPut && !editsPlaced)) PushUndo();
  }
  if (edit.m_nEditMode == 0) {
    StampBrush(edit, m_World, m_Cursor);
  } else if (edit.m_nSelected != -1) {
    // The brush is cut off at the map's right and bottom edges: 3 cells wide at column 98 of a
    // 100-cell map, it places on 98 and 99.
    for (int i = 0; i < edit.m_nBrushHeight && m_Cursor.y + i < m_World.m_nHeight; ++i)
      for (int j = 0; j < edit.m_nBrushWidth && m_Cursor.x + j < m_World.m_nWidth; ++j)
        PlaceEvent(MapPos(m_Cursor.x + j, m_Cursor.y + i));
  }
  RefreshPalette();
}

void DLG_WORLDMAP::PlaceEvent(MapPos target) {
  WORLD_EDIT& edit = WorldEdit();
  const cEditConfig& config = EditorConfig();
  cWorldEvent* standing = m_World.FindEventAt(target.x, target.y);
  // With this option an occupied cell opens its own event for editing instead of being replaced.
  // The dialog writes into that event itself, so its result is not needed.
  if (config.m_bWorldEventEditPlaced && standing) {
    RunEventEditor(standing, true);
    return;
  }
  m_WorkEvent = PrepareWorldEvent(m_World, edit.m_EventToPut, target, config.m_bAutoStageNumber != 0);
  // The dialog edits m_WorkEvent, not the map, so cancelling returns before anything is placed.
  if (config.m_bWorldEventEditOnPut && !RunEventEditor(&m_WorkEvent, true)) return;
  PlaceWorldEvent(m_World, m_WorkEvent, target);
}

// Returns 1 on OK and 0 otherwise. The snapshot is passed as beforeStore because it must hold the
// event as it was before the dialog writes to it.
int DLG_WORLDMAP::RunEventEditor(cWorldEvent* event, bool snapshotOnOk) {
  WORLDEVENT_SET_PARAM param;
  param.lpEvent = event;
  param.lpGVals = m_lpGVals;
  if (snapshotOnOk) param.beforeStore = [this] { PushUndo(); };
  DLG_WORLDEVENT_SET editor(this, m_pManager, param);
  return editor.DoModal(DLG_DISABLE_OTHERS) == 1 ? 1 : 0;
}

// A pick has to begin on a cell, but its release is accepted wherever this window gets it, as long
// as a pick is running. Other messages return early without repainting the palette.
void DLG_WORLDMAP::RunBlockPick(UINT message) {
  WORLD_EDIT& edit = WorldEdit();
  if (message == WM_RBUTTONDOWN) {
    if (!m_bOnCell) return;
    BeginBlockPick(edit, m_Cursor);
    m_Edge.Reset();
  } else if (message == WM_RBUTTONUP && edit.m_bRightButton) {
    FinishBlockPick(edit, m_World, m_Cursor);
  } else {
    return;
  }
  if (m_pChipPalette) m_pChipPalette->OnPaint();
}

// Outside the view during a block drag: the cursor follows the (clamped) mouse, a right press
// cancels, a right release finishes, and a held button scrolls toward the mouse by the clock.
void DLG_WORLDMAP::OnIdle() {
  WORLD_EDIT& edit = WorldEdit();
  // Idle work is needed just while a block pick is running.
  if (!m_bInit || !edit.m_bRightButton) return;
  KeepView();
  if (!UpdateMouse(1, cMouseState::kSampleDown | cMouseState::kSamplePressed | cMouseState::kSampleReleased)) return;
  int x = m_Mouse.x, y = m_Mouse.y;
  // Inside the view the mouse messages already do this work in OnMouse.
  if (x >= 0 && y >= 0 && x < m_nViewW && y < m_nViewH) return;
  m_Cursor = WorldCursorCell(x, y, m_nViewW, m_nViewH, m_Scroll, m_Zoom.CellPixels());
  if (m_Mouse.rightPressed) {
    CancelBlockPick(edit);
  } else if (m_Mouse.rightReleased || !m_Mouse.rightDown) {
    FinishBlockPick(edit, m_World, m_Cursor);
    if (m_pChipPalette) m_pChipPalette->OnPaint();
  } else {
    // The clock sets the pace, as idle calls come at no fixed rate. The cursor catches up with the
    // new scroll position at the next idle step.
    MapPos step = m_Edge.Step(x, y, m_nViewW, m_nViewH, timeGetTime());
    if (step.x) m_HBar.AddPos(step.x);
    if (step.y) m_VBar.AddPos(step.y);
    m_Scroll = MapPos(m_HBar.GetPos(), m_VBar.GetPos());
  }
  OnPaint();
}

void DLG_WORLDMAP::OpenContextMenu() {
  if (!m_hContext) return;
  WORLD_EDIT& edit = WorldEdit();
  const cWorldEvent* event = m_World.FindEventAt(m_Cursor.x, m_Cursor.y);
  // The event's index in the map's list, taken from its address, or -1 on an empty cell.
  edit.m_nMenuTarget = event ? static_cast<int>(event - m_World.m_Events.data()) : -1;
  // Kept apart because m_Cursor follows the mouse, while the chosen command arrives later and must
  // act on the cell that was clicked.
  m_MenuCell = m_Cursor;
  HMENU menu = GetSubMenu(m_hContext, 0);
  for (WORD id : {ID_WM_EVENT_EDIT, ID_WM_EVENT_CUT, ID_WM_EVENT_COPY, ID_WM_EVENT_DELETE})
    EnableMenuItem(menu, id, event ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, ID_WM_EVENT_PASTE, edit.m_bHasClipboard ? MF_ENABLED : MF_GRAYED);
  ShowPopupMenu(menu);
}

// Looks the event up again by cell rather than keeping a pointer from when the menu opened. The
// tests for a missing event or empty clipboard repeat the greyed menu items, since OnCommand
// passes on whatever id it does not handle.
void DLG_WORLDMAP::RunContextCommand(WORD id) {
  WORLD_EDIT& edit = WorldEdit();
  const cEditConfig& config = EditorConfig();
  cWorldEvent* event = m_World.FindEventAt(m_MenuCell.x, m_MenuCell.y);
  switch (id) {
    case ID_WM_EVENT_EDIT:
      if (event) RunEventEditor(event, false);
      break;
    case ID_WM_EVENT_CUT:
    case ID_WM_EVENT_COPY:
      if (!event) break;
      // Copied before the cut removes the event; after RemoveEventsAt the pointer must not be
      // used.
      edit.m_Clipboard = *event;
      edit.m_bHasClipboard = 1;
      if (m_pEventPalette) m_pEventPalette->SetClipboard(*event);
      if (id == ID_WM_EVENT_CUT) {
        PushUndo();
        m_World.RemoveEventsAt(m_MenuCell.x, m_MenuCell.y);
        MarkWorldMapChanged();
      }
      break;
    case ID_WM_EVENT_PASTE:
      if (!edit.m_bHasClipboard) break;
      PushUndo();
      // The clipboard mark stays set, so the same event can be pasted again on other cells.
      PlaceWorldEvent(m_World, PrepareWorldEvent(m_World, edit.m_Clipboard, m_MenuCell, config.m_bAutoStageNumber != 0),
                      m_MenuCell);
      MarkWorldMapChanged();
      break;
    case ID_WM_EVENT_NEW:
      // Clears what the last placement left in the work event. The new event reaches the map only
      // on OK, and the snapshot is taken at that moment.
      m_WorkEvent.ResetToDefault();
      m_WorkEvent = PrepareWorldEvent(m_World, m_WorkEvent, m_MenuCell, config.m_bAutoStageNumber != 0);
      if (RunEventEditor(&m_WorkEvent, true)) PlaceWorldEvent(m_World, m_WorkEvent, m_MenuCell);
      MarkWorldMapChanged();
      break;
    case ID_WM_EVENT_DELETE:
      if (!event) break;
      PushUndo();
      m_World.RemoveEventsAt(m_MenuCell.x, m_MenuCell.y);
      MarkWorldMapChanged();
      break;
    default: break;
  }
}
