#include "platform/gamewin/game_window.h"

#include "platform/core/message_queue.h"
#include "platform/gamewin/BoxIdentity.h"
#include "platform/gamewin/GameWindowBackend.h"
#include "platform/sys/thread.h"
#include "platform/text/cp932.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

std::unique_ptr<GameWindowBackend> gBackend;
std::mutex gResponderLock;
std::function<int(const GameBoxRequest&)> gResponder;
int gCursorCount = 0;  // UI thread only
std::function<std::vector<std::uint8_t>()> gIcon;
int gIconSize = 0;

// Runs `work` on the UI thread (at once when this is it) and answers its result.
LRESULT OnUiThread(std::function<LRESULT()> work) {
  DWORD ui = GetBackendThreadId();
  if (ui == 0 || ui == GetCurrentThreadId()) return work();
  return SendThreadCall(ui, std::move(work));
}

struct ButtonSet {
  int count = 0;
  SDL_MessageBoxButtonData buttons[3];
};

ButtonSet SdlButtonsFor(UINT type) {
  ButtonSet set;
  for (const GameBoxButton& button : GameBoxButtons(type)) {
    Uint32 flags = 0;
    if (button.returnKey) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (button.escapeKey) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    set.buttons[set.count++] = SDL_MessageBoxButtonData{flags, button.id, button.label};
  }
  return set;
}

// A driver that shows windows on a display (not the dummy or off-screen one).
bool RealVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

int ShowBoxHere(const GameBoxRequest& request) {
  std::function<int(const GameBoxRequest&)> responder;
  {
    std::lock_guard<std::mutex> guard(gResponderLock);
    responder = gResponder;
  }
  if (responder) return responder(request);
  // Under the dummy or off-screen driver nobody sees the Game: a box would appear on whatever
  // display the environment names, or wait on one that never answers.
  if (!RealVideoDriver()) return 0;
  std::string text = Cp932ToUtf8(request.text), caption = Cp932ToUtf8(request.caption);
  ButtonSet set = SdlButtonsFor(request.type);
  SDL_MessageBoxData data{};
  data.flags = (request.type & 0xF0) == MB_ICONHAND ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  // Over the game window (transient for it, centred on it) when there is one, with its class
  // and icon.
  data.window = gBackend ? gBackend->sdlWindow() : nullptr;
  BoxIdentity identity(data.window);
  data.title = caption.c_str();
  data.message = text.c_str();
  data.numbuttons = set.count;
  data.buttons = set.buttons;
  int pressed = 0;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return 0;
  if (pressed < 0) {  // closed without a button: the escape answer
    for (int i = 0; i < set.count; ++i)
      if (set.buttons[i].flags & SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT) return set.buttons[i].buttonid;
  }
  return pressed;
}

}  // namespace

std::vector<GameBoxButton> GameBoxButtons(UINT type) {
  // The words the Editor's boxes show; u8 keeps them UTF-8 for SDL in this CP932 build.
  const char* yes = u8"はい";
  const char* no = u8"いいえ";
  const char* cancel = u8"キャンセル";
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK", true, false}, {IDCANCEL, cancel, false, true}};
    case MB_YESNOCANCEL: return {{IDYES, yes, true, false}, {IDNO, no, false, false}, {IDCANCEL, cancel, false, true}};
    case MB_YESNO: return {{IDYES, yes, true, false}, {IDNO, no, false, true}};
    case MB_RETRYCANCEL: return {{IDRETRY, u8"再試行", true, false}, {IDCANCEL, cancel, false, true}};
    default: return {{IDOK, "OK", true, true}};
  }
}

void SetGameWindowIdentity(const std::string& windowClass, std::function<std::vector<std::uint8_t>()> icon,
                           int iconSize) {
  // SDL's X11 driver reads the class from its environment when video starts, for both parts of
  // WM_CLASS (by default the program's file name).
  if (!windowClass.empty()) setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 1);
  gIcon = std::move(icon);
  gIconSize = iconSize;
}

bool InitGameWindowLayer() {
  if (gBackend) return true;
  // The program handles SIGTERM and SIGINT itself (platform/sys/end_signals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  gBackend = std::make_unique<GameWindowBackend>();
  gBackend->SetIcon(gIcon, gIconSize);
  InstallWindowBackend(gBackend.get());
  gCursorCount = 0;
  return true;
}

void ShutdownGameWindowLayer() {
  if (!gBackend) return;
  InstallWindowBackend(nullptr);
  gBackend.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindowPresent(const std::uint32_t* argb, int width, int height, const FrameChange& change) {
  if (gBackend) gBackend->QueueFrame(argb, width, height, change);
}

bool GameWindowHasFocusEvents() { return RealVideoDriver(); }

int GameWindowDisplayRate() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) return 0;
  return mode.refresh_rate;
}

void GameWindowPrepareFrames(int width, int height) {
  if (gBackend) gBackend->PrepareFrames(width, height);
}

int GameWindowFramesShown() { return gBackend ? gBackend->framesShown() : 0; }

void SetGameWindowFrameShownHook(std::function<void()> hook) {
  if (gBackend) gBackend->SetFrameShownHook(std::move(hook));
}

unsigned GameWindowNativeId() {
  return static_cast<unsigned>(OnUiThread([]() -> LRESULT { return gBackend ? gBackend->nativeId() : 0; }));
}

bool GameWindowSetFullScreen(bool fullScreen) {
  return OnUiThread([fullScreen]() -> LRESULT { return gBackend && gBackend->SetFullScreen(fullScreen); }) != 0;
}

bool GameWindowFrameRect(RECT* outer, RECT* thickness) {
  return OnUiThread([&]() -> LRESULT { return gBackend && gBackend->FrameRect(outer, thickness); }) != 0;
}

bool GameWindowNormalPlacement(POINT* corner, SIZE* client) {
  return OnUiThread([&]() -> LRESULT { return gBackend && gBackend->NormalPlacement(corner, client); }) != 0;
}

bool GameWindowMoveFrameTo(int x, int y) {
  return OnUiThread([x, y]() -> LRESULT { return gBackend && gBackend->MoveFrameTo(x, y); }) != 0;
}

bool GameWindowIsFullScreen() {
  return OnUiThread([]() -> LRESULT { return gBackend && gBackend->IsFullScreen(); }) != 0;
}

int ShowCursor(BOOL show) {
  return static_cast<int>(OnUiThread([show]() -> LRESULT {
    gCursorCount += show ? 1 : -1;
    if (gBackend) SDL_ShowCursor(gCursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return gCursorCount;
  }));
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  GameBoxRequest request{owner, text ? text : "", caption ? caption : "", type};
  return static_cast<int>(OnUiThread([&request]() -> LRESULT { return ShowBoxHere(request); }));
}

void SetGameBoxResponder(std::function<int(const GameBoxRequest&)> responder) {
  std::lock_guard<std::mutex> guard(gResponderLock);
  gResponder = std::move(responder);
}
