/*
 * A palette window that shows the terrain list as rows of eight 32-pixel cells, with a toolbar for
 * the pens and a status line for the chosen terrain. The choice and the pen live in StageEdit(),
 * not here: clicks and buttons write them there, and painting and the button states read them
 * back. Messages pass through OnMessage first and then DialogProc, which repaints the whole view
 * after each one that either of them handled. Drawing goes into m_Back, which is then copied to
 * the picture.
 */
#include "editor/stage/DLG_CHIP.h"

#include "editor/framework/TOOL_BUTTON.h"
#include "editor/framework/editor_pictures.h"
#include "editor/framework/palette_window.h"
#include "editor/stage/DLG_MAIN.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/window_placement.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/toolbar.h"
#include "resources/stage_resources.h"
#include "shared/containers/format_string.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cLand.h"
#include "shared/records/project_objects.h"

#include <algorithm>

namespace {

constexpr int kCell = 32;
constexpr int kWidth = 256;
constexpr int kMaxHeight = 1024;
constexpr COLORREF kSelectionColour = RGB(127, 0, 255);
constexpr int kPenCommands[4] = {ID_PEN_NORMAL, ID_PEN_LINE, ID_PEN_RECT, ID_PEN_FILL};

}  // namespace

DLG_CHIP::DLG_CHIP(DLG_MAIN* main, WND_MANAGER* registry) : DLG_CLASS(IDD_CHIP, main, 1, registry), m_pMain(main) {
  RegisterStageResources();
  BindClass<DLG_CHIP>();
  SetLayout(kWidth, kMaxHeight, kWidth, kCell, kWidth, kMaxHeight, WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 1, 1, 0,
            2);
  // Set before OnInitDialog creates the picture from these parameters.
  m_Picture.m_Param.nID = IDC_MAP_VIEW;
}

DLG_CHIP::~DLG_CHIP() {
  // Closed while still a chip palette, so that its own procedure stores where it stood.
  Close(0);
  m_Back.ReleaseAll();
}

// Rows needed at eight to a row: 8 terrains give 1, 9 give 2. An empty list still counts as one
// row, which keeps the view at least one cell high.
int DLG_CHIP::ChipRows(int terrainCount) { return terrainCount <= 0 ? 1 : (terrainCount - 1) / 8 + 1; }

// The number shown counts from 1, so index 0 reads "1 : name". An index outside the list, -1
// included, gives an empty text, which clears the status line.
std::string DLG_CHIP::StatusText(int selected) {
  const VECTOR_CLASS<cLand>& lands = LandList();
  std::string text;
  if (selected >= 0 && selected < lands.count())
    FormatString(text, "%d : %s", selected + 1, lands[static_cast<std::size_t>(selected)].m_strName.c_str());
  return text;
}

void DLG_CHIP::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  CreateBars();
  const cWndPosInfo& placed = EditorConfig().m_WndPos[cEditConfig::kChipPalette];
  // A stored place is used only while it lies on the work area; otherwise the window opens beside
  // the main one.
  if (PlacementOnWorkArea(placed)) {
    PlaceOuter(*this, placed);
  } else {
    RECT main{}, client{};
    HWND mainWindow = m_pMain ? m_pMain->m_hWnd : nullptr;
    if (mainWindow) {
      GetWindowRect(mainWindow, &main);
      GetClientRect(mainWindow, &client);
    }
    RefreshLayout();
    const SIZE outer{kWidth + m_nFrameW + m_nInnerW, kMaxHeight + m_nFrameH + m_nInnerH};
    // Starts 8 pixels past the main window's left edge plus its client width: left 100 and width
    // 800 give 908. Without a main window both rectangles stay zero and the start is 8, 8.
    const RECT beside = PaletteBeside(m_pMain, POINT{main.left + client.right + 8, main.top + 8}, outer);
    PlaceView(*this, beside.left, beside.top, kWidth, kMaxHeight);
  }
  // Cuts the height down to the rows that exist and that fit on the screen.
  UpdateLayout();
  m_Picture.Create(this, m_Picture.m_Param);
  m_Ctrls.push_back(&m_Picture);
  // The WM_SIZE branch does nothing until the picture has a window, so it is sent again here to
  // make m_Back at the view's size.
  SendMessageA(m_hWnd, WM_SIZE, 0, 0);
  UpdateCtrls();
  // Last, because OnPaint draws nothing before it is set.
  m_bInit = 1;
}

void DLG_CHIP::CreateBars() {
  m_hStatusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", m_hWnd, IDC_CHIP_STATUS);
  m_hToolBar = CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, IDC_CHIP_TOOLBAR, 0, nullptr, 0,
                               nullptr, 0, 0, 0, kToolImageWidth, kToolImageHeight, sizeof(TOOL_BUTTON));
  const char* tips[4] = {"普通", "直線", "矩形", "塗り潰し"};
  TOOL_BUTTON buttons[4] = {};
  for (int i = 0; i < 4; ++i) {
    buttons[i].button.iBitmap = i;
    buttons[i].button.idCommand = kPenCommands[i];
    buttons[i].button.fsState = TBSTATE_ENABLED;
    buttons[i].button.fsStyle = TBSTYLE_CHECKGROUP;
    buttons[i].lpszTip = tips[i];
  }
  AddToolButtons(buttons, 4, "e_image\\ToolBar_Pen.bmp");
  UpdatePenButtons();
  RefreshLayout();
}

// Sets every button from StageEdit()'s pen, so that at most one is pressed whatever changed the
// pen.
void DLG_CHIP::UpdatePenButtons() {
  if (!m_hToolBar) return;
  for (int tool = 0; tool < 4; ++tool)
    SendMessageA(m_hToolBar, TB_CHECKBUTTON, static_cast<WPARAM>(kPenCommands[tool]),
                 StageEdit().m_nPenTool == tool ? 1 : 0);
}

// Limits the height to the terrain rows, the space down to the work area's bottom and kMaxHeight.
// With 200 terrains (25 rows, 800 pixels), top 500, extra 60 and bottom 1040, 480 remain. The
// limit never falls below one cell, which the clamp needs for its bounds to be in order.
void DLG_CHIP::UpdateLayout() {
  int rows = ChipRows(LandList().count());
  int maxHeight = rows * kCell;
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  RECT outer{};
  GetWindowRect(m_hWnd, &outer);
  int extra = m_nFrameH + m_nInnerH;
  if (area.bottom > 0 && outer.top + maxHeight + extra > area.bottom)
    maxHeight = std::max(area.bottom - outer.top - extra, kCell);
  maxHeight = std::min(maxHeight, kMaxHeight);
  m_MaxSize.SetValues(0, 0, kWidth, maxHeight);
  // A window whose top is above the screen is brought back, so that its caption can be reached.
  int y = outer.top < 0 ? 8 : outer.top;
  PlaceView(*this, outer.left, y, kWidth, std::clamp(m_nViewH, kCell, maxHeight));
  // The scroll bar counts rows, not pixels; a view 100 pixels high has a page of 3.
  m_VScroll.SetRange(0, rows - 1);
  m_VScroll.SetPage(m_nViewH / kCell);
}

void DLG_CHIP::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  for (int tool = 0; tool < 4; ++tool)
    if (LOWORD(wParam) == kPenCommands[tool]) StageEdit().SetPenTool(tool);
  UpdatePenButtons();
}

void DLG_CHIP::Select(int x, int y) {
  // A press outside the view chooses nothing. Inside it no range check: a number past the last
  // chip is shown framed with an empty status, and the main window's pens refuse to paint it.
  if (x < 0 || x >= m_nViewW || y < 0 || y >= m_nViewH) return;
  int n = ChipAt(x, y, m_nTopRow);
  StageEdit().SelectSingle(n);
}

void DLG_CHIP::OnWheel(WPARAM wParam) {
  int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  if (notches >= 1 && notches <= 9)
    m_VScroll.ScrollBy(-notches);
  else if (GET_WHEEL_DELTA_WPARAM(wParam) < 0)
    m_VScroll.ScrollBy(1);
  // Painting and hit tests use m_nTopRow rather than the scroll bar, so it has to be copied after
  // each scroll.
  m_nTopRow = m_VScroll.GetPos();
}

// Stores left, top, width and height of the outer window, the form OnInitDialog gives to
// PlaceOuter at the next opening. The handle is a parameter because m_hWnd cannot be used during
// WM_DESTROY.
void DLG_CHIP::SavePlacement(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  EditorConfig().m_WndPos[cEditConfig::kChipPalette].Set(outer.left, outer.top, outer.right - outer.left,
                                                        outer.bottom - outer.top);
}

LRESULT DLG_CHIP::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  bool ours = true;
  switch (message) {
    // Mouse positions count from the client area's corner; taking off the view's offset makes a
    // press on the toolbar negative, which Select refuses.
    case WM_LBUTTONDOWN: Select(GET_X_LPARAM(lParam) - m_nViewX, GET_Y_LPARAM(lParam) - m_nViewY); break;
    case WM_VSCROLL: m_nTopRow = m_VScroll.GetPos(); break;
    case WM_MOUSEWHEEL: OnWheel(wParam); break;
    case WM_SIZE:
      // The picture and m_Back are remade at one size, since OnPaint copies the buffer across
      // unscaled.
      if (m_Picture.m_hWnd && m_nViewW > 0 && m_nViewH > 0) {
        PICTURE_PARAM param = m_Picture.m_Param;
        param.nWidth = m_nViewW;
        param.nHeight = m_nViewH;
        m_Picture.Create(this, param);
        SetWindowPos(m_Picture.m_hWnd, nullptr, m_nViewX, m_nViewY, m_nViewW, m_nViewH, SWP_NOZORDER);
        m_Back.Create(m_nViewW, m_nViewH, 24, 0);
      }
      m_VScroll.SetPage(m_nViewH / kCell);
      m_nTopRow = m_VScroll.GetPos();
      break;
    case WM_KEYDOWN:
      // Space and F5 are passed on, so that they reach the main window while the palette has the
      // focus.
      if (m_pMain && m_pMain->m_hWnd && wParam == VK_SPACE) SendMessageA(m_pMain->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
      else if (m_pMain && m_pMain->m_hWnd && wParam == VK_F5) SendMessageA(m_pMain->m_hWnd, WM_COMMAND, ID_TEST_PLAY_KEY, 0);
      break;
    case WM_CLOSE: HidePaletteOnClose(window); break;
    case WM_DESTROY: SavePlacement(window); break;  // the handle member is cleared by now
    default: ours = false; break;
  }
  if (!ours && !handled) return 0;
  OnPaint();
  return 1;
}

void DLG_CHIP::OnPaint() {
  if (!m_bInit || !m_Back.m_hDC || !m_Picture.GetBackDC()) return;
  m_Back.Clear(RGB(0, 0, 0));
  const VECTOR_CLASS<cLand>& lands = LandList();
  const DIB_CLASS& sheet = EditorPicture(0);
  // 32 rows fill the view at its greatest height, 1024 pixels; what lies below a smaller buffer is
  // clipped.
  for (int i = 0; i < 32; ++i)
    for (int j = 0; j < 8; ++j) {
      int n = (m_nTopRow + i) * 8 + j;
      // Leaves only the current row; each later row then stops at its first cell.
      if (n >= lands.count()) break;
      int g = lands[static_cast<std::size_t>(n)].m_nChip;
      // The sheet is eight chips wide too: chip 19 comes from column 3, row 2, at 96, 64. A
      // negative chip leaves its cell black.
      if (g >= 0) m_Back.Blt(j * kCell, i * kCell, kCell, kCell, &sheet, (g % 8) * kCell, (g / 8) * kCell, 1);
    }
  int selected = StageEdit().m_nSelected;
  if (selected != -1) {
    m_Back.SetPen(PS_SOLID, 2, kSelectionColour);
    // Terrain 19 with top row 1 is framed at 96, 32. A selection scrolled out of view falls
    // outside the buffer and is clipped.
    m_Back.FrameRect((selected % 8) * kCell, (selected / 8 - m_nTopRow) * kCell, kCell, kCell);
    m_Back.DeletePen();
  }
  BitBlt(m_Picture.GetBackDC(), 0, 0, m_Back.m_nWidth, m_Back.m_nHeight, m_Back.m_hDC, 0, 0, SRCCOPY);
  m_Picture.Present();
  if (m_hStatusBar) {
    std::string status = StatusText(selected);
    SendMessageA(m_hStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(status.c_str()));
  }
}
