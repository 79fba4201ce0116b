#include "platform/gamewin/GameWindowBackend.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gamewin/sdl_keys.h"
#include "platform/text/cp932.h"

#include <chrono>
#include <cstring>

GameWindowBackend::GameWindowBackend() { m_nWakeEvent = SDL_RegisterEvents(1); }

GameWindowBackend::~GameWindowBackend() {
  if (m_pTexture) SDL_DestroyTexture(m_pTexture);
  if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
  if (m_pWindow) SDL_DestroyWindow(m_pWindow);
}

bool GameWindowBackend::CreateNative(HWND window, const CREATESTRUCTA& create) {
  if ((create.style & WS_CHILD) || m_pWindow) return true;  // one native window: the game window
  RECT client{0, 0, create.cx, create.cy};
  RECT outer = client;
  AdjustWindowRectEx(&outer, static_cast<DWORD>(create.style), FALSE, create.dwExStyle);
  int clientWidth = create.cx - (outer.right - outer.left - create.cx);
  int clientHeight = create.cy - (outer.bottom - outer.top - create.cy);
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (create.style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
  std::string title = Cp932ToUtf8(create.lpszName ? create.lpszName : "");
  m_pWindow = SDL_CreateWindow(title.c_str(), create.x - outer.left, create.y - outer.top,
                               clientWidth > 0 ? clientWidth : 1, clientHeight > 0 ? clientHeight : 1, flags);
  if (!m_pWindow) return false;
  m_hWnd = window;
  // Made now, before the window is placed and shown: a window that SDL makes anew for its
  // renderer later would open where SDL last put it, the window manager's frame not counted.
  CreateRenderer();
  ApplyIcon();
  if (flags & SDL_WINDOW_RESIZABLE) ApplyMinimumSize(static_cast<DWORD>(create.style));
  WNDCLASSEXA info{};
  if (create.lpszClass && GetClassInfoExA(create.hInstance, create.lpszClass, &info))
    m_bDoubleClicks = (info.style & CS_DBLCLKS) != 0;
  return true;
}

void GameWindowBackend::SetIcon(std::function<std::vector<std::uint8_t>()> icon, int size) {
  m_Icon = std::move(icon);
  m_nIconSize = size;
}

void GameWindowBackend::ApplyIcon() {
  if (!m_Icon || m_nIconSize <= 0 || !m_pWindow) return;
  std::vector<std::uint8_t> rgba = m_Icon();
  if (rgba.size() != static_cast<std::size_t>(m_nIconSize) * m_nIconSize * 4) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), m_nIconSize, m_nIconSize, 32, m_nIconSize * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(m_pWindow, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
}

void GameWindowBackend::DestroyNative(HWND window) {
  if (window != m_hWnd || !m_pWindow) return;
  if (m_pTexture) SDL_DestroyTexture(m_pTexture);
  if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
  SDL_DestroyWindow(m_pWindow);
  m_pTexture = nullptr;
  m_pRenderer = nullptr;
  m_pWindow = nullptr;
  m_hWnd = nullptr;
  // A frame queued for the window that is gone is not shown in the next one, and the next
  // one's first frame is shown whole.
  std::lock_guard<std::mutex> guard(m_FrameLock);
  m_bFramePending = false;
  m_Frame.clear();
  m_nFrameWidth = m_nFrameHeight = 0;
  m_LastChange = FrameChange{};
  m_nFramesShown = 0;
}

void GameWindowBackend::ShowNative(HWND window, int showCommand) {
  if (window != m_hWnd || !m_pWindow) return;
  if (showCommand != SW_HIDE) ApplyPendingGeometry();
  switch (showCommand) {
    case SW_HIDE: SDL_HideWindow(m_pWindow); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: SDL_MinimizeWindow(m_pWindow); break;
    case SW_MAXIMIZE:
      SDL_ShowWindow(m_pWindow);
      SDL_MaximizeWindow(m_pWindow);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      SDL_ShowWindow(m_pWindow);
      SDL_RestoreWindow(m_pWindow);
      break;
    default: SDL_ShowWindow(m_pWindow); break;
  }
}

void GameWindowBackend::MoveNative(HWND window, int, int, int, int) {
  if (window != m_hWnd || !m_pWindow) return;
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  m_PendingGeometry = SDL_Rect{origin.x, origin.y, client.right > 0 ? client.right : 1,
                               client.bottom > 0 ? client.bottom : 1};
  RECT outer{};
  GetWindowRect(window, &outer);
  m_PendingCorner = POINT{outer.left, outer.top};
  m_bGeometryPending = true;
  // A hidden window takes its place and size once, when shown: each move or resize costs a
  // few round trips to the X server.
  if (!(SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_HIDDEN)) ApplyPendingGeometry();
}

void GameWindowBackend::ApplyPendingGeometry() {
  if (!m_bGeometryPending) return;
  m_bGeometryPending = false;
  const SDL_Rect& want = m_PendingGeometry;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(m_pWindow, &x, &y);
  SDL_GetWindowSize(m_pWindow, &width, &height);
  // A window not yet shown is given its outer corner: the window manager puts its own frame's
  // corner there, whatever that frame's size (with none, the client area stands there).
  // Once shown, SDL places the client area and counts the frame itself.
  const bool hidden = (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_HIDDEN) != 0;
  const SDL_Point place = hidden ? SDL_Point{m_PendingCorner.x, m_PendingCorner.y} : SDL_Point{want.x, want.y};
  if (x != place.x || y != place.y) SDL_SetWindowPosition(m_pWindow, place.x, place.y);
  if (width != want.w || height != want.h) SDL_SetWindowSize(m_pWindow, want.w, want.h);
  // The place and size the program gives are the normal ones, a window shown maximised too.
  if (hidden && !IsZoomed(m_hWnd)) m_NormalGeometry.assign(1, SDL_Rect{m_PendingCorner.x, m_PendingCorner.y, want.w, want.h});
}

void GameWindowBackend::SetTextNative(HWND window, const std::string& text) {
  if (window == m_hWnd && m_pWindow) SDL_SetWindowTitle(m_pWindow, Cp932ToUtf8(text).c_str());
}

void GameWindowBackend::FocusNative(HWND window) {
  if (window == m_hWnd && m_pWindow) SDL_RaiseWindow(m_pWindow);
}

void GameWindowBackend::StyleChanged(HWND window, DWORD oldStyle, DWORD newStyle) {
  if (window != m_hWnd || !m_pWindow) return;
  if (!((oldStyle ^ newStyle) & WS_THICKFRAME)) return;
  const bool resizable = (newStyle & WS_THICKFRAME) != 0;
  SDL_SetWindowResizable(m_pWindow, resizable ? SDL_TRUE : SDL_FALSE);
  if (resizable) ApplyMinimumSize(newStyle);
}

void GameWindowBackend::ApplyMinimumSize(DWORD style) {
  // The window's procedure answers its smallest outer size, as the system asks it when a
  // person starts to drag the frame; the window manager keeps to the client size it leaves.
  MINMAXINFO info{};
  SendMessageA(m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  const int width = info.ptMinTrackSize.x - (frame.right - frame.left);
  const int height = info.ptMinTrackSize.y - (frame.bottom - frame.top);
  m_nMinWidth = width > 0 ? width : 1;
  m_nMinHeight = height > 0 ? height : 1;
  SDL_SetWindowMinimumSize(m_pWindow, m_nMinWidth, m_nMinHeight);
}

void GameWindowBackend::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event);
  ShowPendingFrame();
}

void GameWindowBackend::WaitEvents(DWORD milliseconds) {
  const char* driver = SDL_GetCurrentVideoDriver();
  bool headless = !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
  if (!headless) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
    return;
  }
  std::unique_lock<std::mutex> guard(m_WakeLock);
  m_WakeSignal.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return m_bWoken; });
  m_bWoken = false;
}

void GameWindowBackend::Wake() {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = m_nWakeEvent;
  SDL_PushEvent(&event);
  {
    std::lock_guard<std::mutex> guard(m_WakeLock);
    m_bWoken = true;
  }
  m_WakeSignal.notify_all();
}

int GameWindowBackend::SystemMetric(int index) {
  if (index != SM_CXSCREEN && index != SM_CYSCREEN) return -1;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return -1;
  return index == SM_CXSCREEN ? mode.w : mode.h;
}

bool GameWindowBackend::WorkArea(RECT* area) {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return false;
  *area = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
  return true;
}

WPARAM GameWindowBackend::MouseKeyFlags() const {
  WPARAM flags = 0;
  if (GetAsyncKeyState(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (GetAsyncKeyState(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (GetAsyncKeyState(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (GetAsyncKeyState(VK_SHIFT)) flags |= MK_SHIFT;
  if (GetAsyncKeyState(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

bool GameWindowBackend::FrameRect(RECT* outer, RECT* thickness) const {
  if (!m_pWindow) return false;
  int x = 0, y = 0, width = 0, height = 0, top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(m_pWindow, &x, &y);
  SDL_GetWindowSize(m_pWindow, &width, &height);
  if (SDL_GetWindowBordersSize(m_pWindow, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  if (outer) *outer = RECT{x - left, y - top, x + width + right, y + height + bottom};
  if (thickness) *thickness = RECT{left, top, right, bottom};
  return true;
}

bool GameWindowBackend::NormalPlacement(POINT* corner, SIZE* client) const {
  if (!m_pWindow || m_NormalGeometry.empty()) return false;
  const SDL_Rect& normal = m_NormalGeometry.back();
  if (corner) *corner = POINT{normal.x, normal.y};
  if (client) *client = SIZE{normal.w, normal.h};
  return true;
}

SDL_Rect GameWindowBackend::OuterCornerAndClientSize() const {
  RECT outer{};
  FrameRect(&outer, nullptr);
  SDL_Rect now{outer.left, outer.top, 0, 0};
  SDL_GetWindowSize(m_pWindow, &now.w, &now.h);
  return now;
}

void GameWindowBackend::RecordNormalGeometry() {
  constexpr Uint32 kNotNormal = SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN |
                                SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN;
  if (!m_pWindow || (SDL_GetWindowFlags(m_pWindow) & kNotNormal) || IsZoomed(m_hWnd) || IsIconic(m_hWnd)) return;
  // The frame's corner as it is now: a window manager may draw a maximised window's frame
  // thinner.
  const SDL_Rect now = OuterCornerAndClientSize();
  if (!m_NormalGeometry.empty()) {
    const SDL_Rect& last = m_NormalGeometry.back();
    if (last.x == now.x && last.y == now.y && last.w == now.w && last.h == now.h) return;
  }
  constexpr std::size_t kKept = 8;
  if (m_NormalGeometry.size() == kKept) m_NormalGeometry.erase(m_NormalGeometry.begin());
  m_NormalGeometry.push_back(now);
}

void GameWindowBackend::ForgetMaximisedGeometry() {
  if (!m_pWindow) return;
  const SDL_Rect now = OuterCornerAndClientSize();
  // The steps of the maximise itself: the maximised size, or the maximised place.
  while (m_NormalGeometry.size() > 1) {
    const SDL_Rect& last = m_NormalGeometry.back();
    if ((last.w != now.w || last.h != now.h) && (last.x != now.x || last.y != now.y)) break;
    m_NormalGeometry.pop_back();
  }
}

bool GameWindowBackend::MoveFrameTo(int x, int y) {
  RECT thickness{};
  if (!FrameRect(nullptr, &thickness)) return false;
  SDL_SetWindowPosition(m_pWindow, x + thickness.left, y + thickness.top);
  return true;
}
