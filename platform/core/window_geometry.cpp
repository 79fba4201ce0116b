// Window geometry, showing, enabling, focus and activation, system metrics and the input
// snapshot of the window layer.

#include "platform/core/window_table.h"

#include "platform/core/WindowBackend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_entry.h"
#include "platform/sys/thread.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace {

// Frame metrics of the layer when the back-end gives none.
int DefaultMetric(int index) {
  switch (index) {
    case SM_CXSCREEN: return 1024;
    case SM_CYSCREEN: return 768;
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: return 3;
    case SM_CYDLGFRAME: return 3;
    case SM_CYMENU: return 19;
    case SM_CXFRAME: return 4;
    case SM_CYFRAME: return 4;
    default: return 0;
  }
}

// Values may outlive their windows, so the readers below check them with FindEntryLocked before
// use. This map is keyed by the thread that owns the window, while gFocus is keyed by the thread
// that calls SetFocus.
std::map<DWORD, HWND> gActive;  // per thread, under the table lock
std::map<DWORD, HWND> gFocus;
HWND gForeground = nullptr;

// Guards gCursor, whose two coordinates must change together. The key arrays are atomics and are
// read and written without it.
std::mutex gInputLock;
std::atomic<bool> gKeys[256];
std::atomic<bool> gReleased[256];  // ReleaseKeyForInput: up for input, held for GetAsyncKeyState
POINT gCursor{0, 0};

// A copy of the entry's values taken under the table lock, so that callers can compute with them
// after letting the lock go.
struct Geometry {
  DWORD style = 0;
  bool hasMenu = false;
  int x = 0, y = 0, width = 0, height = 0;
  bool child = false;
};

bool ReadGeometry(HWND window, Geometry* geometry) {
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  if (!entry) return false;
  geometry->style = entry->style;
  geometry->child = (entry->style & WS_CHILD) != 0;
  geometry->hasMenu = !geometry->child && entry->menu != nullptr;
  geometry->x = entry->x, geometry->y = entry->y;
  geometry->width = entry->width, geometry->height = entry->height;
  return true;
}

// The outer size less the frame, the reverse of AdjustWindowRectEx. A window smaller than its
// frame gets a client size of 0, not a negative one.
void ClientSizeOf(const Geometry& geometry, int* width, int* height) {
  FrameInsets insets = ComputeInsets(geometry.style, geometry.hasMenu);
  *width = geometry.width - insets.left - insets.right;
  *height = geometry.height - insets.top - insets.bottom;
  if (*width < 0) *width = 0;
  if (*height < 0) *height = 0;
}

// Sends WM_MOVE and WM_SIZE as a window's geometry changed.
void AnnounceGeometry(HWND window, bool moved, bool sized, WPARAM sizeKind) {
  // Runs without the table lock: ClientToScreen and GetClientRect take it themselves, and the
  // window procedure that SendMessageA reaches may call back into this layer.
  if (moved) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // WM_MOVE carries the client origin, in screen coordinates for a top-level window and in the
    // parent's client coordinates for a child. A frameless child at (10, 20) has the parent's
    // origin added by ClientToScreen and taken off again here, which leaves (10, 20).
    if (GetParent(window) && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) ScreenToClient(GetParent(window), &origin);
    SendMessageA(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  }
  if (sized) {
    RECT client{};
    GetClientRect(window, &client);
    SendMessageA(window, WM_SIZE, sizeKind, MAKELPARAM(client.right, client.bottom));
  }
}

// Sets the outer rectangle; answers whether position and size changed.
void StoreRect(HWND window, int x, int y, int width, int height, bool* moved, bool* sized) {
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  *moved = *sized = false;
  if (!entry) return;
  // Clamped before the comparison, so that asking for a negative width on a window already 0 wide
  // does not count as a change of size.
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  *moved = entry->x != x || entry->y != y;
  *sized = entry->width != width || entry->height != height;
  entry->x = x, entry->y = y, entry->width = width, entry->height = height;
  // The normal rectangle follows only while the window is neither minimised nor maximised.
  // Otherwise SW_RESTORE would have no earlier rectangle to go back to.
  if (!(entry->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    entry->normalX = x, entry->normalY = y, entry->normalWidth = width, entry->normalHeight = height;
  }
}

WPARAM SizeKindOf(HWND window) {
  LONG style = GetWindowLongA(window, GWL_STYLE);
  if (style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

}  // namespace

FrameInsets ComputeInsets(DWORD style, bool hasMenu) {
  FrameInsets insets;
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be set for a caption;
  // a plain border has just one of them.
  if ((style & WS_CAPTION) == WS_CAPTION) insets.top += GetSystemMetrics(SM_CYCAPTION);
  int frameX = 0, frameY = 0;
  // Only one frame kind counts, the thickest first. With the default metrics a window with
  // caption, thick frame and menu bar gets a top inset of 23 + 4 + 19 = 46, and 4 on the other
  // three sides.
  if (style & WS_THICKFRAME) {
    frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  } else if (style & WS_DLGFRAME) {
    frameX = GetSystemMetrics(SM_CXDLGFRAME), frameY = GetSystemMetrics(SM_CYDLGFRAME);
  } else if (style & WS_BORDER) {
    frameX = GetSystemMetrics(SM_CXBORDER), frameY = GetSystemMetrics(SM_CYBORDER);
  }
  insets.left += frameX, insets.right += frameX, insets.top += frameY, insets.bottom += frameY;
  if (hasMenu) insets.top += GetSystemMetrics(SM_CYMENU);
  if (style & WS_HSCROLL) insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
  if (style & WS_VSCROLL) insets.right += GetSystemMetrics(SM_CXVSCROLL);
  return insets;
}

POINT ClientOriginLocked(const WindowEntry& entry) {
  FrameInsets insets = ComputeInsets(entry.style, !(entry.style & WS_CHILD) && entry.menu != nullptr);
  POINT origin{entry.x + insets.left, entry.y + insets.top};
  const WindowEntry* current = &entry;
  // Adds the outer position and frame of each ancestor until a top-level window has been added. A
  // frameless child at (10, 10) in a window at (100, 50) with insets of 4 left and 27 top has its
  // origin at (114, 87). The limit of 64 ends the walk even if the parent links form a loop, and a
  // parent that is gone leaves the sum so far.
  for (int depth = 0; depth < 64 && (current->style & WS_CHILD); ++depth) {
    const WindowEntry* parent = FindEntryLocked(current->parent);
    if (!parent) break;
    FrameInsets parentInsets = ComputeInsets(parent->style, !(parent->style & WS_CHILD) && parent->menu != nullptr);
    origin.x += parent->x + parentInsets.left;
    origin.y += parent->y + parentInsets.top;
    current = parent;
  }
  return origin;
}

BOOL ShowWindow(HWND window, int showCommand) {
  bool wasVisible;
  bool sized = false, moved = false;
  WPARAM sizeKind = SIZE_RESTORED;
  RECT area{};
  // Read before the lock is taken, since this call may go to the back-end.
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  {
    std::lock_guard<std::mutex> guard(WindowTableLock());
    WindowEntry* entry = FindEntryLocked(window);
    if (!entry) return FALSE;
    wasVisible = (entry->style & WS_VISIBLE) != 0;
    // The earlier style tells a real change of state from a repeated command: minimising a
    // minimised window leaves `sized` false and sends no WM_SIZE.
    DWORD before = entry->style;
    switch (showCommand) {
      case SW_HIDE: entry->style &= ~WS_VISIBLE; break;
      case SW_SHOWMINIMIZED:
      case SW_MINIMIZE:
      case SW_SHOWMINNOACTIVE:
        entry->style = (entry->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        // SW_MINIMIZE leaves a hidden window hidden, while the other two commands also show it.
        if (showCommand != SW_MINIMIZE || wasVisible) entry->style |= WS_VISIBLE;
        sizeKind = SIZE_MINIMIZED;
        sized = !(before & WS_MINIMIZE);
        break;
      case SW_MAXIMIZE: {
        entry->style = (entry->style | WS_MAXIMIZE | WS_VISIBLE) & ~WS_MINIMIZE;
        // A maximised top-level window takes the work area; a child gets the style bit but keeps
        // its rectangle. The normal rectangle is not written here, so it still holds the place to
        // restore to.
        if (!(entry->style & WS_CHILD)) {
          moved = entry->x != area.left || entry->y != area.top;
          entry->x = area.left, entry->y = area.top;
          entry->width = area.right - area.left, entry->height = area.bottom - area.top;
        }
        sizeKind = SIZE_MAXIMIZED;
        sized = !(before & WS_MAXIMIZE);
        break;
      }
      case SW_SHOWNORMAL:
      case SW_RESTORE:
        entry->style |= WS_VISIBLE;
        // Only a minimised or maximised window goes back to its normal rectangle. For one already
        // in its normal state both commands just set WS_VISIBLE, without a move or size message.
        if (before & (WS_MINIMIZE | WS_MAXIMIZE)) {
          entry->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
          moved = entry->x != entry->normalX || entry->y != entry->normalY;
          entry->x = entry->normalX, entry->y = entry->normalY;
          entry->width = entry->normalWidth, entry->height = entry->normalHeight;
          sized = true;
        }
        break;
      default: entry->style |= WS_VISIBLE; break;
    }
  }
  // The lock has been released by now. The table already holds the new style and rectangle, so
  // whatever the back-end or a window procedure asks from here on gets the new state.
  if (WindowBackend* backend = GetWindowBackend()) backend->ShowNative(window, showCommand);
  if (showCommand == SW_HIDE && wasVisible) PassActivationToOwner(window);
  bool activates = showCommand == SW_SHOW || showCommand == SW_SHOWNORMAL || showCommand == SW_RESTORE ||
                   showCommand == SW_MAXIMIZE;
  // Showing a child does not change the active window. The minimising commands are not in the list
  // above, so they leave the activation alone too.
  if (activates && !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) SetActiveWindow(window);
  AnnounceGeometry(window, moved, sized, sizeKind);
  return wasVisible ? TRUE : FALSE;
}

// Looks at the window's own bit only, so a shown child of a hidden parent still counts as visible.
BOOL IsWindowVisible(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) ? TRUE : FALSE; }
BOOL IsIconic(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_MINIMIZE) ? TRUE : FALSE; }
BOOL IsZoomed(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE; }

BOOL EnableWindow(HWND window, BOOL enable) {
  LONG style = GetWindowLongA(window, GWL_STYLE);
  if (!IsWindow(window)) return FALSE;
  bool wasDisabled = (style & WS_DISABLED) != 0;
  // Nothing is sent when the window is already in the wanted state: for a disabled window and
  // `enable` FALSE both sides are true. The result is the earlier disabled state, not success, so
  // FALSE also comes back for a window that was enabled.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  SetWindowLongA(window, GWL_STYLE, enable ? (style & ~static_cast<LONG>(WS_DISABLED)) : (style | static_cast<LONG>(WS_DISABLED)));
  if (WindowBackend* backend = GetWindowBackend()) backend->EnableNative(window, enable != FALSE);
  SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  return IsWindow(window) && !(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Geometry geometry;
  if (!ReadGeometry(window, &geometry)) return FALSE;
  // A part the caller wants kept is replaced by its current value, so StoreRect sees no change in
  // it and the matching message is not sent.
  if (flags & SWP_NOMOVE) x = geometry.x, y = geometry.y;
  if (flags & SWP_NOSIZE) width = geometry.width, height = geometry.height;
  bool moved, sized;
  StoreRect(window, x, y, width, height, &moved, &sized);
  if ((moved || sized)) {
    // The back-end gets the same clamped size that StoreRect put into the table, which keeps the
    // two in step.
    if (WindowBackend* backend = GetWindowBackend()) backend->MoveNative(window, x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
  }
  AnnounceGeometry(window, moved, sized, SizeKindOf(window));
  if (!(flags & SWP_NOZORDER)) {
    if (WindowBackend* backend = GetWindowBackend()) backend->ZOrderNative(window, insertAfter);
  }
  // Showing and hiding come after the move, so a window appears at its new place. With both flags
  // set it ends up hidden.
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!rect) return FALSE;
  if (window == GetDesktopWindow()) {
    *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  if (!entry) return FALSE;
  int x = entry->x, y = entry->y;
  // A child is stored relative to its parent's client area, so the parent's client origin is added
  // to reach screen coordinates. Without a live parent the stored position is returned as it is.
  if ((entry->style & WS_CHILD)) {
    if (WindowEntry* parent = FindEntryLocked(entry->parent)) {
      POINT origin = ClientOriginLocked(*parent);
      x += origin.x, y += origin.y;
    }
  }
  *rect = RECT{x, y, x + entry->width, y + entry->height};
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (!rect) return FALSE;
  if (window == GetDesktopWindow()) return GetWindowRect(window, rect);
  Geometry geometry;
  if (!ReadGeometry(window, &geometry)) return FALSE;
  int width, height;
  ClientSizeOf(geometry, &width, &height);
  *rect = RECT{0, 0, width, height};
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  if (!point) return FALSE;
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  if (!entry) return FALSE;
  // The table lock is a plain std::mutex and must not be taken twice by one thread, so code
  // holding it uses the Locked helpers and not functions such as GetWindowRect.
  POINT origin = ClientOriginLocked(*entry);
  point->x += origin.x, point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  if (!point) return FALSE;
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  if (!entry) return FALSE;
  POINT origin = ClientOriginLocked(*entry);
  point->x -= origin.x, point->y -= origin.y;
  return TRUE;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD) {
  if (!rect) return FALSE;
  // Grows a client rectangle to the outer one. With the default metrics and WS_CAPTION alone, {0,
  // 0, 200, 100} becomes {-3, -26, 203, 103}: the dialog frame is 3 and the caption adds 23 at the
  // top.
  FrameInsets insets = ComputeInsets(style, menu != FALSE);
  rect->left -= insets.left, rect->top -= insets.top;
  rect->right += insets.right, rect->bottom += insets.bottom;
  return TRUE;
}

BOOL StoreWindowMenu(HWND window, HMENU menu) {
  int bar = GetSystemMetrics(SM_CYMENU);
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  if (!entry || (entry->style & WS_CHILD)) return FALSE;
  // The height changes only when a bar appears or goes: with a bar of 19, a first menu gives +19,
  // removing it gives -19 and swapping one menu for another gives 0. The client height thus stays
  // the same. Only the table is updated here; no message is sent.
  int change = (menu ? bar : 0) - (entry->menu ? bar : 0);
  entry->menu = menu;
  // A maximised window keeps the work area; its restored size keeps the client size.
  if (!(entry->style & WS_MAXIMIZE)) entry->height = std::max(0, entry->height + change);
  entry->normalHeight = std::max(0, entry->normalHeight + change);
  return TRUE;
}

HWND SetFocus(HWND window) {
  DWORD thread = GetCurrentThreadId();
  HWND previous;
  {
    std::lock_guard<std::mutex> guard(WindowTableLock());
    if (window && !FindEntryLocked(window)) return nullptr;
    previous = gFocus[thread];
    // A window destroyed while it had the focus must not be sent WM_KILLFOCUS or be returned to
    // the caller.
    if (previous && !FindEntryLocked(previous)) previous = nullptr;
    // Stored before the messages go out, so GetFocus called from a WM_KILLFOCUS handler already
    // gives the new window.
    gFocus[thread] = window;
  }
  if (previous == window) return previous;
  // Each side is told about the other: the loser gets the window gaining the focus, the gainer
  // gets the one that lost it. With a null `window` the focus is just cleared, and only
  // WM_KILLFOCUS is sent.
  if (previous) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window) {
    if (WindowBackend* backend = GetWindowBackend()) backend->FocusNative(window);
    SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

HWND GetFocus() {
  std::lock_guard<std::mutex> guard(WindowTableLock());
  auto it = gFocus.find(GetCurrentThreadId());
  return it != gFocus.end() && FindEntryLocked(it->second) ? it->second : nullptr;
}

HWND SetActiveWindow(HWND window) {
  HWND previous;
  {
    std::lock_guard<std::mutex> guard(WindowTableLock());
    WindowEntry* entry = FindEntryLocked(window);
    // The activation is recorded for the thread that owns the window, which may not be the
    // caller's. A null window has no owner thread, so it clears the calling thread's activation
    // and leaves gForeground as it was.
    DWORD thread = entry ? entry->thread : GetCurrentThreadId();
    if (window && !entry) return nullptr;
    previous = gActive[thread];
    if (previous && !FindEntryLocked(previous)) previous = nullptr;
    gActive[thread] = window;
    if (window) gForeground = window;
  }
  if (WindowBackend* backend = GetWindowBackend(); backend && window) backend->ActivateNative(window);
  return previous;
}

void PassActivationToOwner(HWND window) {
  HWND owner = nullptr;
  {
    std::lock_guard<std::mutex> guard(WindowTableLock());
    WindowEntry* entry = FindEntryLocked(window);
    // The entry must still be in the table, so a window being destroyed has to come here before
    // its entry is freed. For a top-level window `parent` holds the owner.
    if (!entry || (entry->style & WS_CHILD)) return;
    auto active = gActive.find(entry->thread);
    // Hiding a window that is not the active one must not pull the activation away from the window
    // the user is in.
    if (active == gActive.end() || active->second != window) return;
    WindowEntry* ownerEntry = FindEntryLocked(entry->parent);
    if (!ownerEntry || !(ownerEntry->style & WS_VISIBLE) || (ownerEntry->style & (WS_DISABLED | WS_CHILD))) return;
    owner = entry->parent;
  }
  // Called after the block has ended, because SetActiveWindow and GetFocus take the table lock
  // themselves.
  SetActiveWindow(owner);
  HWND focus = GetFocus();
  // A focus already on the owner or on one of its children stays there, so a dialog closing does
  // not take the caret out of an edit field in its owner.
  if (focus != owner && !IsChild(owner, focus)) SetFocus(owner);
}

HWND GetActiveWindow() {
  std::lock_guard<std::mutex> guard(WindowTableLock());
  auto it = gActive.find(GetCurrentThreadId());
  return it != gActive.end() && FindEntryLocked(it->second) ? it->second : nullptr;
}

HWND GetForegroundWindow() {
  std::lock_guard<std::mutex> guard(WindowTableLock());
  return FindEntryLocked(gForeground) ? gForeground : nullptr;
}

int GetSystemMetrics(int index) {
  if (WindowBackend* backend = GetWindowBackend()) {
    int value = backend->SystemMetric(index);
    // A negative value means the back-end has no answer; 0 is a valid metric and is passed on.
    if (value >= 0) return value;
  }
  // Derived from the work area when the back-end gives no value. With defaults throughout, the
  // height is 768 - 23 = 745. The nested calls end because SM_CXSCREEN and SM_CYSCREEN do not
  // depend on the work area.
  if (index == SM_CXFULLSCREEN || index == SM_CYFULLSCREEN) {
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return index == SM_CXFULLSCREEN ? area.right - area.left : area.bottom - area.top - GetSystemMetrics(SM_CYCAPTION);
  }
  return DefaultMetric(index);
}

BOOL SystemParametersInfoA(UINT action, UINT, void* data, UINT) {
  if (action != SPI_GETWORKAREA || !data) return FALSE;
  RECT* area = static_cast<RECT*>(data);
  WindowBackend* backend = GetWindowBackend();
  // Without a work area from the back-end the whole screen is used.
  if (backend && backend->WorkArea(area)) return TRUE;
  *area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return TRUE;
}

SHORT GetAsyncKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  // The high bit marks a key as down, which makes the result negative as a SHORT. gReleased is not
  // looked at, so a key let go by ReleaseKeyForInput still reads as held.
  return gKeys[virtualKey].load() ? static_cast<SHORT>(0x8000) : 0;
}

namespace {

// The calling thread's key state, when it has one of its own.
thread_local bool tFollowsLive = true;
// Has a meaning only while tFollowsLive is false; SetThreadKeyState fills it before any reader
// uses it.
thread_local KeyState tKeys;

}  // namespace

SHORT GetKeyState(int virtualKey) {
  // A thread given its own state by SetThreadKeyState keeps seeing that state, even if the live
  // keys change meanwhile.
  if (tFollowsLive) return GetAsyncKeyState(virtualKey);
  if (virtualKey < 0 || virtualKey > 255) return 0;
  return tKeys.down[static_cast<std::size_t>(virtualKey)] ? static_cast<SHORT>(0x8000) : 0;
}

KeyState InputKeyState() {
  KeyState keys;
  for (std::size_t key = 0; key < keys.down.size(); ++key)
    keys.down[key] = gKeys[key].load() && !gReleased[key].load();
  return keys;
}

KeyState ThreadKeyState() {
  // Unlike InputKeyState, the live copy includes keys let go by ReleaseKeyForInput, in line with
  // what GetKeyState answers for such a thread.
  if (!tFollowsLive) return tKeys;
  KeyState keys;
  for (std::size_t key = 0; key < keys.down.size(); ++key) keys.down[key] = gKeys[key].load();
  return keys;
}

void SetThreadKeyState(const KeyState* keys) {
  // Null puts the thread back on the live keys; the old tKeys stay behind unread.
  tFollowsLive = keys == nullptr;
  if (keys) tKeys = *keys;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  std::lock_guard<std::mutex> guard(gInputLock);
  *point = gCursor;
  return TRUE;
}

void UpdateKeyState(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey > 255) return;
  gKeys[virtualKey] = down;
  // A new report for the key ends an earlier ReleaseKeyForInput. After that call on a held key
  // InputKeyState shows it up, and the next UpdateKeyState with `down` true shows it down again.
  gReleased[virtualKey] = false;
}

void ReleaseKeyForInput(int virtualKey) {
  if (virtualKey >= 0 && virtualKey <= 255) gReleased[virtualKey] = true;
}

void UpdateCursorPos(int x, int y) {
  std::lock_guard<std::mutex> guard(gInputLock);
  gCursor = POINT{x, y};
}

void ResetInputState() {
  for (auto& key : gKeys) key = false;
  for (auto& key : gReleased) key = false;
  // The key state is thread-local, so only the calling thread returns to the live keys.
  SetThreadKeyState(nullptr);
  UpdateCursorPos(0, 0);
}

void NotifyWindowMoved(HWND window, int x, int y) {
  {
    std::lock_guard<std::mutex> guard(WindowTableLock());
    WindowEntry* entry = FindEntryLocked(window);
    // A report of the position the table already has, such as one that follows from SetWindowPos,
    // posts nothing.
    if (!entry || (entry->x == x && entry->y == y)) return;
    entry->x = x, entry->y = y;
    if (!(entry->style & (WS_MINIMIZE | WS_MAXIMIZE))) entry->normalX = x, entry->normalY = y;
  }
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // Posted, not sent: the window procedure runs when the message is taken from the queue, not
  // inside the caller.
  PostMessageA(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
}

void NotifyWindowClientSized(HWND window, int clientWidth, int clientHeight) {
  {
    std::lock_guard<std::mutex> guard(WindowTableLock());
    WindowEntry* entry = FindEntryLocked(window);
    if (!entry) return;
    FrameInsets insets = ComputeInsets(entry->style, !(entry->style & WS_CHILD) && entry->menu != nullptr);
    // The report gives the client size, while the table holds the outer one, so the frame is
    // added. With the default metrics and WS_CAPTION alone, 200 x 100 is stored as 206 x 129.
    // Unlike a move, an unchanged size is still posted.
    entry->width = clientWidth + insets.left + insets.right;
    entry->height = clientHeight + insets.top + insets.bottom;
    if (!(entry->style & (WS_MINIMIZE | WS_MAXIMIZE)))
      entry->normalWidth = entry->width, entry->normalHeight = entry->height;
  }
  PostMessageA(window, WM_SIZE, SizeKindOf(window), MAKELPARAM(clientWidth, clientHeight));
}

void NotifyWindowState(HWND window, bool minimized, bool maximized) {
  WPARAM kind;
  {
    std::lock_guard<std::mutex> guard(WindowTableLock());
    WindowEntry* entry = FindEntryLocked(window);
    if (!entry) return;
    DWORD before = entry->style;
    entry->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (minimized) entry->style |= WS_MINIMIZE;
    if (maximized && !minimized) entry->style |= WS_MAXIMIZE;
    // Leaves before anything is posted when the style already matches, as after a ShowWindow that
    // set the same state. If both flags are given, minimised wins.
    if (before == entry->style) return;
    kind = minimized ? SIZE_MINIMIZED : maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
  }
  RECT client{};
  // The size comes from the table as it stands now; this function changes only the style bits. A
  // minimised window reports 0 by 0 instead.
  GetClientRect(window, &client);
  PostMessageA(window, WM_SIZE, kind, kind == SIZE_MINIMIZED ? 0 : MAKELPARAM(client.right, client.bottom));
}
