#pragma once
// A test's view of the programs it starts, read from /proc: which child runs a program, and when
// a forked child has turned into another program.

#include <sys/types.h>

#include <string>

// The first child of `parent` whose program name (as /proc gives it, at most 15 characters) is
// `program`; an ended child not yet waited for counts only with `withEnded`. 0 when none.
pid_t ChildRunning(pid_t parent, const std::string& program, bool withEnded);

// Waits up to 30 s until the forked child `pid` runs another program file than this process
// (its exec has happened); false when it never does.
bool WaitForExec(pid_t pid);
