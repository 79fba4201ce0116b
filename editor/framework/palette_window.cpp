/*
 * Places, hides and shows a modeless palette's window and passes some of its keys to the main
 * window. A stored placement is used when it is mostly on the work area; otherwise MoveBeside asks
 * PaletteBeside, which measures the main window, has PlaceBesideMain work out both rectangles and
 * moves the main window before it answers. FinishPaletteMessage runs after the palette's own
 * handling and records the window's rectangle when it is destroyed.
 */
#include "editor/framework/palette_window.h"

#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/palette_placement.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "resources/event_dialogs.h"
#include "shared/records/cWndPosInfo.h"

#include <algorithm>

namespace {

// If the call fails the rectangle stays empty, and MostlyOn then refuses every stored placement.
RECT WorkArea() {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

SIZE OuterSize(HWND window) {
  RECT own{};
  GetWindowRect(window, &own);
  return SIZE{own.right - own.left, own.bottom - own.top};
}

// The palette beside the main window at its own size, its height cut to what the rule leaves.
void MoveBeside(DLG_CLASS& palette, POINT wanted) {
  const SIZE size = OuterSize(palette.m_hWnd);
  const RECT placed = PaletteBeside(palette.m_lpParentDlg, wanted, size);
  // Only the height follows the rule, and it stays at least 1: a 300 by 900 palette with 700 left
  // becomes 300 by 700.
  const int height = std::max(std::min<int>(size.cy, placed.bottom - placed.top), 1);
  MoveWindow(palette.m_hWnd, placed.left, placed.top, size.cx, height, TRUE);
}

// The main window moved and sized through its object: the view size it keeps for the layout
// after its bars change follows, so a later layout does not bring the old size back.
void MoveMain(DLG_CLASS& main, const RECT& rect) {
  main.RefreshLayout();
  // MoveAndSize takes the view size, so the frame and inner extents come off the outer one: 800
  // wide with 16 and 4 gives 780.
  const int viewWidth = (rect.right - rect.left) - main.m_nFrameW - main.m_nInnerW;
  const int viewHeight = (rect.bottom - rect.top) - main.m_nFrameH - main.m_nInnerH;
  main.m_DesiredClient.SetValues(0, 0, viewWidth, viewHeight);
  main.MoveAndSize(rect.left, rect.top, viewWidth, viewHeight);
}

}  // namespace

LRESULT FinishPaletteMessage(DLG_CLASS& palette, HWND window, UINT message, WPARAM wParam, int handled,
                             cWndPosInfo& placement) {
  switch (message) {
    // The window still exists during WM_DESTROY, so its rectangle can be read here. It is stored
    // as position and size, not as corners.
    case WM_DESTROY: {
      RECT own{};
      GetWindowRect(window, &own);
      placement.Set(own.left, own.top, own.right - own.left, own.bottom - own.top);
      break;
    }
    case WM_KEYDOWN:
      // Space travels on as a key, F5 as the test play command. Both are sent, not posted, so the
      // main window has finished with them before the palette repaints.
      if (wParam == VK_SPACE && palette.m_hParent) SendMessageA(palette.m_hParent, WM_KEYDOWN, VK_SPACE, 0);
      if (wParam == VK_F5 && palette.m_hParent)
        SendMessageA(palette.m_hParent, WM_COMMAND, MAKEWPARAM(ID_MAIN_TEST_PLAY, 0), 0);
      break;
    // Answering 1 marks the message as handled; the default handling of WM_CLOSE would destroy the
    // window.
    case WM_CLOSE: HidePaletteOnClose(window); return 1;
    default:
      if (!handled) return 0;
      break;
  }
  // WM_DESTROY and WM_KEYDOWN come here whatever `handled` says, other messages only when it is
  // not 0.
  if (palette.m_bInit) palette.OnPaint();
  return 1;
}

void HidePaletteOnClose(HWND window) {
  // Hidden while active, the palette passes the activation to its owner.
  if (IsWindowVisible(window)) ShowWindow(window, SW_HIDE);
}

void ShowPaletteAgain(DLG_CLASS* palette) {
  if (palette && palette->m_hWnd && !IsWindowVisible(palette->m_hWnd)) ShowWindow(palette->m_hWnd, SW_SHOWNA);
}

void PlacePalette(DLG_CLASS& palette, const cWndPosInfo& placement, int x, int y) {
  if (PlacementOnWorkArea(placement)) {
    MoveWindow(palette.m_hWnd, placement.m_nX, placement.m_nY, placement.m_nWidth, placement.m_nHeight, TRUE);
    return;
  }
  MoveBeside(palette, POINT{x, y});
}

void PlacePaletteAt(DLG_CLASS& palette, const cWndPosInfo* placement, POINT wanted) {
  if (placement && placement->IsUsable()) {
    const SIZE size = OuterSize(palette.m_hWnd);
    // The top is corrected before the test because MostlyOn refuses one above the work area: a
    // stored y of -20 is judged and used as 8.
    const int top = placement->m_nY < 0 ? 8 : placement->m_nY;
    if (MostlyOn(RECT{placement->m_nX, top, placement->m_nX + size.cx, top + size.cy}, WorkArea())) {
      MoveWindow(palette.m_hWnd, placement->m_nX, top, size.cx, size.cy, TRUE);
      return;
    }
  }
  MoveBeside(palette, wanted);
}

bool PlacementOnWorkArea(const cWndPosInfo& placement) {
  if (!placement.IsUsable()) return false;
  const RECT stored{placement.m_nX, placement.m_nY, placement.m_nX + placement.m_nWidth,
                    placement.m_nY + placement.m_nHeight};
  return MostlyOn(stored, WorkArea());
}

RECT PaletteBeside(DLG_CLASS* mainDialog, POINT wanted, SIZE size) {
  PaletteRequest request;
  HWND main = mainDialog ? mainDialog->m_hWnd : nullptr;
  if (!main || !GetWindowRect(main, &request.main)) return RECT{wanted.x, wanted.y, wanted.x + size.cx, wanted.y + size.cy};
  request.work = WorkArea();
  // The client area begins below the title bar and menus, so its top on the screen is where the
  // menus end.
  POINT clientTop{0, 0};
  ClientToScreen(main, &clientTop);
  request.menusBottom = clientTop.y;
  MINMAXINFO limits{};
  // The main window fills in its own minimum size. The structure starts at zero, so a handler that
  // sets nothing gives a minimum of 0 by 0.
  SendMessageA(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  request.mainMinimum = SIZE{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};
  request.wanted = wanted;
  request.palette = size;
  const PalettePlacement placed = PlaceBesideMain(request);
  const RECT& now = placed.main;
  const RECT& was = request.main;
  // An unchanged main window is left alone and keeps its layout size.
  if (now.left != was.left || now.top != was.top || now.right != was.right || now.bottom != was.bottom)
    MoveMain(*mainDialog, now);
  return placed.palette;
}
