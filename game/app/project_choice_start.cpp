/*
 * Runs a small window before the game starts, in which the player picks a project folder or quits.
 * ChooseGameAtStart brings up the window layer, renderer and input, loops in RunChoice until there
 * is an outcome, then takes it all down again before returning the choice. The window procedure
 * reaches the running screen and reports a close through two file-level variables. A key script
 * named in the environment can stand in for the keyboard.
 */
#include "game/app/project_choice_start.h"

#include "game/app/ProjectChoiceScreen.h"
#include "game/app/ScriptedPlay.h"
#include "game/app/last_game.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/renderer_device.h"
#include "game/render/screen_tables.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gamewin/game_window.h"
#include "platform/gfx/present_sink.h"
#include "platform/input/sdl/SdlInputSource.h"
#include "platform/sys/clock.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr const char* kChoiceClass = "DravenfoldGameChoice";
constexpr DWORD kChoiceStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kFrameRate = 60;
constexpr DWORD kFrameMs = 1000 / kFrameRate;

// Set only while the screen object lives; messages can also arrive while the window is being made
// or destroyed, hence the null checks in ChoiceWndProc.
ProjectChoiceScreen* gScreen = nullptr;
bool gClosed = false;

LRESULT ChoiceWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      if (gScreen) gScreen->Click(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSEWHEEL:
      if (gScreen) gScreen->Wheel(GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
      return 0;
    case WM_CLOSE:
      // Only noted here: passing the message on would destroy the window while the renderer still
      // uses it. The loop ends on the flag and the teardown destroys the window.
      gClosed = true;
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The folder listed first: the last game's parent, else HOME, else the root.
std::string StartFolder(const std::string& lastGame) {
  // A last game in /home/a/games/one opens the list at /home/a/games.
  if (!lastGame.empty()) return std::filesystem::path(lastGame).parent_path().string();
  const char* home = std::getenv("HOME");
  return home && *home == '/' ? home : "/";
}

HWND MakeChoiceWindow() {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ChoiceWndProc;
  windowClass.lpszClassName = kChoiceClass;
  if (!RegisterClassExA(&windowClass)) return nullptr;
  RECT outer{0, 0, 640, 480};
  // Grows the rectangle by the caption and borders, so that the client area itself is 640 x 480.
  AdjustWindowRectEx(&outer, kChoiceStyle, FALSE, 0);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  // Zero is the floor because a screen narrower than the window would give a negative corner and
  // push the caption's start out of view.
  const int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  const int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
  HWND window = CreateWindowExA(0, kChoiceClass, "ドラベンフォルド2", kChoiceStyle, x, y, width, height, nullptr, nullptr,
                                nullptr, nullptr);
  if (!window) UnregisterClassA(kChoiceClass, nullptr);
  return window;
}

// Runs the screen until a choice, 終了 or the window's close; the frames run.
int RunChoice(ProjectChooser& chooser, ProjectChoiceScreen& screen, SdlInputSource* keyboard, ScriptedPlay* play) {
  int frames = 0;
  while (chooser.outcome() == ProjectChooser::Outcome::Open && !gClosed) {
    MSG msg;
    // The queue is emptied before each frame, so the frame sees all input that has arrived so far.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) gClosed = true;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (keyboard) keyboard->Snapshot();
    if (screen.Frame(frames == 0))
      D3DPresent(kFrameRate);
    else
      Sleep(kFrameMs);  // a screen waiting for input draws nothing
    ++frames;
    // Set after the count goes up, so the next pass reads the script at its own frame number.
    if (play) play->SetFrame(frames);
  }
  return frames;
}

}  // namespace

GameChoice ChooseGameAtStart() {
  GameChoice choice;
  KeyScript script;
  bool named = false;
  std::string error;
  // Read before any window exists, so a bad script ends the start with just a message on stderr.
  if (!ReadKeyScriptFromEnvironment(script, named, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    choice.end = GameChoice::End::Failed;
    return choice;
  }
  if (!InitGameWindowLayer()) return choice;
  // Under a video driver without a display nobody could choose: the start is refused as before.
  if (!named && !GameWindowHasFocusEvents()) {
    ShutdownGameWindowLayer();
    return choice;
  }
  HWND window = MakeChoiceWindow();
  static DD_SURFACE images[kImageCount];
  if (!window || !DDInit(window, 640, 480, 32, false, true, images, ImageTable, kImageCount)) {
    if (window) DestroyWindow(window);
    UnregisterClassA(kChoiceClass, nullptr);
    ShutdownGameWindowLayer();
    return choice;
  }
  ShowWindow(window, SW_SHOWNORMAL);
  SetPresentSink(GameWindowPresent);
  std::unique_ptr<SdlInputSource> keyboard;
  std::unique_ptr<ScriptedPlay> play;
  if (named) {
    play = std::make_unique<ScriptedPlay>(script);
    // The input layer gets a plain pointer; the owner is declared at function level and outlives
    // its use, which ends with SetInputSource(nullptr) below.
    SetInputSource(play.get());
  } else {
    keyboard = std::make_unique<SdlInputSource>();
    SetInputSource(keyboard.get());
  }
  const std::string lastGame = LastGameFolder();
  ProjectChooser chooser(lastGame, StartFolder(lastGame));
  {
    ProjectChoiceScreen screen(chooser);
    screen.Open();
    gScreen = &screen;
    // Cleared for this run, since a close from an earlier call would end the loop before its first
    // frame.
    gClosed = false;
    // The frame count goes back with the choice, so a key script can carry on from there.
    choice.scriptFrames = RunChoice(chooser, screen, keyboard.get(), play.get());
    // Must come before the closing brace destroys the screen, as DestroyWindow below can still
    // send messages to the window procedure.
    gScreen = nullptr;
  }
  // Input and present sink are detached first, while the objects and the window behind them still
  // exist.
  SetInputSource(nullptr);
  SetPresentSink(nullptr);
  DDUnInit();
  g_DD = DD_RENDERER();
  // The array is static and would otherwise carry this run's surfaces over into a later call.
  for (DD_SURFACE& sd : images) sd = DD_SURFACE();
  DestroyWindow(window);
  UnregisterClassA(kChoiceClass, nullptr);
  ShutdownGameWindowLayer();
  if (chooser.outcome() == ProjectChooser::Outcome::Play) {
    choice.end = GameChoice::End::Play;
    choice.folder = chooser.chosen();
  } else {
    // Also covers a closed window, where the chooser's outcome is still Open.
    choice.end = GameChoice::End::Quit;
  }
  return choice;
}
