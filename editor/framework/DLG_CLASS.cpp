/*
 * Opens dialogs from resource templates, modal or modeless, and takes them down again.
 * BindInstance first ties the object to a slot and a dialog procedure; DoModal and CreateModeless
 * refuse to open without that tie. The window's procedure is expected to have m_hWnd set when
 * OnInitDialog runs, which lists the window, subclasses it and builds the scroll bars. Other
 * windows hidden or disabled at opening come back through RestoreOthers. Close ends the window but
 * keeps the object usable, while LetGo cuts every tie before the object goes.
 */
#include "editor/framework/DLG_CLASS.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/window/WND_MANAGER.h"

namespace {

// The window property through which DialogSubclassProc finds the object that OnInitDialog stored.
constexpr char kProperty[] = "DLG_CLASS";
constexpr char kNoResources[] = "システムリソース不足です！";

// Shared by all dialogs and read when AttachBars runs, so SetScrollBarIds affects only dialogs
// initialised afterwards.
WORD gHorizontalBarId = 1196;
WORD gVerticalBarId = 1197;

}  // namespace

DLG_CLASS::DLG_CLASS(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry) {
  m_nKind = kind;
  m_HScroll.m_nType = m_VScroll.m_nType = CTRL_TYPE_SCROLL;
  Setup(resourceId, parent, registry);
}

DLG_CLASS::DLG_CLASS(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                     int anchorCenter)
    : WND_CLASS(anchor, anchorCenter) {
  m_nKind = kind;
  m_HScroll.m_nType = m_VScroll.m_nType = CTRL_TYPE_SCROLL;
  Setup(resourceId, parent, registry);
}

DLG_CLASS::~DLG_CLASS() {
  LetGo();
  Destruct();
}

// Released while one of its procedures runs, the object is still whole: its window goes as a
// derived destructor's Close makes it go, heard by the object itself (a palette stores its place).
void DLG_CLASS::Unlink() {
  // Close destroys a modeless window at once, but EndDialog only marks a modal one to end. LetGo
  // therefore tests the window again and handles whichever case is left.
  if (m_hWnd && IsWindow(m_hWnd)) Close(m_nResult);
  LetGo();
}

void DLG_CLASS::LetGo() {
  // A window that outlives its object would route messages to freed memory: the object lets go
  // of its class's procedure first and then destroys the window.
  if (m_ppInstance && *m_ppInstance == this) *m_ppInstance = nullptr;
  if (m_hWnd && IsWindow(m_hWnd)) {
    HWND window = m_hWnd;
    // Cleared before the window is destroyed, so code reached from the destruction finds no window
    // and does not try to close it again.
    m_hWnd = nullptr;
    RestoreOthers();
    if (m_bModeless) DestroyWindow(window);
    else EndDialog(window, m_nResult);
  }
  if (m_pManager) m_pManager->Remove(this);
}

void DLG_CLASS::Setup(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry) {
  HWND parentWindow = parent ? parent->m_hWnd : nullptr;
  m_lpPrevProc = nullptr;
  m_lpParentDlg = parent;
  WND_CLASS::Setup(resourceId, parentWindow, registry);
}

bool DLG_CLASS::BindInstance(DLG_CLASS** slot, WNDPROC procedure) {
  DLG_CLASS* current = *slot;
  // A slot serves one open dialog at a time. If another object holds it with a live window, this
  // object is left without a procedure, which makes IsCurrentInstance false and later opening
  // attempts return 0. A holder without a window is simply replaced.
  if (current && current != this && current->m_hWnd && IsWindow(current->m_hWnd)) {
    WriteReport("ダイアログ %u は既に開いています", static_cast<unsigned>(m_wResId));
    m_ppInstance = nullptr;
    m_pfnDlgProc = nullptr;
    return false;
  }
  // When the object moves to a different slot, the old one must not go on pointing to it.
  if (m_ppInstance && m_ppInstance != slot && *m_ppInstance == this) *m_ppInstance = nullptr;
  *slot = this;
  m_ppInstance = slot;
  m_pfnDlgProc = procedure;
  return true;
}

bool DLG_CLASS::IsCurrentInstance() const { return m_pfnDlgProc && (!m_ppInstance || *m_ppInstance == this); }

void DLG_CLASS::ReportMissingCtrl(WORD id) {
  WriteReport("コントロールID 【%u】 が見つかりません！", static_cast<unsigned>(id));
  ErrorBoxF("コントロールID 【%u】 が見つかりません！", static_cast<unsigned>(id));
}

void DLG_CLASS::ReportNoResources() {
  ECMSP("%s", kNoResources);
  WriteReport("%s (%u)", kNoResources, static_cast<unsigned>(m_wResId));
  MessageBeep(0);
  ErrorBox(kNoResources);
}

void DLG_CLASS::ApplyStartFlags() {
  // Remembers what was applied, so RestoreOthers reverses just that and not flags changed in
  // m_nStartFlags later.
  m_nAppliedFlags = m_nStartFlags & (DLG_HIDE_OTHERS | DLG_DISABLE_OTHERS);
  if (!m_pManager) return;
  if (m_nAppliedFlags & DLG_HIDE_OTHERS) m_pManager->ShowAll(false);
  if (m_nAppliedFlags & DLG_DISABLE_OTHERS) m_pManager->EnableAll(false);
}

// Undoes ApplyStartFlags once, whichever comes first: WM_DESTROY or the end of DoModal.
void DLG_CLASS::RestoreOthers() {
  // Copied and cleared before anything is shown or enabled, so a second call, even a nested one,
  // finds 0 and does nothing.
  int flags = m_nAppliedFlags;
  m_nAppliedFlags = 0;
  if (!m_pManager) return;
  if (flags & DLG_HIDE_OTHERS) m_pManager->ShowAll(true);
  if (flags & DLG_DISABLE_OTHERS) m_pManager->EnableAll(true);
}

int DLG_CLASS::DoModal(int startFlags) {
  if (m_hWnd && IsWindow(m_hWnd)) return 0;
  if (!IsCurrentInstance()) {
    WriteReport("ダイアログ %u を開けません", static_cast<unsigned>(m_wResId));
    return 0;
  }
  // No window is open at this point, so this only empties the control list and resets the result.
  Close(0);
  m_bModeless = 0;
  m_nStartFlags = startFlags;
  ApplyStartFlags();
  // Does not return until the dialog has ended; the value given to EndDialog comes back as the
  // result.
  INT_PTR result = DialogBoxParamA(m_hInst, MAKEINTRESOURCEA(m_wResId), m_hParent, m_pfnDlgProc, 0);
  m_hWnd = nullptr;
  RestoreOthers();
  // -1 is how the system reports that the dialog could not be made, so a dialog cannot use it as
  // an ordinary result.
  if (result == -1) ReportNoResources();
  return static_cast<int>(result);
}

int DLG_CLASS::CreateModeless(int startFlags, bool show) {
  // An open modeless window is destroyed and made anew. If a window still exists afterwards it is
  // a modal one whose loop has not finished, and the call is refused.
  Close(0);
  if (m_hWnd && IsWindow(m_hWnd)) return 0;
  if (!IsCurrentInstance()) {
    WriteReport("ダイアログ %u を開けません", static_cast<unsigned>(m_wResId));
    return 0;
  }
  m_bModeless = 1;
  m_nStartFlags = startFlags;
  ApplyStartFlags();
  HWND window = CreateDialogParamA(m_hInst, MAKEINTRESOURCEA(m_wResId), m_hParent, m_pfnDlgProc, 0);
  if (!window) {
    // The Editor stays open with the user's data: reported, not closed.
    RestoreOthers();
    ReportNoResources();
    m_hWnd = nullptr;
    return 0;
  }
  m_hWnd = window;
  Show(show);
  return 1;
}

void DLG_CLASS::Close(int result) {
  // Stored even when no window is open, because LetGo passes it to EndDialog later.
  m_nResult = result;
  m_Ctrls.clear();
  if (!m_hWnd || !IsWindow(m_hWnd)) return;
  if (m_bModeless)
    DestroyWindow(m_hWnd);
  else
    EndDialog(m_hWnd, result);
}

void DLG_CLASS::Destruct() { m_Ctrls.ReleaseAll(); }

void DLG_CLASS::SetScrollBarIds(WORD horizontal, WORD vertical) {
  gHorizontalBarId = horizontal;
  gVerticalBarId = vertical;
}

WORD DLG_CLASS::HorizontalBarId() { return gHorizontalBarId; }
WORD DLG_CLASS::VerticalBarId() { return gVerticalBarId; }

LRESULT DLG_CLASS::DialogSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* dlg = static_cast<DLG_CLASS*>(GetPropA(window, kProperty));
  // Falls back to default handling when the property or the previous procedure is missing, since
  // there is then nothing to forward to.
  if (!dlg || !dlg->m_lpPrevProc) return DefWindowProcA(window, message, wParam, lParam);
  return CallWindowProcA(dlg->m_lpPrevProc, window, message, wParam, lParam);
}

void DLG_CLASS::LayoutBars() {
  // The bars lie just outside the view: for a view of 640 x 480 at (0, 0) the horizontal one
  // starts at y 480 and the vertical one at x 640.
  if (m_HScroll.m_hWnd)
    SetWindowPos(m_HScroll.m_hWnd, nullptr, m_nViewX, m_nViewY + m_nViewH, m_nViewW, GetSystemMetrics(SM_CYHSCROLL),
                 SWP_NOZORDER);
  if (m_VScroll.m_hWnd)
    SetWindowPos(m_VScroll.m_hWnd, nullptr, m_nViewX + m_nViewW, m_nViewY, GetSystemMetrics(SM_CXVSCROLL), m_nViewH,
                 SWP_NOZORDER);
}

void DLG_CLASS::AttachBars() {
  // Bit 1 asks for the horizontal bar and bit 2 for the vertical one, so 3 gives both.
  if (m_byScrollFlags & 1) {
    SCROLL_PARAM param;
    param.nID = gHorizontalBarId;
    m_HScroll.Create(this, param);
    m_Ctrls.push_back(&m_HScroll);
  }
  if (m_byScrollFlags & 2) {
    SCROLL_PARAM param;
    param.nID = gVerticalBarId;
    m_VScroll.Create(this, param);
    m_Ctrls.push_back(&m_VScroll);
  }
  LayoutBars();
  if (m_byScrollFlags & 1) m_HScroll.SetPos(0);
  if (m_byScrollFlags & 2) m_VScroll.SetPos(0);
}

void DLG_CLASS::OnInitDialog(WPARAM, LPARAM) {
  m_Ctrls.clear();
  if (m_bModeless && m_pManager) {
    m_pRegistered = this;
    bool listed = false;
    // Looks for the object first, so a dialog opened repeatedly is not listed twice.
    for (WND_CLASS* window : m_pManager->m_Windows) listed = listed || window == this;
    if (!listed) m_pManager->m_Windows.push_back(this);
  }
  // Subclassing the same window twice would store DialogSubclassProc as its own predecessor, and
  // every message would then call itself without end.
  if (GetPropA(m_hWnd, kProperty) != this) {
    SetPropA(m_hWnd, kProperty, this);
    m_lpPrevProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DialogSubclassProc)));
  }
  RefreshLayout();
  AttachBars();
  PlaceWindow();
  // A failed hook is reported, but the dialog carries on.
  if (!m_Hook.Set(m_hWnd, m_bModeless, 0)) ErrorBoxF("KeyboardHookに失敗!");
  UpdateMouse(0, 7);
  m_Mouse2 = m_Mouse;
  // right and bottom serve as width and height here; unless both are positive the size is left
  // alone.
  if (m_DesiredClient.right > 0 && m_DesiredClient.bottom > 0)
    SetClientSize(m_DesiredClient.right, m_DesiredClient.bottom);
}
