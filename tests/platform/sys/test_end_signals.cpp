// The end signals and the program's child processes: SIGTERM and SIGINT reach a watcher thread,
// a signal while a message box's helper runs ends the helper so that the waiting program can
// end, and a helper never outlives its program, even one that is killed.

#include "platform/sys/end_signals.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <thread>
#include <vector>

namespace {

constexpr int kBoundMs = 10000;  // a hang fails the test; a loaded machine has room

// Reads a pid from the pipe (written by a forked child), or -1.
pid_t ReadPid(int fd) {
  pid_t pid = -1;
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, kBoundMs) != 1 || read(fd, &pid, sizeof pid) != sizeof pid) return -1;
  return pid;
}

// Waits for the child's end within the bound: its wait status, or -1 (then it is killed).
int WaitBounded(pid_t pid) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

// True once every writer of the pipe has closed it (EOF) within the bound.
bool WritersGone(int fd) {
  pollfd p{fd, POLLIN, 0};
  char byte;
  return poll(&p, 1, kBoundMs) == 1 && read(fd, &byte, 1) == 0;
}

// A message box as the window layer shows one: a forked helper shows it, the program waits
// for the helper's end. Writes the helper's pid to `fd`.
void WaitForABoxHelper(int fd) {
  pid_t helper = fork();
  if (helper == 0) {
    for (;;) pause();
  }
  if (write(fd, &helper, sizeof helper) != sizeof helper) _exit(10);
  int status;
  while (waitpid(helper, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

TEST(EndSignals, TermAndIntReachTheWatcherThread) {
  std::atomic<int> seen[2] = {0, 0};
  ASSERT_TRUE(WatchEndSignals([&seen](int signal) { ++seen[signal == SIGTERM ? 0 : 1]; }));
  raise(SIGTERM);
  raise(SIGINT);
  raise(SIGTERM);
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
  while ((seen[0] < 2 || seen[1] < 1) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  StopWatchingEndSignals();
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[1], 1);
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL) << "the default handler is back";
}

// A program whose box helper is open, as the quit question or the second start's question
// leaves it: SIGTERM ends the helper, the program's wait returns and it ends normally.
TEST(EndSignals, ASignalWhileABoxHelperRunsEndsTheHelperAndTheWaitReturns) {
  int pids[2];
  ASSERT_EQ(pipe(pids), 0);
  pid_t program = fork();
  if (program == 0) {
    close(pids[0]);
    WatchEndSignals([](int) { EndChildProcesses(); });
    pid_t self = getpid();
    if (write(pids[1], &self, sizeof self) != sizeof self) _exit(10);
    WaitForABoxHelper(pids[1]);
    _exit(0);
  }
  close(pids[1]);
  ASSERT_EQ(ReadPid(pids[0]), program);
  pid_t helper = ReadPid(pids[0]);
  close(pids[0]);
  ASSERT_GT(helper, 0);
  kill(program, SIGTERM);
  int status = WaitBounded(program);
  EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  bool helperGone = kill(helper, 0) != 0;
  EXPECT_TRUE(helperGone) << "the helper was ended and reaped";
  if (!helperGone) kill(helper, SIGKILL);
}

// A program killed outright (SIGKILL) while its helper runs: the helper ends with it.
TEST(EndSignals, AHelperEndsWithItsProgramEvenAKilledOne) {
  int pids[2], held[2];
  ASSERT_EQ(pipe(pids), 0);
  ASSERT_EQ(pipe(held), 0);
  pid_t program = fork();
  if (program == 0) {
    close(pids[0]);
    close(held[0]);
    EndForkedChildrenWithTheProgram();
    pid_t helper = fork();
    if (helper == 0) {
      for (;;) pause();  // holds the write end of `held`
    }
    close(held[1]);
    if (write(pids[1], &helper, sizeof helper) != sizeof helper) _exit(10);
    for (;;) pause();
  }
  close(pids[1]);
  close(held[1]);
  pid_t helper = ReadPid(pids[0]);
  close(pids[0]);
  ASSERT_GT(helper, 0);
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
  bool gone = WritersGone(held[0]);
  EXPECT_TRUE(gone) << "the helper outlived its program";
  if (!gone) kill(helper, SIGKILL);
  close(held[0]);
}
