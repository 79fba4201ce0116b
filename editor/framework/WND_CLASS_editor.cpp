// The Editor-only members of the window base: the anchored constructor, accelerator tables and
// the popup menu.

#include "shared/window/WND_CLASS.h"

#include "editor/framework/CTRL_CLASS.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/menus.h"
#include "platform/ui/ui_types.h"

WND_CLASS::WND_CLASS(CTRL_CLASS* anchor, int anchorCenter) : WND_CLASS() {
  m_hAnchor = anchor ? anchor->m_hWnd : nullptr;
  m_bCenter = anchorCenter;
}

void WND_CLASS::AddAccelerator(HWND target, WORD tableId) {
  // A table that fails to load stays as an empty entry, which the filter skips.
  HACCEL table = LoadAcceleratorsA(m_hInst, MAKEINTRESOURCEA(tableId));
  m_Accelerators.emplace_back(static_cast<HANDLE>(table), target);
}

void WND_CLASS::ShowPopupMenu(HMENU menu) {
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, m_nMouseScreenX, m_nMouseScreenY, 0, m_hWnd, nullptr);
}
