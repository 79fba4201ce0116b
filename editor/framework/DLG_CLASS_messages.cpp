// How a dialog routes its window's messages to its control objects, and how bound controls are
// refreshed and collected.

#include "editor/framework/DLG_CLASS.h"

#include "editor/framework/TOOL_BUTTON.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "shared/window/menu_key.h"

#include <algorithm>

namespace {

// Shift+F10 or the Menu key in a list box of the dialog: the list's menu is asked for at its
// chosen row (scrolled into sight), as a right click there asks for it.
void AskListMenuByKey(DLG_CLASS& dlg) {
  HWND list = GetFocus();
  if (!list || !IsChild(dlg.m_hWnd, list) || !IsClass(list, kListBoxClass)) return;
  RECT outer{};
  GetWindowRect(list, &outer);
  // Whole rows that fit between the two frame edges. The floor of 1 keeps the visibility test
  // below meaningful for a very low list box.
  const int shown = std::max(1, static_cast<int>(outer.bottom - outer.top - 2 * kListFrame) / kListRowHeight);
  // A negative answer is raised to 0, so the menu position is then worked out for the first row.
  const int caret = std::max(0, static_cast<int>(SendMessageA(list, LB_GETCARETINDEX, 0, 0)));
  int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  if (caret < top || caret >= top + shown) {
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(caret), 0);
    // The top row is read back because a list box may stop short of the row asked for near the end
    // of its items. The caret row is then not the top one, and its offset must come from the real
    // top.
    top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  }
  // A third of the way across and halfway down the caret row. With top 3 and caret 5, the point
  // lies two and a half row heights below the upper frame. Both coordinates must be stored before
  // AskMenuByKey, as ListMenuOnRightClick looks for the row at this position.
  dlg.m_nMouseScreenX = outer.left + (outer.right - outer.left) / 3;
  dlg.m_nMouseScreenY = outer.top + kListFrame + (caret - top) * kListRowHeight + kListRowHeight / 2;
  AskMenuByKey(&dlg);
}

}  // namespace

// Returns the base class's result; the cases below act on the message without changing that value.
// Derived dialog procedures call this first and then handle their own messages.
int DLG_CLASS::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Must stay ahead of AskListMenuByKey, which may make a new request during this same message.
  // ListDialogMessage checks for a right click after this method has returned.
  ForgetMenuByKey();
  int result = WND_CLASS::OnMessage(window, message, wParam, lParam);
  // An lParam of -1 marks a context menu asked for from the keyboard, which carries no mouse
  // position.
  if (message == WM_CONTEXTMENU && lParam == -1) AskListMenuByKey(*this);
  // Keyboard focus that has landed on one of the dialog's own scroll bars is passed on to the
  // picture. This waits for m_bInit, so it does not interfere while the dialog is being set up.
  if (m_bInit && m_Picture.m_hWnd) {
    HWND focus = GetFocus();
    if (focus && (focus == m_VScroll.m_hWnd || focus == m_HScroll.m_hWnd)) SetFocus(m_Picture.m_hWnd);
  }
  switch (message) {
    case WM_DESTROY: RestoreOthers(); break;
    case WM_SIZE: LayoutBars(); break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header && header->code == TTN_GETDISPINFOA) {
        // A tool-bar button's tip, registered by AddToolTip.
        if (const char* tip = FindToolTip(header->hwndFrom, static_cast<int>(header->idFrom)))
          reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = tip;
        break;
      }
      // Controls are asked in registration order, and the first nonzero answer ends the search.
      for (CTRL_CLASS* ctrl : m_Ctrls)
        if (ctrl->OnNotify(wParam, header)) break;
      break;
    }
    case WM_KEYDOWN:
      // The scroll message is posted, so in a modal dialog the controls below see the key before
      // the view scrolls.
      PostScrollKey(static_cast<int>(wParam));
      if (!m_bModeless) {
        int control = cHook::ControlState();
        // A handler may close the dialog and empty the list: walk a copy.
        std::vector<CTRL_CLASS*> ctrls(m_Ctrls.begin(), m_Ctrls.end());
        for (CTRL_CLASS* ctrl : ctrls) ctrl->OnKeyDown(static_cast<int>(wParam), lParam, control);
      }
      break;
    case WM_INITDIALOG: OnInitDialog(wParam, lParam); break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      CTRL_SCROLL_CLASS& bar = message == WM_HSCROLL ? m_HScroll : m_VScroll;
      // The bar moves and the picture is repainted first. The registered controls are then offered
      // the same message whether or not the bar used it, until one of them takes it.
      if (bar.HandleScroll(wParam, lParam)) OnPaint();
      for (CTRL_CLASS* ctrl : m_Ctrls)
        if (ctrl->OnScroll(wParam, lParam)) break;
      break;
    }
    // Sent to the window again as a key press, so it passes through the whole dialog procedure,
    // including a derived class's part, and reaches the WM_KEYDOWN case above.
    case WM_HOOKKEY: SendMessageA(m_hWnd, WM_KEYDOWN, wParam, lParam); break;
    default: break;
  }
  return result;
}

// Turns a navigation key into the message a scroll bar would send. Up, Down and the page keys
// drive the vertical bar; Left and Right move the horizontal one by a line, Home and End by a
// page. Other keys post nothing.
void DLG_CLASS::PostScrollKey(int key) {
  UINT message = 0;
  WORD code = 0;
  switch (key) {
    case VK_PRIOR: message = WM_VSCROLL, code = SB_PAGEUP; break;
    case VK_NEXT: message = WM_VSCROLL, code = SB_PAGEDOWN; break;
    case VK_UP: message = WM_VSCROLL, code = SB_LINEUP; break;
    case VK_DOWN: message = WM_VSCROLL, code = SB_LINEDOWN; break;
    case VK_HOME: message = WM_HSCROLL, code = SB_PAGELEFT; break;
    case VK_END: message = WM_HSCROLL, code = SB_PAGERIGHT; break;
    case VK_LEFT: message = WM_HSCROLL, code = SB_LINELEFT; break;
    case VK_RIGHT: message = WM_HSCROLL, code = SB_LINERIGHT; break;
    default: return;
  }
  HWND bar = message == WM_VSCROLL ? m_VScroll.m_hWnd : m_HScroll.m_hWnd;
  // The bar's handle travels in lParam, as with a message from a real scroll bar control.
  PostMessageA(m_hWnd, message, code, reinterpret_cast<LPARAM>(bar));
}

// Works in two passes: the first hands the notification to the control it belongs to, the second
// puts the list controls into update mode. RedrawList makes the matching EndUpdate calls.
void DLG_CLASS::OnCommand(WPARAM wParam, LPARAM) {
  WORD id = LOWORD(wParam), code = HIWORD(wParam);
  for (CTRL_CLASS* ctrl : m_Ctrls) {
    // A control with the right id but no use for the code does not end the search, so a later
    // control sharing that id can still take the notification. GetChangedCtrl differs: there the
    // first control with the id decides.
    if (ctrl->m_nID != id) continue;
    switch (ctrl->m_nType) {
      case CTRL_TYPE_EDITVAL:
      case CTRL_TYPE_EDITSTR:
        if (code == EN_UPDATE) { ctrl->OnChange(); goto found; }
        if (code == EN_KILLFOCUS) { ctrl->OnKillFocus(); goto found; }
        break;
      case CTRL_TYPE_COMBO:
        if (code == CBN_SELCHANGE) { ctrl->OnChange(); goto found; }
        break;
      case CTRL_TYPE_LIST:
        if (code == LBN_SELCHANGE) { ctrl->OnChange(); goto found; }
        if (code == LBN_KILLFOCUS) { ctrl->OnKillFocus(); goto found; }
        break;
      default: break;
    }
  }
found:
  // Reached for unmatched commands too, so every registered list control is in update mode when
  // this returns.
  for (CTRL_CLASS* ctrl : m_Ctrls) {
    if (ctrl->m_nType != CTRL_TYPE_LIST) continue;
    SendMessageA(ctrl->m_hWnd, WM_SETREDRAW, FALSE, 0);
    ctrl->BeginUpdate();
  }
}

// Changes nothing; it judges the notification by the type of the first control with the id. Check
// boxes and sliders count with any code, the other listed types with one particular code. List
// controls fall to the default and give 0.
WORD DLG_CLASS::GetChangedCtrl(WPARAM wParam) const {
  WORD id = LOWORD(wParam), code = HIWORD(wParam);
  for (const CTRL_CLASS* ctrl : m_Ctrls) {
    if (ctrl->m_nID != id) continue;
    switch (ctrl->m_nType) {
      case CTRL_TYPE_BUTTON:
        if (code == BN_CLICKED) return id;
        break;
      case CTRL_TYPE_EDITVAL:
      case CTRL_TYPE_EDITSTR:
        if (code == EN_UPDATE) return id;
        break;
      case CTRL_TYPE_CHECK:
      case CTRL_TYPE_SLIDER: return id;
      case CTRL_TYPE_COMBO:
        if (code == CBN_SELCHANGE) return id;
        break;
      default: break;
    }
    return 0;
  }
  return 0;
}

void DLG_CLASS::RedrawList() {
  for (CTRL_CLASS* ctrl : m_Ctrls)
    if (ctrl->m_nType == CTRL_TYPE_LIST) ctrl->EndUpdate();
}

void DLG_CLASS::UpdateCtrls() {
  for (CTRL_CLASS* ctrl : m_Ctrls) {
    // Raised around each single UpdateCtrl, so a notification sent while a control is being filled
    // arrives with the lock set and can be told from user input.
    m_bStoreLock = 1;
    ctrl->UpdateCtrl();
    m_bStoreLock = 0;
  }
}

int DLG_CLASS::UpdateCtrlsExcept(const CTRL_CLASS* except) {
  for (CTRL_CLASS* ctrl : m_Ctrls) {
    // Compares ids, not addresses. A null `except` skips nothing, which makes this the same pass
    // as UpdateCtrls.
    if (except && ctrl->m_nID == except->m_nID) continue;
    m_bStoreLock = 1;
    ctrl->UpdateCtrl();
    m_bStoreLock = 0;
  }
  return m_Ctrls.count();
}

// The hint is not used here; every registered control is refreshed, whatever its value.
void DLG_CLASS::RefreshCtrls(int) { UpdateCtrls(); }

int DLG_CLASS::RefreshCtrlsExcept(int, const CTRL_CLASS* except) { return UpdateCtrlsExcept(except); }

void DLG_CLASS::UpdateVars() {
  // Runs in registration order, so if two controls store into the same variable, the later one's
  // value remains.
  for (CTRL_CLASS* ctrl : m_Ctrls) ctrl->UpdateVar();
}

void DLG_CLASS::SetTabOrder(const WORD* ids) {
  if (!ids || !ids[0]) return;
  // The first id stays where it is and serves as the anchor. For {10, 11, 12, 0}, 11 goes behind
  // 10 and then 12 behind 11; working forwards means each predecessor is already in place.
  for (const WORD* id = ids + 1; *id; ++id)
    SetWindowPos(GetDlgItem(m_hWnd, *id), GetDlgItem(m_hWnd, *(id - 1)), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
