#pragma once
// The threads of a running process as the system lists them, read from /proc; for the tests and
// benchmarks that wait for a program's background work to end before they watch it, and those
// that tell which thread takes the processor or wakes.

#include <sys/types.h>

#include <string>
#include <vector>

// Whether a thread of the process has the given name (false when the process cannot be read).
bool HasThreadNamed(pid_t pid, const std::string& name);

// One thread as it stands: its name, the processor time it has used, the time it has waited in
// a run queue for a processor (-1 where the system does not keep it) and how often it has gone
// to sleep (each sleep ends in a wake).
struct ThreadSample {
  pid_t tid = 0;
  std::string name;
  double cpuSeconds = 0;
  double queuedSeconds = -1;
  long sleeps = 0;
};
// Every thread of the process (empty when the process cannot be read).
std::vector<ThreadSample> SampleThreads(pid_t pid);
// How often one thread of the process has gone to sleep so far; -1 when it is not listed.
long ThreadSleeps(pid_t pid, pid_t tid);

// What a thread took between two samples of the same process: its share of a core, its wakes per
// second and the share of the time it was runnable (on a processor or queued for one, -1 where
// not known) over `seconds`. A thread that never sleeps is runnable all the time however loaded
// the machine is, while its share of a core falls with the load.
struct ThreadUse {
  pid_t tid = 0;  // 0 where threads of one name are added up
  std::string name;
  double coreShare = 0;
  double wakesPerSecond = 0;
  double runnableShare = -1;
};
// Each thread name, threads of one name added up; threads that are not in both samples are left
// out. In name order.
std::vector<ThreadUse> ThreadUseBetween(const std::vector<ThreadSample>& before,
                                        const std::vector<ThreadSample>& after, double seconds);
// Each thread that is in both samples on its own, in the order of `after`.
std::vector<ThreadUse> EachThreadUseBetween(const std::vector<ThreadSample>& before,
                                            const std::vector<ThreadSample>& after, double seconds);
