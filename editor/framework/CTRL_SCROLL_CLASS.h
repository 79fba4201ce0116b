#pragma once
// A scroll bar: either a scroll-bar item of a dialog (addressed as SB_CTL) or the standard bar of
// another window (SB_HORZ / SB_VERT of the window whose handle the bound pointer holds, so the
// object follows a window that is re-created). Every dialog holds two of them.

#include "editor/framework/CTRL_CLASS.h"

struct SCROLL_PARAM {
  WORD nID = 0;
  HWND* lpBoundWnd = nullptr;  // null: the bar control itself
  int nBar = 0;                // SB_HORZ or SB_VERT of the bound window
  int nReserved = 0;
  int nMin = 0;
  int nMax = 0;
  int nPage = 0;
  int bRedraw = 0;  // redraw of the first range-and-page call
};

class CTRL_SCROLL_CLASS : public CTRL_CLASS {
 public:
  CTRL_SCROLL_CLASS();
  CTRL_SCROLL_CLASS(const CTRL_SCROLL_CLASS& other) = default;
  CTRL_SCROLL_CLASS& operator=(const CTRL_SCROLL_CLASS& other);
  ~CTRL_SCROLL_CLASS() override;

  // Attaches to the item, sets range and page and subclasses the bar window (no context menu).
  void Create(DLG_CLASS* dlg, const SCROLL_PARAM& param);
  // WM_HSCROLL / WM_VSCROLL: true when the message came from this bar and its position moved.
  bool HandleScroll(WPARAM code, LPARAM barWindow);
  bool ScrollBy(int delta);
  int GetPos() const;
  void SetPos(int position);
  // Answers the position the bar took.
  int AddPos(int delta);
  void SetRange(int minimum, int maximum);
  int SetPage(int page);
  int GetMin() const { return m_nMin; }
  int GetMax() const { return m_nMax; }
  int GetPage() const { return m_nPage; }

  HWND* m_lpBoundWnd = nullptr;
  int m_nBar = 0;
  int m_nReserved = 0;
  int m_nMin = 0, m_nMax = 0, m_nPage = 0;
  int m_bRedraw = 0;
  SCROLL_PARAM m_Param;

 private:
  // The window and bar kind every call addresses.
  HWND BarWindow(int* bar) const;
};
