// SDL events to window messages, and the frames shown in the game window.

#include "platform/gamewin/GameWindowBackend.h"

#include "platform/core/message_queue.h"
#include "platform/core/platform_report.h"
#include "platform/core/window_table.h"
#include "platform/gamewin/frame_fit.h"
#include "platform/gamewin/sdl_keys.h"
#include "platform/gamewin/x_error_trap.h"

#include <algorithm>
#include <cstring>

namespace {

// The generic key of a left or right modifier.
int GenericKey(int key) {
  switch (key) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return key;
  }
}

}  // namespace

void GameWindowBackend::Translate(const SDL_Event& event) {
  if (!m_hWnd) return;
  switch (event.type) {
    case SDL_QUIT: PostMessageA(m_hWnd, WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(event.key); break;
    case SDL_MOUSEMOTION: {
      POINT point{event.motion.x, event.motion.y};
      ClientToScreen(m_hWnd, &point);
      UpdateCursorPos(point.x, point.y);
      PostMessageA(m_hWnd, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(event.motion.x, event.motion.y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(event.button); break;
    case SDL_MOUSEWHEEL: {
      POINT point{};
      GetCursorPos(&point);
      PostMessageA(m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseKeyFlags()), event.wheel.y * WHEEL_DELTA),
                   MAKELPARAM(point.x, point.y));
      break;
    }
    default: break;
  }
}

void GameWindowBackend::TranslateWindowEvent(const SDL_WindowEvent& event) {
  if (!m_pWindow || event.windowID != SDL_GetWindowID(m_pWindow)) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: PostMessageA(m_hWnd, WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetActiveWindow(m_hWnd);
      PostMessageA(m_hWnd, WM_ACTIVATEAPP, TRUE, 1);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (GetActiveWindow() == m_hWnd) SetActiveWindow(nullptr);
      PostMessageA(m_hWnd, WM_ACTIVATEAPP, FALSE, 1);
      break;
    case SDL_WINDOWEVENT_MOVED: {
      RECT outer{0, 0, 0, 0};
      AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)), FALSE, 0);
      NotifyWindowMoved(m_hWnd, event.data1 + outer.left, event.data2 + outer.top);
      RecordNormalGeometry();
      break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      NotifyWindowClientSized(m_hWnd, event.data1, event.data2);
      RecordNormalGeometry();
      ShowFrameAgain();
      break;
    case SDL_WINDOWEVENT_EXPOSED: ShowFrameAgain(); break;
    case SDL_WINDOWEVENT_MINIMIZED: NotifyWindowState(m_hWnd, true, false); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      ForgetMaximisedGeometry();
      NotifyWindowState(m_hWnd, false, true);
      break;
    case SDL_WINDOWEVENT_RESTORED: NotifyWindowState(m_hWnd, false, false); break;
    default: break;
  }
}

void GameWindowBackend::TranslateKey(const SDL_KeyboardEvent& event) {
  int key = VirtualKeyFromScancode(event.keysym.scancode);
  if (key == 0) return;
  bool down = event.type == SDL_KEYDOWN;
  int generic = GenericKey(key);
  UpdateKeyState(key, down);
  if (generic != key) UpdateKeyState(generic, down);
  bool alt = GetAsyncKeyState(VK_MENU) != 0;
  // lParam: repeat count 1, scan code, context (Alt) bit 29, previous state bit 30, release bit 31.
  LPARAM lParam = 1 | (static_cast<LPARAM>(event.keysym.scancode & 0xFF) << 16);
  if (alt) lParam |= LPARAM(1) << 29;
  if (!down || event.repeat) lParam |= LPARAM(1) << 30;
  if (!down) lParam |= static_cast<LPARAM>(static_cast<std::uint32_t>(1) << 31);
  UINT message = down ? WM_KEYDOWN : WM_KEYUP;
  if (alt || generic == VK_MENU || key == VK_F10) message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  PostMessageA(m_hWnd, message, static_cast<WPARAM>(generic), lParam);
}

void GameWindowBackend::TranslateButton(const SDL_MouseButtonEvent& event) {
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  int key;
  UINT downMessage, upMessage, doubleMessage;
  switch (event.button) {
    case SDL_BUTTON_LEFT: key = VK_LBUTTON, downMessage = WM_LBUTTONDOWN, upMessage = WM_LBUTTONUP, doubleMessage = WM_LBUTTONDBLCLK; break;
    case SDL_BUTTON_RIGHT: key = VK_RBUTTON, downMessage = WM_RBUTTONDOWN, upMessage = WM_RBUTTONUP, doubleMessage = WM_RBUTTONDBLCLK; break;
    case SDL_BUTTON_MIDDLE: key = VK_MBUTTON, downMessage = WM_MBUTTONDOWN, upMessage = WM_MBUTTONUP, doubleMessage = WM_MBUTTONDBLCLK; break;
    default: return;
  }
  UpdateKeyState(key, down);
  POINT point{event.x, event.y};
  ClientToScreen(m_hWnd, &point);
  UpdateCursorPos(point.x, point.y);
  UINT message = down ? (event.clicks == 2 && m_bDoubleClicks ? doubleMessage : downMessage) : upMessage;
  PostMessageA(m_hWnd, message, MouseKeyFlags(), MAKELPARAM(event.x, event.y));
}

void GameWindowBackend::QueueFrame(const std::uint32_t* argb, int width, int height, const FrameChange& change) {
  if (!argb || width <= 0 || height <= 0) return;
  {
    std::lock_guard<std::mutex> guard(m_FrameLock);
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const bool sameSize = width == m_nFrameWidth && height == m_nFrameHeight && m_Frame.size() == pixels;
    const bool follows = sameSize && change.source != 0 && change.source == m_LastChange.source &&
                         change.sequence == m_LastChange.sequence + 1;
    m_LastChange = change;
    // Pixels the source did not draw already hold the same values in m_Frame.
    const int first = follows ? std::clamp(change.firstRow, 0, height) : 0;
    const int end = follows ? std::clamp(change.endRow, first, height) : height;
    const int left = follows ? std::clamp(change.firstColumn, 0, width) : 0;
    const int right = follows ? std::clamp(change.endColumn, left, width) : width;
    const std::size_t run = static_cast<std::size_t>(right - left) * sizeof *argb;
    auto at = [&](int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + left; };
    // A frame like the one shown or waiting (a screen that waits for input) costs no copy, no
    // upload and no wake; the window shows it again when exposed.
    if (sameSize) {
      int y = first;
      while (y < end && std::memcmp(m_Frame.data() + at(y), argb + at(y), run) == 0) ++y;
      if (y == end) return;
      for (; y < end; ++y) std::memcpy(m_Frame.data() + at(y), argb + at(y), run);
    } else {
      m_Frame.assign(argb, argb + pixels);
      m_nFrameWidth = width;
      m_nFrameHeight = height;
    }
    m_bFramePending = true;
  }
  Wake();
}

void GameWindowBackend::PrepareFrames(int width, int height) {
  if (width <= 0 || height <= 0 || !m_pWindow || !CreateRenderer()) return;
  // Fresh memory costs a page fault at its first touch: the buffers are written here, off the
  // first frame's way, and kept.
  std::vector<std::uint32_t> blank(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xff000000u);
  if (!MakeTexture(width, height)) return;
  SDL_UpdateTexture(m_pTexture, nullptr, blank.data(), width * 4);
  {
    std::lock_guard<std::mutex> guard(m_FrameLock);
    // The copy keeps its capacity; the first frame is still taken whole (no size yet).
    if (m_Frame.empty() && m_Frame.capacity() < blank.size()) {
      m_Frame.swap(blank);
      m_Frame.clear();
    }
  }
  // The window's own buffer, drawn into and not presented: the next present draws it whole.
  SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
  SDL_RenderClear(m_pRenderer);
  SDL_RenderFlush(m_pRenderer);
}

bool GameWindowBackend::MakeTexture(int width, int height) {
  if (m_pTexture && m_nTextureWidth == width && m_nTextureHeight == height) return true;
  if (m_pTexture) SDL_DestroyTexture(m_pTexture);
  m_pTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  m_nTextureWidth = width;
  m_nTextureHeight = height;
  return m_pTexture != nullptr;
}

void GameWindowBackend::ShowFrameAgain() {
  std::lock_guard<std::mutex> guard(m_FrameLock);
  if (!m_Frame.empty()) m_bFramePending = true;
}

bool GameWindowBackend::CreateRenderer() {
  if (m_pRenderer) return true;
  {
    // A desktop whose GL driver cannot be loaded (no Mesa drivers) refuses SDL's GL set-up with
    // X errors, which would end the program; a renderer made through them is not trusted: the
    // window is drawn in software.
    XErrorTrap trap;
    m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, 0);
    SDL_RendererInfo info;
    const bool software = m_pRenderer && SDL_GetRendererInfo(m_pRenderer, &info) == 0 &&
                          (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (trap.errors() > 0 && m_pRenderer && !software) {
      SDL_DestroyRenderer(m_pRenderer);
      m_pRenderer = nullptr;
    }
    if (!m_pRenderer) m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_SOFTWARE);
    if (trap.errors() > 0) PlatformReport("window: the GL driver refused its set-up (%d X errors); drawn in software", trap.errors());
  }
  if (!m_pRenderer) return false;
  // A renderer may make the native window anew, which forgets its smallest size.
  if (m_nMinWidth > 0 && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_RESIZABLE))
    SDL_SetWindowMinimumSize(m_pWindow, m_nMinWidth, m_nMinHeight);
  return true;
}

void GameWindowBackend::ShowPendingFrame() {
  bool shown = false;
  {
    std::lock_guard<std::mutex> guard(m_FrameLock);
    shown = PresentPendingFrame();
  }
  if (shown && m_FrameShown) m_FrameShown();
}

bool GameWindowBackend::PresentPendingFrame() {
  if (!m_bFramePending || !m_pWindow) return false;
  m_bFramePending = false;
  if (!CreateRenderer()) return false;
  if (!MakeTexture(m_nFrameWidth, m_nFrameHeight)) return false;
  SDL_UpdateTexture(m_pTexture, nullptr, m_Frame.data(), m_nFrameWidth * 4);
  // The picture keeps its proportions in a client area of any size (a resized or maximised
  // window, the whole screen): black bars take the rest.
  int clientWidth = 0, clientHeight = 0;
  if (SDL_GetRendererOutputSize(m_pRenderer, &clientWidth, &clientHeight) != 0) return false;
  const FrameFit fit = FitFrame(clientWidth, clientHeight, m_nFrameWidth, m_nFrameHeight);
  const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
  SDL_SetTextureScaleMode(m_pTexture, fit.wholeMultiple ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
  SDL_RenderClear(m_pRenderer);
  SDL_RenderCopy(m_pRenderer, m_pTexture, nullptr, &target);
  SDL_RenderPresent(m_pRenderer);
  ++m_nFramesShown;
  return true;
}

bool GameWindowBackend::SetFullScreen(bool fullScreen) {
  if (!m_pWindow) return false;
  const bool wasFullScreen = IsFullScreen();
  if (fullScreen && !wasFullScreen) {
    // Without a window manager nobody answers SDL's full-screen request: the window covers the
    // display by its own place and size first. A window manager then makes it full screen.
    SDL_GetWindowPosition(m_pWindow, &m_WindowedGeometry.x, &m_WindowedGeometry.y);
    SDL_GetWindowSize(m_pWindow, &m_WindowedGeometry.w, &m_WindowedGeometry.h);
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(m_pWindow);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0) {
      SDL_SetWindowPosition(m_pWindow, bounds.x, bounds.y);
      SDL_SetWindowSize(m_pWindow, bounds.w, bounds.h);
    }
  }
  if (SDL_SetWindowFullscreen(m_pWindow, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  if (!fullScreen && wasFullScreen && m_WindowedGeometry.w > 0) {
    SDL_SetWindowSize(m_pWindow, m_WindowedGeometry.w, m_WindowedGeometry.h);
    SDL_SetWindowPosition(m_pWindow, m_WindowedGeometry.x, m_WindowedGeometry.y);
  }
  return true;
}

bool GameWindowBackend::IsFullScreen() const {
  return m_pWindow && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}
