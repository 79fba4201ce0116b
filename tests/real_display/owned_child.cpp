/*
 * Forks and execs one program at a time and follows it through m_pid. Poll is where the ended
 * child is reaped and m_pid cleared; WaitFor repeats Poll, and End signals between waits. Until
 * that reaping Running() stays true, even for a child that has exited, so its pid cannot be reused
 * and the signals reach no other process.
 */
#include "tests/real_display/owned_child.h"

#include "platform/ipc/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

OwnedChild::~OwnedChild() { End(0); }

bool OwnedChild::Start(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, bool quiet, std::string* error) {
  if (Running()) {
    if (error) *error = "already running";
    return false;
  }
  // Built before the fork, so the child has only system calls left to make.
  ExecVectors vectors(program, arguments, environment);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // Survives the execve, but fires when the thread that forked ends, so call Start from one that
    // outlives the child.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the test went before the line above
    if (quiet) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
    }
    execve(program.c_str(), vectors.Argv(), vectors.Envp());
    // A failed execve shows only here, after Start returned true: Status() then gives 127 << 8 =
    // 32512.
    _exit(127);
  }
  m_pid = pid;
  return true;
}

bool OwnedChild::Poll() {
  if (m_pid <= 0) return true;
  int status = 0;
  if (waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
  m_pid = -1;
  m_status = status;
  return true;
}

bool OwnedChild::WaitFor(int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Polls before looking at the clock, so a time-out of 0 still collects a child that has ended.
  while (!Poll()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void OwnedChild::End(int graceMs) {
  if (!Running()) return;
  kill(m_pid, SIGTERM);
  if (WaitFor(graceMs)) return;
  kill(m_pid, SIGKILL);
  WaitFor(5000);
}

std::string OwnedChild::Threads() const {
  if (!Running()) return "";
  auto read = [](const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  };
  std::string threads;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(m_pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    // stat: "tid (name) state ..."; the name may hold spaces and brackets, the state follows the last.
    const std::string stat = read(task.path() / "stat");
    const std::size_t close = stat.rfind(')');
    // For "7 (a) b) S 1" the last bracket is at 6, so the state is the character at 8, "S".
    const std::string state = close != std::string::npos && close + 2 < stat.size() ? stat.substr(close + 2, 1) : "?";
    threads += "[" + read(task.path() / "comm") + " " + state + " " + read(task.path() / "wchan") + "]";
  }
  return threads;
}
