#pragma once
// The base of every control object of an Editor dialog: it stands for one dialog item of its
// owner dialog and receives the notifications the dialog routes to it by type code. Dialogs
// hold their controls by value in typed vectors; the owner's control list points into them.
// A control owns neither its window (the dialog template's) nor its bound variable.

#include "platform/core/win_types.h"

#include <string>

class DLG_CLASS;

// Type codes; the dialog's command routing decides by them which notifications a control gets.
enum CTRL_TYPE : int {
  CTRL_TYPE_LABEL = 0,
  CTRL_TYPE_BUTTON = 1,
  CTRL_TYPE_EDITVAL = 2,
  CTRL_TYPE_EDITSTR = 3,
  CTRL_TYPE_PICTURE = 4,
  CTRL_TYPE_CHECK = 5,
  CTRL_TYPE_COMBO = 7,
  CTRL_TYPE_LIST = 8,
  CTRL_TYPE_SPIN = 9,
  CTRL_TYPE_SLIDER = 10,
  CTRL_TYPE_SCROLL = 11,
};

// The parameter record of controls that carry the dialog-item id alone (buttons, labels).
struct CTRL_PARAM {
  WORD nID = 0;
};

struct CTRL_POS {
  int x = 0;
  int y = 0;
};

struct NMHDR;

class CTRL_CLASS {
 public:
  CTRL_CLASS() = default;
  // Copies every base member.
  CTRL_CLASS(const CTRL_CLASS& other) = default;
  // Copies only the window, the id and the text: a copy never takes over the owner, the parent
  // window, the type code or the positions.
  CTRL_CLASS& operator=(const CTRL_CLASS& other);
  virtual ~CTRL_CLASS();

  // Virtual slots, in this order.
  virtual BOOL Enable(BOOL enable);
  virtual void UpdateCtrl() {}
  // Overrides do nothing while the owner dialog's store lock is set.
  virtual void UpdateVar() {}
  virtual void OnChange() {}
  virtual LRESULT OnNotify(WPARAM, NMHDR*) { return 0; }
  virtual LRESULT OnScroll(WPARAM, LPARAM) { return 0; }
  virtual void Reserved7() {}
  virtual void EndUpdate() {}
  virtual void OnKillFocus() {}
  virtual void BeginUpdate() {}
  virtual void OnKeyDown(int virtualKey, LPARAM keyData, int controlHeld) {
    (void)virtualKey, (void)keyData, (void)controlHeld;
  }

  // Binds the object to item `id` of `dlg`; a missing item leaves m_hWnd null.
  void Attach(DLG_CLASS* dlg, WORD id);
  void UpdatePos();
  // (x, y) in the owner's client area; keeps the size.
  void Move(int x, int y);
  void SetSize(int width, int height);
  // Screen coordinates; all four edges of the window rectangle count as inside.
  bool HitTest(POINT screenPoint) const;
  void RemoveStyle(DWORD bits);
  void Show(int show);
  void SetCaption(const std::string& text);
  void SetWindowText(const char* text);
  void Destruct();

  HWND m_hWnd = nullptr;
  WNDPROC m_lpOldProc = nullptr;
  DLG_CLASS* m_lpDlg = nullptr;
  HWND m_hParent = nullptr;
  int m_nType = 0;
  WORD m_nID = 0;
  HMENU m_hMenu = nullptr;
  CTRL_POS m_ScreenPos;
  CTRL_POS m_ClientPos;
  int m_bBusy = 0;
  std::string m_strText;
};
