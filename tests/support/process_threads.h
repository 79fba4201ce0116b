#pragma once
// The threads of a running process as the system lists them, read from /proc; for the tests and
// benchmarks that wait for a program's background work to end before they watch it, and those
// that tell which thread takes the processor or wakes.

#include <sys/types.h>

#include <string>
#include <vector>

// Whether a thread of the process has the given name (false when the process cannot be read).
bool HasThreadNamed(pid_t pid, const std::string& name);

// One thread as it stands: its name, the processor time it has used and how often it has gone
// to sleep (each sleep ends in a wake).
struct ThreadSample {
  pid_t tid = 0;
  std::string name;
  double cpuSeconds = 0;
  long sleeps = 0;
};
// Every thread of the process (empty when the process cannot be read).
std::vector<ThreadSample> SampleThreads(pid_t pid);
// How often one thread of the process has gone to sleep so far; -1 when it is not listed.
long ThreadSleeps(pid_t pid, pid_t tid);

// What each thread name took between two samples of the same process: its share of a core and
// its wakes per second over `seconds`, threads of one name added up; threads that are not in
// both samples are left out. In name order.
struct ThreadUse {
  std::string name;
  double coreShare = 0;
  double wakesPerSecond = 0;
};
std::vector<ThreadUse> ThreadUseBetween(const std::vector<ThreadSample>& before,
                                        const std::vector<ThreadSample>& after, double seconds);
