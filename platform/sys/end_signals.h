#pragma once
// The signals that ask a program to end (SIGTERM, SIGINT), turned into a call on a watcher
// thread of their own, and the child processes a program runs (a message box's helper) ended
// with it.

#include <functional>

// Installs handlers for SIGTERM and SIGINT that wake a watcher thread, which calls `onSignal`
// with the signal's number for each one that arrives. Install it before the window layer
// starts, which then leaves the handlers alone. False when the handlers or the thread cannot
// be made.
bool WatchEndSignals(std::function<void(int signal)> onSignal);
// Puts the default handlers back and ends the watcher thread.
void StopWatchingEndSignals();

// A write past the file-size limit (ulimit -f) then fails with EFBIG, which the writer
// reports, instead of SIGXFSZ ending the program with the work unsaved.
void IgnoreFileSizeLimitSignal();

// Sends SIGTERM to every running child process of this process; answers how many.
int EndChildProcesses();

// From now on, every child this process forks gets SIGKILL when the thread that forked it ends
// (with the process, however it ends), so that no helper outlives the program.
void EndForkedChildrenWithTheProgram();
