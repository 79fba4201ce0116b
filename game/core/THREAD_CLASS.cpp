/*
 * Runs a worker thread behind a handle and carries small work items between threads. Start empties
 * the list, records its caller as the starter and creates the thread; PostItem appends an item and
 * wakes that starter, and TakeItem removes from the front, so items leave in posting order. The
 * handle and the list have separate locks, so items can still be posted and taken while Stop holds
 * the handle lock.
 */
#include "game/core/THREAD_CLASS.h"

#include "platform/core/message_queue.h"
#include "platform/sys/clock.h"
#include "platform/sys/thread.h"
#include "shared/log/report_log.h"

#include <atomic>

namespace {
constexpr int kStopPolls = 200;
std::atomic<DWORD> gStopGraceMs{5000};
}  // namespace

void THREAD_CLASS::SetStopGraceMs(DWORD milliseconds) { gStopGraceMs = milliseconds; }

bool THREAD_CLASS::Start(Routine routine, void* argument) {
  {
    std::lock_guard<std::mutex> lock(m_ItemLock);
    // Items left over from an earlier run are dropped before the new thread can post its own.
    m_Items.clear();
  }
  std::lock_guard<std::mutex> lock(m_HandleLock);
  DWORD id = 0;
  m_dwStarterId = GetCurrentThreadId();  // before the thread can post its first item
  HANDLE thread = CreateThread(routine, argument, &id);
  if (!thread) return false;
  m_hThread = thread;
  m_dwThreadId = id;
  return true;
}

bool THREAD_CLASS::IsRunning() const {
  std::lock_guard<std::mutex> lock(m_HandleLock);
  return m_hThread != nullptr;
}

DWORD THREAD_CLASS::ThreadId() const {
  std::lock_guard<std::mutex> lock(m_HandleLock);
  return m_dwThreadId;
}

bool THREAD_CLASS::Suspend() {
  std::lock_guard<std::mutex> lock(m_HandleLock);
  if (!m_hThread) return true;
  return SuspendThread(m_hThread) != kSuspendFailed;
}

bool THREAD_CLASS::Resume() {
  std::lock_guard<std::mutex> lock(m_HandleLock);
  if (!m_hThread) return true;
  return ResumeThread(m_hThread) != kSuspendFailed;
}

void THREAD_CLASS::Stop() {
  // Held until the handle is closed, so IsRunning, ThreadId and Suspend on other threads wait out
  // the whole stop.
  std::lock_guard<std::mutex> lock(m_HandleLock);
  if (!m_hThread) return;
  // A suspended thread could not take the WM_QUIT, so it is resumed first.
  ResumeThread(m_hThread);
  PostThreadMessage(m_dwThreadId, WM_QUIT, 0, 0);
  bool ended = false;
  for (int attempt = 0; attempt < kStopPolls && !ended; ++attempt) {
    ended = WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0;
    if (!ended) {
      Sleep(1);
      // Posted again after each look that finds the thread running, because a post made before it
      // has a message queue is lost.
      PostThreadMessage(m_dwThreadId, WM_QUIT, 0, 0);
    }
  }
  if (!ended) {
    // Reported, then waited for at its next wait: ending it here could cut a save in half.
    WriteReport("thread %u did not end within %d ms; waiting for it", static_cast<unsigned>(m_dwThreadId),
                kStopPolls);
    WriteEC("terminate!!");
    AbandonSendsFrom(m_dwThreadId);
    // Each round waits up to 10 ms, so the default grace of 5000 gives at most 500 rounds.
    for (DWORD waited = 0; !ended && waited < gStopGraceMs; waited += 10) {
      PostThreadMessage(m_dwThreadId, WM_QUIT, 0, 0);
      ended = WaitForSingleObject(m_hThread, 10) == WAIT_OBJECT_0;
    }
    if (!ended) {
      WriteReport("thread %u still runs; it is left to end by itself", static_cast<unsigned>(m_dwThreadId));
      TerminateThread(m_hThread, 0);  // releases its waits; the thread itself is not killed
    }
  }
  CloseThreadHandle(m_hThread);
  m_hThread = nullptr;
  m_dwThreadId = 0;
}

void THREAD_CLASS::PostItem(int kind, int value, int extra) {
  {
    std::lock_guard<std::mutex> lock(m_ItemLock);
    m_Items.push_back(WorkItem{kind, value, extra});
  }
  // Runs after the item lock is released, so the woken starter need not wait for it.
  WakeStarter();
}

void THREAD_CLASS::WakeStarter() {
  DWORD starter = m_dwStarterId;
  if (starter != 0 && starter != GetCurrentThreadId()) PostThreadMessage(starter, WM_WORKER_WAKE, 0, 0);
}

bool THREAD_CLASS::TakeItem(WorkItem& item) {
  std::lock_guard<std::mutex> lock(m_ItemLock);
  if (m_Items.empty()) return false;
  item = m_Items.front();
  m_Items.pop_front();
  return true;
}

THREAD_CLASS& GameThread() {
  static THREAD_CLASS thread;
  return thread;
}

THREAD_CLASS& EventThread() {
  static THREAD_CLASS thread;
  return thread;
}

void SuspendGameThreads() {
  EventThread().Suspend();
  GameThread().Suspend();
}

void ResumeGameThreads() {
  EventThread().Resume();
  GameThread().Resume();
}
