/*
 * Gives a test its own window and a log of what the window's procedure received, with the thread
 * it ran on. SetUp shows the window and then empties the log, so a test starts from its own
 * messages. The log sits behind a lock and outlives the window, so it can be read after the window
 * is destroyed.
 */
#include "tests/platform/gamewin/GameWindowFixture.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/sys/clock.h"
#include "platform/sys/thread.h"

#include <chrono>

namespace {

std::mutex gLock;
std::vector<SeenMessage> gSeen;

LRESULT GameTestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  {
    // Released before the switch: DestroyWindow sends WM_DESTROY back into this procedure, which
    // would otherwise lock the same mutex twice.
    std::lock_guard<std::mutex> guard(gLock);
    gSeen.push_back({message, wParam, lParam, GetCurrentThreadId()});
  }
  switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_USER + 2: return static_cast<LRESULT>(wParam + 100);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void GameWindowFixture::SetUp() {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
  windowClass.lpfnWndProc = GameTestProc;
  windowClass.lpszClassName = "GameWindowTest";
  RegisterClassExA(&windowClass);
  // Client area 640 x 480: the frame takes 6 and 29, as the 800 x 600 expected for 806 x 629
  // shows.
  m_hWnd = CreateWindowExA(0, "GameWindowTest", "", 0x80CB0000, 100, 100, 646, 509, nullptr, nullptr, nullptr,
                           nullptr);
  ASSERT_NE(m_hWnd, nullptr);
  ShowWindow(m_hWnd, SW_SHOW);
  PumpAll();
  ClearSeen();
}

void GameWindowFixture::TearDown() {
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  MSG message;
  // Destroying the window posts WM_QUIT; left queued, it would end the next test's message loop at
  // once.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  UnregisterClassA("GameWindowTest", nullptr);
}

void GameWindowFixture::PumpAll() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) break;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool GameWindowFixture::PumpUntil(const std::function<bool()>& done, int milliseconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // With a negative limit this goes on until `done` is true.
  while (!done() && (milliseconds < 0 || std::chrono::steady_clock::now() < until)) {
    PumpAll();
    Sleep(1);
  }
  return done();
}

std::vector<SeenMessage> GameWindowFixture::Seen() {
  std::lock_guard<std::mutex> guard(gLock);
  return gSeen;
}

void GameWindowFixture::ClearSeen() {
  std::lock_guard<std::mutex> guard(gLock);
  gSeen.clear();
}
