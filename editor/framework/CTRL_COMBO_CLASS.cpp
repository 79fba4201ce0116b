/*
 * Fills a drop-down list from borrowed texts and translates between list positions and the values
 * of the bound variable. UpdateCtrl turns the variable into a position through ValueToIndex, and
 * UpdateVar goes back through GetSelValue; both rest on either the base offset or the index table.
 * Refill rebuilds the list around the current value. The extra item for a kept value must stay
 * last, since it is recognised by its index being equal to ItemCount().
 */
#include "editor/framework/CTRL_COMBO_CLASS.h"

#include "editor/framework/DLG_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/ui_types.h"

template <class T>
CTRL_COMBO_CLASS<T>::CTRL_COMBO_CLASS() {
  m_nType = CTRL_TYPE_COMBO;
}

template <class T>
CTRL_COMBO_CLASS<T>::CTRL_COMBO_CLASS(const COMBO_PARAM<T>& param) : CTRL_COMBO_CLASS() {
  m_Param = param;
}

template <class T>
CTRL_COMBO_CLASS<T>& CTRL_COMBO_CLASS<T>::operator=(const CTRL_COMBO_CLASS& other) {
  if (this == &other) return *this;
  CTRL_CLASS::operator=(other);
  m_lpValue = other.m_lpValue;
  m_lpItemArray = other.m_lpItemArray;
  m_lpItemVector = other.m_lpItemVector;
  m_nBase = other.m_nBase;
  m_lpIndexTable = other.m_lpIndexTable;
  m_Param = other.m_Param;
  m_bKeepStored = other.m_bKeepStored;
  m_bHasKept = other.m_bHasKept;
  m_nKept = other.m_nKept;
  return *this;
}

template <class T>
void CTRL_COMBO_CLASS<T>::Create(DLG_CLASS* dlg) {
  Attach(dlg, m_Param.nID);
  m_lpValue = m_Param.lpValue;
  m_bKeepStored = m_Param.lpIndexTable ? 0 : m_Param.bKeepStored;
  // Cleared before the fill, or Refill would add a "?" item for the previous binding's value.
  m_bHasKept = false;
  m_lpItemArray = m_Param.lpItemArray;
  m_lpItemVector = m_Param.lpItemVector;
  // When both sources are given the array wins, and SetItemArray clears the vector pointer.
  if (m_lpItemArray) {
    SetItemArray(m_lpItemArray, nullptr);
  } else if (m_lpItemVector) {
    SetItems(m_lpItemVector, nullptr);
  }
  m_nBase = m_Param.nBase;
  m_lpIndexTable = m_Param.lpIndexTable;
}

template <class T>
void CTRL_COMBO_CLASS<T>::SetItemArray(const char* const* items, const std::vector<int>* indexTable) {
  m_lpItemArray = items;
  m_lpItemVector = nullptr;
  Refill(indexTable);
}

template <class T>
void CTRL_COMBO_CLASS<T>::SetItems(const std::vector<std::string>* items, const std::vector<int>* indexTable) {
  m_lpItemVector = items;
  m_lpItemArray = nullptr;
  Refill(indexTable);
}

template <class T>
void CTRL_COMBO_CLASS<T>::Refill(const std::vector<int>* indexTable) {
  // Read before CB_RESETCONTENT, which drops the selection.
  int remembered = GetSelValue();
  SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
  if (m_lpItemArray) {
    for (const char* const* item = m_lpItemArray; *item && **item; ++item)
      SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(*item));
  } else if (m_lpItemVector) {
    for (const std::string& item : *m_lpItemVector)
      SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  if (m_bHasKept) SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("?"));
  // A newly given table selects the first item instead of the remembered value; null or the table
  // already in force goes on to restore that value.
  if (indexTable && indexTable != m_lpIndexTable) {
    m_lpIndexTable = indexTable;
    if (!indexTable->empty()) SendMessageA(m_hWnd, CB_SETCURSEL, 0, 0);
    return;
  }
  SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(ValueToIndex(remembered)), 0);
  ClampSelection();
}

template <class T>
int CTRL_COMBO_CLASS<T>::ItemCount() const {
  if (m_lpItemVector) return static_cast<int>(m_lpItemVector->size());
  int count = 0;
  if (m_lpItemArray)
    while (m_lpItemArray[count] && m_lpItemArray[count][0]) ++count;
  return count;
}

template <class T>
int CTRL_COMBO_CLASS<T>::GetSelValue() const {
  int index = static_cast<int>(SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0));
  // Without a window, a 0 from SendMessage would pass for the first item.
  if (!m_hWnd) index = -1;
  if (m_lpIndexTable && index >= 0)
    return index < static_cast<int>(m_lpIndexTable->size()) ? (*m_lpIndexTable)[static_cast<std::size_t>(index)] : -1;
  if (IsKeptItem(index)) return m_nKept;
  return index + m_nBase;
}

template <class T>
int CTRL_COMBO_CLASS<T>::ValueToIndex(int value) const {
  if (!m_lpIndexTable) {
    const int index = value - m_nBase;
    // The kept value maps to the "?" item only while no text carries it: with base 1, three items
    // and 9 kept, index 8 is past the end and becomes 3.
    if (m_bHasKept && value == m_nKept && (index < 0 || index >= ItemCount())) return ItemCount();
    return index;
  }
  // With duplicate entries the first match wins.
  for (std::size_t i = 0; i < m_lpIndexTable->size(); ++i)
    if ((*m_lpIndexTable)[i] == value) return static_cast<int>(i);
  return -1;
}

template <class T>
void CTRL_COMBO_CLASS<T>::ClampSelection() {
  if (m_lpIndexTable) return;
  if (m_hWnd && IsKeptItem(static_cast<int>(SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)))) return;
  int low = m_nBase;
  int high = m_nBase + ItemCount() - 1;
  // With nothing selected GetSelValue gives base - 1, so base 10 yields 9, which is below low, and
  // the first item gets selected.
  int current = GetSelValue();
  if (current < low) {
    SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(ValueToIndex(low)), 0);
  } else if (current > high) {
    SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(ValueToIndex(high)), 0);
  }
}

template <class T>
void CTRL_COMBO_CLASS<T>::KeepIfUncarried(int value) {
  if (!m_bKeepStored || m_lpIndexTable) return;
  const int index = value - m_nBase;
  if (index >= 0 && index < ItemCount()) return;
  // One "?" item serves all kept values: a later one replaces m_nKept and adds no second item.
  m_nKept = value;
  if (m_bHasKept) return;
  m_bHasKept = true;
  SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("?"));
}

template <class T>
void CTRL_COMBO_CLASS<T>::UpdateCtrl() {
  // Comes before the selection, because the "?" item must exist when ValueToIndex points to it.
  if (m_lpValue) KeepIfUncarried(static_cast<int>(*m_lpValue));
  if (m_lpValue) SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(ValueToIndex(static_cast<int>(*m_lpValue))), 0);
}

template <class T>
void CTRL_COMBO_CLASS<T>::UpdateVar() {
  if ((m_lpDlg && m_lpDlg->m_bStoreLock) || !m_lpValue) return;
  *m_lpValue = static_cast<T>(GetSelValue());
}

template class CTRL_COMBO_CLASS<int>;
