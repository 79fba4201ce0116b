#pragma once
// The processor time a process has used so far (user and system), read from /proc; for the
// tests and benchmarks that watch a running program for a busy loop.

#include <sys/types.h>

#include <string>

// Seconds; 0 when the process cannot be read.
double ProcessCpuSeconds(pid_t pid);
// The same from a stat file of that form (a process's, or one thread's under task/); 0 when it
// cannot be read.
double StatFileCpuSeconds(const std::string& path);
