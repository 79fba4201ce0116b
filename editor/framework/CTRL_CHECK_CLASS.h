#pragma once
// A check box bound to a flag variable of type T (int or unsigned char): ticked is 1, clear 0.

#include "editor/framework/CTRL_CLASS.h"

template <class T>
struct CHECK_PARAM {
  WORD nID = 0;
  T* lpValue = nullptr;
};

template <class T>
class CTRL_CHECK_CLASS : public CTRL_CLASS {
 public:
  CTRL_CHECK_CLASS();
  explicit CTRL_CHECK_CLASS(const CHECK_PARAM<T>& param);
  CTRL_CHECK_CLASS(const CTRL_CHECK_CLASS& other) = default;
  CTRL_CHECK_CLASS& operator=(const CTRL_CHECK_CLASS& other);

  void Create(DLG_CLASS* dlg);

  void UpdateCtrl() override;
  void UpdateVar() override;

  T* m_lpValue = nullptr;
  CHECK_PARAM<T> m_Param;
};

extern template class CTRL_CHECK_CLASS<int>;
extern template class CTRL_CHECK_CLASS<unsigned char>;
