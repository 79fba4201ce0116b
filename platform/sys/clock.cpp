/*
 * Serves time and sleep from the steady clock, or from replacements that SetClockOverride installs
 * under one lock.
 */
#include "platform/sys/clock.h"

#include "platform/sys/thread.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace {

using Steady = std::chrono::steady_clock;
const Steady::time_point kStart = Steady::now();

std::mutex gOverrideLock;
std::function<DWORD()> gNow;
std::function<void(DWORD)> gSleep;

DWORD RealTime() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - kStart).count();
  // Keeps the low 32 bits, so the value wraps to 0 after 2^32 ms, about 49.7 days.
  return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

}  // namespace

DWORD timeGetTime() {
  {
    std::lock_guard<std::mutex> lock(gOverrideLock);
    // Runs with the lock held, so the replacement must not call back into this clock.
    if (gNow) return gNow();
  }
  return RealTime();
}

DWORD SleepClockTime() {
  {
    std::lock_guard<std::mutex> lock(gOverrideLock);
    // Needs both replacements: with only the time faked, Sleep still waits in real time.
    if (gNow && gSleep) return gNow();
  }
  return RealTime();
}

DWORD GetTickCount() { return timeGetTime(); }

void Sleep(DWORD milliseconds) {
  ThreadWaitScope park;  // a sleep is a parking point of a suspended worker
  std::function<void(DWORD)> fake;
  {
    std::lock_guard<std::mutex> lock(gOverrideLock);
    // Copied out so that the fake sleep runs without the lock and may itself read or replace the
    // clock.
    fake = gSleep;
  }
  if (fake) {
    fake(milliseconds);
    return;
  }
  if (milliseconds == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t QueryPerformanceCounterValue() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

std::int64_t QueryPerformanceFrequencyValue() { return 1000000000; }

void SetClockOverride(std::function<DWORD()> now, std::function<void(DWORD)> sleep) {
  std::lock_guard<std::mutex> lock(gOverrideLock);
  gNow = std::move(now);
  gSleep = std::move(sleep);
}
