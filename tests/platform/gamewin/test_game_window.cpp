// The game window over SDL's dummy driver: events become messages in order, worker threads
// reach the UI thread, the quit ends the pump, frames and boxes go through the UI thread.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gamewin/game_window.h"
#include "platform/sys/clock.h"
#include "platform/sys/thread.h"
#include "tests/platform/gamewin/GameWindowFixture.h"

#include <SDL.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Only the scancode is filled in; the key symbol stays 0, so the virtual key has to be found from
// the scancode.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint32 window) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.key.type = type;
  event.key.windowID = window;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  return event;
}

using GameWindowTest = GameWindowFixture;

TEST_F(GameWindowTest, NativeEventsReachTheProcedureInOrder) {
  Uint32 id = GameWindowNativeId();
  ASSERT_NE(id, 0u);
  std::vector<SDL_Event> events;
  events.push_back(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, id));
  SDL_Event motion;
  std::memset(&motion, 0, sizeof motion);
  motion.motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = id;
  motion.motion.x = 10, motion.motion.y = 20;
  events.push_back(motion);
  SDL_Event button;
  std::memset(&button, 0, sizeof button);
  button.button.type = SDL_MOUSEBUTTONDOWN;
  button.button.windowID = id;
  button.button.button = SDL_BUTTON_LEFT;
  button.button.clicks = 2;  // the class has no double-click style: a plain press
  button.button.x = 11, button.button.y = 21;
  events.push_back(button);
  events.push_back(KeyEvent(SDL_KEYUP, SDL_SCANCODE_F1, id));
  SDL_Event focus;
  std::memset(&focus, 0, sizeof focus);
  focus.window.type = SDL_WINDOWEVENT;
  focus.window.windowID = id;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  events.push_back(focus);
  SDL_Event quit;
  std::memset(&quit, 0, sizeof quit);
  // Becomes WM_CLOSE; the procedure then destroys the window, and WM_DESTROY posts the quit that
  // ends the loop below. One event thus gives two of the seven messages.
  quit.type = SDL_QUIT;
  events.push_back(quit);
  for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  EXPECT_EQ(message.message, WM_QUIT);

  std::vector<SeenMessage> seen;
  for (const SeenMessage& m : Seen())
    if (m.message != WM_CHAR) seen.push_back(m);
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[0].message, WM_KEYDOWN);
  EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
  // Bit 31 is clear for a press and set for a release, as the F1 check below shows.
  EXPECT_EQ(seen[0].lParam & (LPARAM(1) << 31), 0);
  EXPECT_EQ(seen[1].message, WM_MOUSEMOVE);
  EXPECT_EQ(seen[1].lParam, MAKELPARAM(10, 20));
  EXPECT_EQ(seen[2].message, WM_LBUTTONDOWN);
  EXPECT_EQ(seen[2].lParam, MAKELPARAM(11, 21));
  EXPECT_EQ(seen[3].message, WM_KEYUP);
  EXPECT_EQ(seen[3].wParam, static_cast<WPARAM>(VK_F1));
  EXPECT_NE(seen[3].lParam & static_cast<LPARAM>(0x80000000u), 0);
  EXPECT_EQ(seen[4].message, WM_ACTIVATEAPP);
  EXPECT_EQ(seen[4].wParam, 0u);
  EXPECT_EQ(seen[5].message, WM_CLOSE);
  EXPECT_EQ(seen[6].message, WM_DESTROY);
  EXPECT_FALSE(IsWindow(m_hWnd));
  EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000) << "the snapshot follows the button";
  // No button-up event was pushed, and the key state has outlived the window, so the next test
  // would find the button held.
  UpdateKeyState(VK_LBUTTON, false);
}

// Shared by the test and its worker, hence the atomics. It lives on the test's stack, so the
// worker has to end before the test returns.
struct GameThread {
  HWND window;
  std::atomic<int> answered{0};
  std::atomic<bool> wrong{false};
};

DWORD SendMusicRequests(void* argument) {
  auto* thread = static_cast<GameThread*>(argument);
  for (int i = 0; i < 50; ++i) {
    // Blocks until the procedure has answered on the UI thread: for i = 7 the answer must be 107.
    if (SendMessageA(thread->window, WM_USER + 2, static_cast<WPARAM>(i), 0) != i + 100) thread->wrong = true;
    ++thread->answered;
  }
  return 1;
}

TEST_F(GameWindowTest, GameThreadSendGetsTheUiThreadsAnswer) {
  GameThread game{m_hWnd};
  HANDLE thread = CreateThread(SendMusicRequests, &game, nullptr);
  ASSERT_NE(thread, nullptr);
  // Waits by pumping. A plain blocking wait would leave the worker's SendMessageA unanswered and
  // both threads stuck.
  EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }));
  CloseThreadHandle(thread);
  EXPECT_EQ(game.answered.load(), 50);
  EXPECT_FALSE(game.wrong);
  int served = 0;
  for (const SeenMessage& m : Seen()) {
    if (m.message != WM_USER + 2) continue;
    ++served;
    EXPECT_EQ(m.thread, GetCurrentThreadId());
  }
  EXPECT_EQ(served, 50);
}

DWORD PostClose(void* argument) {
  PostMessageA(static_cast<HWND>(argument), WM_CLOSE, 0, 0);
  return 0;
}

TEST_F(GameWindowTest, CloseFromAWorkerEndsThePumpThroughPostQuitMessage) {
  HANDLE thread = CreateThread(PostClose, m_hWnd, nullptr);
  MSG message;
  int dispatched = 0;
  // Blocks until a message comes, so it does not matter whether the worker posts before or after
  // the loop starts. The loop ends when GetMessageA answers 0 for WM_QUIT.
  while (GetMessageA(&message, nullptr, 0, 0)) {
    DispatchMessageA(&message);
    ++dispatched;
  }
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 0u);
  EXPECT_GE(dispatched, 1);
  EXPECT_FALSE(IsWindow(m_hWnd));
  WaitForSingleObject(thread, 1000);
  CloseThreadHandle(thread);
}

struct FrameLoop {
  std::atomic<int> frames{0};
  std::atomic<bool> quit{false};
};

// A game-thread routine shaped like the Game's: peek the thread queue, run a frame, wait.
DWORD RunFrames(void* argument) {
  auto* loop = static_cast<FrameLoop*>(argument);
  MSG message;
  for (;;) {
    // Other messages are dropped, and the queue is emptied before a frame is drawn.
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) break;
      continue;
    }
    ++loop->frames;
    std::vector<std::uint32_t> canvas(640 * 480, 0xFF204060u);
    GameWindowPresent(canvas.data(), 640, 480);
    Sleep(2);  // the frame wait
  }
  loop->quit = true;
  return 1;
}

TEST_F(GameWindowTest, SuspendedGameThreadStopsAtItsNextWaitAndResumes) {
  FrameLoop loop;
  DWORD id = 0;
  HANDLE thread = CreateThread(RunFrames, &loop, &id);
  ASSERT_TRUE(PumpUntil([&] { return loop.frames > 5; }));
  // The count is read straight after this call and must not grow again, so SuspendThread has to
  // return with no further frame about to be counted.
  ASSERT_NE(SuspendThread(thread), kSuspendFailed);
  int frozen = loop.frames;
  // A predicate that stays false uses up the whole 60 ms. With waits of 2 ms a running thread
  // would draw many frames in that time.
  PumpUntil([] { return false; }, 60);  // the UI thread keeps pumping meanwhile
  EXPECT_EQ(loop.frames.load(), frozen);
  ResumeThread(thread);
  EXPECT_TRUE(PumpUntil([&] { return loop.frames > frozen + 5; }));
  // The frames all have the same colour, so `frames` grows while the shown count need not; more
  // than 0 is all that can be asked.
  EXPECT_GT(GameWindowFramesShown(), 0) << "frames from the game thread were shown by the UI thread";
  // Goes to the thread's own queue, where RunFrames peeks for it; the window stays open.
  ASSERT_TRUE(PostThreadMessageA(id, WM_QUIT, 0, 0));
  // Pumped again, since the thread may still be presenting a frame. `loop` is on this stack, so
  // the thread must be over before the test ends.
  EXPECT_TRUE(PumpUntil([&] { return loop.quit.load(); }));
  WaitForSingleObject(thread, 1000);
  CloseThreadHandle(thread);
}

// Frames prepared ahead show nothing themselves; the first frame after them is shown whole, even
// one of the same black the preparation wrote, and frames of another size than prepared too.
TEST_F(GameWindowTest, PreparedFramesShowNothingAndTheFirstFrameIsShownWhole) {
  struct Case {
    int preparedWidth, preparedHeight;
    const char* what;
  };
  // The second size stays prepared, so the first frame below, 640 x 480, does not match it.
  for (const Case& c : {Case{640, 480, "the frame's size"}, Case{320, 240, "another size"}}) {
    GameWindowPrepareFrames(c.preparedWidth, c.preparedHeight);
    PumpAll();
    // An absolute count: it has to start from 0 with each new window, whatever earlier tests
    // showed.
    EXPECT_EQ(GameWindowFramesShown(), 0) << c.what;
  }
  std::vector<std::uint32_t> black(640 * 480, 0xFF000000u);
  GameWindowPresent(black.data(), 640, 480);
  PumpAll();
  EXPECT_EQ(GameWindowFramesShown(), 1);
  GameWindowPresent(black.data(), 640, 480);
  PumpAll();
  EXPECT_EQ(GameWindowFramesShown(), 1) << "the same pixels again";
  GameWindowPrepareFrames(640, 480);  // after a frame: the frame shown stays the one compared
  black[0] = 0xFFFFFFFFu;
  GameWindowPresent(black.data(), 640, 480, {5, 1, 0, 1, 0, 1});
  PumpAll();
  EXPECT_EQ(GameWindowFramesShown(), 2);
}

// An unchanged frame (a screen waiting for input) is not shown again; a changed one is. A frame
// that follows the one before it from the same source is compared only in the rows and columns
// it names; any other frame is compared whole.
TEST_F(GameWindowTest, OnlyFramesThatChangeAreShown) {
  std::vector<std::uint32_t> canvas(640 * 480, 0xFF5A3C1Eu);
  // Answers 1 if the frame was shown and 0 if not. The pump comes before the second count, since
  // showing may wait for it.
  auto shownAfter = [&](const FrameChange& change) {
    int before = GameWindowFramesShown();
    GameWindowPresent(canvas.data(), 640, 480, change);
    PumpAll();
    return GameWindowFramesShown() - before;
  };
  EXPECT_EQ(shownAfter({}), 1);
  EXPECT_EQ(shownAfter({}), 0) << "the same pixels again";
  canvas[640 * 479 + 639] = 0xFF000000u;
  EXPECT_EQ(shownAfter({}), 1) << "one pixel changed, in the last row";

  EXPECT_EQ(shownAfter({77, 1, 0, 480}), 0);
  canvas[640 * 200 + 3] = 0xFF0000FFu;
  // Rows 200 up to but not including 201. The columns are left out and stand for the full width,
  // so the change at column 3 is found.
  EXPECT_EQ(shownAfter({77, 2, 200, 201}), 1);
  EXPECT_EQ(shownAfter({77, 3, 0, 0}), 0) << "nothing drawn";
  canvas[640 * 300] = 0xFF00FF00u;
  // The change is missed but not lost: the pixels kept for comparison still have the old value, so
  // frame 6 finds it.
  EXPECT_EQ(shownAfter({77, 4, 0, 0}), 0) << "row 300 lies outside the rows named";
  EXPECT_EQ(shownAfter({77, 6, 0, 0}), 1) << "frame 5 never came: compared whole";
  canvas[640 * 40 + 600] = 0xFF00FF00u;
  // The column end is exclusive, so 0 to 600 stops just short of the changed pixel; 600 to 601 in
  // the next frame takes it in.
  EXPECT_EQ(shownAfter({77, 7, 0, 480, 0, 600}), 0) << "column 600 lies outside the columns named";
  EXPECT_EQ(shownAfter({77, 8, 40, 41, 600, 601}), 1);
  canvas[640 * 10] = 0xFFFFFFFFu;
  // Number 9 does follow 8, so it is the source alone that breaks the chain here.
  EXPECT_EQ(shownAfter({88, 9, 0, 0}), 1) << "another source: compared whole";
  EXPECT_EQ(shownAfter({88, 10, 0, 0}), 0);
}

struct BoxCall {
  std::atomic<int> answer{-1};
};

DWORD AskFromWorker(void* argument) {
  static_cast<BoxCall*>(argument)->answer = MessageBoxA(nullptr, "続けますか？", "確認", MB_YESNO);
  return 0;
}

TEST_F(GameWindowTest, BoxFromAWorkerIsShownByTheUiThread) {
  std::atomic<DWORD> shownOn{0};
  GameBoxRequest seen{};
  // Called on the UI thread from inside the pump, so `seen` needs no lock. The lambda holds
  // references to locals and is therefore taken out again below before they go.
  SetGameBoxResponder([&](const GameBoxRequest& request) {
    shownOn = GetCurrentThreadId();
    seen = request;
    return IDNO;
  });
  BoxCall call;
  HANDLE thread = CreateThread(AskFromWorker, &call, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return call.answer.load() != -1; }));
  SetGameBoxResponder(nullptr);
  WaitForSingleObject(thread, 1000);
  CloseThreadHandle(thread);
  EXPECT_EQ(call.answer.load(), IDNO);
  EXPECT_EQ(shownOn.load(), GetCurrentThreadId());
  EXPECT_EQ(seen.text, "続けますか？");
  EXPECT_EQ(seen.caption, "確認");
  EXPECT_EQ(seen.type, MB_YESNO);
}

// The box's buttons read as the Editor's: Japanese words, left to right, Return on the first and
// Escape (or closing the box) on No or Cancel.
TEST_F(GameWindowTest, BoxButtonsReadJapaneseAsTheEditorsDo) {
  struct Expected {
    int id;
    // The u8 labels turn into std::string only up to C++17.
    std::string label;
    bool returnKey, escapeKey;
  };
  // The icon bits in some types must not change the buttons. Cancel takes Escape where it exists,
  // so No has it just in the yes-no box; a lone OK answers to both keys.
  struct Case {
    UINT type;
    std::vector<Expected> buttons;
  } cases[] = {
      {MB_YESNO | MB_ICONQUESTION, {{IDYES, u8"はい", true, false}, {IDNO, u8"いいえ", false, true}}},
      {MB_YESNOCANCEL,
       {{IDYES, u8"はい", true, false}, {IDNO, u8"いいえ", false, false}, {IDCANCEL, u8"キャンセル", false, true}}},
      {MB_OKCANCEL, {{IDOK, "OK", true, false}, {IDCANCEL, u8"キャンセル", false, true}}},
      {MB_RETRYCANCEL, {{IDRETRY, u8"再試行", true, false}, {IDCANCEL, u8"キャンセル", false, true}}},
      {MB_OK | MB_ICONHAND, {{IDOK, "OK", true, true}}},
  };
  for (const Case& c : cases) {
    std::vector<GameBoxButton> buttons = GameBoxButtons(c.type);
    ASSERT_EQ(buttons.size(), c.buttons.size()) << c.type;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "type " << c.type << " button " << i);
      EXPECT_EQ(buttons[i].id, c.buttons[i].id);
      EXPECT_EQ(std::string(buttons[i].label), c.buttons[i].label);
      EXPECT_EQ(buttons[i].returnKey, c.buttons[i].returnKey);
      EXPECT_EQ(buttons[i].escapeKey, c.buttons[i].escapeKey);
    }
  }
}

// A listening socket that never answers: an X server that hangs every client connecting to it.
// Answers the display number, or -1.
int ListenAsSilentXServer(int& socketOut) {
  // Display n listens on port 6000 + n, so 70 is tried at port 6070. A port in use moves on to the
  // next; having no socket at all gives up.
  for (int display = 70; display < 100; ++display) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(6000 + display));
    // Nothing here accepts, yet the system completes connections for a listening socket, so a
    // client connects and then waits for a reply.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 4) == 0) {
      socketOut = fd;
      return display;
    }
    close(fd);
  }
  return -1;
}

// Without a real video driver no box is shown, whatever display the environment names: a box
// there would either appear where nobody runs the Game or wait for a display that never answers.
TEST_F(GameWindowTest, WithoutARealVideoDriverNoBoxIsTriedEvenWhenADisplayIsNamed) {
  int server = -1;
  int display = ListenAsSilentXServer(server);
  ASSERT_GE(display, 0);
  // A separate process, because a box that hangs could not be stopped from within this one.
  // DISPLAY is changed in the child alone.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);  // the box's own helper processes end with the child
    setenv("DISPLAY", ("127.0.0.1:" + std::to_string(display)).c_str(), 1);
    // _exit skips the exit handlers and buffered output copied from the parent. A real answer
    // would show as the exit status, 6 for IDYES or 7 for IDNO.
    _exit(MessageBoxA(nullptr, "続けますか？", "確認", MB_YESNO));
  }
  int status = 0;
  pid_t ended = 0;
  for (int waited = 0; waited < 10000 && ended == 0; waited += 20) {
    ended = waitpid(child, &status, WNOHANG);
    if (ended == 0) Sleep(20);
  }
  if (ended == 0) {
    // The negative id reaches the whole group made by setpgid. `ended` stays 0, so the test still
    // fails below, after the clean-up.
    kill(-child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(server);
  ASSERT_EQ(ended, child) << "the box waited on the silent display";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "no box, no answer";
}

TEST_F(GameWindowTest, CursorIsCounted) {
  // The answer is the count after the call. Two hides take two shows, and the test ends at 0,
  // where it began.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(GameWindowTest, AltF4AsksTheWindowToClose) {
  // Repeat count 1 in the low bits and bit 29, which says Alt was held.
  PostMessageA(m_hWnd, WM_SYSKEYDOWN, VK_F4, 1 | (LPARAM(1) << 29));
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
  // DefWindowProcA turns the key into WM_SYSCOMMAND and that into WM_CLOSE; the procedure then
  // destroys the window, which ends the loop.
  std::vector<UINT> order;
  for (const SeenMessage& m : Seen()) order.push_back(m.message);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], WM_SYSKEYDOWN);
  EXPECT_EQ(order[1], WM_SYSCOMMAND);
  EXPECT_EQ(order[2], WM_CLOSE);
  EXPECT_FALSE(IsWindow(m_hWnd));
}

TEST_F(GameWindowTest, PlacementCommandsFollowTheWindow) {
  SetWindowPos(m_hWnd, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT outer{}, client{};
  GetWindowRect(m_hWnd, &outer);
  GetClientRect(m_hWnd, &client);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right - outer.left, 646);
  RECT expected{0, 0, client.right, client.bottom};
  AdjustWindowRectEx(&expected, 0x80CB0000, FALSE, 0);
  EXPECT_EQ(expected.right - expected.left, 646);
  ShowWindow(m_hWnd, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(m_hWnd));
  ShowWindow(m_hWnd, SW_RESTORE);
  EXPECT_FALSE(IsIconic(m_hWnd));
}

// A hidden window's moves and resizes reach the native window once, when it is shown, and
// there at the last place and size asked for: the native window then stands at the outer
// corner, where a window manager puts the corner of its own frame (with none, as here, the
// client area stands there). A shown window's moves place its client area at once.
TEST_F(GameWindowTest, HiddenWindowTakesItsLastPlaceAndSizeWhenShown) {
  SDL_Window* native = SDL_GetWindowFromID(GameWindowNativeId());
  ASSERT_NE(native, nullptr);
  auto nativeRect = [native] {
    SDL_Rect rect{};
    SDL_GetWindowPosition(native, &rect.x, &rect.y);
    SDL_GetWindowSize(native, &rect.w, &rect.h);
    return rect;
  };
  // Client area in screen coordinates, the same terms in which SDL reports its window.
  auto clientRect = [this] {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    POINT origin{0, 0};
    ClientToScreen(m_hWnd, &origin);
    return SDL_Rect{origin.x, origin.y, client.right, client.bottom};
  };
  auto expectSame = [](const SDL_Rect& a, const SDL_Rect& b, const char* when) {
    EXPECT_EQ(a.x, b.x) << when;
    EXPECT_EQ(a.y, b.y) << when;
    EXPECT_EQ(a.w, b.w) << when;
    EXPECT_EQ(a.h, b.h) << when;
  };
  ShowWindow(m_hWnd, SW_HIDE);
  PumpAll();
  const SDL_Rect before = nativeRect();
  expectSame(before, clientRect(), "before the moves");
  SetWindowPos(m_hWnd, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // Size alone; SWP_NOMOVE makes the zeros ignored. 806 x 629 less 6 and 29 for the frame gives
  // the 800 x 600 checked below.
  SetWindowPos(m_hWnd, nullptr, 0, 0, 806, 629, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(m_hWnd, nullptr, 70, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  PumpAll();
  expectSame(nativeRect(), before, "hidden");
  const SDL_Rect wanted = clientRect();
  EXPECT_EQ(wanted.w, 800);
  EXPECT_EQ(wanted.h, 600);
  RECT outer{};
  GetWindowRect(m_hWnd, &outer);
  EXPECT_EQ(outer.left, 70);
  EXPECT_EQ(outer.top, 60);
  ShowWindow(m_hWnd, SW_SHOW);
  PumpAll();
  expectSame(nativeRect(), SDL_Rect{outer.left, outer.top, wanted.w, wanted.h}, "shown");
  SetWindowPos(m_hWnd, nullptr, 90, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  PumpAll();
  expectSame(nativeRect(), clientRect(), "moved while shown");
  // Guards against both sides standing still: the move from left 70 to left 90 must show in the
  // native x too.
  EXPECT_NE(nativeRect().x, wanted.x);
}

}  // namespace

namespace {

// data1 and data2 are width and height for a size change, x and y for a move.
SDL_Event WindowEvent(Uint32 window, Uint8 kind, int data1, int data2) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.window.type = SDL_WINDOWEVENT;
  event.window.windowID = window;
  event.window.event = kind;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

TEST_F(GameWindowTest, NativeSizeMoveAndStateChangesFollowTheWindow) {
  Uint32 id = GameWindowNativeId();
  // Handles what SetUp's showing may have left queued, so the order below comes from the three
  // events alone.
  PumpAll();
  ClearSeen();
  SDL_Event events[] = {WindowEvent(id, SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600),
                        WindowEvent(id, SDL_WINDOWEVENT_MOVED, 300, 200),
                        WindowEvent(id, SDL_WINDOWEVENT_MINIMIZED, 0, 0)};
  for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1);
  PumpAll();
  RECT client{}, outer{};
  GetClientRect(m_hWnd, &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  POINT origin{0, 0};
  ClientToScreen(m_hWnd, &origin);
  EXPECT_EQ(origin.x, 300) << "SDL reports where the client area is";
  EXPECT_EQ(origin.y, 200);
  GetWindowRect(m_hWnd, &outer);
  EXPECT_LT(outer.top, 200);
  EXPECT_TRUE(IsIconic(m_hWnd));
  std::vector<UINT> order;
  for (const SeenMessage& m : Seen())
    if (m.message == WM_SIZE || m.message == WM_MOVE) order.push_back(m.message);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], WM_SIZE);
  EXPECT_EQ(order[1], WM_MOVE);
  // Minimizing comes last and ends in a WM_SIZE of its own, the third entry.
  EXPECT_EQ(Seen().back().wParam, SIZE_MINIMIZED);
}

TEST_F(GameWindowTest, FullScreenSwitchKeepsTheDesktopMode) {
  SDL_DisplayMode before{};
  SDL_GetDesktopDisplayMode(0, &before);
  ASSERT_TRUE(GameWindowSetFullScreen(true));
  EXPECT_TRUE(GameWindowIsFullScreen());
  ASSERT_TRUE(GameWindowSetFullScreen(false));
  EXPECT_FALSE(GameWindowIsFullScreen());
  SDL_DisplayMode after{};
  // The second reading is taken after leaving full screen, so it checks that width and refresh
  // rate are as before.
  SDL_GetDesktopDisplayMode(0, &after);
  EXPECT_EQ(before.w, after.w);
  EXPECT_EQ(before.refresh_rate, after.refresh_rate);
}

}  // namespace
