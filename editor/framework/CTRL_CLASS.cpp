/*
 * Ties a control object to a dialog item's window and carries out the window calls the control
 * types share. Attach finds the window through the owner dialog and records its place; Move and
 * SetSize then act on that window, with UpdatePos keeping the stored coordinates current.
 */
#include "editor/framework/CTRL_CLASS.h"

#include "editor/framework/DLG_CLASS.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"

CTRL_CLASS& CTRL_CLASS::operator=(const CTRL_CLASS& other) {
  if (this == &other) return *this;
  m_hWnd = other.m_hWnd;
  m_nID = other.m_nID;
  m_strText = other.m_strText;
  return *this;
}

CTRL_CLASS::~CTRL_CLASS() { Destruct(); }

void CTRL_CLASS::Destruct() { m_strText.clear(); }

BOOL CTRL_CLASS::Enable(BOOL enable) { return EnableWindow(m_hWnd, enable); }

void CTRL_CLASS::Attach(DLG_CLASS* dlg, WORD id) {
  m_lpDlg = dlg;
  m_hParent = dlg ? dlg->m_hWnd : nullptr;
  m_nID = id;
  m_strText.clear();
  m_hWnd = m_hParent ? GetDlgItem(m_hParent, id) : nullptr;
  UpdatePos();
}

// The client position is the window's screen corner less the dialog's corner and the frame offset:
// left edge 130, dialog at 100 and frame 8 give x = 22. If the window's rectangle can't be read,
// the old positions stay.
void CTRL_CLASS::UpdatePos() {
  RECT own{};
  if (!GetWindowRect(m_hWnd, &own)) return;
  m_ScreenPos.x = own.left;
  m_ScreenPos.y = own.top;
  if (!m_hParent) return;
  RECT dialog{};
  GetWindowRect(m_hParent, &dialog);
  int frameLeft = m_lpDlg ? m_lpDlg->m_nFrameLeft : 0;
  int frameTop = m_lpDlg ? m_lpDlg->m_nFrameTop : 0;
  m_ClientPos.x = own.left - dialog.left - frameLeft;
  m_ClientPos.y = own.top - dialog.top - frameTop;
}

void CTRL_CLASS::Move(int x, int y) {
  RECT own{};
  if (!GetWindowRect(m_hWnd, &own)) return;
  SetWindowPos(m_hWnd, nullptr, x, y, own.right - own.left, own.bottom - own.top, 0);
  UpdatePos();
}

void CTRL_CLASS::SetSize(int width, int height) {
  if (!m_hWnd) return;
  // SetWindowPos takes a position along with the size, so m_ClientPos is refreshed first; a stale
  // one would move the control.
  UpdatePos();
  SetWindowPos(m_hWnd, nullptr, m_ClientPos.x, m_ClientPos.y, width, height, 0);
}

bool CTRL_CLASS::HitTest(POINT point) const {
  RECT own{};
  if (!GetWindowRect(m_hWnd, &own)) return false;
  return point.x >= own.left && point.x <= own.right && point.y >= own.top && point.y <= own.bottom;
}

void CTRL_CLASS::RemoveStyle(DWORD bits) {
  if (!m_hWnd) return;
  SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) & ~bits));
}

void CTRL_CLASS::Show(int show) { ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE); }

void CTRL_CLASS::SetCaption(const std::string& text) { SetDlgItemTextA(m_hParent, m_nID, text.c_str()); }

void CTRL_CLASS::SetWindowText(const char* text) { SetWindowTextA(m_hWnd, text); }
