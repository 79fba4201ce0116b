/*
 * Gives the sheet's pages their common window behaviour: the tab's activation reaches OnSetActive,
 * and SendChanged tells the sheet that a page was edited. A page closes its own window and leaves
 * the window registry when it is destroyed.
 */
#include "editor/database/DLG_DBPAGE.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "shared/boxes/message_box.h"
#include "shared/window/WND_MANAGER.h"

DLG_DBPAGE::DLG_DBPAGE(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DLG_CLASS(resourceId, parent, 2, registry) {
  SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
}

DLG_DBPAGE::~DLG_DBPAGE() {
  // A page that was never shown has no window, so there is nothing to close or to take out of the
  // registry.
  if (m_nKind != 2 || !m_hWnd || !IsWindow(m_hWnd)) return;
  Close(0);
  if (m_pManager && !m_pManager->Remove(this)) ErrorBox("ウインドウの破棄に失敗！");
}

LRESULT DLG_DBPAGE::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int result = OnMessage(window, message, wParam, lParam);
  if (message == WM_DESTROY) return TRUE;
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == PSN_SETACTIVE) OnSetActive();
    return TRUE;
  }
  return result ? TRUE : FALSE;
}

LRESULT DLG_DBPAGE::SendChanged() {
  HWND sheet = m_hWnd ? GetParent(m_hWnd) : nullptr;
  return sheet ? SendMessageA(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0) : 0;
}
