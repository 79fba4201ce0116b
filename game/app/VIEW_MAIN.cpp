#include "game/app/VIEW_MAIN.h"

#include "game/app/game_start.h"
#include "game/app/test_play_keys.h"
#include "game/core/SystemIniSettings.h"
#include "game/core/THREAD_CLASS.h"
#include "game/core/editor_notice.h"
#include "game/core/end_request.h"
#include "game/core/game_loop.h"
#include "game/core/late_start_failure.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/device_restore.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/sound/game_music.h"
#include "game/sound/sound_effects.h"
#include "game/user/cWindowInfo.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gamewin/game_window.h"
#include "shared/boxes/message_box.h"
#include "shared/project/project_paths.h"
#include "shared/log/report_log.h"

VIEW_MAIN& MainView() {
  static VIEW_MAIN view;
  return view;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MainView().DialogProc(window, message, wParam, lParam);
}

void VIEW_MAIN::OnCreate(WPARAM, LPARAM) { m_bCreated = 1; }

LRESULT VIEW_MAIN::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  m_hWnd = window;
  UpdateMouse(1, cMouseState::kSampleDown | cMouseState::kSamplePressed | cMouseState::kSampleReleased);
  switch (message) {
    case WM_CREATE: OnCreate(wParam, lParam); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_SIZE: RefreshLayout(); return 0;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(window, reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_CLOSE: OnClose(window); return 0;
    case WM_ACTIVATEAPP:
      bActive = wParam ? 1 : 0;
      ECSP("bActive = %d", static_cast<int>(bActive));
      if (bActive) WakeGameLoop();
      return 0;
    case WM_KEYDOWN: OnKeyDown(window, wParam); return 0;
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: return 0;
    case WM_PLAY_SCENE_MUSIC: PlaySceneMusic(static_cast<int>(wParam)); return 0;
    case WM_PLAY_SE: PlaySeRequest(wParam); return 0;
    case WM_GAME_RESTORE_DEVICE: DDRestoreDevice(); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

void VIEW_MAIN::OnDestroy() {
  WriteEC("WM_DESTROY");
  m_hWnd = nullptr;
  hWndMain = nullptr;
  g_DD.hWnd = nullptr;
  SetNoticeWindow(nullptr);
  SetMainWindowHandle(nullptr);
  NotifyEditorClosed(StartFailedLate() ? 0 : 1);
  PostQuitMessage(0);
}

void VIEW_MAIN::OnKeyDown(HWND window, WPARAM key) {
  if (bTestPlayMode == 1) HandleTestPlayKey(static_cast<int>(key));
  if (key == static_cast<WPARAM>(VK_ESCAPE)) PostMessageA(window, WM_CLOSE, 0, 0);
}

void VIEW_MAIN::OnClose(HWND window) {
  const SystemIniSettings& settings = GameIniSettings();
  // The game's own ending (a clear that ends the game) leaves no scene to come back to: it is
  // not the player's request, and a No would leave a window with nothing running. A signal's
  // end has nobody to answer.
  const SCENE_MANAGER& scenes = SceneManager();
  bool ending = scenes.m_nNextScene == kSceneCount || EndRequestedBySignal() || StartFailedLate();
  if (!bTestPlayMode && settings.WindowMode != 0 && scenes.m_nScene != kSceneTitle && !ending) {
    SuspendGameThreads();
    bool quit = ConfirmQuit(window, settings.English != 0);
    ResumeGameThreads();
    if (!quit) return;
  }
  if (settings.WindowMode != 0 && bGameRunning && !StartFailedLate() && !IsIconic(window)) SavePlacement(window);
  GameBgm().Stop();
  EventThread().Stop();
  GameThread().Stop();
  DestroyWindow(window);
}

void VIEW_MAIN::SavePlacement(HWND window) {
  RECT outer{};
  RECT client{};
  // The corner of the frame the person sees, the window manager's own, where it stands.
  if (!GameWindowFrameRect(&outer, nullptr)) GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  cWindowInfo info;
  info.m_nX = outer.left;
  info.m_nY = outer.top;
  info.m_nWidth = client.right - client.left;
  info.m_nHeight = client.bottom - client.top;
  info.m_bZoomed = IsZoomed(window) ? 1 : 0;
  // A maximised window keeps the place and size it is restored to, so that the next start
  // opens maximised and a restore gives back that window, not one the size of the screen.
  POINT corner{};
  SIZE normal{};
  if (info.m_bZoomed && GameWindowNormalPlacement(&corner, &normal)) {
    info.m_nX = corner.x;
    info.m_nY = corner.y;
    info.m_nWidth = normal.cx;
    info.m_nHeight = normal.cy;
  }
  info.SaveFile(ProjectPaths[kPathWindow]);
}

void VIEW_MAIN::OnGetMinMaxInfo(HWND window, MINMAXINFO* info) {
  if (!info) return;
  RECT outer{0, 0, kGameClientWidth, kGameClientHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE, 0);
  info->ptMinTrackSize = POINT{outer.right - outer.left, outer.bottom - outer.top};
}
