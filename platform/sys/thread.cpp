/*
 * Keeps for each created thread a ThreadState that its handle and the running thread share through
 * shared_ptr, so either may go first. The thread reaches its own through tState, other threads
 * reach it through gThreads. Suspension is a handshake on the state's lock and condition:
 * SuspendThread raises suspendCount and waits for parked, while ThreadWaitScope raises parked on
 * entry and holds the thread on leaving as long as suspendCount is above 0. gTableLock is released
 * before a state's lock is taken, so the two are never held together.
 */
#include "platform/sys/thread.h"

#include "platform/core/message_queue.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct ThreadState {
  std::mutex lock;
  std::condition_variable changed;
  DWORD id = 0;
  int suspendCount = 0;
  // Counts nested wait scopes, so it can exceed 1.
  int parked = 0;
  bool ended = false;
  bool terminated = false;
  DWORD exitCode = STILL_ACTIVE;
};

std::atomic<DWORD> gNextThreadId{1};
thread_local DWORD tThreadId = 0;
// Null in a thread that CreateThread did not start; such a thread never parks.
thread_local std::shared_ptr<ThreadState> tState;

std::mutex gTableLock;
std::map<std::uintptr_t, std::shared_ptr<ThreadState>> gThreads;
std::uintptr_t gNextHandle = 0x100;

std::shared_ptr<ThreadState> Find(HANDLE thread) {
  std::lock_guard<std::mutex> guard(gTableLock);
  auto it = gThreads.find(reinterpret_cast<std::uintptr_t>(thread));
  return it == gThreads.end() ? nullptr : it->second;
}

void RunThread(std::shared_ptr<ThreadState> state, THREAD_START_ROUTINE routine, void* argument) {
  tThreadId = state->id;
  tState = state;
  DWORD code = routine(argument);
  // Before the thread counts as ended: a waiter may return and the program exit at once.
  EndThreadQueue();
  std::lock_guard<std::mutex> guard(state->lock);
  // After TerminateThread the code given there stands.
  if (!state->terminated) state->exitCode = code;
  state->ended = true;
  state->changed.notify_all();
}

}  // namespace

DWORD GetCurrentThreadId() {
  // 0 means none given yet: the main thread, for one, draws its id on its first call.
  if (tThreadId == 0) tThreadId = gNextThreadId.fetch_add(1);
  return tThreadId;
}

HANDLE CreateThread(THREAD_START_ROUTINE routine, void* argument, DWORD* threadId) {
  if (!routine) return nullptr;
  auto state = std::make_shared<ThreadState>();
  state->id = gNextThreadId.fetch_add(1);
  try {
    std::thread(RunThread, state, routine, argument).detach();
  } catch (const std::exception&) {
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(gTableLock);
  std::uintptr_t handle = gNextHandle;
  gNextHandle += 0x10;
  gThreads[handle] = state;
  if (threadId) *threadId = state->id;
  return reinterpret_cast<HANDLE>(handle);
}

DWORD GetThreadId(HANDLE thread) {
  auto state = Find(thread);
  return state ? state->id : 0;
}

DWORD SuspendThread(HANDLE thread) {
  auto state = Find(thread);
  if (!state) return kSuspendFailed;
  std::unique_lock<std::mutex> guard(state->lock);
  DWORD previous = static_cast<DWORD>(state->suspendCount);
  ++state->suspendCount;
  if (state->id == tThreadId) return previous;  // parks at its own next wait
  // A thread already parked satisfies this at once. It cannot slip out afterwards, because leaving
  // a scope needs this lock and, unless terminated, a count of 0.
  bool parked = state->changed.wait_for(guard, std::chrono::milliseconds(kSuspendWaitMs), [&] {
    return state->parked > 0 || state->ended || state->terminated;
  });
  if (!parked) {
    --state->suspendCount;
    state->changed.notify_all();
    return kSuspendFailed;
  }
  return previous;
}

DWORD ResumeThread(HANDLE thread) {
  auto state = Find(thread);
  if (!state) return kSuspendFailed;
  std::lock_guard<std::mutex> guard(state->lock);
  DWORD previous = static_cast<DWORD>(state->suspendCount);
  if (state->suspendCount > 0) --state->suspendCount;
  state->changed.notify_all();
  return previous;
}

DWORD WaitForSingleObject(HANDLE thread, DWORD milliseconds) {
  auto state = Find(thread);
  if (!state) return WAIT_FAILED;
  // Declared before guard, so it is destroyed after it: its destructor may block until a resume
  // and must not hold the awaited thread's lock meanwhile. That stay is not part of the timeout.
  ThreadWaitScope park;
  std::unique_lock<std::mutex> guard(state->lock);
  auto done = [&] { return state->ended || state->terminated; };
  if (milliseconds == INFINITE) {
    state->changed.wait(guard, done);
    return WAIT_OBJECT_0;
  }
  return state->changed.wait_for(guard, std::chrono::milliseconds(milliseconds), done) ? WAIT_OBJECT_0
                                                                                       : WAIT_TIMEOUT;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
  auto state = Find(thread);
  if (!state || !exitCode) return FALSE;
  std::lock_guard<std::mutex> guard(state->lock);
  *exitCode = state->exitCode;
  return TRUE;
}

BOOL TerminateThread(HANDLE thread, DWORD exitCode) {
  auto state = Find(thread);
  if (!state) return FALSE;
  DWORD id;
  {
    std::lock_guard<std::mutex> guard(state->lock);
    // A thread that ended by itself, or was terminated before, keeps its first code.
    if (!state->ended && !state->terminated) state->exitCode = exitCode;
    state->terminated = true;
    state->changed.notify_all();
    id = state->id;
  }
  AbandonSendsFrom(id);
  return TRUE;
}

BOOL CloseThreadHandle(HANDLE thread) {
  std::lock_guard<std::mutex> guard(gTableLock);
  return gThreads.erase(reinterpret_cast<std::uintptr_t>(thread)) ? TRUE : FALSE;
}

void ThreadSuspendPoint() { ThreadWaitScope park; }

void SetCurrentThreadName(const char* name) {
  char kept[16] = {};
  // The system takes 16 bytes with the terminator and refuses a longer name, so it is cut here;
  // the zeroed last byte ends it.
  std::strncpy(kept, name, sizeof kept - 1);
  pthread_setname_np(pthread_self(), kept);
}

bool IsThreadAbandoned() {
  if (!tState) return false;
  std::lock_guard<std::mutex> guard(tState->lock);
  return tState->terminated;
}

ThreadWaitScope::ThreadWaitScope() : m_bActive(tState != nullptr) {
  if (!m_bActive) return;
  std::lock_guard<std::mutex> guard(tState->lock);
  ++tState->parked;
  tState->changed.notify_all();
}

ThreadWaitScope::~ThreadWaitScope() {
  if (!m_bActive) return;
  std::unique_lock<std::mutex> guard(tState->lock);
  // The thread still counts as parked while it waits here, so a second SuspendThread succeeds at
  // once. Termination ends the wait even with the count above 0.
  tState->changed.wait(guard, [] { return tState->suspendCount == 0 || tState->terminated; });
  --tState->parked;
}
