// The two readings of a process's processor time: the fine one (each thread's nanoseconds on a
// processor) agrees with the clock-tick one on busy work, and sees work far shorter than a tick.

#include "tests/support/process_cpu.h"

#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Keeps the calling thread busy for `millis` of its own processor time.
void SpinFor(double millis) {
  const auto threadSeconds = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  };
  const double until = threadSeconds() + millis / 1000.0;
  volatile unsigned sink = 0;
  while (threadSeconds() < until) sink = sink + 1;
}

}  // namespace

// A thread spinning for half a second, read both ways over the same span.
TEST(ProcessCpu, ScheduledTimeAgreesWithClockTicksOnBusyWork) {
  std::atomic<bool> stop{false};
  std::atomic<bool> started{false};
  std::thread busy([&] {
    started = true;
    volatile unsigned sink = 0;
    while (!stop) sink = sink + 1;
  });
  while (!started) std::this_thread::yield();
  const double ticks0 = ProcessCpuSeconds(getpid());
  const double fine0 = ProcessScheduledSeconds(getpid());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const double ticks1 = ProcessCpuSeconds(getpid());
  const double fine1 = ProcessScheduledSeconds(getpid());
  stop = true;
  busy.join();
  const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  EXPECT_GT(fine1 - fine0, 0.1) << "a spinning thread over half a second";
  // The tick reading moves in whole ticks, and the system rounds it from the same run time.
  EXPECT_NEAR(fine1 - fine0, ticks1 - ticks0, 2 * tick);
}

// Two milliseconds of work on a thread of its own: seen, and not rounded up to a tick.
TEST(ProcessCpu, ScheduledTimeSeesWorkShorterThanATick) {
  const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::atomic<bool> go{false};
  std::atomic<bool> done{false};
  std::atomic<bool> measured{false};
  std::thread worker([&] {
    while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SpinFor(2);
    done = true;
    while (!measured) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double before = ProcessScheduledSeconds(getpid());
  go = true;
  while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const double used = ProcessScheduledSeconds(getpid()) - before;
  measured = true;
  worker.join();
  EXPECT_GT(used, 0.001) << "two milliseconds of work";
  EXPECT_LT(used, tick) << "well under a tick: the reading is not rounded to ticks";
}
