#pragma once
// The processor time a process has used so far (user and system), read from /proc; for the
// tests and benchmarks that watch a running program for a busy loop.

#include <sys/types.h>

// Seconds; 0 when the process cannot be read.
double ProcessCpuSeconds(pid_t pid);
