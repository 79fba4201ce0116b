/*
 * Drives one scroll bar through SetScrollInfo and GetScrollInfo, leaving the position itself in
 * the system's bar. The position, range and page calls first ask BarWindow which window and bar
 * kind to address, so the same methods serve a bar control and a window's standard bar. Methods
 * that report a move set the wanted position and read it back, since the system may limit it.
 * Create also hooks the item's window procedure, and WM_DESTROY or the destructor takes the hook
 * off.
 */
#include "editor/framework/CTRL_SCROLL_CLASS.h"

#include "platform/core/window_table.h"
#include "platform/ui/scroll_bars.h"

namespace {

constexpr char kProperty[] = "CTRL_SCROLL_CLASS";

// Keeps the system's context menu away from the bar: a right-button release is answered here.
LRESULT ScrollSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* bar = static_cast<CTRL_SCROLL_CLASS*>(GetPropA(window, kProperty));
  WNDPROC previous = bar ? bar->m_lpOldProc : nullptr;
  if (!previous) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_RBUTTONUP) return 0;
  if (message == WM_DESTROY) {
    // The hook comes off before the message is passed on. With m_lpOldProc null the destructor
    // skips its own restore.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(window, kProperty);
    bar->m_lpOldProc = nullptr;
  }
  return CallWindowProcA(previous, window, message, wParam, lParam);
}

}  // namespace

CTRL_SCROLL_CLASS::CTRL_SCROLL_CLASS() { m_nType = CTRL_TYPE_SCROLL; }

CTRL_SCROLL_CLASS& CTRL_SCROLL_CLASS::operator=(const CTRL_SCROLL_CLASS& other) {
  if (this == &other) return *this;
  CTRL_CLASS::operator=(other);
  m_lpBoundWnd = other.m_lpBoundWnd;
  m_nBar = other.m_nBar;
  m_nReserved = other.m_nReserved;
  m_nMin = other.m_nMin, m_nMax = other.m_nMax, m_nPage = other.m_nPage;
  m_bRedraw = other.m_bRedraw;
  m_Param = other.m_Param;
  return *this;
}

CTRL_SCROLL_CLASS::~CTRL_SCROLL_CLASS() {
  // The property test keeps an object that is not the one named there from removing another
  // object's hook.
  if (m_hWnd && m_lpOldProc && IsWindow(m_hWnd) && GetPropA(m_hWnd, kProperty) == this) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpOldProc));
    RemovePropA(m_hWnd, kProperty);
  }
}

HWND CTRL_SCROLL_CLASS::BarWindow(int* bar) const {
  // The handle is read through the pointer on every call, so the variable it points to must stay
  // alive as long as the bar is used.
  if (m_lpBoundWnd) {
    *bar = m_nBar;
    return *m_lpBoundWnd;
  }
  *bar = SB_CTL;
  return m_hWnd;
}

void CTRL_SCROLL_CLASS::Create(DLG_CLASS* dlg, const SCROLL_PARAM& param) {
  Attach(dlg, param.nID);
  m_Param = param;
  m_lpBoundWnd = param.lpBoundWnd;
  m_nBar = param.nBar;
  m_nReserved = param.nReserved;
  m_nMin = param.nMin, m_nMax = param.nMax, m_nPage = param.nPage;
  m_bRedraw = param.bRedraw;
  int bar = 0;
  HWND window = BarWindow(&bar);
  // Without SIF_POS no position is set here, though the system moves the current one if it falls
  // outside the new limits.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, m_nMin, m_nMax, static_cast<UINT>(m_nPage), 0, 0};
  SetScrollInfo(window, bar, &info, m_bRedraw);
  if (!m_hWnd || m_lpOldProc) return;
  SetPropA(m_hWnd, kProperty, this);
  m_lpOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ScrollSubclassProc)));
}

bool CTRL_SCROLL_CLASS::HandleScroll(WPARAM code, LPARAM barWindow) {
  // A window's standard bar sends a null lParam, so its messages end here.
  if (!m_hWnd || reinterpret_cast<HWND>(barWindow) != m_hWnd) return false;
  int bar = 0;
  HWND window = BarWindow(&bar);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(window, bar, &info);
  int before = info.nPos, position = info.nPos;
  switch (LOWORD(code)) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    // nTrackPos carries the full 32-bit drag position, while the message itself has room for only
    // 16 bits.
    case SB_THUMBTRACK: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: break;
  }
  // The system limits the position to nMax - (nPage - 1) when there is a page. With range 0..99,
  // page 10 and position 85, a page down asks for 95 and gets 90, so the result is true; the next
  // asks for 100, stays at 90 and gives false.
  SetPos(position);
  return GetPos() != before;
}

bool CTRL_SCROLL_CLASS::ScrollBy(int delta) {
  int before = GetPos();
  SetPos(before + delta);
  return GetPos() != before;
}

int CTRL_SCROLL_CLASS::GetPos() const {
  int bar = 0;
  HWND window = BarWindow(&bar);
  // If the query fails, nPos keeps the 0 set here.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(window, bar, &info);
  return info.nPos;
}

void CTRL_SCROLL_CLASS::SetPos(int position) {
  int bar = 0;
  HWND window = BarWindow(&bar);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
  SetScrollInfo(window, bar, &info, TRUE);
}

int CTRL_SCROLL_CLASS::AddPos(int delta) {
  SetPos(GetPos() + delta);
  return GetPos();
}

void CTRL_SCROLL_CLASS::SetRange(int minimum, int maximum) {
  m_nMin = minimum, m_nMax = maximum;
  int bar = 0;
  HWND window = BarWindow(&bar);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
  SetScrollInfo(window, bar, &info, TRUE);
}

int CTRL_SCROLL_CLASS::SetPage(int page) {
  m_nPage = page;
  int bar = 0;
  HWND window = BarWindow(&bar);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, static_cast<UINT>(page), 0, 0};
  // The result is the bar's position after the change, which a larger page may have lowered, not
  // the former page size.
  return SetScrollInfo(window, bar, &info, TRUE);
}
