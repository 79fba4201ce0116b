/*
 * Moves a flag between a bound variable and a check box's tick state with BM_SETCHECK and
 * BM_GETCHECK. Create attaches the stored id and takes the variable's address; without a bound
 * variable both update methods do nothing.
 */
#include "editor/framework/CTRL_CHECK_CLASS.h"

#include "editor/framework/DLG_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/ui_types.h"

template <class T>
CTRL_CHECK_CLASS<T>::CTRL_CHECK_CLASS() {
  m_nType = CTRL_TYPE_CHECK;
}

template <class T>
CTRL_CHECK_CLASS<T>::CTRL_CHECK_CLASS(const CHECK_PARAM<T>& param) : CTRL_CHECK_CLASS() {
  m_Param = param;
}

template <class T>
CTRL_CHECK_CLASS<T>& CTRL_CHECK_CLASS<T>::operator=(const CTRL_CHECK_CLASS& other) {
  if (this == &other) return *this;
  CTRL_CLASS::operator=(other);
  m_lpValue = other.m_lpValue;
  m_Param = other.m_Param;
  return *this;
}

template <class T>
void CTRL_CHECK_CLASS<T>::Create(DLG_CLASS* dlg) {
  Attach(dlg, m_Param.nID);
  m_lpValue = m_Param.lpValue;
}

template <class T>
void CTRL_CHECK_CLASS<T>::UpdateCtrl() {
  if (m_lpValue) SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(*m_lpValue), 0);
}

template <class T>
void CTRL_CHECK_CLASS<T>::UpdateVar() {
  if ((m_lpDlg && m_lpDlg->m_bStoreLock) || !m_lpValue) return;
  *m_lpValue = static_cast<T>(SendMessageA(m_hWnd, BM_GETCHECK, 0, 0));
}

// The template bodies are in this .cpp, so another value type needs its own instantiation here to
// link.
template class CTRL_CHECK_CLASS<int>;
template class CTRL_CHECK_CLASS<unsigned char>;
