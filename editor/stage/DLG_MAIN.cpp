/*
 * Shows the open stage as a zoomable, scrollable map in the editor's main window, with its menu,
 * tool bar and status bar. Messages enter through DialogProc, which lets the base class act first,
 * changes scroll, zoom or editing state, then refreshes the title and repaints. Drawing goes from
 * the stage into m_View, from there into the picture's own buffer, and then to the screen.
 * Relayout keeps both buffers and the scroll bars in step with view size, zoom and stage size, so
 * it has to follow a change of these. Whether stage commands are usable follows the shared state
 * in StageEdit.
 */
#include "editor/stage/DLG_MAIN.h"

#include "editor/framework/TOOL_BUTTON.h"
#include "editor/framework/editor_pictures.h"
#include "editor/framework/palette_placement.h"
#include "editor/help/help_key.h"
#include "editor/framework/palette_window.h"
#include "editor/framework/zoom_settings.h"
#include "editor/framework/zoom_status.h"
#include "editor/check/ProjectCheckRunner.h"
#include "editor/stage/DLG_CHECKLIST.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/main_commands.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/editor_stage_view.h"
#include "editor/stage/window_placement.h"
#include "editor/worldmap/DLG_WORLDMAP.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/menus.h"
#include "platform/ui/toolbar.h"
#include "resources/check_dialogs.h"
#include "resources/main_menus.h"
#include "resources/stage_resources.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/containers/format_string.h"
#include "shared/util/color_util.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kTitle = "ドラベンフォルド2";
// The main window now in use, set by the constructor and handed out by Current(); null when there
// is none.
DLG_MAIN* s_pMain = nullptr;
// The status bar's part for the check's counts, between the cell and the zoom.
constexpr int kCheckPartWidth = 220;

TOOL_BUTTON Button(int image, int command, BYTE style, const char* tip) {
  TOOL_BUTTON b{};
  b.button.iBitmap = image;
  b.button.idCommand = command;
  b.button.fsState = TBSTATE_ENABLED;
  b.button.fsStyle = style;
  b.lpszTip = tip;
  return b;
}

TOOL_BUTTON Separator() { return Button(0, 0, TBSTYLE_SEP, nullptr); }

// Commands that need a stage; the others are always usable.
constexpr UINT kStageMenuItems[] = {ID_STAGE_CLOSE, ID_STAGE_SAVE_AS, ID_STAGE_SAVE, ID_CLEAR_CHIPS,
                                    ID_CLEAR_ENEMIES, ID_CLEAR_EVENTS, ID_CHIP_PALETTE, ID_ENEMY_PALETTE,
                                    ID_EVENT_PALETTE, ID_STAGE_SETTINGS, ID_GROUP_POSITIONS};

}  // namespace

// Set to have the next main window open the check list; OnInitDialog clears it as it reads it, so
// it works once.
bool DLG_MAIN::s_bReopenCheckList = false;

DLG_MAIN* DLG_MAIN::Current() { return s_pMain; }

DLG_MAIN::DLG_MAIN(HWND frame, WND_MANAGER* registry, VECTOR_CLASS<cEvent>& eventPalette)
    : DLG_CLASS(IDD_MAIN, nullptr, 1, registry), m_EventPalette(eventPalette) {
  RegisterStageResources();
  RegisterMainMenus();
  BindClass<DLG_MAIN>();
  m_hParent = frame;
  SetLayout(640, 480, 384, 160, kLargestMapView, kLargestMapView, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, 1, 1,
            1, 0, 3);
  m_Picture.m_Param.nID = IDC_MAP_VIEW;
  StageEdit().SetUndoDepth(EditorConfig().m_nUndoDepth);
  m_Zoom.cell = kStageCellPixels;
  m_Zoom.percent = LoadViewZoom(kStageViewZoom);
  s_pMain = this;
}

DLG_MAIN::~DLG_MAIN() {
  SafeDeleteWnd(m_pWorldMap);
  DeletePalettes();
  SafeDeleteWnd(m_pCheckList);
  // Closed while still the main window, so that its own procedure stores where it stood (the
  // main window made anew after a stage change opens there).
  Close(0);
  m_View.ReleaseAll();
  // A newer main window may already have put itself here; its pointer must survive this one's end.
  if (s_pMain == this) s_pMain = nullptr;
}

void DLG_MAIN::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  InstallHelpKey();
  UpdateTitle();
  CreateBars();
  PlaceOnWorkArea();
  m_Picture.Create(this, m_Picture.m_Param);
  // The first drawing waits for the picture's own paint; while the flag this callback clears is
  // set, OnPaint presents the picture without calling DrawView.
  m_Picture.DrawAtNextPaint([this] {
    m_bDrawAtFirstPaint = false;
    DrawView();
  });
  m_Ctrls.push_back(&m_Picture);
  Relayout();
  UpdateToolButtons();
  UpdateMenuItems();
  AddAccelerator(m_hWnd, IDR_MAIN_ACCEL);
  UpdateCtrls();
  m_bInit = 1;
  if (std::exchange(s_bReopenCheckList, false)) OpenCheckList();
  PostPendingPlace();
}

// The stored placement when it lies on the work area; otherwise it, or the first place, moved
// and made smaller until the window lies on it (a high scale factor makes the screen small).
void DLG_MAIN::PlaceOnWorkArea() {
  const cWndPosInfo& placed = EditorConfig().m_WndPos[cEditConfig::kMainWindow];
  RefreshLayout();
  // What the window takes up beyond the map view. Stored placements are outer sizes while
  // PlaceView takes the view's size, so this is subtracted on the way.
  const int extraW = m_nFrameW + m_nInnerW, extraH = m_nFrameH + m_nInnerH;
  if (PlacementOnWorkArea(placed)) {
    // Narrower than the minimum down to half of it, as the window gives way to a palette on a
    // small work area (PlaceBesideMain).
    const int narrowest = (m_MinSize.right + extraW) / 2 - extraW;
    // With a smallest view of 384 and 16 pixels around it, the smallest window is 400 wide, half
    // of that is 200, and the view may shrink to 200 - 16 = 184. std::min keeps the lower bound
    // from rising above the normal minimum.
    const int width = std::clamp(placed.m_nWidth - extraW, std::min(narrowest, m_MinSize.right), m_MaxSize.right);
    const int height = std::clamp(placed.m_nHeight - extraH, m_MinSize.bottom, m_MaxSize.bottom);
    PlaceView(*this, placed.m_nX, placed.m_nY, width, height);
    return;
  }
  RECT wanted{50, 50, 50 + 640 + extraW, 50 + 480 + extraH};
  if (placed.IsUsable())
    wanted = RECT{placed.m_nX, placed.m_nY, placed.m_nX + placed.m_nWidth, placed.m_nY + placed.m_nHeight};
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const RECT fitted =
      KeptOnWorkArea(wanted, work, SIZE{m_MinSize.right + extraW, m_MinSize.bottom + extraH});
  PlaceView(*this, fitted.left, fitted.top, fitted.right - fitted.left - extraW, fitted.bottom - fitted.top - extraH);
}

void DLG_MAIN::CreateBars() {
  // The first text laid out waits for the fonts that another thread is still finding: the tool
  // bar's images, and the menu bar up to its text, are made before it.
  DrawStandardToolImages();
  m_hMenu = LoadMenuA(m_hInst, MAKEINTRESOURCEA(IDR_MAIN_MENU));
  if (m_hMenu) SetMenu(m_hWnd, m_hMenu);
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "DLG_MAIN", m_hWnd, 0);
  m_hToolBar = CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, IDC_MAIN_TOOLBAR, 0, nullptr, 0,
                               nullptr, 0, 0, 0, kToolImageWidth, kToolImageHeight, sizeof(TOOL_BUTTON));
  TOOL_BUTTON standard[] = {Button(STD_FILENEW, ID_STAGE_NEW, TBSTYLE_BUTTON, "新規作成"),
                            Button(STD_FILEOPEN, ID_STAGE_OPEN, TBSTYLE_BUTTON, "開く"),
                            Button(STD_FILESAVE, ID_STAGE_SAVE, TBSTYLE_BUTTON, "上書き保存"),
                            Separator(),
                            Button(STD_UNDO, ID_UNDO, TBSTYLE_BUTTON, "元に戻す"),
                            Button(STD_REDOW, ID_REDO, TBSTYLE_BUTTON, "やり直し"),
                            Separator()};
  // The count has to match the array: three stage buttons, a separator, two undo buttons and a
  // separator make 7.
  AddStdToolButtons(standard, 7);
  // A check group shows one palette pressed at a time, and the first number is the button's image
  // within the bitmap loaded below.
  TOOL_BUTTON palettes[] = {Button(0, ID_CHIP_PALETTE_BUTTON, TBSTYLE_CHECKGROUP, "マップチップパレット"),
                            Button(1, ID_ENEMY_PALETTE_BUTTON, TBSTYLE_CHECKGROUP, "敵パレット"),
                            Button(2, ID_EVENT_PALETTE_BUTTON, TBSTYLE_CHECKGROUP, "イベントパレット")};
  AddToolButtons(palettes, 3, "e_image\\ToolBar_Palette.bmp");
  TOOL_BUTTON separator[] = {Separator()};
  AddStdToolButtons(separator, 1);
  TOOL_BUTTON testPlay[] = {Button(0, ID_TEST_PLAY_BUTTON, TBSTYLE_BUTTON, "テストプレイ")};
  AddToolButtons(testPlay, 1, "e_image\\ToolBar_TestPlay.bmp");
  RefreshLayout();
}

void DLG_MAIN::UpdateTitle() {
  const STAGE_EDIT& edit = StageEdit();
  // A stage with unsaved changes is marked with "*" before its path, as desktop editors do.
  const char* mark = edit.m_bStageOpen && edit.m_bStageModified ? "*" : "";
  std::string title;
  // No path and no changes give the bare title; a changed stage that has no path yet still gets
  // its "*".
  if (edit.m_strStagePath.empty() && !*mark)
    FormatString(title, "%s", kTitle);
  else
    FormatString(title, "%s  %s%s", kTitle, mark, edit.m_strStagePath.c_str());
  // DialogProc calls this after nearly every message, so the window text is set only when it
  // differs.
  if (title == m_strShownTitle) return;
  m_strShownTitle = title;
  SetWindowTextA(m_hWnd, title.c_str());
}

void DLG_MAIN::SetButtonState(int command, bool enabled, bool pressed) {
  if (!m_hToolBar) return;
  // TB_SETSTATE replaces the whole state, so both flags are built together: enabled and pressed is
  // 4 | 1 = 5, and 0 leaves the button greyed and up.
  BYTE state = (enabled ? TBSTATE_ENABLED : 0) | (pressed ? TBSTATE_CHECKED : 0);
  SendMessageA(m_hToolBar, TB_SETSTATE, static_cast<WPARAM>(command), MAKELPARAM(state, 0));
}

void DLG_MAIN::EnableMenuItem(UINT id, bool enabled) {
  if (m_hMenu) ::EnableMenuItem(m_hMenu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void DLG_MAIN::UpdateToolButtons() {
  const STAGE_EDIT& edit = StageEdit();
  bool open = edit.m_bStageOpen != 0;
  SetButtonState(ID_STAGE_NEW, true, false);
  SetButtonState(ID_STAGE_OPEN, true, false);
  SetButtonState(ID_STAGE_SAVE, open, false);
  // The order is that of m_nPaletteMode, so mode 1 presses the enemy button. With no stage open
  // all three are disabled and none is pressed.
  const int palettes[3] = {ID_CHIP_PALETTE_BUTTON, ID_ENEMY_PALETTE_BUTTON, ID_EVENT_PALETTE_BUTTON};
  for (int mode = 0; mode < 3; ++mode)
    SetButtonState(palettes[mode], open, open && edit.m_nPaletteMode == mode);
  SetButtonState(ID_TEST_PLAY_BUTTON, true, false);
  UpdateUndoButtons();
}

void DLG_MAIN::UpdateMenuItems() {
  const STAGE_EDIT& edit = StageEdit();
  bool open = edit.m_bStageOpen != 0;
  for (UINT id : {ID_STAGE_NEW, ID_STAGE_OPEN, ID_DEFAULT_STAGE, ID_PALETTE_SAVE, ID_TEST_PLAY, ID_TEST_PLAY_SETTINGS,
                  ID_GAME_EXPORT, ID_PROJECT_CHECK})
    EnableMenuItem(id, true);
  for (UINT id : kStageMenuItems) EnableMenuItem(id, open);
  EnableMenuItem(ID_DATABASE, HasMainCommand(ID_DATABASE));  // installed by the database sheet
  const UINT checks[3] = {ID_CHIP_PALETTE, ID_ENEMY_PALETTE, ID_EVENT_PALETTE};
  // Unlike the tool buttons, the check mark follows the mode even with no stage open.
  for (int mode = 0; mode < 3; ++mode)
    if (m_hMenu)
      CheckMenuItem(m_hMenu, checks[mode], MF_BYCOMMAND | (edit.m_nPaletteMode == mode ? MF_CHECKED : MF_UNCHECKED));
  UpdateUndoMenu();
  UpdateRecentMenu();
}

void DLG_MAIN::UpdateUndoButtons() {
  const STAGE_EDIT& edit = StageEdit();
  SetButtonState(ID_UNDO, edit.m_bStageOpen && edit.UndoCount() > 0, false);
  SetButtonState(ID_REDO, edit.m_bStageOpen && edit.RedoCount() > 0, false);
}

void DLG_MAIN::UpdateUndoMenu() {
  const STAGE_EDIT& edit = StageEdit();
  EnableMenuItem(ID_UNDO, edit.m_bStageOpen && edit.UndoCount() > 0);
  EnableMenuItem(ID_REDO, edit.m_bStageOpen && edit.RedoCount() > 0);
}

void DLG_MAIN::Relayout() {
  if (m_Picture.m_hWnd) {
    SetWindowPos(m_Picture.m_hWnd, nullptr, m_nViewX, m_nViewY, m_nViewW, m_nViewH, SWP_NOZORDER);
    // The picture is made again only when its size differs, and not for an empty view; its
    // position is then set once more.
    if (m_nViewW > 0 && m_nViewH > 0 &&
        (m_Picture.GetBackWidth() != m_nViewW || m_Picture.GetBackHeight() != m_nViewH)) {
      PICTURE_PARAM param = m_Picture.m_Param;
      param.nWidth = m_nViewW;
      param.nHeight = m_nViewH;
      param.nX = param.nY = -1;
      m_Picture.Create(this, param);
      SetWindowPos(m_Picture.m_hWnd, nullptr, m_nViewX, m_nViewY, m_nViewW, m_nViewH, SWP_NOZORDER);
    }
  }
  // At least 1 x 1, so an empty view does not ask for a bitmap without pixels.
  if (m_View.m_nWidth != m_nViewW || m_View.m_nHeight != m_nViewH) m_View.Create(std::max(m_nViewW, 1), std::max(m_nViewH, 1), 24, 0);
  const cStage& stage = ProjectStage();
  m_HScroll.SetRange(0, stage.m_nWidth - 1);
  // The page is the number of cells the view holds at this zoom, which is why a zoom change needs
  // this method too.
  m_HScroll.SetPage(m_Zoom.CellsIn(m_nViewW));
  m_VScroll.SetRange(0, stage.m_nHeight - 1);
  m_VScroll.SetPage(m_Zoom.CellsIn(m_nViewH));
  // Read back, since a new range or page can move a bar's position.
  ScrollFromBars();
  RECT client{};
  if (m_hStatusBar && GetClientRect(m_hWnd, &client)) {
    SplitStatusForZoom(m_hStatusBar, client.right, kCheckPartWidth);
    ShowZoomStatus(m_hStatusBar, m_Zoom.percent, 2);
    ShowCheckStatus();
  }
}

void DLG_MAIN::ShowCheckStatus() {
  if (!m_hStatusBar) return;
  std::vector<CheckFinding> findings;
  std::uint64_t serial = 0;
  const std::string text = EditorCheckRunner().Latest(findings, serial) ? CheckCountsText(findings) : std::string();
  SendMessageA(m_hStatusBar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(text.c_str()));
}

void DLG_MAIN::ZoomAt(int percent, int x, int y) {
  ViewZoom zoomed = m_Zoom;
  zoomed.percent = ValidZoom(percent);
  if (zoomed.percent == m_Zoom.percent) return;
  const cStage& stage = ProjectStage();
  // Both are worked out from the old scroll position and zoom, so before m_Zoom changes; x and y
  // are in view pixels.
  const int column = ScrollAfterZoom(x, m_nScrollX, m_Zoom, zoomed, stage.m_nWidth, m_nViewW);
  const int row = ScrollAfterZoom(y, m_nScrollY, m_Zoom, zoomed, stage.m_nHeight, m_nViewH);
  m_Zoom = zoomed;
  Relayout();
  // Set after Relayout, whose new page size decides how far the bars can go; ScrollFromBars then
  // takes over what they accepted.
  m_HScroll.SetPos(column);
  m_VScroll.SetPos(row);
  ScrollFromBars();
}

bool DLG_MAIN::OnZoomKey(WPARAM key) {
  if (!(GetKeyState(VK_CONTROL) & 0x8000)) return false;
  // 0 means the key does not zoom, and DialogProc goes on to its next key. The view's middle
  // stands in for the mouse point.
  const int percent = ZoomForKey(m_Zoom.percent, static_cast<int>(key));
  if (!percent) return false;
  ZoomAt(percent, m_nViewW / 2, m_nViewH / 2);
  return true;
}

void DLG_MAIN::ScrollFromBars() {
  m_nScrollX = m_HScroll.m_hWnd ? m_HScroll.GetPos() : 0;
  m_nScrollY = m_VScroll.m_hWnd ? m_VScroll.GetPos() : 0;
}

void DLG_MAIN::OnWheel(WPARAM wParam, LPARAM lParam) {
  // Whole notches only: a delta of 240 is 2, 60 is 0 and -120 is -1.
  int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  if (LOWORD(wParam) & MK_CONTROL) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // the wheel's point is on the screen
    ScreenToClient(m_hWnd, &at);
    ZoomAt(StepZoom(m_Zoom.percent, notches), at.x - m_nViewX, at.y - m_nViewY);
    return;
  }
  // Shift turns the wheel to rows (Ctrl zooms).
  CTRL_SCROLL_CLASS& bar = (LOWORD(wParam) & MK_SHIFT) ? m_VScroll : m_HScroll;
  // Turning up moves back by the notches, so 2 notches give ScrollBy(-2); turning down moves on by
  // one cell per message, whatever the delta. An upward turn of less than one notch does nothing.
  if (notches >= 1 && notches <= 9)
    bar.ScrollBy(-notches);
  else if (GET_WHEEL_DELTA_WPARAM(wParam) < 0)
    bar.ScrollBy(1);
  ScrollFromBars();
}

// Only fills the picture's buffer; OnPaint or the picture's own paint brings it to the screen.
void DLG_MAIN::DrawView() {
  if (!m_bInit || !m_View.m_hDC || !m_Picture.GetBackDC()) return;
  StageViewInput input = EditorStageView(m_nScrollX, m_nScrollY, m_Cursor);
  input.dragging = m_bDragging;
  input.cellPixels = m_Zoom.CellPixels();
  DrawStageView(m_View, input);
  BitBlt(m_Picture.GetBackDC(), 0, 0, m_View.m_nWidth, m_View.m_nHeight, m_View.m_hDC, 0, 0, SRCCOPY);
}

void DLG_MAIN::OnPaint() {
  if (!m_bInit || !m_View.m_hDC || !m_Picture.GetBackDC()) return;
  if (!m_bDrawAtFirstPaint) DrawView();
  m_Picture.Present();
  ShowCellStatus(m_hStatusBar, m_Cursor);
}

LRESULT DLG_MAIN::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (OnPlaceMessage(message)) return 1;
  switch (message) {
    case WM_SIZE: Relayout(); break;
    case WM_HSCROLL:
    case WM_VSCROLL: ScrollFromBars(); break;
    case WM_MOUSEWHEEL: OnWheel(wParam, lParam); break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: OnMouse(message, wParam, lParam); break;
    case WM_KEYDOWN:
      // Space steps through the palettes, but not during a drag or with the right button held, so
      // a mouse action keeps the mode it began with.
      if (wParam == VK_SPACE && !m_bDragging && !(GetKeyState(VK_RBUTTON) & 0x8000)) {
        NextPaletteMode();
        SetFocus(m_hWnd);
      } else if (OnZoomKey(wParam)) {
      } else if (wParam == VK_F5) {
        SendMessageA(m_hWnd, WM_COMMAND, ID_TEST_PLAY_KEY, 0);
      }
      break;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of this wParam itself, so they are masked off before
      // comparing.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        ShowAll(false);
        m_bMinimised = 1;
        if (m_hParent) ShowWindow(m_hParent, SW_MINIMIZE);
        return 1;
      }
      break;
    case WM_CLOSE:
      // When the confirmation is refused, nothing is closed; otherwise the frame goes down with
      // this window.
      if (SaveConfirmation()) {
        Close(0);
        if (m_hParent) DestroyWindow(m_hParent);
      }
      return 1;
    case WM_DESTROY: {
      // The window still exists here, so its outer rectangle can be read; PlaceOnWorkArea starts
      // from it next time.
      RECT outer{};
      GetWindowRect(window, &outer);
      EditorConfig().m_WndPos[cEditConfig::kMainWindow].Set(outer.left, outer.top, outer.right - outer.left,
                                                            outer.bottom - outer.top);
      SaveViewZoom(kStageViewZoom, m_Zoom.percent);
      break;
    }
    default: break;
  }
  // Whatever the message changed, the title's unsaved mark follows the stage.
  if (m_hWnd && message != WM_DESTROY) UpdateTitle();
  OnPaint();
  // Keys and the wheel count as handled even when OnMessage did not take them.
  return handled ? 1 : (message == WM_KEYDOWN || message == WM_MOUSEWHEEL ? 1 : 0);
}
