/*
 * Turns window messages into virtual calls and governs the lifetime of the window object and its
 * surfaces. OnMessage stores the handle, tries the pending first layout and samples the mouse
 * before it dispatches, and CheckRightClick then judges that sample. Surface and paint hooks are
 * shared by all windows behind one lock, and must be installed before a window is constructed if
 * it is to have surfaces. A Dispatch on the stack makes Release postpone the deletion.
 */
#include "shared/window/WND_CLASS.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "shared/boxes/message_box.h"
#include "shared/window/menu_key.h"
#include "shared/window/message_names.h"

#include <mutex>

namespace {

std::mutex gHooksLock;
WindowSurfaceHooks gSurfaceHooks;
std::function<void(HWND, const std::function<void()>&)> gPaintBracket;

// Hands out a copy so that hooks run without the lock; a hook that came back here while it was
// held would lock the same non-recursive mutex twice.
WindowSurfaceHooks SurfaceHooks() {
  std::lock_guard<std::mutex> guard(gHooksLock);
  return gSurfaceHooks;
}

}  // namespace

void SetWindowSurfaceHooks(WindowSurfaceHooks hooks) {
  std::lock_guard<std::mutex> guard(gHooksLock);
  gSurfaceHooks = std::move(hooks);
}

void SetWindowPaintBracket(std::function<void(HWND, const std::function<void()>&)> bracket) {
  std::lock_guard<std::mutex> guard(gHooksLock);
  gPaintBracket = std::move(bracket);
}

WND_CLASS::WND_CLASS() {
  WindowSurfaceHooks hooks = SurfaceHooks();
  if (hooks.create) {
    m_pScreen = hooks.create();
    m_pContent = hooks.create();
  }
  InitMembers();
}

WND_CLASS::~WND_CLASS() { Destruct(); }

WND_CLASS::Dispatch::Dispatch(WND_CLASS& object) : m_Object(object) { ++m_Object.m_nDispatching; }

WND_CLASS::Dispatch::~Dispatch() {
  // With two nested procedures the inner one only lowers the count from 2 to 1 and the outer one
  // deletes. Nothing may touch m_Object after the delete.
  if (--m_Object.m_nDispatching == 0 && m_Object.m_bReleased) delete &m_Object;
}

// Ends in delete, so the object must come from new, and a caller without a Dispatch must not use
// it afterwards.
void WND_CLASS::Release() {
  if (m_nDispatching == 0) {
    delete this;
    return;
  }
  if (m_bReleased) return;
  // Set before Unlink, so a Release that Unlink sets off returns at the check above instead of
  // unlinking again.
  m_bReleased = true;
  Unlink();
}

void WND_CLASS::InitMembers() {
  m_hWnd = nullptr;
  m_hInst = nullptr;
  m_wResId = 0;
  m_hParent = nullptr;
  m_hSheet = nullptr;
  m_pManager = nullptr;
  m_nViewX = m_nViewY = m_nViewW = m_nViewH = 0;
  m_hToolBar = m_hStatusBar = nullptr;
  m_bRightArmed = 0;
  m_bWantMenu = m_bWantToolBar = m_bWantStatusBar = 0;
  m_bRightMenu = m_bLaidOut = m_bInCommand = m_bTrace = 0;
  m_hAnchor = m_hCenterAnchor = nullptr;
  m_bCenter = 0;
  m_Accelerators.clear();
  m_nSavedX = m_nSavedY = -1000;
}

void WND_CLASS::Setup(WORD resourceId, HWND parent, WND_MANAGER* registry) {
  m_wResId = resourceId;
  m_hParent = parent;
  m_pManager = registry;
  m_hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(GetMainWindowHandle(), GWLP_HINSTANCE));
}

// Pointers are cleared once released, so the destructor may follow an explicit call without
// releasing a surface twice.
void WND_CLASS::Destruct() {
  m_strName.clear();
  m_Accelerators.clear();
  WindowSurfaceHooks hooks = SurfaceHooks();
  for (DIB_CLASS** surface : {&m_pContent, &m_pScreen}) {
    if (*surface && hooks.destroy) hooks.destroy(*surface);
    *surface = nullptr;
  }
}

void WND_CLASS::BlitBack() {
  WindowSurfaceHooks hooks = SurfaceHooks();
  if (m_pContent && m_pScreen && hooks.blitBack) hooks.blitBack(m_pContent, m_pScreen, m_nViewX, m_nViewY);
}

int WND_CLASS::AcceptCommand(int) { return 1; }

void WND_CLASS::EndCommand() { m_bInCommand = 0; }

void WND_CLASS::TraceMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  ECSP("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strName.c_str(), GetMessageName(message),
       static_cast<unsigned>(wParam), static_cast<unsigned>(HIWORD(wParam)), static_cast<unsigned>(LOWORD(wParam)),
       static_cast<int>(lParam), static_cast<int>(HIWORD(static_cast<std::uintptr_t>(lParam))),
       static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam))));
}

// Lays the bars out once both exist (or are not wanted), then gives the view its desired size.
void WND_CLASS::FirstLayout() {
  if (m_bLaidOut) return;
  // A wanted bar that has no handle yet postpones the layout; OnMessage tries again with the next
  // message.
  if (!(m_hToolBar || !m_bWantToolBar) || !(m_hStatusBar || !m_bWantStatusBar)) return;
  // Set before the moves below, so a message they send back through OnMessage cannot start the
  // layout again.
  m_bLaidOut = 1;
  if (!m_bWantToolBar && !m_bWantStatusBar) return;
  CalcFrames();
  MoveTo(m_nPosX, m_nPosY);
  if (m_DesiredClient.right != 0) SetClientSize(m_DesiredClient.right, m_DesiredClient.bottom);
}

void WND_CLASS::ResizeStatusBar(WPARAM wParam, LPARAM lParam) {
  if (m_hToolBar) SendMessageA(m_hToolBar, WM_SIZE, wParam, lParam);
  if (!m_hStatusBar) return;
  int height = GetStatusBarHeight();
  // The bar sits on the lower edge of the client area: with a bottom of 480 and a height of 20 its
  // top is 460.
  MoveWindow(m_hStatusBar, 0, m_ClientRect.bottom - height, m_nViewW, height, TRUE);
  SendMessageA(m_hStatusBar, WM_SIZE, wParam, lParam);
}

int WND_CLASS::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Taken from the message itself because creation messages arrive before the creating call has
  // returned a handle.
  m_hWnd = window;
  if (message == WM_COMMAND) {
    // A command that arrives while another is running, for instance from a modal loop, is dropped
    // and answered 0. EndCommand opens the gate again.
    if (m_bInCommand) return 0;
    m_bInCommand = 1;
  }
  if (m_bTrace && message != WM_GETTEXT) TraceMessage(message, wParam, lParam);
  FirstLayout();
  UpdateMouse(0, 7);
  switch (message) {
    case WM_DESTROY: m_hWnd = nullptr; return 1;
    case WM_MOVE: {
      RECT outer{};
      if (GetWindowRect(m_hWnd, &outer)) m_nPosX = outer.left, m_nPosY = outer.top;
      return 1;
    }
    case WM_SIZE:
      RefreshLayout();
      ResizeStatusBar(wParam, lParam);
      return 1;
    case WM_ACTIVATEAPP: return 1;
    case WM_PAINT: {
      std::function<void(HWND, const std::function<void()>&)> bracket;
      {
        std::lock_guard<std::mutex> guard(gHooksLock);
        // Copied so that painting runs without the lock: a BlitBack called from OnPaint takes the
        // same lock through SurfaceHooks.
        bracket = gPaintBracket;
      }
      if (bracket)
        bracket(m_hWnd, [this] { OnPaint(); });
      else
        OnPaint();
      return 1;
    }
    case WM_GETMINMAXINFO: GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 1;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      // Touches the object after the handler has returned, so a handler that closes its own window
      // relies on a Dispatch to keep the object alive until here.
      EndCommand();
      return 1;
    case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return 1;
    case WM_LBUTTONDOWN: OnLButtonDown(wParam, lParam); return 1;
    case WM_RBUTTONDOWN: OnRButtonDown(wParam, lParam); return 1;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(wParam, lParam); return 1;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(wParam, lParam); return 1;
    case WM_LBUTTONUP: OnLButtonUp(wParam, lParam); return 1;
    case WM_RBUTTONUP: OnRButtonUp(wParam, lParam); return 1;
    default: return 0;
  }
}

int WND_CLASS::UpdateMouse(int anywhere, int flags) {
  POINT point{};
  if (!GetCursorPos(&point)) {
    ECSP("GetCursorPos失敗！");
    return 0;
  }
  if (!ScreenToClient(m_hWnd, &point)) return 0;  // no window yet
  // Positions are relative to the view: a client point (50, 40) with the view at (10, 30) becomes
  // (40, 10). Outside the view the old state stays unless `anywhere` is set.
  int x = point.x - m_nViewX, y = point.y - m_nViewY;
  if (!anywhere && (x < 0 || x >= m_nViewW || y < 0 || y >= m_nViewH)) return 0;
  m_Mouse.x = x;
  m_Mouse.y = y;
  RECT outer{};
  GetWindowRect(m_hWnd, &outer);
  m_nMouseScreenX = outer.left + x;
  m_nMouseScreenY = outer.top + m_nFrameTop + m_nToolBarH + y;
  HWND active = GetActiveWindow();
  // The position is followed even in an inactive window, but the rest of the mouse state is
  // updated only while this window or its property sheet is active.
  if (active && (active == m_hWnd || active == m_hSheet)) m_Mouse.Update(flags);
  return 1;
}

namespace {

const WND_CLASS* gMenuByKey = nullptr;

}  // namespace

void AskMenuByKey(const WND_CLASS* window) { gMenuByKey = window; }

void ForgetMenuByKey() { gMenuByKey = nullptr; }

int WND_CLASS::CheckRightClick() {
  if (!m_bRightMenu) return 0;
  // A request from the keyboard skips the button checks and is used up by the one window it names.
  if (gMenuByKey == this) {
    gMenuByKey = nullptr;
    return 1;
  }
  // Remembered before the flag is set, so a press seen on the very first look does not arm. If the
  // button is held then, the later call that finds it up only arms and still answers 0.
  const bool lookedBefore = m_bRightLooked;
  m_bRightLooked = 1;
  if (!m_bRightArmed) {
    // A release counts once the button was seen up before it, or once its press was seen while
    // it happened (no message need come between two right clicks). A button already down when
    // the window first looks, such as the click that opened it, never counts.
    if (!m_Mouse.rightDown || (m_Mouse.rightPressed && lookedBefore)) m_bRightArmed = 1;
    return 0;
  }
  if (m_Mouse.leftDown || !m_Mouse.rightReleased) return 0;
  HWND target;
  // A page is a child window and so never the active one; the active sheet is asked for its
  // current page instead.
  if (m_nKind == 2) {
    HWND active = GetActiveWindow();
    target = active && active == m_hSheet
                 ? reinterpret_cast<HWND>(SendMessageA(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0))
                 : nullptr;
  } else {
    target = GetActiveWindow();
  }
  if (!target || target != m_hWnd) return 0;
  // Disarmed so that one release is reported once; the button must be seen again before the next
  // click counts.
  m_bRightArmed = 0;
  return 1;
}
