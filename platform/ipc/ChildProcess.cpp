/*
 * Starts one child program at a time with posix_spawn and finds out when it ends. Start builds the
 * argument and environment arrays through ExecVectors and keeps the pid; Poll collects the exit
 * status without blocking, and WaitFor repeats Poll until a deadline, sleeping on the end
 * descriptor where there is one. Collected then clears the pid and descriptor.
 */
#include "platform/ipc/ChildProcess.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <algorithm>
#include <thread>

extern char** environ;

namespace {

// An entry without '=' is its own name, since substr with npos takes the whole string.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// A descriptor that is readable once the process ends; -1 on kernels without pidfd_open.
int OpenEndHandle(pid_t pid) {
#ifdef SYS_pidfd_open
  long fd = syscall(SYS_pidfd_open, pid, 0);
  return fd < 0 ? -1 : static_cast<int>(fd);
#else
  (void)pid;
  return -1;
#endif
}

}  // namespace

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& entries) {
  std::vector<std::string> merged;
  for (char** variable = environ; variable && *variable; ++variable) {
    const std::string entry = *variable;
    bool replaced = false;
    // Given entries win by whole name: PATH=/x replaces an inherited PATH=/bin but leaves
    // PATHEXT=1 alone.
    for (const std::string& added : entries) replaced = replaced || NameOf(added) == NameOf(entry);
    if (!replaced) merged.push_back(entry);
  }
  merged.insert(merged.end(), entries.begin(), entries.end());
  return merged;
}

ExecVectors::ExecVectors(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment)
    : arguments_{program}, environment_(MergedEnvironment(environment)) {
  arguments_.insert(arguments_.end(), arguments.begin(), arguments.end());
  // The arrays point into the stored strings, so pointers are taken only after the last insert; a
  // later reallocation would leave them dangling.
  for (std::string& text : arguments_) argv_.push_back(text.data());
  argv_.push_back(nullptr);
  for (std::string& text : environment_) envp_.push_back(text.data());
  envp_.push_back(nullptr);
}

// A child still running is neither killed nor waited for; Poll only collects one that has already
// ended.
ChildProcess::~ChildProcess() {
  Poll();
  if (m_endFd >= 0) close(m_endFd);
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, std::string* error) {
  if (Running()) {
    if (error) *error = "a child process runs already";
    return false;
  }
  ExecVectors vectors(program, arguments, environment);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, hence strerror(result) and not errno.
  const int result = posix_spawn(&pid, program.c_str(), nullptr, nullptr, vectors.Argv(), vectors.Envp());
  if (result != 0) {
    if (error) *error = program + ": " + std::strerror(result);
    return false;
  }
  m_pid = pid;
  m_status = 0;
  if (m_endFd >= 0) close(m_endFd);
  m_endFd = OpenEndHandle(pid);
  return true;
}

void ChildProcess::Collected(int status) {
  m_status = status;
  m_pid = -1;
  if (m_endFd >= 0) close(m_endFd);
  m_endFd = -1;
}

bool ChildProcess::Poll() {
  if (m_pid <= 0) return true;
  int status = 0;
  pid_t done = waitpid(m_pid, &status, WNOHANG);
  if (done == m_pid) {
    Collected(status);
    return true;
  }
  if (done < 0 && errno == ECHILD) {  // collected elsewhere: it has ended all the same
    Collected(0);
    return true;
  }
  return false;
}

bool ChildProcess::WaitFor(int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!Poll()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    // A timeout of 0 still gets one Poll; less than a millisecond left truncates to 0 and counts
    // as expired.
    if (left.count() <= 0) return false;
    if (m_endFd >= 0) {
      pollfd p{m_endFd, POLLIN, 0};
      // May return early, on a signal for instance; the loop then polls again and recomputes the
      // time left.
      poll(&p, 1, static_cast<int>(left.count()));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long>(10, left.count())));
    }
  }
  return true;
}
