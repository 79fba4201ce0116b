// Per-thread queues: posting, sending within and across threads, the pump calls, quitting,
// key translation and the back-end hooks.

#include "platform/core/WindowBackend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/sys/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Exercises the message queue of the test's own thread through a popup window whose procedure logs
// each message with the thread it ran on. Tests post or send from this thread or from a worker,
// pump, and compare what came out of the queue with what the procedure saw. ScriptBackend stands
// in for the native window system where a test needs scripted events or must know of a wake.
// Workers are joined before the locals they use go away, and a test that installs a back-end
// removes it before that object dies.
struct Seen {
  UINT message;
  WPARAM wParam;
  DWORD thread;
};

// Guards gSeen, which the procedure writes and the tests read.
std::mutex gSeenLock;
std::vector<Seen> gSeen;
// Counts the WM_USER + 12 messages handled. It is not reset between tests, so only a difference
// between two readings means anything.
std::atomic<int> gNested{0};

// Logs first, then answers: WM_USER + 10 returns twice its wParam, WM_USER + 11 the number of
// nested sends that ran inside it. The lock is confined to its own block because WM_USER + 11
// re-enters this procedure on the same thread, and a std::mutex cannot be locked twice.
LRESULT QueueTestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  {
    std::lock_guard<std::mutex> guard(gSeenLock);
    gSeen.push_back({message, wParam, GetCurrentThreadId()});
  }
  if (message == WM_USER + 10) return static_cast<LRESULT>(wParam * 2);
  if (message == WM_USER + 11) {
    // A send from inside a handler is delivered at once, before this handler returns.
    int before = gNested;
    SendMessageA(window, WM_USER + 12, 0, 0);
    return gNested - before;
  }
  if (message == WM_USER + 12) ++gNested;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Returns the logged messages from both ends of the range inclusive, in the order they were
// delivered. The result is a copy, so callers hold no lock.
std::vector<UINT> SeenMessages(UINT from, UINT to) {
  std::lock_guard<std::mutex> guard(gSeenLock);
  std::vector<UINT> found;
  for (const Seen& seen : gSeen)
    if (seen.message >= from && seen.message <= to) found.push_back(seen.message);
  return found;
}

// Posted messages are taken without a dispatch, so they never reach the procedure. Sends waiting
// from other threads are still served by the peek.
void DrainQueue() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

class MessageQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      // The log is cleared before the window exists, so messages sent during its creation may
      // stand in it. Tests that compare the log therefore ask for a range from WM_USER up.
      std::lock_guard<std::mutex> guard(gSeenLock);
      gSeen.clear();
    }
    WNDCLASSEXA windowClass{};
    windowClass.lpfnWndProc = QueueTestProc;
    windowClass.lpszClassName = "QueueTest";
    RegisterClassExA(&windowClass);
    m_window = CreateWindowExA(0, "QueueTest", "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    // Several tests check that the queue is empty, so leftovers of the creation must not stay in
    // it.
    DrainQueue();
  }
  void TearDown() override {
    // The window goes before its class, since a class with live windows cannot be unregistered.
    // The drain between them keeps leftovers from the next test, which runs on the same thread and
    // so shares this queue.
    DestroyWindow(m_window);
    DrainQueue();
    UnregisterClassA("QueueTest", nullptr);
  }
  HWND m_window = nullptr;
};

TEST_F(MessageQueueTest, PostedMessagesComeOutFirstInFirstOut) {
  for (UINT i = 0; i < 5; ++i) ASSERT_TRUE(PostMessageA(m_window, WM_USER + i, i, 0));
  ASSERT_TRUE(PostMessageA(nullptr, WM_APP, 9, 0));  // a thread message
  MSG message;
  for (UINT i = 0; i < 5; ++i) {
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + i);
    EXPECT_EQ(message.hwnd, m_window);
  }
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_APP);
  EXPECT_EQ(message.hwnd, nullptr);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, PeekFiltersByRangeAndKeepsWithoutRemove) {
  PostMessageA(m_window, WM_USER, 0, 0);
  PostMessageA(m_window, WM_KEYDOWN, VK_ESCAPE, 0);
  MSG message;
  // The filter includes both ends and passes over the older WM_USER, which stays queued for the
  // unfiltered peek at the end. PM_NOREMOVE leaves the key in place, so the next peek finds it
  // again.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_KEYDOWN);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
  EXPECT_EQ(message.message, WM_KEYDOWN);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER);
}

TEST_F(MessageQueueTest, SameThreadSendIsADirectReentrantCall) {
  EXPECT_EQ(SendMessageA(m_window, WM_USER + 10, 21, 0), 42);
  // The answer of 1 shows that the nested handler had already run when the inner send returned.
  EXPECT_EQ(SendMessageA(m_window, WM_USER + 11, 0, 0), 1);
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) << "nothing was queued";
}

TEST_F(MessageQueueTest, DispatchCallsTheProcedureAndQuitEndsGetMessage) {
  PostMessageA(m_window, WM_USER + 1, 7, 0);
  PostQuitMessage(3);
  PostMessageA(m_window, WM_USER + 2, 8, 0);
  MSG message;
  std::vector<UINT> got;
  // GetMessage returns zero for the quit and still fills in the message, so the exit code 3 can be
  // read after the loop. The quit was asked for before WM_USER + 2 was posted, yet comes out after
  // it.
  while (GetMessageA(&message, nullptr, 0, 0)) {
    got.push_back(message.message);
    DispatchMessageA(&message);
  }
  EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 2})) << "posted messages come before the quit";
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 3u);
  EXPECT_EQ(SeenMessages(WM_USER + 1, WM_USER + 2), (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "the quit is taken once";
}

// The worker publishes its id and then makes no message call until it is released, so the first
// post finds a thread without a queue. The two flags fix the order: failed post, release, peek,
// successful post.
TEST_F(MessageQueueTest, PostThreadMessageFailsUntilTheThreadHasAQueue) {
  std::atomic<DWORD> id{0};
  std::atomic<bool> peeked{false}, release{false};
  std::atomic<UINT> received{0};
  std::thread worker([&] {
    id = GetCurrentThreadId();
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MSG message;
    // This peek finds nothing; it is made because a thread's first message call creates its queue.
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    peeked = true;
    if (GetMessageA(&message, nullptr, 0, 0) || message.message == WM_QUIT) received = message.message;
  });
  while (!id) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(PostThreadMessageA(id, WM_APP, 0, 0));
  release = true;
  while (!peeked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(PostThreadMessageA(id, WM_APP, 0, 0));
  worker.join();
  EXPECT_EQ(received.load(), WM_APP);
  EXPECT_FALSE(PostThreadMessageA(id, WM_APP, 0, 0)) << "the queue ends with its thread";
}

TEST_F(MessageQueueTest, CrossThreadSendIsServedByTheOwnersPump) {
  std::atomic<LRESULT> answer{-1};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = SendMessageA(m_window, WM_USER + 10, 50, 0);
    done = true;
  });
  // Pump until the worker's send has come back (the test's time-out bounds a hang).
  MSG message;
  // The worker's send is served inside PeekMessageA even when that returns FALSE, as no posted
  // message results from it. done is set after answer, so leaving the loop means the answer is
  // stored.
  while (!done) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  EXPECT_EQ(answer.load(), 100);
  // The guard lasts to the end of the test body and is gone before TearDown destroys the window,
  // whose messages take the same lock.
  std::lock_guard<std::mutex> guard(gSeenLock);
  ASSERT_FALSE(gSeen.empty());
  EXPECT_EQ(gSeen.back().thread, GetCurrentThreadId()) << "the procedure ran on the owner thread";
}

// The bounded wait ends with FALSE when its time passes, and with TRUE as soon as a message from
// another thread arrives (long before its time).
TEST_F(MessageQueueTest, WaitMessageTimeoutEndsAtAMessageOrAtItsTime) {
  EXPECT_FALSE(WaitMessageTimeout(5));
  std::atomic<bool> waiting{false};
  std::thread poster([&] {
    while (!waiting) std::this_thread::yield();
    PostMessageA(m_window, WM_USER + 6, 0, 0);
  });
  // The post may land before the wait below begins; the wait must then still return TRUE, as the
  // message is already queued.
  waiting = true;
  // Ten minutes cannot pass unnoticed, so TRUE here means the message ended the wait. The message
  // itself stays queued for the peek.
  EXPECT_TRUE(WaitMessageTimeout(600000));
  poster.join();
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 6u);
}

TEST_F(MessageQueueTest, AbandonedSenderIsReleasedWithZero) {
  std::atomic<DWORD> id{0};
  std::atomic<LRESULT> first{-1}, second{-1};
  std::thread worker([&] {
    id = GetCurrentThreadId();
    // The procedure would answer 10 to this send, so a 0 can come only from the release.
    first = SendMessageA(m_window, WM_USER + 10, 5, 0);  // this thread does not pump meanwhile
    second = SendMessageA(m_window, WM_USER + 10, 5, 0);
  });
  while (!id) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Gives the worker time to block in its first send. Should it be slower, both sends come after
  // the release and are answered with 0 all the same.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  AbandonSendsFrom(id);
  worker.join();
  EXPECT_EQ(first.load(), 0);
  EXPECT_EQ(second.load(), 0) << "later sends answer at once";
  // A peek serves waiting sends, so a send left in the queue would run here and appear in the log.
  DrainQueue();
  EXPECT_TRUE(SeenMessages(WM_USER + 10, WM_USER + 10).empty()) << "the released send never ran";
}

TEST_F(MessageQueueTest, SendThreadCallRunsOnTheTargetThread) {
  DWORD self = GetCurrentThreadId();
  std::atomic<LRESULT> answer{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = SendThreadCall(self, [] { return static_cast<LRESULT>(GetCurrentThreadId()); });
    done = true;
  });
  // Serving the call inside the wait is what unblocks the worker; without it the join below would
  // hang. The call answers with the id of the thread it ran on, which must be this one and not the
  // worker's.
  EXPECT_TRUE(WaitMessage());  // wakes for the sent call and serves it
  worker.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(answer.load(), static_cast<LRESULT>(self));
}

TEST_F(MessageQueueTest, TranslateTypesCharactersForKeys) {
  struct Case {
    int key;
    bool shift;
    bool control;
    std::vector<WPARAM> chars;
  };
  // Shift selects the capital, and Ctrl with a letter gives its control code: 'C' is 0x43, less
  // 0x40 is 3. F1 types nothing.
  const Case cases[] = {
      {'A', false, false, {'a'}}, {'A', true, false, {'A'}}, {'5', false, false, {'5'}},
      {VK_RETURN, false, false, {'\r'}}, {'C', false, true, {3}}, {VK_F1, false, false, {}},
  };
  for (const Case& c : cases) {
    ResetInputState();
    UpdateKeyState(VK_SHIFT, c.shift);
    UpdateKeyState(VK_CONTROL, c.control);
    // The key is built by hand and never queued, so the loop below finds only what
    // TranslateMessage posted. The call returns TRUE even for F1, which posts no character.
    MSG key{m_window, WM_KEYDOWN, static_cast<WPARAM>(c.key), 1, 0, {0, 0}};
    EXPECT_TRUE(TranslateMessage(&key));
    std::vector<WPARAM> typed;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      EXPECT_EQ(message.message, WM_CHAR);
      typed.push_back(message.wParam);
    }
    EXPECT_EQ(typed, c.chars) << "key " << c.key;
  }
  ResetInputState();
  MSG up{m_window, WM_KEYUP, 'A', 0, 0, {0, 0}};
  EXPECT_FALSE(TranslateMessage(&up));
}

// Input posted while the keys change is served with the keys of its own moment: GetKeyState
// follows the messages taken, GetAsyncKeyState the keys as they are, and the characters of a
// key are those of its moment too. A message posted by the program changes nothing; with the
// queue found empty, GetKeyState is live again.
TEST_F(MessageQueueTest, InputIsServedWithTheKeysOfItsMoment) {
  ResetInputState();
  UpdateKeyState(VK_CONTROL, true);
  // The key state is set before each input message is posted, because the message keeps the keys
  // as they are at that moment: this one keeps Ctrl held although the next line lets it go.
  PostInputMessageA(m_window, WM_KEYDOWN, 'A', 1);
  UpdateKeyState(VK_CONTROL, false);
  PostInputMessageA(m_window, WM_KEYUP, VK_CONTROL, 0xC0000001);
  PostMessageA(m_window, WM_USER, 0, 0);
  UpdateKeyState(VK_SHIFT, true);
  PostInputMessageA(m_window, WM_KEYDOWN, VK_SHIFT, 1);
  UpdateKeyState('B', true);
  PostInputMessageA(m_window, WM_KEYDOWN, 'B', 1);
  ReleaseKeyForInput('B');  // let go, yet read held until its press is served
  PostInputMessageA(m_window, WM_KEYUP, 'B', 0xC0000001);
  UpdateKeyState(VK_SHIFT, false);
  PostInputMessageA(m_window, WM_MOUSEMOVE, 0, 0);
  // The characters come last, each with the keys of the key that typed it.
  const struct {
    UINT message;
    WPARAM wParam;
    bool control, shift, b;
  } served[] = {{WM_KEYDOWN, 'A', true, false, false},      {WM_KEYUP, VK_CONTROL, false, false, false},
                {WM_USER, 0, false, false, false},          {WM_KEYDOWN, VK_SHIFT, false, true, false},
                {WM_KEYDOWN, 'B', false, true, true},       {WM_KEYUP, 'B', false, true, false},
                {WM_MOUSEMOVE, 0, false, false, false},     {WM_CHAR, 1, true, false, false},
                {WM_CHAR, 'B', false, true, true}};
  MSG message;
  for (const auto& step : served) {
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    SCOPED_TRACE(std::to_string(message.message) + " " + std::to_string(message.wParam));
    EXPECT_EQ(message.message, step.message);
    EXPECT_EQ(message.wParam, step.wParam);
    EXPECT_EQ((GetKeyState(VK_CONTROL) & 0x8000) != 0, step.control);
    EXPECT_EQ((GetKeyState(VK_SHIFT) & 0x8000) != 0, step.shift);
    EXPECT_EQ((GetKeyState('B') & 0x8000) != 0, step.b);
    // The live state does not follow the messages: Ctrl reads up even while its press is being
    // served, and B reads down even after its release has been taken.
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState('B') & 0x8000, 0);
    if (message.message == WM_KEYDOWN) TranslateMessage(&message);
  }
  UpdateKeyState('B', false);
  // Ctrl changes here without a message. The loop stopped at its last message and has not yet
  // found the queue empty, so the peek below has to come before GetKeyState is checked.
  UpdateKeyState(VK_CONTROL, true);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0) << "the queue is empty: the live state";
  ResetInputState();
}

// A back-end that feeds scripted native events and records what the core asked of it.
class ScriptBackend : public WindowBackend {
 public:
  // Returning false makes CreateWindowExA fail with a null window.
  bool CreateNative(HWND, const CREATESTRUCTA&) override { return allowCreate; }
  void DestroyNative(HWND window) override { destroyed.push_back(window); }
  void ShowNative(HWND, int command) override { shows.push_back(command); }
  // Keeps the four edges instead of the size: x 5 with width 70 is stored as right 75.
  void MoveNative(HWND, int x, int y, int width, int height) override { moves.push_back({x, y, x + width, y + height}); }
  void SetTextNative(HWND, const std::string& text) override { texts.push_back(text); }
  void EnableNative(HWND, bool) override {}
  void FocusNative(HWND) override {}
  // Feeds each scripted event through the ordinary post and then forgets it, so a later pump does
  // not repeat it. No lock is held here, as a post may call Wake, which takes it.
  void PumpEvents() override {
    for (const MSG& message : pending) PostMessageA(message.hwnd, message.message, message.wParam, message.lParam);
    pending.clear();
  }
  // Waits on the count and not on the bare signal, so a wake that came before the wait still ends
  // it. All wakes so far are used up together, and a time-out returns in the same way.
  void WaitEvents(DWORD milliseconds) override {
    std::unique_lock<std::mutex> guard(lock);
    woken.wait_for(guard, std::chrono::milliseconds(milliseconds), [&] { return wakes > 0; });
    wakes = 0;
  }
  // Can be called from a posting thread. The count changes under the lock, so a waiter cannot miss
  // it between its check and its sleep.
  void Wake() override {
    std::lock_guard<std::mutex> guard(lock);
    ++wakes;
    ++totalWakes;
    woken.notify_all();
  }
  int SystemMetric(int index) override { return index == SM_CXSCREEN ? 800 : -1; }

  bool allowCreate = true;
  std::vector<MSG> pending;
  std::vector<HWND> destroyed;
  std::vector<int> shows;
  std::vector<RECT> moves;
  std::vector<std::string> texts;
  std::mutex lock;
  std::condition_variable woken;
  int wakes = 0;
  // Unlike wakes, which each wait sets back to zero, this only grows, and being atomic it can be
  // read without the lock.
  std::atomic<int> totalWakes{0};
};

// A send that is waiting when the pump looks is served before a post queued earlier. The
// back-end's wake tells that the worker's send is queued (the worker is blocked in it), so the
// look happens with both waiting, however slow the machine.
TEST_F(MessageQueueTest, SentMessagesAreServedBeforePostedOnes) {
  ScriptBackend backend;
  InstallWindowBackend(&backend);
  PostMessageA(m_window, WM_USER + 1, 0, 0);
  // Read after the post, which may itself wake the back-end, and before the worker starts, so a
  // change can only come from the worker's send.
  const int wakesBefore = backend.totalWakes.load();
  std::thread worker([&] { SendMessageA(m_window, WM_USER + 3, 0, 0); });
  while (backend.totalWakes.load() == wakesBefore) std::this_thread::yield();
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));  // serves the send, then the post
  EXPECT_EQ(message.message, WM_USER + 1u);
  DispatchMessageA(&message);
  worker.join();
  // The worker has been joined by now, so no thread can still be inside Wake when the back-end is
  // removed and destroyed.
  InstallWindowBackend(nullptr);
  EXPECT_EQ(SeenMessages(WM_USER + 1, WM_USER + 3), (std::vector<UINT>{WM_USER + 3, WM_USER + 1}));
}

TEST_F(MessageQueueTest, BackendIsToldOfNativeChangesAndPumpedInOrder) {
  ScriptBackend backend;
  InstallWindowBackend(&backend);
  HWND window = CreateWindowExA(0, "QueueTest", "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  MoveWindow(window, 5, 6, 70, 80, TRUE);
  SetWindowTextA(window, "名前");
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  backend.pending = {{window, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}}, {window, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4), 0, {}},
                     {window, WM_KEYUP, VK_ESCAPE, 0, 0, {}}};
  MSG message;
  std::vector<UINT> got;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) got.push_back(message.message);
  EXPECT_EQ(got, (std::vector<UINT>{WM_KEYDOWN, WM_MOUSEMOVE, WM_KEYUP}));
  DestroyWindow(window);
  backend.allowCreate = false;
  // The refused window leaves no trace: the destroyed list below holds only the first one.
  EXPECT_EQ(CreateWindowExA(0, "QueueTest", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr), nullptr);
  InstallWindowBackend(nullptr);
  EXPECT_EQ(backend.shows, std::vector<int>{SW_SHOW});
  // One entry shows that creating the window reported no move of its own, just as the single
  // SW_SHOW shows that creating it did not show it.
  ASSERT_EQ(backend.moves.size(), 1u);
  EXPECT_EQ(backend.moves[0].right, 75);
  EXPECT_EQ(backend.texts, std::vector<std::string>{"名前"});
  EXPECT_EQ(backend.destroyed, std::vector<HWND>{window});
}

TEST_F(MessageQueueTest, PostFromAnotherThreadWakesTheBackendWait) {
  ScriptBackend backend;
  InstallWindowBackend(&backend);
  std::thread poster([&] {
    // The delay lets GetMessageA reach its wait first, so that the post has to wake it. A post
    // that came sooner would still be received.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PostMessageA(m_window, WM_USER + 5, 0, 0);
  });
  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  poster.join();
  InstallWindowBackend(nullptr);
  EXPECT_EQ(message.message, WM_USER + 5);
  EXPECT_GE(backend.totalWakes.load(), 1);
}

}  // namespace
