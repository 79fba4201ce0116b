/*
 * Reads each thread's name, processor time, queue time and sleep count from /proc, and turns two
 * such samples into rates. A caller samples, waits, samples again and passes both with the seconds
 * between; the threads are paired by id, then, if wanted, added up by name. An unknown queue time
 * travels through as -1 and is never added into a share.
 */
#include "tests/support/process_threads.h"

#include "tests/support/process_cpu.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

bool HasThreadNamed(pid_t pid, const std::string& name) {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    if (std::getline(comm, line) && line == name) return true;
  }
  return false;
}

namespace {

// The thread's voluntary context switches from its status file; -1 when it cannot be read.
long VoluntarySwitches(const std::filesystem::path& task) {
  std::ifstream status(task / "status");
  const std::string key = "voluntary_ctxt_switches:";
  std::string line;
  // The key has to start the line: the "nonvoluntary_ctxt_switches:" line holds the same text
  // further in and would match a plain search.
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return -1;
}

// The thread's time on a processor and in a run queue: from schedstat in nanoseconds where the
// system keeps it, else the first from stat in clock ticks (10 ms, too coarse for a thread that
// wakes briefly) and the second not known (-1).
void RunAndQueuedSeconds(const std::filesystem::path& task, double* run, double* queued) {
  std::ifstream schedstat(task / "schedstat");
  unsigned long long onProcessor = 0, inQueue = 0;
  if (schedstat >> onProcessor >> inQueue) {
    *run = static_cast<double>(onProcessor) / 1e9;
    *queued = static_cast<double>(inQueue) / 1e9;
    return;
  }
  *run = StatFileCpuSeconds(task / "stat");
  *queued = -1;
}

ThreadUse UseBetween(const ThreadSample& then, const ThreadSample& now, double seconds) {
  ThreadUse use;
  use.tid = now.tid;
  use.name = now.name;
  use.coreShare = (now.cpuSeconds - then.cpuSeconds) / seconds;
  use.wakesPerSecond = static_cast<double>(now.sleeps - then.sleeps) / seconds;
  // A -1 in either sample is no time to subtract from, so runnableShare then keeps its -1.
  if (then.queuedSeconds >= 0 && now.queuedSeconds >= 0)
    use.runnableShare = use.coreShare + (now.queuedSeconds - then.queuedSeconds) / seconds;
  return use;
}

}  // namespace

std::vector<ThreadSample> SampleThreads(pid_t pid) {
  std::vector<ThreadSample> threads;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    ThreadSample sample;
    sample.tid = static_cast<pid_t>(std::atoi(task.path().filename().c_str()));
    std::ifstream comm(task.path() / "comm");
    if (!std::getline(comm, sample.name)) continue;  // ended meanwhile
    RunAndQueuedSeconds(task.path(), &sample.cpuSeconds, &sample.queuedSeconds);
    sample.sleeps = VoluntarySwitches(task.path());
    // A thread can also end after its name was read; its count is then -1 and the half-filled
    // sample is dropped.
    if (sample.sleeps >= 0) threads.push_back(sample);
  }
  return threads;
}

// Samples all threads of the process for one number, so a tight polling loop over it adds load of
// its own.
long ThreadSleeps(pid_t pid, pid_t tid) {
  for (const ThreadSample& sample : SampleThreads(pid))
    if (sample.tid == tid) return sample.sleeps;
  return -1;
}

std::vector<ThreadUse> EachThreadUseBetween(const std::vector<ThreadSample>& before,
                                            const std::vector<ThreadSample>& after, double seconds) {
  std::vector<ThreadUse> uses;
  // Keeps the divisions by `seconds` valid; ThreadUseBetween gets its empty result for such a span
  // from here too.
  if (seconds <= 0) return uses;
  for (const ThreadSample& now : after)
    for (const ThreadSample& then : before)
      if (then.tid == now.tid) uses.push_back(UseBetween(then, now, seconds));
  return uses;
}

std::vector<ThreadUse> ThreadUseBetween(const std::vector<ThreadSample>& before,
                                        const std::vector<ThreadSample>& after, double seconds) {
  std::map<std::string, ThreadUse> byName;
  for (const ThreadUse& one : EachThreadUseBetween(before, after, seconds)) {
    // The first thread of a name is stored whole and seeds the sum; for later ones emplace changes
    // nothing and hands back the stored entry to add to.
    auto added = byName.emplace(one.name, one);
    if (added.second) {
      // Set even when the name turns out to have one thread, so tid is 0 throughout this result.
      added.first->second.tid = 0;
      continue;
    }
    ThreadUse& use = added.first->second;
    use.coreShare += one.coreShare;
    use.wakesPerSecond += one.wakesPerSecond;
    // One unknown share makes the sum unknown for good, as -1 stays below 0 in later rounds. Known
    // shares add up, 0.75 and 0.5 to 1.25, so a name's total can pass 1.
    use.runnableShare = use.runnableShare < 0 || one.runnableShare < 0 ? -1 : use.runnableShare + one.runnableShare;
  }
  std::vector<ThreadUse> uses;
  for (const auto& entry : byName) uses.push_back(entry.second);
  return uses;
}
