// WinMain and UnInitGame: the program around InitGame.

#include "game/app/game_start.h"

#include "game/app/ScriptedPlay.h"
#include "game/app/VIEW_MAIN.h"
#include "game/app/game_scenes.h"
#include "game/core/start_phases.h"
#include "game/boxes/dd_mes_box.h"
#include "game/core/SystemIniSettings.h"
#include "game/core/THREAD_CLASS.h"
#include "game/core/editor_notice.h"
#include "game/core/end_request.h"
#include "game/core/game_loop.h"
#include "game/app/start_failure_box.h"
#include "game/core/late_start_failure.h"
#include "game/core/single_instance.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/device_restore.h"
#include "game/render/renderer_device.h"
#include "game/render/startup_pictures.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/sound/game_music.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/text/GlyphFace.h"
#include "game/user/cWindowInfo.h"
#include "platform/audio/ggs4_library.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gamewin/game_window.h"
#include "platform/gfx/IDirect3D9.h"
#include "platform/gfx/present_sink.h"
#include "platform/input/sdl/SdlInputSource.h"
#include "platform/sys/end_signals.h"
#include "shared/app/program_start.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/bad_index.h"
#include "shared/log/report_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kWindowClass = "DravenfoldWorkbench2";
constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

std::unique_ptr<SdlInputSource> gInput;
// The play of a key script, when the environment names one.
std::unique_ptr<ScriptedPlay> gPlay;
int gPlayStartFrame = 0;

// Start-up benchmarks time the Game as a player meets it: with DRAVENFOLD_FIRST_FRAME_EXIT=1 it
// writes "first-frame <steady clock in microseconds>" to standard output right after its first
// frame is presented to the window, then closes as a close request on the title does.
void ExitAfterFirstFrame() {
  static bool seen = false;
  if (seen) return;
  seen = true;
  auto now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::printf("first-frame %lld\n", static_cast<long long>(now.count()));
  std::fflush(stdout);
  if (HWND window = hWndMain) PostMessageA(window, WM_CLOSE, 0, 0);
}

// What the services need of the window layer: where frames, music and sound requests go, how a
// bad index closes the window, and the keyboard snapshot after each pass of the pump.
void InstallWindowHooks() {
  if (gPlay)
    SetPresentSink([](const std::uint32_t* argb, int width, int height, const FrameChange& change) {
      GameWindowPresent(argb, width, height, change);
      gPlay->FrameShown();
    });
  else
    SetPresentSink(GameWindowPresent);
  // Presents with vertical sync wait for this display's refreshes (60 Hz when it does not say).
  if (int hz = GameWindowDisplayRate()) SetAdapterRefreshRate(static_cast<UINT>(hz));
  cWindowInfo::SetScreenSizeQuery([](int& width, int& height) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
  });
  SCENE_MANAGER::SetMusicSender([](int index) {
    if (HWND window = hWndMain) SendMessageA(window, WM_PLAY_SCENE_MUSIC, static_cast<WPARAM>(index), 0);
  });
  SetPlaySeSender([](int number) {
    if (HWND window = hWndMain) SendMessageA(window, WM_PLAY_SE, static_cast<WPARAM>(number), 0);
  });
  SetMainWindowCloser(MakeProgramCloser(
      ProgramKind::Game, [] { return hWndMain; }, nullptr,
      [](HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }));
  SetDeviceLostMinimizer([] {
    if (HWND window = hWndMain) PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  });
  SetRestoreShowHook([] {
    if (HWND window = hWndMain) ShowWindow(window, SW_RESTORE);
  });
  gInput = std::make_unique<SdlInputSource>();
  if (gPlay)
    SetInputSource(gPlay.get());
  else
    SetInputSource(gInput.get());
  const char* firstFrameExit = std::getenv("DRAVENFOLD_FIRST_FRAME_EXIT");
  if (firstFrameExit && std::strcmp(firstFrameExit, "1") == 0) SetGameWindowFrameShownHook(ExitAfterFirstFrame);
  SetPumpPassHook([] { gInput->Snapshot(); });
}

void RemoveWindowHooks() {
  SetGameWindowFrameShownHook(nullptr);
  SetPumpPassHook(nullptr);
  SetInputSource(nullptr);
  gInput.reset();
  SetPresentSink(nullptr);
  SetMainWindowCloser(nullptr);
  SCENE_MANAGER::SetMusicSender(nullptr);
  SetPlaySeSender(nullptr);
}

bool RegisterGameClass(HINSTANCE instance) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExA(&windowClass) != 0;
}

HWND CreateGameWindow(HINSTANCE instance) {
  VIEW_MAIN& view = MainView();
  view.SetLayout(kGameClientWidth, kGameClientHeight, 0, 0, 0, 0, kWindowStyle, 0, 0, 0, 0, 0);
  return CreateWindowExA(0, kWindowClass, "", kWindowStyle, 100, 100, view.m_OuterSize.right,
                         view.m_OuterSize.bottom, nullptr, nullptr, instance, nullptr);
}

// A start that failed ends the program with this code, as a refused project folder does.
constexpr int kFailedStart = 1;

// The end of a start that failed after the window existed.
int EndFailedStart(InstanceLock& lock) {
  NotifyEditorClosed(0);
  UnInitGame();
  if (HWND window = MainView().m_hWnd) DestroyWindow(window);
  RemoveWindowHooks();
  ShutdownGameWindowLayer();
  StopWatchingEndSignals();
  lock.Release();
  return kFailedStart;
}

// A key script named by the environment takes over the input and the clock; a malformed one
// ends the program before anything starts.
bool StartScriptedPlay() {
  KeyScript script;
  bool named = false;
  std::string error;
  if (!ReadKeyScriptFromEnvironment(script, named, error)) {
    WriteReport("%s", error.c_str());
    ReportToTerminal(error);
    return false;
  }
  if (!named) return true;
  gPlay = std::make_unique<ScriptedPlay>(script);
  gPlay->SetFrame(gPlayStartFrame);
  gPlay->Install();
  WriteReport("play: key script of %d frames", script.frames);
  return true;
}

// Ends the scripted play on every way out of the program.
struct ScriptedPlayEnd {
  ~ScriptedPlayEnd() {
    if (!gPlay) return;
    ScriptedPlay::Uninstall();
    gPlay.reset();
  }
};

// SIGTERM or SIGINT: a message box's helper is ended (its question then returns), and the
// window closes without asking, as after a Yes.
void EndOnSignal(int) {
  SetEndRequestedBySignal(true);
  EndChildProcesses();
  if (HWND window = hWndMain) PostMessageA(window, WM_CLOSE, 0, 0);
}

}  // namespace

void SetScriptedPlayStartFrame(int frame) { gPlayStartFrame = frame; }

int WinMain(HINSTANCE instance, HINSTANCE, const char*, int showCommand) {
  InitTestPlayMode(showCommand);
  if (!StartScriptedPlay()) return kFailedStart;
  ScriptedPlayEnd playEnd;
  EndForkedChildrenWithTheProgram();
  WatchEndSignals(EndOnSignal);
  MarkGameStartPhase("winmain");
  // The font libraries, fontconfig's set-up and the fallback face once the window exists, beside
  // the reading of the records (loading libraries beside SDL's start would hold it up); the
  // project's face once its records are read.
  struct FontLookupEnd {
    ~FontLookupEnd() { EndFontLookup(); }  // every way out waits for the helpers
  } fontLookupEnd;
  if (!InitGameWindowLayer()) {
    ReportToTerminal("the window layer cannot start");
    StopWatchingEndSignals();
    return kFailedStart;
  }
  // The title's pictures decode while the window is made and the records are read.
  PrefetchTitlePictures();
  struct PictureDecodingEnd {
    ~PictureDecodingEnd() { AbandonStartupPictures(); }  // a start that ends early
  } pictureDecodingEnd;
  InstallGameBoxes();
  InstanceLock lock;
  if (!GuardSingleInstance(lock, EnglishBeforeRecords("System.ini"))) {
    WithdrawHeldReport();
    ShutdownGameWindowLayer();
    StopWatchingEndSignals();
    return 0;
  }
  ReleaseHeldReport();
  ShowGameStartNotice();
  if (!RegisterGameClass(instance)) {
    ShutdownGameWindowLayer();
    StopWatchingEndSignals();
    return kFailedStart;
  }
  InstallWindowHooks();
  RegisterGameScenes();
  HWND window = CreateGameWindow(instance);
  if (!window) {
    ErrorBox("ウインドウが生成出来ません！");
    NotifyEditorClosed(0);
    RemoveWindowHooks();
    ShutdownGameWindowLayer();
    StopWatchingEndSignals();
    return kFailedStart;
  }
  MainView().m_hWnd = window;
  SetMainWindowHandle(window);
  SetNoticeWindow(window);
  MainView().CenterOnDesktop();
  MarkGameStartPhase("window-created");
  StartFontLookup({});
  NotifyEditorStarted(1);
  if (!InitGame(showCommand)) return EndFailedStart(lock);
  if (gPlay) gPlay->SetFrameRate(GameDisplayTiming().frameRate);
  if (!bWindowed) GameWindowSetFullScreen(true);
  if (!GameWindowHasFocusEvents()) PostMessageA(window, WM_ACTIVATEAPP, TRUE, 1);
  bGameRunning = 1;
  if (EndRequestedBySignal()) PostMessageA(window, WM_CLOSE, 0, 0);  // a signal during the start
  // The window's texture and frame copy are made while the game thread draws the first frame,
  // so that its present allocates nothing; the sound effects load once that frame is shown.
  const bool ran =
      RunMessagePump([] { GameWindowPrepareFrames(kGameClientWidth, kGameClientHeight); }, LoadGameSoundEffects);
  if (!ran) {
    ReportToTerminal("the game thread cannot start");
    DestroyWindow(window);
  }
  const bool failed = !ran || StartFailedLate();
  NotifyEditorClosed(StartFailedLate() ? 0 : 1);
  UnInitGame();
  RemoveWindowHooks();
  ShutdownGameWindowLayer();
  StopWatchingEndSignals();
  lock.Release();
  if (!failed) WriteReportEnd();
  return failed ? kFailedStart : 0;
}

void UnInitGame() {
  AbandonStartupPictures();
  DS_UnInit();
  GameBgm().UnInit();
  Ggs4LoadInBackground(false);
  SceneManager().DeleteAll();
  ReleaseCharaTextures();
  for (Font& font : g_Fonts) font.Release();
  EndFontLookup();
  DDUnInit();
}
