#pragma once
// The up-down beside a numeric edit. It is not registered in the dialog's control list: its
// notifications reach the edit that holds it, and it never writes the edit's text itself.

#include "editor/framework/CTRL_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/ui_types.h"

template <class T>
struct SPIN_PARAM {
  WORD nID = 0;
  HWND hBuddy = nullptr;
  T* lpValue = nullptr;
  T Step{};
  T Min{};
  T Max{};
};

template <class T>
class CTRL_SPIN_CLASS : public CTRL_CLASS {
 public:
  CTRL_SPIN_CLASS() { m_nType = CTRL_TYPE_SPIN; }

  // Binds the up-down and gives it the range (reals cut to whole numbers for the message).
  void Create(DLG_CLASS* dlg, const SPIN_PARAM<T>& param) {
    Attach(dlg, param.nID);
    m_lpValue = param.lpValue;
    m_hBuddy = param.hBuddy;
    m_Step = param.Step;
    m_Min = param.Min;
    m_Max = param.Max;
    SendMessageA(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(ToRangeEnd(m_Min)),
                 static_cast<LPARAM>(ToRangeEnd(m_Max)));
  }

  // A limit as the 32-bit end of the up-down's range.
  static LONG ToRangeEnd(T value) {
    double v = static_cast<double>(value);
    if (v <= -2147483648.0) return static_cast<LONG>(-2147483647 - 1);
    if (v >= 2147483647.0) return 2147483647;
    return static_cast<LONG>(v);
  }

  T* m_lpValue = nullptr;
  HWND m_hBuddy = nullptr;
  T m_Step{};
  T m_Min{};
  T m_Max{};
};
