#pragma once
// A trackbar bound to a numeric variable of type T (int or short), with an optional read-only
// buddy edit that shows the position. Every position change is reported to the dialog as a
// WM_COMMAND with the slider's id; the variable is written only when the dialog collects values.

#include "editor/framework/CTRL_EDITVAL_CLASS.h"

template <class T>
struct SLIDER_PARAM {
  WORD nID = 0;
  T* lpValue = nullptr;
  T Min{};
  T Max{};
  T Page{};
  T Line{};
  WORD nBuddyID = 0;  // 0: no buddy edit
};

template <class T>
class CTRL_SLIDER_CLASS : public CTRL_CLASS {
 public:
  CTRL_SLIDER_CLASS();
  explicit CTRL_SLIDER_CLASS(const SLIDER_PARAM<T>& param);
  CTRL_SLIDER_CLASS(const CTRL_SLIDER_CLASS& other) = default;
  CTRL_SLIDER_CLASS& operator=(const CTRL_SLIDER_CLASS& other);

  void Create(DLG_CLASS* dlg, const SLIDER_PARAM<T>& param);
  void Create(DLG_CLASS* dlg) { Create(dlg, m_Param); }

  BOOL Enable(BOOL enable) override;
  void UpdateCtrl() override;
  void UpdateVar() override;
  // Always 0, so that the dialog offers the scroll message to its other controls too.
  LRESULT OnScroll(WPARAM wParam, LPARAM lParam) override;

  T* m_lpValue = nullptr;
  T m_Min{};
  T m_Max{};
  T m_nPage{};
  T m_nLine{};
  CTRL_EDITVAL_CLASS<T> m_Buddy;
  SLIDER_PARAM<T> m_Param;

 private:
  void SetRange();
  void ShowInBuddy(T value);
  void ReportChange();
};

extern template class CTRL_SLIDER_CLASS<int>;
extern template class CTRL_SLIDER_CLASS<short>;
