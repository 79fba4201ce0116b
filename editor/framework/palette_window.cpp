#include "editor/framework/palette_window.h"

#include "editor/framework/DLG_CLASS.h"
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
  if (placement.IsUsable()) {
    MoveWindow(palette.m_hWnd, placement.m_nX, placement.m_nY, placement.m_nWidth, placement.m_nHeight, TRUE);
    return;
  }
  RECT own{};
  GetWindowRect(palette.m_hWnd, &own);
  MoveWindow(palette.m_hWnd, x, y, own.right - own.left, own.bottom - own.top, TRUE);
}
