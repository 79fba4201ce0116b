#pragma once
// The base of every Editor dialog and property-sheet page. The object is the program's side of
// a dialog made from a template: it keeps the list of its control objects, routes the window's
// notifications to them by type code, moves values between controls and variables, gives a
// dialog larger than its window two scroll bars, and opens the dialog modal or modeless. The
// code that opens a dialog creates the object with new and deletes it afterwards.
//
// Each concrete dialog class has one current instance and one procedure (DLG_INSTANCE below):
// its constructor calls BindClass<itself>() and then fills its control vectors, whose elements
// carry their parameter records; OnInitDialog registers them with AddCtrls.

#include "editor/framework/CTRL_CLASS.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/CTRL_SCROLL_CLASS.h"
#include "editor/framework/cHook.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/window/WND_CLASS.h"

#include <vector>

class PROP_CLASS;
class WND_MANAGER;

// Start flags of DoModal and CreateModeless.
constexpr int DLG_HIDE_OTHERS = 2;
constexpr int DLG_DISABLE_OTHERS = 4;

class DLG_CLASS : public WND_CLASS {
 public:
  // kind: 1 ordinary dialog, 2 property-sheet page.
  DLG_CLASS(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry);
  // The modal editors that open next to the control that called them: placed against `anchor`
  // (centred on it when anchorCenter is 1).
  DLG_CLASS(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
            int anchorCenter);
  ~DLG_CLASS() override;

  void Setup(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  // Answers the value given to Close; 0 (nothing opened) while the object has a window, and
  // -1 when the dialog could not be made (reported; the Editor stays open).
  int DoModal(int startFlags);
  // 1 when the modeless window was made; an open one is destroyed and made afresh.
  int CreateModeless(int startFlags, bool show);
  void Close(int result);
  void Destruct();

  int OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void RedrawList() override;
  virtual void OnInitDialog(WPARAM wParam, LPARAM lParam);

  // The id of the control whose notification counts as a value change, or 0.
  WORD GetChangedCtrl(WPARAM wParam) const;
  void UpdateCtrls();
  // Skips the controls with the id of `except`; answers the number of registered controls.
  int UpdateCtrlsExcept(const CTRL_CLASS* except);
  void RefreshCtrls(int hint);
  int RefreshCtrlsExcept(int hint, const CTRL_CLASS* except);
  void UpdateVars();
  // Ids ended by 0; each is placed behind its predecessor in the tab order.
  void SetTabOrder(const WORD* ids);
  // Scrolls the dialog's bars one step while the mouse is held outside the view.
  void EdgeScroll(int& x, int& y);

  static void SetScrollBarIds(WORD horizontal, WORD vertical);
  static WORD HorizontalBarId();
  static WORD VerticalBarId();
  // The shared edge-scroll counters (left, right, top, bottom).
  static void ResetEdgeCounters();

  // Binds every element of `ctrls` to its item (each control class's Create(DLG_CLASS*) reads
  // its own parameter record) and registers it; answers the number of elements.
  template <class T>
  int AddCtrls(std::vector<T>& ctrls) {
    for (T& ctrl : ctrls) {
      ctrl.Create(this);
      m_Ctrls.push_back(&ctrl);
    }
    return static_cast<int>(ctrls.size());
  }
  // The opening of a dialog built around a record list: hides the drawing area, turns the
  // right-click menu on, then binds `list` to its item and registers it.
  template <class List>
  void AddRecordList(List& list) {
    m_Picture.Show(0);
    m_bRightMenu = 1;
    list.Create(this);
    m_Ctrls.push_back(&list);
  }
  // The first element with the id; null (reported, the Editor stays open) when there is none.
  template <class T>
  T* FindCtrl(std::vector<T>& ctrls, WORD id) {
    for (T& ctrl : ctrls)
      if (ctrl.m_nID == id) return &ctrl;
    ReportMissingCtrl(id);
    return nullptr;
  }
  template <class T>
  BOOL EnableCtrl(std::vector<T>& ctrls, WORD id, BOOL enable) {
    T* ctrl = FindCtrl(ctrls, id);
    return ctrl ? ctrl->Enable(enable) : FALSE;
  }

  // After a completed right click (CheckRightClick) on the initialised dialog: the first of
  // `lists` with a row under the mouse selects that row and opens its context menu there.
  template <class... Lists>
  void ListMenuOnRightClick(Lists&... lists) {
    if (!m_bInit || !CheckRightClick()) return;
    POINT point{m_nMouseScreenX, m_nMouseScreenY};
    auto open = [this, point](auto& list) {
      if (!list.SelectAtPoint(point)) return false;
      ShowPopupMenu(list.m_hMenu);
      return true;
    };
    (void)(open(lists) || ...);
  }

  // The window procedure of a modal dialog built around record lists: the base handling, then a
  // list's context menu after a right click; the close box ends the dialog with 0.
  template <class... Lists>
  LRESULT ListDialogMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Lists&... lists) {
    int handled = OnMessage(window, message, wParam, lParam);
    ListMenuOnRightClick(lists...);
    if (message == WM_CLOSE) {
      Close(0);
      return 1;
    }
    return handled;
  }

  // Makes this object the current instance of class D and gives the window part D's procedure.
  // Refused, with a report line, while another object of D has a window: then this object
  // opens nothing.
  template <class D>
  bool BindClass();

  // Whether this object may open its window (it holds its class's current instance).
  bool IsCurrentInstance() const;
  static void ReportMissingCtrl(WORD id);
  // "システムリソース不足です！" to the report log and a box, and a beep.
  void ReportNoResources();

  // Members, in this order.
  int m_bModeless = 0;
  int m_nStartFlags = 0;
  WNDPROC m_lpPrevProc = nullptr;
  int m_nResult = 0;
  cHook m_Hook;
  DLG_CLASS* m_lpParentDlg = nullptr;
  PROP_CLASS* m_lpSheet = nullptr;
  CTRL_PICTURE_CLASS m_Picture;
  CTRL_SCROLL_CLASS m_HScroll;
  CTRL_SCROLL_CLASS m_VScroll;
  int m_bReload = 0;
  int m_bStoreLock = 0;
  VECTOR_CLASS<CTRL_CLASS*> m_Ctrls;
  // Set by a concrete OnInitDialog as its last step; command handlers ignore commands before.
  int m_bInit = 0;

 protected:
  void Unlink() override;
  bool BindInstance(DLG_CLASS** slot, WNDPROC procedure);

 private:
  // Unbinds the class's procedure, then ends the window, and leaves the registry.
  void LetGo();
  void ApplyStartFlags();
  void RestoreOthers();
  void AttachBars();
  void LayoutBars();
  void PostScrollKey(int virtualKey);
  static LRESULT DialogSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  DLG_CLASS** m_ppInstance = nullptr;  // the class's current-instance slot
  int m_nAppliedFlags = 0;             // start flags applied and not yet undone
};

// The current instance and the procedure of dialog class D: every message of the class's
// window goes to the most recently bound object of D.
template <class D>
struct DLG_INSTANCE {
  static DLG_CLASS* s_pCurrent;
  static LRESULT ClassDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DLG_CLASS* dlg = s_pCurrent;
    if (!dlg) return 0;
    WND_CLASS::Dispatch running(*dlg);
    return dlg->DialogProc(window, message, wParam, lParam);
  }
};
template <class D>
DLG_CLASS* DLG_INSTANCE<D>::s_pCurrent = nullptr;

template <class D>
bool DLG_CLASS::BindClass() {
  return BindInstance(&DLG_INSTANCE<D>::s_pCurrent, &DLG_INSTANCE<D>::ClassDialogProc);
}
