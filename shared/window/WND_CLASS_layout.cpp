// The geometry of a window object: frames, bars, the view, placement and styles.

#include "shared/window/WND_CLASS.h"

#include "platform/core/window_table.h"

namespace {

// Clamps one coordinate of a window of `size` against the work area's far edge `high`: a
// negative value becomes 0, a window reaching past the edge is moved back onto it.
int ClampInto(int value, int size, int high) {
  // With a far edge of 800, a window 200 wide at 700 comes back as 600.
  if (value < 0) return 0;
  if (value + size > high) return high - size;
  return value;
}

}  // namespace

// Measures what the bars take out of the client area. Flag bit 1 adds a horizontal scroll bar and
// bit 2 a vertical one; the status bar counts only when its switch is exactly 1, the tool bar for
// any nonzero value.
void WND_CLASS::ComputeInnerExtras() {
  int bottom = 0;
  if (m_byScrollFlags & 1) bottom += GetSystemMetrics(SM_CYHSCROLL);
  if (m_bWantStatusBar == 1) bottom += GetStatusBarHeight();
  m_nOwnVScrollW = (m_byScrollFlags & 2) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  m_nToolBarH = m_bWantToolBar ? GetToolBarHeight() : 0;
  m_nBottomBarsH = bottom;
  m_nReservedW = 0;
  m_nInnerW = m_nReservedW + m_nOwnVScrollW;
  m_nInnerH = m_nToolBarH + m_nBottomBarsH;
}

// Stores the wishes first because ComputeInnerExtras reads them. The given view size becomes the
// whole client area, bars included, whereas MoveAndSize adds the bars to its arguments.
void WND_CLASS::SetLayout(int viewWidth, int viewHeight, int minWidth, int minHeight, int maxWidth,
                          int maxHeight, DWORD style, int wantMenu, int wantToolBar, int wantStatusBar, int,
                          BYTE scrollFlags) {
  m_MinSize.SetValues(0, 0, minWidth, minHeight);
  m_MaxSize.SetValues(0, 0, maxWidth, maxHeight);
  m_dwStyle = style;
  m_bWantMenu = wantMenu;
  m_bWantToolBar = wantToolBar;
  m_bWantStatusBar = wantStatusBar;
  m_byScrollFlags = scrollFlags;
  ComputeInnerExtras();
  m_ClientRect.SetValues(0, 0, viewWidth, viewHeight);
  m_DesiredClient = m_ClientRect;
  m_nViewX = 0;
  m_nViewY = m_nToolBarH;
  if (m_nKind == 0) CalcFrames();
}

// Works outwards and inwards from m_ClientRect, which has to be set beforehand: adding the frames
// gives the outer size, subtracting the bars gives the view. The sums restart at zero because the
// frame parts are built up with +=.
void WND_CLASS::CalcFrames() {
  m_OuterSize.SetValues(0, 0, m_ClientRect.right, m_ClientRect.bottom);
  m_nFrameW = m_nFrameH = m_nFrameLeft = m_nFrameRight = m_nFrameTop = m_nFrameBottom = 0;
  m_nInnerW = m_nInnerH = m_nReservedW = m_nOwnVScrollW = m_nToolBarH = m_nBottomBarsH = 0;
  int caption = GetSystemMetrics(SM_CYCAPTION);
  if (m_dwStyle & WS_CAPTION) m_nFrameTop += caption;
  int frameX = 0, frameY = 0;
  // WS_CAPTION contains the WS_DLGFRAME bit, so a resizable window with a caption has both;
  // testing WS_THICKFRAME first gives it the sizing frame.
  if (m_dwStyle & WS_THICKFRAME) {
    frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  } else if (m_dwStyle & WS_DLGFRAME) {
    frameX = GetSystemMetrics(SM_CXDLGFRAME), frameY = GetSystemMetrics(SM_CYDLGFRAME);
  }
  m_nFrameLeft += frameX, m_nFrameRight += frameX, m_nFrameTop += frameY, m_nFrameBottom += frameY;
  // Scroll bars from the window style lie outside the client area and count as frame; those from
  // m_byScrollFlags lie inside it and count as inner extras.
  if (m_dwStyle & WS_HSCROLL) m_nFrameBottom += GetSystemMetrics(SM_CYHSCROLL);
  if (m_dwStyle & WS_VSCROLL) m_nFrameRight += GetSystemMetrics(SM_CXVSCROLL);
  ComputeInnerExtras();
  if (m_bWantMenu) {
    int menu = 0;
    if (m_nKind == 0) {
      menu = GetSystemMetrics(SM_CYMENU);
    } else {
      // The menu's height is what remains of the real window: outer height 400, client 334,
      // caption 20 and two frames of 4 leave 38. This also covers a menu wrapped onto several
      // rows.
      RECT outer{}, client{};
      if (GetWindowRect(m_hWnd, &outer) && GetClientRect(m_hWnd, &client))
        menu = ((outer.bottom - outer.top) - client.bottom) - caption - 2 * frameY;
    }
    m_nFrameTop += menu;
  }
  m_OuterSize.right = m_ClientRect.right + m_nFrameLeft + m_nFrameRight;
  m_OuterSize.bottom = m_ClientRect.bottom + m_nFrameTop + m_nFrameBottom;
  m_nFrameW = m_nFrameLeft + m_nFrameRight;
  m_nFrameH = m_nFrameTop + m_nFrameBottom;
  m_nViewX = 0;
  m_nViewY = m_nToolBarH;
  // A 640 x 480 client with a 16 wide scroll bar, a 28 high tool bar and a 20 high status bar
  // leaves a 624 x 432 view at (0, 28).
  m_nViewW = m_ClientRect.right - m_nInnerW;
  m_nViewH = m_ClientRect.bottom - m_nInnerH;
}

// Takes style and client size from the live window before recalculating; without one, the stored
// values are used.
void WND_CLASS::RefreshLayout() {
  if (IsWindow(m_hWnd)) {
    m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
    RECT client{};
    GetClientRect(m_hWnd, &client);
    m_ClientRect.SetValues(0, 0, client.right, client.bottom);
  }
  CalcFrames();
}

// MoveWindow sets the size too, so m_OuterSize must be current or the move also resizes the
// window.
void WND_CLASS::MoveTo(int x, int y) {
  if (m_hWnd) MoveWindow(m_hWnd, x, y, m_OuterSize.right, m_OuterSize.bottom, TRUE);
  m_nPosX = x;
  m_nPosY = y;
  CalcFrames();
}

// Relies on the extras and frame sums of the last calculation to turn the view size into client
// and outer sizes; CalcFrames then derives the rest from the new client rectangle.
void WND_CLASS::MoveAndSize(int x, int y, int viewWidth, int viewHeight) {
  m_ClientRect.SetValues(0, 0, viewWidth + m_nInnerW, viewHeight + m_nInnerH);
  m_nPosX = x;
  m_nPosY = y;
  m_OuterSize.SetValues(0, 0, m_ClientRect.right + m_nFrameW, m_ClientRect.bottom + m_nFrameH);
  if (m_hWnd) MoveWindow(m_hWnd, x, y, m_OuterSize.right, m_OuterSize.bottom, TRUE);
  CalcFrames();
}

void WND_CLASS::SetClientSize(int viewWidth, int viewHeight) {
  RECT outer{m_nPosX, m_nPosY, 0, 0};
  // The real position replaces the stored one, which does not follow moves made outside MoveTo and
  // MoveAndSize.
  if (m_hWnd) GetWindowRect(m_hWnd, &outer);
  MoveAndSize(outer.left, outer.top, viewWidth, viewHeight);
}

// An anchor window takes precedence over the saved position, and m_hCenterAnchor over m_hAnchor.
// Both paths clamp with m_OuterSize, so the layout must be calculated first.
void WND_CLASS::PlaceWindow() {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  HWND anchor = m_hCenterAnchor ? m_hCenterAnchor : m_hAnchor;
  int x, y;
  if (anchor) {
    RECT outer{}, client{}, own{};
    GetWindowRect(anchor, &outer);
    GetClientRect(anchor, &client);
    GetClientRect(m_hWnd, &own);
    x = outer.left, y = outer.top;
    if (m_bCenter) {
      // An anchor at 100 with a client width of 800 and an own client width of 300 give 100 + 400
      // - 150 = 350.
      x = outer.left + client.right / 2 - own.right / 2;
      y = outer.top + client.bottom / 2 - own.bottom / 2;
    }
  } else {
    // -1000 in either coordinate means that no position was saved, and the window stays where it
    // is.
    if (m_nSavedX == -1000 || m_nSavedY == -1000) return;
    m_nSavedX = ClampInto(m_nSavedX, m_OuterSize.right, area.right);
    m_nSavedY = ClampInto(m_nSavedY, m_OuterSize.bottom, area.bottom);
    MoveTo(m_nSavedX, m_nSavedY);
    return;
  }
  MoveTo(ClampInto(x, m_OuterSize.right, area.right), ClampInto(y, m_OuterSize.bottom, area.bottom));
}

void WND_CLASS::CenterOnDesktop() {
  RECT desktop{}, outer{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(m_hWnd, &outer);
  // Centers by the real window size, while MoveTo applies m_OuterSize; the two need to agree for
  // the result to be centered.
  MoveTo((desktop.right - (outer.right - outer.left)) / 2, (desktop.bottom - (outer.bottom - outer.top)) / 2);
}

// The stored limits are view sizes but Windows tracks the outer size, so frames and bars are
// added: a minimum of 320 with frames of 8 and a scroll bar of 16 becomes 344.
void WND_CLASS::GetMinMaxInfo(MINMAXINFO* info) const {
  if (!info) return;
  info->ptMinTrackSize.x = m_MinSize.right + m_nFrameW + m_nInnerW;
  info->ptMinTrackSize.y = m_MinSize.bottom + m_nFrameH + m_nInnerH;
  info->ptMaxTrackSize.x = m_MaxSize.right + m_nFrameW + m_nInnerW;
  info->ptMaxTrackSize.y = m_MaxSize.bottom + m_nFrameH + m_nInnerH;
}

// A client width: bars are included, frames are not.
int WND_CLASS::GetMaxWidth() const { return m_MaxSize.right + m_nInnerW; }
int WND_CLASS::GetMaxHeight() const { return m_MaxSize.bottom + m_nInnerH; }

void WND_CLASS::GetPos(POINT* point) const {
  RECT outer{};
  // On failure the caller's point keeps its old value.
  if (point && GetWindowRect(m_hWnd, &outer)) *point = POINT{outer.left, outer.top};
}

void WND_CLASS::CopyClientRect(cRect& rect) const {
  RECT client{};
  if (m_hWnd && GetClientRect(m_hWnd, &client)) rect.SetValues(client.left, client.top, client.right, client.bottom);
}

// Answers 0 until the bar exists, so the layout has to be refreshed once it is created.
int WND_CLASS::GetToolBarHeight() const {
  RECT outer{};
  return m_hToolBar && GetWindowRect(m_hToolBar, &outer) ? outer.bottom - outer.top : 0;
}

int WND_CLASS::GetStatusBarHeight() const {
  RECT outer{};
  return m_hStatusBar && GetWindowRect(m_hStatusBar, &outer) ? outer.bottom - outer.top : 0;
}

void WND_CLASS::AddStyle(DWORD bits) {
  // Starts from the live style so that bits changed elsewhere survive.
  if (m_hWnd) m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
  m_dwStyle |= bits;
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(m_dwStyle));
  // The frame sizes depend on the style bits.
  RefreshLayout();
}

void WND_CLASS::RemoveStyle(DWORD bits) {
  if (m_hWnd) m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
  m_dwStyle &= ~bits;
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(m_dwStyle));
  RefreshLayout();
}

// Goes through the style helpers, which keeps m_dwStyle in step with the window.
void WND_CLASS::SetEnabled(bool enabled) {
  if (enabled)
    RemoveStyle(WS_DISABLED);
  else
    AddStyle(WS_DISABLED);
}

void WND_CLASS::Show(bool show) { ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE); }
