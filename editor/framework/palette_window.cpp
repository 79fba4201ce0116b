#include "editor/framework/palette_window.h"

#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/palette_placement.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "resources/event_dialogs.h"
#include "shared/records/cWndPosInfo.h"

LRESULT FinishPaletteMessage(DLG_CLASS& palette, HWND window, UINT message, WPARAM wParam, int handled,
                             cWndPosInfo& placement) {
  switch (message) {
    case WM_DESTROY: {
      RECT own{};
      GetWindowRect(window, &own);
      placement.Set(own.left, own.top, own.right - own.left, own.bottom - own.top);
      break;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && palette.m_hParent) SendMessageA(palette.m_hParent, WM_KEYDOWN, VK_SPACE, 0);
      if (wParam == VK_F5 && palette.m_hParent)
        SendMessageA(palette.m_hParent, WM_COMMAND, MAKEWPARAM(ID_MAIN_TEST_PLAY, 0), 0);
      break;
    case WM_CLOSE: return 1;
    default:
      if (!handled) return 0;
      break;
  }
  if (palette.m_bInit) palette.OnPaint();
  return 1;
}

void PlacePalette(DLG_CLASS& palette, const cWndPosInfo& placement, int x, int y) {
  if (PlacementOnWorkArea(placement)) {
    MoveWindow(palette.m_hWnd, placement.m_nX, placement.m_nY, placement.m_nWidth, placement.m_nHeight, TRUE);
    return;
  }
  RECT own{};
  GetWindowRect(palette.m_hWnd, &own);
  const SIZE size{own.right - own.left, own.bottom - own.top};
  const RECT placed = PaletteBeside(palette.m_hParent, POINT{x, y}, size);
  MoveWindow(palette.m_hWnd, placed.left, placed.top, size.cx, size.cy, TRUE);
}

bool PlacementOnWorkArea(const cWndPosInfo& placement) {
  if (!placement.IsUsable()) return false;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const RECT stored{placement.m_nX, placement.m_nY, placement.m_nX + placement.m_nWidth,
                    placement.m_nY + placement.m_nHeight};
  return MostlyOn(stored, work);
}

RECT PaletteBeside(HWND main, POINT wanted, SIZE size) {
  PaletteRequest request;
  if (!main || !GetWindowRect(main, &request.main)) return RECT{wanted.x, wanted.y, wanted.x + size.cx, wanted.y + size.cy};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &request.work, 0);
  POINT clientTop{0, 0};
  ClientToScreen(main, &clientTop);
  request.menusBottom = clientTop.y;
  MINMAXINFO limits{};
  SendMessageA(main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  request.mainMinimum = SIZE{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};
  request.wanted = wanted;
  request.palette = size;
  const PalettePlacement placed = PlaceBesideMain(request);
  const RECT& now = placed.main;
  const RECT& was = request.main;
  if (now.left != was.left || now.top != was.top || now.right != was.right || now.bottom != was.bottom)
    MoveWindow(main, now.left, now.top, now.right - now.left, now.bottom - now.top, TRUE);
  return placed.palette;
}
