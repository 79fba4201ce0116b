#pragma once
// A numeric edit bound to one variable of type T (int, unsigned char, short or double) with a
// range and a step, optionally with an up-down beside it. It filters typed and input-method
// characters to numbers, re-formats the text while the user types without moving the caret,
// clamps to the range, and writes the variable when the dialog collects values. The dialog
// owns the object (in a vector of its controls); the variable is the dialog's.

#include "editor/framework/CTRL_EDIT_CLASS.h"
#include "editor/framework/CTRL_SPIN_CLASS.h"

#include <string>

template <class T>
struct EDITVAL_PARAM {
  WORD nID = 0;
  T* lpValue = nullptr;
  T Min{};
  T Max{};
  WORD nSpinID = 0;  // 0: no up-down
  T Step{};
};

template <class T>
class CTRL_EDITVAL_CLASS : public CTRL_EDIT_CLASS {
 public:
  CTRL_EDITVAL_CLASS();
  explicit CTRL_EDITVAL_CLASS(const EDITVAL_PARAM<T>& param);
  CTRL_EDITVAL_CLASS(const CTRL_EDITVAL_CLASS& other) = default;
  CTRL_EDITVAL_CLASS& operator=(const CTRL_EDITVAL_CLASS& other);
  ~CTRL_EDITVAL_CLASS() override;

  // Binds the edit (and its up-down), takes over its window procedure and shows the variable.
  void Create(DLG_CLASS* dlg, const EDITVAL_PARAM<T>& param);
  void Create(DLG_CLASS* dlg) { Create(dlg, m_Param); }

  // Clamps and writes the value (reals: the typed text is kept unless forced or clamped).
  void ShowValue(T value, BOOL forced);
  // Shows a value without touching the variable.
  void SetValue(T value);
  // The window's text as a value of T, cut to the type's limits but not to the range; an
  // empty or invalid text reads as the minimum when that is above 0, else 0.
  T ReadValue();

  BOOL Enable(BOOL enable) override;
  void UpdateCtrl() override;
  void UpdateVar() override;
  void OnChange() override;
  LRESULT OnNotify(WPARAM id, NMHDR* header) override;
  void OnKillFocus() override;

  static LRESULT EditValProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  T* m_lpValue = nullptr;
  CTRL_SPIN_CLASS<T> m_Spin;
  T m_Min{};
  T m_Max{};
  T m_Step{};
  int m_nValueType = 0;
  int m_bReal = 0;
  int m_nDecimals = 0;
  int m_bEmpty = 0;       // the text read as nothing: nothing is written into the window
  std::string m_strKept;  // shown in place of the formatted value when not empty
  EDITVAL_PARAM<T> m_Param;

 private:
  void Unsubclass();
};

extern template class CTRL_EDITVAL_CLASS<int>;
extern template class CTRL_EDITVAL_CLASS<unsigned char>;
extern template class CTRL_EDITVAL_CLASS<short>;
extern template class CTRL_EDITVAL_CLASS<double>;
