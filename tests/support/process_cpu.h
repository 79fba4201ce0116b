#pragma once
// The processor time a process has used so far (user and system), read from /proc; for the
// tests and benchmarks that watch a running program for a busy loop.

#include <sys/types.h>

#include <string>

// Seconds, in clock ticks (10 ms); 0 when the process cannot be read.
double ProcessCpuSeconds(pid_t pid);
// The same from a stat file of that form (a process's, or one thread's under task/); 0 when it
// cannot be read.
double StatFileCpuSeconds(const std::string& path);
// Seconds to the nanosecond: the sum over the process's live threads of their time on a
// processor (task/*/schedstat), or of their clock ticks where the system keeps no schedstat.
// Threads that ended are left out, so take the difference of two readings only over a span in
// which the threads stayed. 0 when the process cannot be read.
double ProcessScheduledSeconds(pid_t pid);
