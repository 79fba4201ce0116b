#pragma once
// A worker thread of the Game (the game thread and the event thread) with its work list: items
// that the thread hands to another thread (the event thread asks the game thread for music and
// sound effects). Two program-wide objects exist: GameThread() and EventThread().

#include "platform/core/win_types.h"

#include <atomic>
#include <list>
#include <mutex>

// Posted to the thread that started a worker when the worker posts an item or ends, so that a
// thread waiting for it wakes at once instead of polling. Other threads pass it over.
constexpr UINT WM_WORKER_WAKE = WM_APP + 1;

struct WorkItem {
  int nKind = 0;   // 0 stage music, 1 sound effect
  int nValue = 0;
  int nExtra = 0;
};

class THREAD_CLASS {
 public:
  using Routine = DWORD (*)(void* argument);

  THREAD_CLASS() = default;
  THREAD_CLASS(const THREAD_CLASS&) = delete;
  THREAD_CLASS& operator=(const THREAD_CLASS&) = delete;

  // Starts the thread at once; false (and no handle) when it cannot be created.
  bool Start(Routine routine, void* argument);
  // Suspension takes effect at the thread's next wait; true when there is no thread.
  bool Suspend();
  bool Resume();
  // Asks the thread to end (WM_QUIT) and waits for it at its next wait; a thread that has ended
  // already only has its handle closed. A thread that does not
  // end in time is reported and waited for a while longer; it is never killed in the middle of
  // its work. Nothing happens when there is no thread.
  void Stop();

  void PostItem(int kind, int value, int extra);
  // Takes the first item off the list; false when it is empty.
  bool TakeItem(WorkItem& item);
  // Posts WM_WORKER_WAKE to the thread that started this one; nothing when called from that
  // thread itself (it is not waiting) or before a start.
  void WakeStarter();

  bool IsRunning() const;
  DWORD ThreadId() const;

  // How long Stop waits in all, after its 200 polls of 1 ms (tests shorten it).
  static void SetStopGraceMs(DWORD milliseconds);

 private:
  // Held while the handle is read or changed: the game thread closes the event thread's handle
  // when a page has run while the window thread may be stopping the same thread.
  mutable std::mutex m_HandleLock;
  DWORD m_dwThreadId = 0;
  HANDLE m_hThread = nullptr;
  std::atomic<DWORD> m_dwStarterId{0};
  std::mutex m_ItemLock;  // the event thread appends while the game thread takes
  std::list<WorkItem> m_Items;
};

THREAD_CLASS& GameThread();
THREAD_CLASS& EventThread();

// The UI thread brackets the test-play keys and the quit question with these: the event thread,
// then the game thread.
void SuspendGameThreads();
void ResumeGameThreads();
