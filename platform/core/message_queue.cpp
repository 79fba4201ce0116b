#include "platform/core/message_queue.h"

#include "platform/core/WindowBackend.h"
#include "platform/core/window_table.h"
#include "platform/sys/clock.h"
#include "platform/sys/thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace {

struct ThreadQueue;

// A message (or a call) sent from one thread to another, waiting for its answer.
struct SentCall {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::function<LRESULT()> call;
  DWORD sender = 0;
  std::shared_ptr<ThreadQueue> senderQueue;
  LRESULT result = 0;
  bool done = false;  // under the sender queue's lock
};

// A posted message; input carries the key state it was made with.
struct Posted {
  MSG message;
  bool input = false;
  KeyState keys;
};

struct ThreadQueue {
  DWORD thread = 0;
  std::mutex lock;
  std::condition_variable changed;
  std::deque<Posted> posted;
  std::deque<std::shared_ptr<SentCall>> sent;
  bool quit = false;
  int quitCode = 0;
  bool woken = false;  // WakeMessageWait: the next wait returns at once
};

std::mutex gQueuesLock;
std::map<DWORD, std::shared_ptr<ThreadQueue>> gQueues;
std::set<DWORD> gRefusedSenders;

void Complete(const std::shared_ptr<SentCall>& call, LRESULT result) {
  std::lock_guard<std::mutex> guard(call->senderQueue->lock);
  call->result = result;
  call->done = true;
  call->senderQueue->changed.notify_all();
}

// Ends the queue of a thread that exits; sends still waiting for it answer 0. A thread made by
// CreateThread ends its queue before it counts as ended (EndThreadQueue), so that nothing of it
// touches the queue table once a waiter may have returned and the program may be exiting.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder() { Release(); }
  void Release() {
    if (!queue) return;
    {
      std::lock_guard<std::mutex> guard(gQueuesLock);
      gQueues.erase(queue->thread);
      gRefusedSenders.erase(queue->thread);
    }
    std::deque<std::shared_ptr<SentCall>> pending;
    {
      std::lock_guard<std::mutex> guard(queue->lock);
      pending.swap(queue->sent);
    }
    for (auto& call : pending) Complete(call, 0);
    queue.reset();
  }
};
thread_local QueueHolder tQueue;

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (!tQueue.queue) {
    auto queue = std::make_shared<ThreadQueue>();
    queue->thread = GetCurrentThreadId();
    std::lock_guard<std::mutex> guard(gQueuesLock);
    gQueues[queue->thread] = queue;
    tQueue.queue = queue;
  }
  return tQueue.queue;
}

std::shared_ptr<ThreadQueue> FindQueue(DWORD thread) {
  std::lock_guard<std::mutex> guard(gQueuesLock);
  auto it = gQueues.find(thread);
  return it == gQueues.end() ? nullptr : it->second;
}

void WakeThread(ThreadQueue& queue) {
  queue.changed.notify_all();
  if (queue.thread == GetBackendThreadId())
    if (WindowBackend* backend = GetWindowBackend()) backend->Wake();
}

BOOL PostTo(const std::shared_ptr<ThreadQueue>& queue, const MSG& message, const KeyState* keys = nullptr) {
  {
    std::lock_guard<std::mutex> guard(queue->lock);
    queue->posted.push_back(Posted{message, keys != nullptr, keys ? *keys : KeyState{}});
  }
  WakeThread(*queue);
  return TRUE;
}

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG made{window, message, wParam, lParam, timeGetTime(), POINT{0, 0}};
  GetCursorPos(&made.pt);
  return made;
}

LRESULT CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

// Runs every call sent to this thread; answers whether any ran.
bool ServeSent(const std::shared_ptr<ThreadQueue>& queue) {
  bool served = false;
  for (;;) {
    std::shared_ptr<SentCall> call;
    {
      std::lock_guard<std::mutex> guard(queue->lock);
      if (queue->sent.empty()) return served;
      call = queue->sent.front();
      queue->sent.pop_front();
    }
    LRESULT result = 0;
    if (call->call)
      result = call->call();
    else if (IsWindow(call->window))
      result = CallProcedure(call->window, call->message, call->wParam, call->lParam);
    Complete(call, result);
    served = true;
  }
}

bool SenderRefused(DWORD thread) {
  if (IsThreadAbandoned()) return true;
  std::lock_guard<std::mutex> guard(gQueuesLock);
  return gRefusedSenders.count(thread) != 0;
}

// Queues `call` to `target` and waits for the answer, serving calls sent to this thread
// meanwhile.
LRESULT SendAndWait(const std::shared_ptr<ThreadQueue>& target, std::shared_ptr<SentCall> call) {
  auto self = CurrentQueue();
  if (SenderRefused(self->thread)) return 0;
  call->sender = self->thread;
  call->senderQueue = self;
  {
    std::lock_guard<std::mutex> guard(target->lock);
    target->sent.push_back(call);
  }
  WakeThread(*target);
  ThreadWaitScope park;
  std::unique_lock<std::mutex> guard(self->lock);
  while (!call->done) {
    if (!self->sent.empty()) {
      guard.unlock();
      ServeSent(self);
      guard.lock();
      continue;
    }
    self->changed.wait_for(guard, std::chrono::milliseconds(20));
    if (!call->done && IsThreadAbandoned()) {
      guard.unlock();
      AbandonSendsFrom(self->thread);
      guard.lock();
    }
  }
  return call->result;
}

bool Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  if (filterMin != 0 || filterMax != 0) {
    if (message.message < filterMin || message.message > filterMax) return false;
  }
  if (!window) return true;
  if (window == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1))) return message.hwnd == nullptr;
  return message.hwnd == window || IsChild(window, message.hwnd);
}

void PumpBackend() {
  if (GetBackendThreadId() != GetCurrentThreadId()) return;
  if (WindowBackend* backend = GetWindowBackend()) backend->PumpEvents();
}

bool HasWork(ThreadQueue& queue) {
  return !queue.posted.empty() || !queue.sent.empty() || queue.quit || queue.woken;
}

}  // namespace

bool HasMessageQueue() { return CurrentQueue() != nullptr; }

void EndThreadQueue() { tQueue.Release(); }

namespace {

BOOL Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const KeyState* keys) {
  if (!window) return PostTo(CurrentQueue(), MakeMessage(nullptr, message, wParam, lParam), keys);
  DWORD owner = GetWindowThreadProcessId(window, nullptr);
  if (!owner) return FALSE;
  auto queue = FindQueue(owner);
  if (!queue) return FALSE;
  return PostTo(queue, MakeMessage(window, message, wParam, lParam), keys);
}

// The key or button that `message` presses or lets go; 0 for none.
int TransitionKey(UINT message, WPARAM wParam, bool* down) {
  *down = true;
  switch (message) {
    case WM_KEYUP: case WM_SYSKEYUP: *down = false; return static_cast<int>(wParam & 0xFF);
    case WM_KEYDOWN: case WM_SYSKEYDOWN: return static_cast<int>(wParam & 0xFF);
    case WM_LBUTTONUP: *down = false; return VK_LBUTTON;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: return VK_LBUTTON;
    case WM_RBUTTONUP: *down = false; return VK_RBUTTON;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: return VK_RBUTTON;
    case WM_MBUTTONUP: *down = false; return VK_MBUTTON;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: return VK_MBUTTON;
    default: return 0;
  }
}

}  // namespace

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(window, message, wParam, lParam, nullptr);
}

BOOL PostInputMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  KeyState keys = InputKeyState();
  // The layer may hold a button down until its press is served; its release is up all the same.
  bool down = false;
  if (int key = TransitionKey(message, wParam, &down)) keys.down[static_cast<std::size_t>(key)] = down;
  return Post(window, message, wParam, lParam, &keys);
}

BOOL PostMessageWithKeyState(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const KeyState& keys) {
  return Post(window, message, wParam, lParam, &keys);
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = FindQueue(threadId);
  if (!queue) return FALSE;
  return PostTo(queue, MakeMessage(nullptr, message, wParam, lParam));
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD owner = GetWindowThreadProcessId(window, nullptr);
  if (!owner) return 0;
  if (owner == GetCurrentThreadId()) return CallProcedure(window, message, wParam, lParam);
  auto target = FindQueue(owner);
  if (!target) return 0;
  auto call = std::make_shared<SentCall>();
  call->window = window;
  call->message = message;
  call->wParam = wParam;
  call->lParam = lParam;
  return SendAndWait(target, call);
}

LRESULT SendThreadCall(DWORD threadId, std::function<LRESULT()> function) {
  if (!function) return 0;
  if (threadId == GetCurrentThreadId()) return function();
  auto target = FindQueue(threadId);
  if (!target) return 0;
  auto call = std::make_shared<SentCall>();
  call->call = std::move(function);
  return SendAndWait(target, call);
}

void AbandonSendsFrom(DWORD threadId) {
  std::vector<std::shared_ptr<ThreadQueue>> queues;
  {
    std::lock_guard<std::mutex> guard(gQueuesLock);
    gRefusedSenders.insert(threadId);
    for (auto& entry : gQueues) queues.push_back(entry.second);
  }
  for (auto& queue : queues) {
    std::deque<std::shared_ptr<SentCall>> released;
    {
      std::lock_guard<std::mutex> guard(queue->lock);
      for (auto it = queue->sent.begin(); it != queue->sent.end();) {
        if ((*it)->sender == threadId) {
          released.push_back(*it);
          it = queue->sent.erase(it);
        } else {
          ++it;
        }
      }
      // A given-up thread waiting for messages without a deadline wakes to leave its wait.
      if (queue->thread == threadId) queue->changed.notify_all();
    }
    for (auto& call : released) Complete(call, 0);
  }
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  auto queue = CurrentQueue();
  ThreadSuspendPoint();
  ServeSent(queue);
  PumpBackend();
  ServeSent(queue);
  std::lock_guard<std::mutex> guard(queue->lock);
  for (auto it = queue->posted.begin(); it != queue->posted.end(); ++it) {
    if (!Matches(it->message, window, filterMin, filterMax)) continue;
    if (message) *message = it->message;
    if (removeFlags & PM_REMOVE) {
      if (it->input) SetThreadKeyState(&it->keys);
      queue->posted.erase(it);
    }
    return TRUE;
  }
  // Every input posted so far has been served: the thread's keys are the live ones again.
  if (queue->posted.empty()) SetThreadKeyState(nullptr);
  if (queue->quit && (filterMin == 0 && filterMax == 0 ? true : (WM_QUIT >= filterMin && WM_QUIT <= filterMax))) {
    if (message) *message = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue->quitCode), 0);
    if (removeFlags & PM_REMOVE) queue->quit = false;
    return TRUE;
  }
  return FALSE;
}

BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
  MSG got{};
  while (!PeekMessageA(&got, window, filterMin, filterMax, PM_REMOVE)) WaitMessage();
  if (message) *message = got;
  return got.message == WM_QUIT ? FALSE : TRUE;
}

namespace {

// The longest wait of the UI thread in its back-end between two pumps: one frame at 60 frames a
// second, so that a pump that waits a frame for input wakes once per wait, not twice.
constexpr long kPumpSliceMs = 16;
// A wait without a deadline ends by a message (the back-end is woken for every post and send)
// or a native event; its slices are long, so that a waiting program costs next to nothing. A
// thread without the back-end waits for its queue alone.
constexpr long kIdleSliceMs = 500;

// WaitMessage's loop; `deadline` null waits without end.
BOOL WaitForWork(const std::chrono::steady_clock::time_point* deadline) {
  auto queue = CurrentQueue();
  ThreadWaitScope park;
  bool pumped = GetBackendThreadId() == GetCurrentThreadId() && GetWindowBackend();
  auto slice = [deadline](long longest) {
    if (!deadline) return longest;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    return std::max(0L, std::min(longest, static_cast<long>(left.count()) + 1));
  };
  for (;;) {
    if (ServeSent(queue)) return TRUE;
    PumpBackend();
    {
      std::unique_lock<std::mutex> guard(queue->lock);
      if (!queue->sent.empty()) continue;  // served at the top of the loop
      if (HasWork(*queue) || IsThreadAbandoned()) {
        queue->woken = false;
        return TRUE;
      }
      if (deadline && std::chrono::steady_clock::now() >= *deadline) return FALSE;
      if (!pumped && !deadline) {
        // Ends by work or by the thread being given up (AbandonSendsFrom wakes it).
        queue->changed.wait(guard, [&] { return HasWork(*queue) || IsThreadAbandoned(); });
        continue;
      }
      if (!pumped) {
        // One wait to the deadline: a long timed rest of a drawing thread wakes once.
        queue->changed.wait_until(guard, *deadline, [&] { return HasWork(*queue) || IsThreadAbandoned(); });
        continue;
      }
    }
    if (WindowBackend* backend = GetWindowBackend())
      backend->WaitEvents(static_cast<DWORD>(slice(deadline ? kPumpSliceMs : kIdleSliceMs)));
  }
}

}  // namespace

BOOL WaitMessage() { return WaitForWork(nullptr); }

BOOL WaitMessageTimeout(DWORD milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  return WaitForWork(&deadline);
}

void PostQuitMessage(int exitCode) {
  auto queue = CurrentQueue();
  {
    std::lock_guard<std::mutex> guard(queue->lock);
    queue->quit = true;
    queue->quitCode = exitCode;
  }
  WakeThread(*queue);
}

void WakeMessageWait() {
  DWORD thread = GetBackendThreadId();
  auto queue = thread ? FindQueue(thread) : CurrentQueue();
  if (!queue) return;
  {
    std::lock_guard<std::mutex> guard(queue->lock);
    queue->woken = true;
  }
  WakeThread(*queue);
}

namespace {

// The window layer posts mouse input as it arrives, so a press and the move and release after it
// may all be queued before the press is served; a press that opens a modal dialog then leaves the
// rest queued for a window the dialog has disabled. A disabled window (or one inside a disabled
// window) hears no mouse input, as a person's mouse cannot reach a window a modal dialog disables.
bool MouseInputRefused(const MSG& message) {
  if (message.message < WM_MOUSEMOVE || message.message > WM_MOUSEWHEEL) return false;
  for (HWND at = message.hwnd; at; at = (GetWindowLongA(at, GWL_STYLE) & WS_CHILD) ? GetParent(at) : nullptr)
    if (!IsWindowEnabled(at)) return true;
  return false;
}

}  // namespace

LRESULT DispatchMessageA(const MSG* message) {
  if (!message || !message->hwnd) return 0;
  if (!IsWindow(message->hwnd)) return 0;
  if (MouseInputRefused(*message)) return 0;
  return CallProcedure(message->hwnd, message->message, message->wParam, message->lParam);
}
