#pragma once
// Worker threads with handles, ids, bounded waits and cooperative suspension. A thread cannot be
// frozen at an arbitrary point here, so suspension takes effect at the thread's next parking
// point: a sleep, a message wait, a SendMessage wait or an explicit ThreadSuspendPoint (the
// frame wait). SuspendThread returns once the thread stands at such a point.

#include "platform/core/win_types.h"

using THREAD_START_ROUTINE = DWORD (*)(void* argument);

constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD kSuspendFailed = 0xFFFFFFFF;

// The calling thread's id: non-zero, unique for the process's lifetime (never reused).
DWORD GetCurrentThreadId();

// Starts `routine(argument)` at once. Answers the thread's handle (null on failure) and stores
// its id in `threadId` when given.
HANDLE CreateThread(THREAD_START_ROUTINE routine, void* argument, DWORD* threadId);

DWORD GetThreadId(HANDLE thread);

// Raises the suspend count and waits (at most `kSuspendWaitMs`) until the thread is parked.
// Answers the previous count, or kSuspendFailed for a bad handle or a thread that did not park
// in time (the count is then left unchanged).
DWORD SuspendThread(HANDLE thread);
// Lowers the suspend count; the thread goes on when it reaches 0. Answers the previous count,
// or kSuspendFailed for a bad handle.
DWORD ResumeThread(HANDLE thread);
constexpr DWORD kSuspendWaitMs = 5000;

// WAIT_OBJECT_0 once the thread has ended (or was terminated), WAIT_TIMEOUT, WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE thread, DWORD milliseconds);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);

// Gives up on a thread that does not end: its handle is signalled at once with `exitCode`, its
// pending SendMessage calls are released (they answer 0), and it no longer parks or waits for
// answers. The thread itself runs on detached until it returns; the process is expected to end.
BOOL TerminateThread(HANDLE thread, DWORD exitCode);

// Releases the handle; the thread runs on if it has not ended.
BOOL CloseThreadHandle(HANDLE thread);

// A parking point: a suspended calling thread stops here until resumed.
void ThreadSuspendPoint();

// Names the calling thread as the system lists it (at most 15 bytes are kept).
void SetCurrentThreadName(const char* name);

// True when the calling thread was terminated.
bool IsThreadAbandoned();

// Marks a blocking wait of the calling thread as a parking point: while inside, a suspension
// counts as taken; on leaving, a suspended thread waits until it is resumed.
class ThreadWaitScope {
 public:
  ThreadWaitScope();
  ~ThreadWaitScope();
  ThreadWaitScope(const ThreadWaitScope&) = delete;
  ThreadWaitScope& operator=(const ThreadWaitScope&) = delete;

 private:
  bool m_bActive;
};
