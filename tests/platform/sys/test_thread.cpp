// Worker threads: handles, bounded waits, cooperative suspension and termination.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/sys/clock.h"
#include "platform/sys/thread.h"
#include "tests/support/process_threads.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct Worker {
  std::atomic<int> frames{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> busy{false};  // when set, spins without any parking point
};

DWORD FrameLoop(void* argument) {
  auto* worker = static_cast<Worker*>(argument);
  while (!worker->stop) {
    while (worker->busy) {
    }
    ++worker->frames;
    Sleep(1);
  }
  return 7;
}

// Waits for the condition however long it takes (the test's time-out ends a hang): a bound
// in wall-clock time would fail on a loaded machine.
void WaitFor(const std::function<bool()>& condition) {
  while (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(ThreadTest, StartWaitAndExitCode) {
  Worker worker;
  DWORD id = 0;
  HANDLE thread = CreateThread(FrameLoop, &worker, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_EQ(GetThreadId(thread), id);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  worker.stop = true;
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_TRUE(CloseThreadHandle(thread));
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED) << "a closed handle is stale";
  EXPECT_EQ(SuspendThread(thread), kSuspendFailed);
  EXPECT_EQ(ResumeThread(thread), kSuspendFailed);
}

// Held by a thread's own variable that outlives its routine: its destructor runs in the
// thread's exit, after the routine returned, and waits there until the test has looked.
std::atomic<bool> gLooked{false};
struct ExitHold {
  ~ExitHold() { WaitFor([] { return gLooked.load(); }); }
};

DWORD MakeQueueAndReturn(void*) {
  HasMessageQueue();
  thread_local ExitHold hold;  // made after the queue, so it ends before the queue would
  (void)hold;
  return 0;
}

// A waiter may return and the program exit as soon as a thread counts as ended: by then the
// thread's queue is gone, not left for its exit to remove from the queue table.
TEST(ThreadTest, AThreadsQueueEndsBeforeTheThreadCountsAsEnded) {
  gLooked = false;
  DWORD id = 0;
  HANDLE thread = CreateThread(MakeQueueAndReturn, nullptr, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0)) << "the ended thread's queue still takes posts";
  gLooked = true;
  CloseThreadHandle(thread);
}

TEST(ThreadTest, SuspendStopsAtTheNextWaitAndResumeLetsItGoOn) {
  Worker worker;
  HANDLE thread = CreateThread(FrameLoop, &worker, nullptr);
  WaitFor([&] { return worker.frames > 3; });
  EXPECT_EQ(SuspendThread(thread), 0u);
  int frozen = worker.frames;
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_EQ(worker.frames.load(), frozen) << "no frame runs while suspended";
  EXPECT_EQ(SuspendThread(thread), 1u) << "suspensions count";
  EXPECT_EQ(ResumeThread(thread), 2u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(worker.frames.load(), frozen) << "still suspended once";
  EXPECT_EQ(ResumeThread(thread), 1u);
  WaitFor([&] { return worker.frames > frozen + 3; });
  EXPECT_GT(worker.frames.load(), frozen + 3);
  worker.stop = true;
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  CloseThreadHandle(thread);
}

TEST(ThreadTest, SuspendWaitsForABusyThreadToReachItsWait) {
  Worker worker;
  worker.busy = true;
  HANDLE thread = CreateThread(FrameLoop, &worker, nullptr);
  std::atomic<bool> suspended{false};
  std::thread suspender([&] {
    SuspendThread(thread);
    suspended = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(suspended) << "a thread in the middle of its frame is not yet paused";
  worker.busy = false;
  suspender.join();
  int frozen = worker.frames;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_LE(worker.frames.load(), frozen + 1) << "at most the frame it was in finishes";
  worker.stop = true;
  ResumeThread(thread);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  CloseThreadHandle(thread);
}

LRESULT EchoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return static_cast<LRESULT>(wParam + 1);
  return DefWindowProcA(window, message, wParam, lParam);
}

struct Sender {
  HWND window;
  std::atomic<int> sends{0};
  std::atomic<LRESULT> last{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> ended{false};
};

DWORD SendLoop(void* argument) {
  auto* sender = static_cast<Sender*>(argument);
  while (!sender->stop) {
    sender->last = SendMessageA(sender->window, WM_USER, 41, 0);
    ++sender->sends;
  }
  sender->ended = true;
  return 0;
}

class SendingThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA windowClass{};
    windowClass.lpfnWndProc = EchoProc;
    windowClass.lpszClassName = "ThreadEcho";
    RegisterClassExA(&windowClass);
    m_sender.window = CreateWindowExA(0, "ThreadEcho", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_sender.window, nullptr);
  }
  void TearDown() override {
    DestroyWindow(m_sender.window);
    UnregisterClassA("ThreadEcho", nullptr);
  }
  Sender m_sender;
};

TEST_F(SendingThreadTest, ThreadWaitingForTheSuspenderCountsAsPaused) {
  HANDLE thread = CreateThread(SendLoop, &m_sender, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // This thread does not pump: the worker is blocked in its send to us, and the suspension must
  // return all the same (a deadlock here is ended by the test's time-out).
  EXPECT_NE(SuspendThread(thread), kSuspendFailed);
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // answers the pending send
  int frozen = m_sender.sends;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(m_sender.sends.load(), frozen) << "the answer came, but the thread stays paused";
  ResumeThread(thread);
  WaitFor([&] {
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    return m_sender.sends > frozen + 2;
  });
  EXPECT_GT(m_sender.sends.load(), frozen + 2);
  EXPECT_EQ(m_sender.last.load(), 42);
  m_sender.stop = true;
  WaitFor([&] {
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
  });
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
  CloseThreadHandle(thread);
}

TEST_F(SendingThreadTest, TerminateReleasesAThreadBlockedInASend) {
  HANDLE thread = CreateThread(SendLoop, &m_sender, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
  ASSERT_TRUE(TerminateThread(thread, 0));
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "the handle is signalled at once";
  DWORD code = 1;
  GetExitCodeThread(thread, &code);
  EXPECT_EQ(code, 0u);
  // The released thread loops on sends that answer 0 at once; let it end.
  WaitFor([&] { return m_sender.sends > 3; });
  EXPECT_EQ(m_sender.last.load(), 0);
  m_sender.stop = true;
  WaitFor([&] { return m_sender.ended.load(); });
  EXPECT_TRUE(m_sender.ended);
  CloseThreadHandle(thread);
}

// A worker that waits for messages without a deadline and counts those it takes, until it is
// given up.
struct MessageWaiter {
  std::atomic<pid_t> tid{0};
  std::atomic<int> taken{0};
  std::atomic<bool> ended{false};
};

DWORD WaitForMessages(void* argument) {
  auto* waiter = static_cast<MessageWaiter*>(argument);
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the tid is seen
  waiter->tid = static_cast<pid_t>(syscall(SYS_gettid));
  while (!IsThreadAbandoned()) {
    WaitMessage();
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ++waiter->taken;
  }
  waiter->ended = true;
  return 0;
}

// Steps: a worker waits for messages with no deadline for 300 ms, then one is posted to it, then
// it is terminated while it waits again. Expected: it does not wake while nothing comes (a wait
// in 50 ms slices would wake six times), takes the message, and termination ends its wait.
TEST(ThreadTest, AMessageWaitWithoutDeadlineSleepsUntilAMessageOrTermination) {
  MessageWaiter waiter;
  DWORD id = 0;
  HANDLE thread = CreateThread(WaitForMessages, &waiter, &id);
  ASSERT_NE(thread, nullptr);
  WaitFor([&] { return waiter.tid != 0; });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const long before = ThreadSleeps(getpid(), waiter.tid);
  ASSERT_GE(before, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_LE(ThreadSleeps(getpid(), waiter.tid) - before, 2);
  EXPECT_EQ(waiter.taken.load(), 0);
  ASSERT_TRUE(PostThreadMessageA(id, WM_USER + 1, 0, 0));
  WaitFor([&] { return waiter.taken == 1; });
  EXPECT_FALSE(waiter.ended);
  ASSERT_TRUE(TerminateThread(thread, 0));
  WaitFor([&] { return waiter.ended.load(); });
  EXPECT_TRUE(waiter.ended);
  CloseThreadHandle(thread);
}

}  // namespace
