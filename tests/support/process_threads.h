#pragma once
// The threads of a running process as the system lists them, read from /proc; for the tests and
// benchmarks that wait for a program's background work to end before they watch it.

#include <sys/types.h>

#include <string>

// Whether a thread of the process has the given name (false when the process cannot be read).
bool HasThreadNamed(pid_t pid, const std::string& name);
