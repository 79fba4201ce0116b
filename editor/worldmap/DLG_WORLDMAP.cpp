/*
 * Opens, lays out and drives the world-map window with its bars, zoom, palettes, undo and
 * commands. OpenWorldMapEditor resets the shared WorldEdit() state, creates the window and
 * registers its hooks, which the closing callback takes off again. From then on DialogProc is the
 * entry: the base class sees a message first, then mouse, scroll, zoom and close messages are
 * handled here, and a repaint follows. The scroll bars hold the real position and m_Scroll is read
 * back from them. Undoable edits take a snapshot through PushUndo before they touch m_World.
 */
#include "editor/worldmap/DLG_WORLDMAP.h"

#include "editor/framework/TOOL_BUTTON.h"
#include "editor/framework/palette_window.h"
#include "editor/framework/zoom_settings.h"
#include "editor/framework/zoom_status.h"
#include "editor/help/help_key.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_state.h"
#include "editor/shell/quit_questions.h"
#include "editor/shell/recovery_copies.h"
#include "editor/worldmap/DLG_WORLDCHIP.h"
#include "editor/worldmap/DLG_WORLDEVENT.h"
#include "editor/worldmap/DLG_WORLDEVENT_SET.h"
#include "editor/worldmap/DLG_WORLDMAP_SET.h"
#include "editor/worldmap/window_placement.h"
#include "editor/worldmap/world_history.h"
#include "editor/worldmap/world_map_file.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "resources/worldmap_dialogs.h"
#include "shared/boxes/message_box.h"
#include "shared/editing/WORLD_EDIT.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/util/color_util.h"

#include <algorithm>

namespace {

constexpr int kStatusId = 1;
constexpr UINT kToolBarId = 107;
constexpr int kMinViewWidth = 192, kMinViewHeight = 160;

// A null window counts as height 0, so the layout sums still work when the tool bar or status bar
// could not be created.
int Height(HWND window) {
  RECT rect{};
  return window && GetWindowRect(window, &rect) ? rect.bottom - rect.top : 0;
}

}  // namespace

// The dialog resources are registered here because CreateModeless, called later, needs the
// template. The map counts as saved from this point, and the zoom starts at the percentage stored
// for this editor.
DLG_WORLDMAP::DLG_WORLDMAP(DLG_CLASS* parent, WND_MANAGER* registry, cWorldMap& world,
                           VECTOR_CLASS<cGValInfo>* gvals)
    : DLG_CLASS(IDD_WORLDMAP, parent, 1, registry), m_World(world), m_lpGVals(gvals) {
  RegisterListCommandResources();
  RegisterWorldMapDialogs();
  BindClass<DLG_WORLDMAP>();
  MarkWorldMapSaved();
  m_MaxSize.SetValues(0, 0, kLargestMapView, kLargestMapView);
  m_Zoom.cell = kWorldCellPixels;
  m_Zoom.percent = LoadViewZoom(kWorldMapViewZoom);
}

// The palettes go first, while the window they were created under still exists. The context menu
// is attached to no window, so it must be destroyed by hand; the menu bar set with SetMenu goes
// with its window.
DLG_WORLDMAP::~DLG_WORLDMAP() {
  DestroyPalettes();
  Destruct();
  if (m_hContext) DestroyMenu(m_hContext);
}

// Both Show functions call this before they create a palette, so that the chip and the event
// palette are not open side by side.
void DLG_WORLDMAP::DestroyPalettes() {
  SafeDeleteWnd(m_pChipPalette);
  SafeDeleteWnd(m_pEventPalette);
}

// The order matters: status bar, menu and tool bar must exist before SizeForView, which adds their
// heights to the window. m_bInit is set after the layout; until then OnCommand runs no command and
// DialogProc does not paint.
void DLG_WORLDMAP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  InstallHelpKey();
  RegisterBarClasses();
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", m_hWnd, kStatusId);
  m_hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_WORLDMAP_MENU));
  SetMenu(m_hWnd, m_hMenu);
  BuildToolBar();
  SCROLL_PARAM bar;
  bar.nBar = SB_CTL;
  bar.nID = IDC_WM_HSCROLL;
  m_HBar.Create(this, bar);
  bar.nID = IDC_WM_VSCROLL;
  m_VBar.Create(this, bar);
  m_Ctrls.push_back(&m_HBar);
  m_Ctrls.push_back(&m_VBar);
  // Created without a size here. Layout creates it again at the real view size, and does nothing
  // until this window exists.
  PICTURE_PARAM view;
  view.nID = IDC_WM_PICTURE;
  m_Picture.Create(this, view);
  m_Ctrls.push_back(&m_Picture);
  RECT anchor{};
  if (const cWndPosInfo* place = RememberedPlacement(cEditConfig::kWorldMapWindow)) {
    // Only the position counts here; 100 x 100 is a passing size that SizeForView replaces.
    MoveWindow(m_hWnd, place->m_nX, place->m_nY, 100, 100, TRUE);
    // The stored client size (one pixel more, as stored) serves as the view size up to the first
    // 640 x 480; a window grown past that gets its view back without the bars, so that it does
    // not grow by them at every opening.
    const int barW = GetSystemMetrics(SM_CXVSCROLL);
    const int barsH = Height(m_hToolBar) + Height(m_hStatusBar) + GetSystemMetrics(SM_CYHSCROLL);
    // With a 17-pixel bar, a stored width of 641 gives max(640, 623) = 640, while 1018 gives
    // max(640, 1000) = 1000. The height works the same way with the tool bar, status bar and
    // horizontal bar taken off.
    SizeForView(std::max(std::min(place->m_nWidth, kDefaultViewWidth), place->m_nWidth - 1 - barW),
                std::max(std::min(place->m_nHeight, kDefaultViewHeight), place->m_nHeight - 1 - barsH));
  } else {
    // With no remembered placement the window opens at the parent's top left corner with the
    // default view.
    if (m_hParent && GetWindowRect(m_hParent, &anchor)) MoveWindow(m_hWnd, anchor.left, anchor.top, 100, 100, TRUE);
    SizeForView(kDefaultViewWidth, kDefaultViewHeight);
  }
  AddAccelerator(m_hWnd, IDR_WORLDMAP_ACCEL);
  m_hContext = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_WORLDMAP_CONTEXT));
  m_bInit = 1;
  SetPaletteMode(WorldEdit().m_nEditMode);
  ShowChipPalette();
  RefreshHistoryStates();
  OnPaint();
}

void DLG_WORLDMAP::BuildToolBar() {
  // Created without buttons, which are added below in two groups because they take their pictures
  // from different bitmaps. Without a tool bar the editor still runs, as the other methods test
  // m_hToolBar or measure it as 0.
  m_hToolBar = CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kToolBarId, 0, nullptr, 0, nullptr,
                               0, 0, 0, 16, 15, sizeof(TOOL_BUTTON));
  if (!m_hToolBar) return;
  TOOL_BUTTON standard[5] = {
      {{STD_FILESAVE, ID_WM_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0}, "上書き保存"},
      {{0, 0, 0, TBSTYLE_SEP, {0, 0}, 0, 0}, nullptr},
      {{STD_UNDO, ID_WM_UNDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0}, "元に戻す"},
      {{STD_REDOW, ID_WM_REDO, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0}, "やり直し"},
      {{0, 0, 0, TBSTYLE_SEP, {0, 0}, 0, 0}, nullptr}};
  AddStdToolButtons(standard, 5);
  // TBSTYLE_CHECKGROUP makes the two buttons exclude each other when clicked. A change by menu or
  // space key does not pass through them, so SetPaletteMode sets both checks itself.
  TOOL_BUTTON palettes[2] = {
      {{0, ID_WM_TOOL_CHIPS, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {0, 0}, 0, 0}, "マップチップパレット"},
      {{1, ID_WM_TOOL_EVENTS, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {0, 0}, 0, 0}, "イベントパレット"}};
  AddToolButtons(palettes, 2, "e_image\\ToolBar_WorldPalette.bmp");
}

// The view fills the client area between the tool bar, the scroll bars and the status bar.
void DLG_WORLDMAP::Layout() {
  // WM_SIZE arrives before OnInitDialog has created the view; there is nothing to place yet.
  if (!m_Picture.m_hWnd) return;
  RECT client{};
  GetClientRect(m_hWnd, &client);
  // A tool bar fits itself to its parent's width when it gets WM_SIZE, whatever the parameters
  // are.
  if (m_hToolBar) SendMessageA(m_hToolBar, WM_SIZE, 0, 0);
  int top = Height(m_hToolBar), status = Height(m_hStatusBar);
  int barW = GetSystemMetrics(SM_CXVSCROLL), barH = GetSystemMetrics(SM_CYHSCROLL);
  // At least one pixel each way, so that the picture and the back buffer keep a valid size when
  // the window is very small.
  int width = std::max(client.right - barW, 1), height = std::max(client.bottom - top - status - barH, 1);
  PICTURE_PARAM view;
  view.nID = IDC_WM_PICTURE;
  view.nWidth = width;
  view.nHeight = height;
  m_Picture.Create(this, view);
  MoveWindow(m_Picture.m_hWnd, 0, top, width, height, TRUE);
  MoveWindow(m_HBar.m_hWnd, 0, top + height, width, barH, TRUE);
  MoveWindow(m_VBar.m_hWnd, width, top, barW, height, TRUE);
  if (m_hStatusBar) MoveWindow(m_hStatusBar, 0, client.bottom - status, client.right, status, TRUE);
  // The back buffer has exactly the view's size, which lets OnPaint copy it over without scaling.
  m_Back.Create(width, height, 24, 0);
  m_Back.CreateFont("ＭＳ ゴシック", 0, 12);  // the stage numbers on the event icons
  // Must come before KeepView, which copies it into the m_nView fields, and so before UpdateBars,
  // which works out the page sizes from them.
  m_ViewRect = RECT{0, top, width, top + height};
  KeepView();
  UpdateBars();
  SplitStatusForZoom(m_hStatusBar, client.right);
  ShowZoomStatus(m_hStatusBar, m_Zoom.percent);
}

// The new column and row are worked out from the old zoom and scroll, so m_Zoom may change only
// after both are known. The bars then get their new pages before SetPos, and m_Scroll takes what
// the bars accepted, which may differ near the map's edge. An unchanged percentage returns early
// and leaves the scroll alone.
void DLG_WORLDMAP::ZoomAt(int percent, int x, int y) {
  ViewZoom zoomed = m_Zoom;
  zoomed.percent = ValidZoom(percent);
  if (zoomed.percent == m_Zoom.percent) return;
  const int column = ScrollAfterZoom(x, m_Scroll.x, m_Zoom, zoomed, m_World.m_nWidth, m_nViewW);
  const int row = ScrollAfterZoom(y, m_Scroll.y, m_Zoom, zoomed, m_World.m_nHeight, m_nViewH);
  m_Zoom = zoomed;
  UpdateBars();
  m_HBar.SetPos(column);
  m_VBar.SetPos(row);
  m_Scroll = MapPos(m_HBar.GetPos(), m_VBar.GetPos());
  ShowZoomStatus(m_hStatusBar, m_Zoom.percent);
}

bool DLG_WORLDMAP::OnZoomInput(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL) {
    if (!(LOWORD(wParam) & MK_CONTROL)) return false;
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // the wheel's point is on the screen
    ScreenToClient(m_hWnd, &at);
    // The delta comes in units of 120 per notch: 240 is two steps in, -120 one step out. The point
    // is made relative to the view, since ZoomAt expects view pixels.
    ZoomAt(StepZoom(m_Zoom.percent, GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA), at.x - m_nViewX, at.y - m_nViewY);
    return true;
  }
  if (message != WM_KEYDOWN || !(GetKeyState(VK_CONTROL) & 0x8000)) return false;
  const int percent = ZoomForKey(m_Zoom.percent, static_cast<int>(wParam));
  // Zero means that the key is no zoom key; returning false lets DialogProc go on to its space-key
  // test.
  if (!percent) return false;
  // A key has no point of its own, so the middle of the view stays in place.
  ZoomAt(percent, m_nViewW / 2, m_nViewH / 2);
  return true;
}

void DLG_WORLDMAP::KeepView() {
  // Before the first Layout the rectangle is empty, and the base class's values stay as they are.
  if (m_ViewRect.right <= m_ViewRect.left) return;
  m_nViewX = m_ViewRect.left, m_nViewY = m_ViewRect.top;
  m_nViewW = m_ViewRect.right - m_ViewRect.left, m_nViewH = m_ViewRect.bottom - m_ViewRect.top;
}

// Range and page count cells, not pixels. For a map 100 cells wide with 20 in view the range is 0
// to 99 and the page 20, so a standard scroll bar stops at 80, where the last column is at the
// view's right edge. m_Scroll is read back because a new page or map size can move the position.
void DLG_WORLDMAP::UpdateBars() {
  m_HBar.SetRange(0, std::max(m_World.m_nWidth - 1, 0));
  m_HBar.SetPage(m_Zoom.CellsIn(m_nViewW));
  m_VBar.SetRange(0, std::max(m_World.m_nHeight - 1, 0));
  m_VBar.SetPage(m_Zoom.CellsIn(m_nViewH));
  m_Scroll = MapPos(m_HBar.GetPos(), m_VBar.GetPos());
}

// Sizes the window so that its view is width x height (at least 192 x 160; a window grown
// larger than its first 640 x 480 view is restored at its size).
void DLG_WORLDMAP::SizeForView(int width, int height) {
  width = std::clamp(width, kMinViewWidth, kLargestMapView);
  height = std::clamp(height, kMinViewHeight, kLargestMapView);
  RECT outer{}, client{};
  GetWindowRect(m_hWnd, &outer);
  GetClientRect(m_hWnd, &client);
  // Frame width plus the scroll bar. If the window is 100 wide with a client area of 84 and the
  // bar is 17, the extra is 33; a 640 view then needs a window of 673, and Layout arrives at 640
  // again.
  int extraW = (outer.right - outer.left) - client.right + GetSystemMetrics(SM_CXVSCROLL);
  int extraH = (outer.bottom - outer.top) - client.bottom + Height(m_hToolBar) + Height(m_hStatusBar) +
               GetSystemMetrics(SM_CYHSCROLL);
  MoveWindow(m_hWnd, outer.left, outer.top, width + extraW, height + extraH, TRUE);
  // Called directly because MoveWindow sends no WM_SIZE when the size stays the same.
  Layout();
}

void DLG_WORLDMAP::ShowChipPalette() {
  if (m_pChipPalette) {
    ShowPaletteAgain(m_pChipPalette);  // closed by its close box
    return;
  }
  // The event palette may be open; it is removed before this one takes its place.
  DestroyPalettes();
  m_pChipPalette = new DLG_WORLDCHIP(this, m_pManager, m_World);
  m_pChipPalette->CreateModeless(0, true);
}

void DLG_WORLDMAP::ShowEventPalette() {
  if (m_pEventPalette) {
    ShowPaletteAgain(m_pEventPalette);  // closed by its close box
    return;
  }
  DestroyPalettes();
  m_pEventPalette = new DLG_WORLDEVENT(this, m_pManager, m_World, m_lpGVals);
  m_pEventPalette->CreateModeless(0, true);
}

// The one way to switch modes, used by menu, tool bar, space key and start-up, so that the editing
// state, the menu checks, the buttons and the open palette agree. Values other than 0 and 1 are
// ignored.
void DLG_WORLDMAP::SetPaletteMode(int mode) {
  if (mode != 0 && mode != 1) return;
  WorldEdit().ChangeMode(mode);
  CheckMenuItem(m_hMenu, ID_WM_PALETTE_CHIPS, mode == 0 ? MF_CHECKED : MF_UNCHECKED);
  CheckMenuItem(m_hMenu, ID_WM_PALETTE_EVENTS, mode == 1 ? MF_CHECKED : MF_UNCHECKED);
  if (m_hToolBar) {
    SendMessageA(m_hToolBar, TB_CHECKBUTTON, ID_WM_TOOL_CHIPS, mode == 0);
    SendMessageA(m_hToolBar, TB_CHECKBUTTON, ID_WM_TOOL_EVENTS, mode == 1);
  }
  if (mode == 0) ShowChipPalette();
  else ShowEventPalette();
}

void DLG_WORLDMAP::RefreshPalette() {
  if (m_pChipPalette) m_pChipPalette->OnPaint();
  if (m_pEventPalette) m_pEventPalette->Refresh();
}

// Call it before the change: the snapshot is taken from m_World as it stands now.
void DLG_WORLDMAP::PushUndo() {
  PushWorldUndo(WorldEdit(), m_World);
  RefreshHistoryStates();
}

// Must follow whatever alters the undo or redo stacks, or the menu and the buttons show an old
// state. The menu is updated even without a tool bar.
void DLG_WORLDMAP::RefreshHistoryStates() {
  const WORLD_EDIT& edit = WorldEdit();
  bool undo = !edit.m_UndoCells.empty(), redo = !edit.m_RedoCells.empty();
  EnableMenuItem(m_hMenu, ID_WM_UNDO, undo ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(m_hMenu, ID_WM_REDO, redo ? MF_ENABLED : MF_GRAYED);
  if (!m_hToolBar) return;
  SendMessageA(m_hToolBar, TB_ENABLEBUTTON, ID_WM_UNDO, undo);
  SendMessageA(m_hToolBar, TB_ENABLEBUTTON, ID_WM_REDO, redo);
}

// The result is dropped because the window stays open either way; the save-and-close command calls
// SaveWorldMap itself, since it has to know.
void DLG_WORLDMAP::Save() { SaveWorldMap(m_World, ProjectPaths[kPathWorldMap]); }

void DLG_WORLDMAP::Undo(bool redo) {
  const int changed = redo ? RedoWorld(WorldEdit(), m_World) : UndoWorld(WorldEdit(), m_World);
  RefreshHistoryStates();
  // Back at the saved state the changed mark goes; past it, it comes again.
  if (changed) WorldMapChanged() = WorldEdit().m_SavePoint.AtSaved() ? 0 : 1;
}

void DLG_WORLDMAP::ClearAll(bool chips) {
  const char* question = chips ? "全てのマップチップをクリアしますか？" : "全てのイベントをクリアしますか？";
  // Asked before PushUndo, so that answering no leaves the undo and redo history untouched.
  if (MesBoxHwnd(m_hWnd, question, "データクリアの確認", MB_YESNO) != IDYES) return;
  PushUndo();
  if (chips) m_World.ClearCells();
  else m_World.m_Events.clear();
  MarkWorldMapChanged();
}

void DLG_WORLDMAP::RunSettings() {
  Show(false);
  SetEnabled(false);
  DLG_WORLDMAP_SET settings(this, m_pManager, m_World);
  // 1 is the value OnOk of the settings passes to Close. The settings cannot be undone: the
  // history is emptied, and the change is marked outside it so that no undo step can take the mark
  // away. Layout runs again because a new map size alters the scroll ranges.
  if (settings.DoModal(0) == 1) {
    m_World.CheckReferences();
    Layout();
    RefreshPalette();
    WorldEdit().ClearUndo();
    RefreshHistoryStates();
    MarkWorldMapChangedOutsideHistory();
  }
  Show(true);
  SetEnabled(true);
}

// Menu items, tool buttons and accelerator keys arrive here; several ids share a case because the
// key has its own id. Each command that gets past the help test ends in one repaint.
void DLG_WORLDMAP::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  if (!AcceptCommand(id)) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  if (RunHelpCommand(m_hWnd, id)) return;
  switch (id) {
    case ID_WM_SAVE:
    case ID_WM_KEY_SAVE: Save(); break;
    case ID_WM_SAVE_CLOSE:
      // A failed save keeps the window and the edits.
      if (SaveWorldMap(m_World, ProjectPaths[kPathWorldMap])) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
      break;
    case ID_WM_CLOSE: PostMessageA(m_hWnd, WM_CLOSE, 0, 0); break;
    case ID_WM_UNDO:
    case ID_WM_KEY_UNDO: Undo(false); break;
    case ID_WM_REDO:
    case ID_WM_KEY_REDO: Undo(true); break;
    case ID_WM_PALETTE_CHIPS:
    case ID_WM_TOOL_CHIPS:
      SetPaletteMode(0);
      // Opening a palette can take the focus; it comes back here so that the space and zoom keys
      // still reach this window.
      SetFocus(m_hWnd);
      break;
    case ID_WM_PALETTE_EVENTS:
    case ID_WM_TOOL_EVENTS:
      SetPaletteMode(1);
      SetFocus(m_hWnd);
      break;
    case ID_WM_CLEAR_CHIPS: ClearAll(true); break;
    case ID_WM_CLEAR_EVENTS: ClearAll(false); break;
    case ID_WM_SETTINGS: RunSettings(); break;
    // The event context menu's commands; other ids do nothing there.
    default: RunContextCommand(id); break;
  }
  OnPaint();
}

LRESULT DLG_WORLDMAP::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Has to run before OnMessage, because the handlers called from there already use the view's
  // position and size.
  KeepView();
  int handled = OnMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_SIZE: Layout(); break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Both bars get both messages; lParam carries the handle of the bar that was moved.
      m_HBar.HandleScroll(wParam, lParam);
      m_VBar.HandleScroll(wParam, lParam);
      m_Scroll = MapPos(m_HBar.GetPos(), m_VBar.GetPos());
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      // The casts keep the sign: a point just left of the client area arrives as 0xFFFF and must
      // be read as -1, not as 65535.
      OnMouse(message, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      break;
    case WM_MOUSEWHEEL: OnZoomInput(message, wParam, lParam); break;
    case WM_KEYDOWN:
      if (OnZoomInput(message, wParam, lParam)) break;
      if (wParam == VK_SPACE) {
        SetPaletteMode(WorldEdit().m_nEditMode == 0 ? 1 : 0);
        SetFocus(m_hWnd);
      }
      break;
    case WM_SYSCOMMAND:
      // The low four bits of a WM_SYSCOMMAND code are used by the system and must be masked off
      // before comparing.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) return 1;  // the frame window minimises every editor window
      break;
    case WM_CLOSE:
      // Returns 1 even when the user declines, so that default handling does not close the window
      // after all.
      if (ConfirmWorldMapClose()) Close(0);
      return 1;
    case WM_DESTROY:
      // The window handle is still valid at this point, so its placement can be read. m_OnClosed
      // comes last, after the editor's own state has been stored.
      StoreWindowPlacement(window, cEditConfig::kWorldMapWindow, true);
      SaveViewZoom(kWorldMapViewZoom, m_Zoom.percent);
      WorldEdit().ClearUndo();
      if (m_OnClosed) m_OnClosed();
      break;
    default: break;
  }
  // No painting while the window is being destroyed.
  if (m_bInit && message != WM_DESTROY) OnPaint();
  if (message == WM_INITDIALOG) return 0;
  return handled ? 1 : 0;
}

// Showing clears the minimised mark; hiding does not set it, as hiding alone does not mean
// minimised.
void DLG_WORLDMAP::ShowWithPalette(bool show) {
  if (show) m_bMinimised = 0;
  Show(show);
  if (m_pChipPalette) m_pChipPalette->Show(show);
  if (m_pEventPalette) m_pEventPalette->Show(show);
}

DLG_WORLDMAP* OpenWorldMapEditor(DLG_CLASS* mainWindow, WND_MANAGER* registry, DLG_WORLDMAP*& holder,
                                 std::function<void()> onClosed) {
  // Comes first because OnInitDialog reads the edit mode and the undo stacks from this state.
  WorldEdit().Reset(ProjectWorldMap());
  delete holder;
  holder = new DLG_WORLDMAP(mainWindow, registry, ProjectWorldMap(), &CommonVariableList());
  // Set before the window is created. It undoes the registrations made further down, so that no
  // hook keeps pointing at a closed editor, and then runs the caller's callback if there is one.
  holder->m_OnClosed = [closed = std::move(onClosed)] {
    SetQuitQuestion(kQuitQuestionWorldMap, nullptr);
    SetRecoveryWriter(kQuitQuestionWorldMap, nullptr);
    nEditMode = kEditModeStage;
    SetWindowSetHooks(kEditModeWorldMap, WindowSetHooks{});
    if (closed) closed();
  };
  // On failure the caller's holder is null again and no hook has been registered.
  if (!holder->CreateModeless(DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS, true)) {
    delete holder;
    holder = nullptr;
    return nullptr;
  }
  // The frame window minimises and restores the editor with its palette as one set.
  DLG_WORLDMAP* editor = holder;
  WindowSetHooks hooks;
  // The hooks keep a plain pointer to the editor, which is why the closing callback replaces them
  // with empty ones.
  hooks.ready = [editor] { return editor->m_bInit && IsWindow(editor->m_hWnd); };
  hooks.minimised = [editor] { return editor->m_bMinimised != 0; };
  hooks.show = [editor](bool show) { editor->ShowWithPalette(show); };
  hooks.focus = [editor] { return editor->m_hWnd; };
  SetWindowSetHooks(kEditModeWorldMap, hooks);
  SetQuitQuestion(kQuitQuestionWorldMap, ConfirmWorldMapClose);
  // Without unsaved changes no copy is written and the result is 0.
  SetRecoveryWriter(kQuitQuestionWorldMap, [] {
    return WorldMapChanged() ? SaveRecoveryCopy(ProjectWorldMap(), ProjectPaths[kPathWorldMap]) : 0;
  });
  nEditMode = kEditModeWorldMap;
  return editor;
}
