/*
 * Links a trackbar to a variable and to an optional edit that shows its position. Create and
 * UpdateCtrl carry the variable's value to the trackbar and the edit, OnScroll carries the
 * trackbar's position to the edit alone, and UpdateVar carries it back to the variable. All but
 * UpdateVar also notify the parent dialog, so its command handler already runs while Create is on
 * the stack.
 */
#include "editor/framework/CTRL_SLIDER_CLASS.h"

#include "editor/framework/DLG_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/ui_types.h"

template <class T>
CTRL_SLIDER_CLASS<T>::CTRL_SLIDER_CLASS() {
  m_nType = CTRL_TYPE_SLIDER;
}

template <class T>
CTRL_SLIDER_CLASS<T>::CTRL_SLIDER_CLASS(const SLIDER_PARAM<T>& param) : CTRL_SLIDER_CLASS() {
  m_Param = param;
}

template <class T>
CTRL_SLIDER_CLASS<T>& CTRL_SLIDER_CLASS<T>::operator=(const CTRL_SLIDER_CLASS& other) {
  if (this == &other) return *this;
  CTRL_CLASS::operator=(other);
  m_lpValue = other.m_lpValue;
  m_Min = other.m_Min;
  m_Max = other.m_Max;
  m_nPage = other.m_nPage;
  m_nLine = other.m_nLine;
  m_Buddy = other.m_Buddy;
  m_Param = other.m_Param;
  return *this;
}

// Limits that fit 16 bits go in one message; wider ones (an int slider of 0..100000) are set
// end by end, so the trackbar always gets its real range.
template <class T>
void CTRL_SLIDER_CLASS<T>::SetRange() {
  auto fits = [](long long v) { return v >= -32768 && v <= 32767; };
  if (fits(m_Min) && fits(m_Max)) {
    // The casts keep the low 16 bits, so -5 travels as 0xFFFB, which the trackbar reads as a
    // signed value.
    SendMessageA(m_hWnd, TBM_SETRANGE, TRUE, MAKELPARAM(static_cast<WORD>(m_Min), static_cast<WORD>(m_Max)));
  } else {
    // Only the second message redraws, once both ends are in place.
    SendMessageA(m_hWnd, TBM_SETRANGEMIN, FALSE, static_cast<LPARAM>(m_Min));
    SendMessageA(m_hWnd, TBM_SETRANGEMAX, TRUE, static_cast<LPARAM>(m_Max));
  }
}

template <class T>
void CTRL_SLIDER_CLASS<T>::ShowInBuddy(T value) {
  if (!m_Buddy.m_hWnd) return;
  m_Buddy.m_bEmpty = 0;
  m_Buddy.ShowValue(value, TRUE);
}

template <class T>
void CTRL_SLIDER_CLASS<T>::ReportChange() {
  // SendMessage returns after the dialog has handled the command. During a drag the variable still
  // holds its old value then, so a handler that needs the new position must have UpdateVar run
  // first or ask the trackbar.
  SendMessageA(m_hParent, WM_COMMAND, MAKEWPARAM(m_nID, 0), 0);
}

template <class T>
void CTRL_SLIDER_CLASS<T>::Create(DLG_CLASS* dlg, const SLIDER_PARAM<T>& param) {
  Attach(dlg, param.nID);
  m_lpValue = param.lpValue;
  m_Min = param.Min;
  m_Max = param.Max;
  m_nPage = param.Page;
  m_nLine = param.Line;
  // The range goes in before the position because the trackbar limits a position to its current
  // range.
  SetRange();
  SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, static_cast<LPARAM>(m_nPage));
  SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, static_cast<LPARAM>(m_nLine));
  T value = m_lpValue ? *m_lpValue : T{};
  SendMessageA(m_hWnd, TBM_SETPOS, TRUE, static_cast<LPARAM>(value));
  if (param.nBuddyID != 0) {
    EDITVAL_PARAM<T> buddy;
    buddy.nID = param.nBuddyID;
    buddy.lpValue = param.lpValue;
    buddy.Min = param.Min;
    buddy.Max = param.Max;
    buddy.nSpinID = 0;
    buddy.Step = 1;
    m_Buddy.Create(dlg, buddy);
    ShowInBuddy(value);
  }
  SendMessageA(m_hWnd, TBM_SETPOS, TRUE, static_cast<LPARAM>(value));
  ShowInBuddy(value);
  ReportChange();
}

template <class T>
BOOL CTRL_SLIDER_CLASS<T>::Enable(BOOL enable) {
  if (m_Buddy.m_hWnd) m_Buddy.Enable(enable);
  return EnableWindow(m_hWnd, enable);
}

template <class T>
void CTRL_SLIDER_CLASS<T>::UpdateCtrl() {
  T value = m_lpValue ? *m_lpValue : T{};
  SendMessageA(m_hWnd, TBM_SETPOS, TRUE, static_cast<LPARAM>(value));
  ShowInBuddy(value);
  ReportChange();
}

template <class T>
void CTRL_SLIDER_CLASS<T>::UpdateVar() {
  if ((m_lpDlg && m_lpDlg->m_bStoreLock) || !m_lpValue) return;
  *m_lpValue = static_cast<T>(SendMessageA(m_hWnd, TBM_GETPOS, 0, 0));
}

template <class T>
LRESULT CTRL_SLIDER_CLASS<T>::OnScroll(WPARAM, LPARAM lParam) {
  // A trackbar's scroll message carries its handle in lParam, which tells this slider's messages
  // from those of other controls.
  if (!m_hWnd || reinterpret_cast<HWND>(lParam) != m_hWnd) return 0;
  ShowInBuddy(static_cast<T>(SendMessageA(m_hWnd, TBM_GETPOS, 0, 0)));
  ReportChange();
  return 0;
}

// The member bodies are in this source file, so another T needs an instantiation here as well as
// the extern declaration in the header.
template class CTRL_SLIDER_CLASS<int>;
template class CTRL_SLIDER_CLASS<short>;
