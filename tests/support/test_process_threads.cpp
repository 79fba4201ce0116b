// The measure the busy-loop tests rely on: a thread that never sleeps is runnable all the time,
// even where it gets only part of a core, and a thread that sleeps between short pieces of work
// is runnable hardly at all.

#include "tests/support/process_threads.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

pid_t CurrentTid() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// The first processor the process may run on.
int FirstAllowedCpu() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) return cpu;
  return -1;
}

bool PinTo(int cpu) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  return pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
}

const ThreadUse* Find(const std::vector<ThreadUse>& uses, pid_t tid) {
  for (const ThreadUse& use : uses)
    if (use.tid == tid) return &use;
  return nullptr;
}

}  // namespace

// Two spinning threads and a sleeping one share one processor for 400 ms: each spinner gets about
// half of it yet is runnable all the time; the sleeper wakes every 20 ms and is runnable for a
// small part of the time.
TEST(ProcessThreads, ASpinnerIsRunnableAllTheTimeOnHalfACoreAndASleeperHardlyAtAll) {
  const int cpu = FirstAllowedCpu();
  ASSERT_GE(cpu, 0);
  std::atomic<bool> stop{false};
  std::atomic<int> pinned{0};
  std::atomic<pid_t> tids[3] = {{0}, {0}, {0}};
  auto spin = [&](int index) {
    if (PinTo(cpu)) ++pinned;
    tids[index] = CurrentTid();
    while (!stop) {
    }
  };
  std::thread first(spin, 0), second(spin, 1);
  std::thread sleeper([&] {
    if (PinTo(cpu)) ++pinned;
    tids[2] = CurrentTid();
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  while (tids[0] == 0 || tids[1] == 0 || tids[2] == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  const std::vector<ThreadSample> before = SampleThreads(getpid());
  const auto from = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  const std::vector<ThreadSample> after = SampleThreads(getpid());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  stop = true;
  first.join();
  second.join();
  sleeper.join();
  ASSERT_EQ(pinned, 3);

  const std::vector<ThreadUse> uses = EachThreadUseBetween(before, after, seconds);
  for (int spinner : {0, 1}) {
    const ThreadUse* use = Find(uses, tids[spinner]);
    ASSERT_NE(use, nullptr);
    EXPECT_LT(use->coreShare, 0.75) << "two spinners share one processor";
    EXPECT_GT(use->runnableShare, 0.9);
    EXPECT_LT(use->wakesPerSecond, 5);
  }
  const ThreadUse* use = Find(uses, tids[2]);
  ASSERT_NE(use, nullptr);
  EXPECT_GE(use->runnableShare, 0);
  EXPECT_LT(use->runnableShare, 0.3);
  EXPECT_GT(use->wakesPerSecond, 10);
}
