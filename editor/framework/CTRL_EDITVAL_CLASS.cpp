/*
 * Binds a number variable to an edit box, with an optional spin control, by taking over the box's
 * window procedure. EditValProc filters characters before they reach the box; OnChange then reads
 * the text through ReadValue and lets ShowValue correct it, while UpdateVar stores the clamped
 * number. ReadValue leaves its findings in m_strKept and m_bEmpty, which ShowValue obeys: an empty
 * box stays empty until a caller clears the flag. The window property holds the object's address,
 * so the object must give the window back before it goes away.
 */
#include "editor/framework/CTRL_EDITVAL_CLASS.h"

#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/value_edit_rules.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/ime.h"
#include "platform/ui/ui_types.h"

#include <cstdlib>

namespace {

constexpr const char* kEditValProperty = "CTRL_EDITVAL_CLASS";

// The window's text, at most 1023 bytes.
std::string EditText(HWND window) {
  char buffer[1024] = {};
  if (window) GetWindowTextA(window, buffer, sizeof(buffer));
  return buffer;
}

}  // namespace

template <class T>
CTRL_EDITVAL_CLASS<T>::CTRL_EDITVAL_CLASS() {
  m_nType = CTRL_TYPE_EDITVAL;
  m_nValueType = ValueTypeCode<T>();
  m_bReal = IsRealTypeCode(m_nValueType) ? 1 : 0;
}

template <class T>
CTRL_EDITVAL_CLASS<T>::CTRL_EDITVAL_CLASS(const EDITVAL_PARAM<T>& param) : CTRL_EDITVAL_CLASS() {
  m_Param = param;
}

template <class T>
CTRL_EDITVAL_CLASS<T>& CTRL_EDITVAL_CLASS<T>::operator=(const CTRL_EDITVAL_CLASS& other) {
  if (this == &other) return *this;
  CTRL_CLASS::operator=(other);
  m_lpValue = other.m_lpValue;
  m_Spin = other.m_Spin;
  m_Min = other.m_Min;
  m_Max = other.m_Max;
  m_Step = other.m_Step;
  m_nValueType = other.m_nValueType;
  m_bReal = other.m_bReal;
  m_nDecimals = other.m_nDecimals;
  m_bEmpty = other.m_bEmpty;
  m_strKept = other.m_strKept;
  m_Param = other.m_Param;
  return *this;
}

template <class T>
CTRL_EDITVAL_CLASS<T>::~CTRL_EDITVAL_CLASS() {
  Unsubclass();
}

// A window that outlives its control object gets its own procedure back.
template <class T>
void CTRL_EDITVAL_CLASS<T>::Unsubclass() {
  // A copy-constructed object carries the same m_hWnd and m_lpOldProc. The property points to the
  // one object that holds the takeover, so a copy going away changes nothing.
  if (!m_lpOldProc || !IsWindow(m_hWnd) || GetPropA(m_hWnd, kEditValProperty) != this) return;
  SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpOldProc));
  RemovePropA(m_hWnd, kEditValProperty);
  m_lpOldProc = nullptr;
}

template <class T>
void CTRL_EDITVAL_CLASS<T>::Create(DLG_CLASS* dlg, const EDITVAL_PARAM<T>& param) {
  Attach(dlg, param.nID);
  RemoveStyle(ES_NUMBER);  // "-" and "." must reach the filter
  m_lpValue = param.lpValue;
  m_Min = param.Min;
  m_Max = param.Max;
  m_Step = param.Step;
  m_nDecimals = StepDecimals(static_cast<double>(m_Step));
  if (param.nSpinID != 0) {
    SPIN_PARAM<T> spin;
    spin.nID = param.nSpinID;
    spin.hBuddy = m_hWnd;
    spin.lpValue = param.lpValue;
    spin.Step = param.Step;
    spin.Min = param.Min;
    spin.Max = param.Max;
    m_Spin.Create(dlg, spin);
    // Stops the spin control from writing its own integer into the edit; OnNotify computes and
    // shows the new value.
    m_Spin.RemoveStyle(UDS_SETBUDDYINT);
  }
  m_nValueType = ValueTypeCode<T>();
  m_bReal = IsRealTypeCode(m_nValueType) ? 1 : 0;
  // A repeated Create must not take the window over twice: the saved procedure would then be
  // EditValProc itself, which would call itself without end.
  if (!m_lpOldProc && m_hWnd) {
    SetPropA(m_hWnd, kEditValProperty, this);
    m_lpOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CTRL_EDITVAL_CLASS<T>::EditValProc)));
  }
  m_bEmpty = 0;
  ShowValue(m_lpValue ? *m_lpValue : T{}, TRUE);
}

template <class T>
void CTRL_EDITVAL_CLASS<T>::ShowValue(T value, BOOL forced) {
  bool clamped = false;
  if (value < m_Min) value = m_Min, clamped = true;
  if (value > m_Max) value = m_Max, clamped = true;
  if (m_bEmpty) return;
  if (!m_bReal) {
    // Kept text goes back in place of the number, so a lone "-" doesn't turn into 0 while the user
    // is still typing.
    std::string text = m_strKept.empty() ? std::to_string(static_cast<long long>(value)) : m_strKept;
    SetWindowTextA(m_hWnd, text.c_str());
  } else if (forced || clamped) {
    SetWindowTextA(m_hWnd, FormatReal(static_cast<double>(value), m_nDecimals).c_str());
  } else if (!m_strKept.empty()) {
    // An in-range real keeps its cleaned text while the user types; FormatReal could rewrite an
    // unfinished fraction.
    SetWindowTextA(m_hWnd, m_strKept.c_str());
  }
}

template <class T>
void CTRL_EDITVAL_CLASS<T>::SetValue(T value) {
  // ShowValue returns early on an empty box, so the flag is cleared first.
  m_bEmpty = 0;
  ShowValue(value, TRUE);
}

template <class T>
T CTRL_EDITVAL_CLASS<T>::ReadValue() {
  // An empty box counts as 0, or as the minimum when that is above 0: Min 5 gives 5, Min -10 gives
  // 0.
  const T nothing = m_Min > T{} ? m_Min : T{};
  std::string text = EditText(m_hWnd);
  if (text.empty()) {
    m_strKept.clear();
    m_bEmpty = 1;
    return nothing;
  }
  std::string cleaned = CleanNumberText(text);
  T value{};
  if (!m_bReal) {
    IntegerReading reading = ReadIntegerText(cleaned, m_nValueType);
    value = static_cast<T>(reading.value);
    m_strKept = reading.kept;
  } else {
    value = static_cast<T>(RoundToDecimals(std::atof(cleaned.c_str()), m_nDecimals));
    m_strKept = cleaned;
  }
  m_bEmpty = cleaned.empty() ? 1 : 0;
  return m_bEmpty ? nothing : value;
}

template <class T>
BOOL CTRL_EDITVAL_CLASS<T>::Enable(BOOL enable) {
  if (m_Spin.m_hWnd) EnableWindow(m_Spin.m_hWnd, enable);
  return EnableWindow(m_hWnd, enable);
}

template <class T>
void CTRL_EDITVAL_CLASS<T>::UpdateCtrl() {
  m_bEmpty = 0;
  ShowValue(m_lpValue ? *m_lpValue : T{}, TRUE);
}

template <class T>
void CTRL_EDITVAL_CLASS<T>::UpdateVar() {
  if ((m_lpDlg && m_lpDlg->m_bStoreLock) || !m_lpValue) return;
  T value = ReadValue();
  // ReadValue does not clamp, so a typed 150 with Max 99 is stored as 99.
  if (value < m_Min) value = m_Min;
  if (value > m_Max) value = m_Max;
  *m_lpValue = value;
}

template <class T>
void CTRL_EDITVAL_CLASS<T>::OnChange() {
  // Runs even when busy, so m_strKept and m_bEmpty follow the window after the control's own
  // writes too.
  ReadValue();
  if (m_bBusy) return;
  m_bBusy = 1;
  // SetWindowTextA resets the caret, so the selection is saved here and restored after the write.
  DWORD start = 0, end = 0;
  SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  T value = ReadValue();
  if (!m_bEmpty) ShowValue(value, FALSE);
  SendMessageA(m_hWnd, EM_SETSEL, start, static_cast<LPARAM>(end));
  m_bBusy = 0;
}

template <class T>
LRESULT CTRL_EDITVAL_CLASS<T>::OnNotify(WPARAM id, NMHDR* header) {
  if (!m_Spin.m_hWnd || !header || LOWORD(id) != m_Spin.m_nID || header->code != UDN_DELTAPOS) return 0;
  const auto* notice = reinterpret_cast<const NMUPDOWN*>(header);
  T value = SpinStepValue<T>(ReadValue(), m_Step, notice->iDelta, m_Min, m_Max);
  m_bEmpty = 0;
  // Otherwise ShowValue would put an integer edit's kept text back in place of the stepped value.
  m_strKept.clear();
  ShowValue(value, TRUE);
  // A nonzero answer to UDN_DELTAPOS keeps the spin control from changing its own position.
  return 1;
}

template <class T>
void CTRL_EDITVAL_CLASS<T>::OnKillFocus() {
  if (m_bBusy) return;
  m_bBusy = 1;
  T value = ReadValue();
  if (m_bEmpty) {
    m_bEmpty = 0;
    value = m_Min > T{} ? m_Min : T{};
  }
  // Leaving the edit shows the number that the variable will get ("-" alone reads as 0).
  if (!m_bReal) m_strKept.clear();
  ShowValue(value, TRUE);
  m_bBusy = 0;
}

template <class T>
LRESULT CTRL_EDITVAL_CLASS<T>::EditValProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CTRL_EDITVAL_CLASS<T>*>(GetPropA(window, kEditValProperty));
  if (!self || !self->m_lpOldProc) return DefWindowProcA(window, message, wParam, lParam);
  WNDPROC old = self->m_lpOldProc;
  switch (message) {
    case WM_DESTROY:
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      RemovePropA(window, kEditValProperty);
      self->m_lpOldProc = nullptr;  // a window made again later is taken over again
      break;
    case WM_CHAR:
      // Returning 0 without calling the old procedure drops the character.
      if (!NumberEditTakesChar(static_cast<unsigned int>(wParam), self->m_bReal != 0)) return 0;
      break;
    case WM_IME_COMPOSITION: {
      if (!(lParam & GCS_RESULTSTR)) break;
      char buffer[1024] = {};
      HIMC context = ImmGetContext(window);
      LONG length = ImmGetCompositionStringA(context, GCS_RESULTSTR, buffer, sizeof(buffer) - 1);
      ImmReleaseContext(window, context);
      std::string result(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
      // Each committed character is sent as WM_CHAR so that it meets the same filter; returning 0
      // then keeps the old procedure from inserting the composed text as well.
      for (char c : HalfWidthNumberChars(result)) SendMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
      return 0;
    }
    default: break;
  }
  return CallWindowProcA(old, window, message, wParam, lParam);
}

// Other value types need an instantiation here, because the bodies above are not in the header.
template class CTRL_EDITVAL_CLASS<int>;
template class CTRL_EDITVAL_CLASS<unsigned char>;
template class CTRL_EDITVAL_CLASS<short>;
template class CTRL_EDITVAL_CLASS<double>;
