/*
 * Spawns a program with a pipe as its standard output and picks timestamps out of what it writes.
 * Start() sets m_pid and m_output, where -1 means none; the readers append to m_text and move
 * m_read past what they have handed out. Reap() or End() then collects the process and resets
 * both, which leaves the destructor nothing to do.
 */
#include "bench/piped_child.h"

#include "bench/x_map_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra, bool withoutOwn) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    bool dropped = withoutOwn && std::strncmp(*e, "DRAVENFOLD_", 11) == 0;
    // Compares up to and including the '=', so "HOME=/x" replaces HOME but not HOMEPAGE. Each
    // entry of `extra` needs its '=': without one the length wraps to 0 and every inherited
    // variable is dropped.
    for (const std::string& set : extra)
      if (std::strncmp(*e, set.c_str(), set.find('=') + 1) == 0) dropped = true;
    if (!dropped) env.push_back(*e);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

PipedChild::~PipedChild() { End(); }

bool PipedChild::Start(const std::vector<std::string>& args, const std::vector<std::string>& extra, bool withoutOwn) {
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes as descriptor 1
  // stays open.
  if (args.empty() || pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<std::string> env = ChildEnvironment(extra, withoutOwn);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  const bool started = posix_spawnp(&m_pid, copies[0].c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // With the write end still open here, read() would never report the end of the output.
  close(fds[1]);
  m_output = fds[0];
  if (!started) m_pid = -1;
  return started;
}

// Passing over text consumes it: after "phase main 1500\nfirst-frame 2100\n", asking for
// "first-frame " first loses the phase mark. A mark counts once its newline has arrived, so a
// number cut by a read is not parsed short.
long long PipedChild::NextMark(const std::string& key, int timeoutMs) {
  const long long end = SteadyMicros() + timeoutMs * 1000LL;
  for (;;) {
    const std::size_t at = m_text.find(key, m_read);
    if (at != std::string::npos) {
      const std::size_t line = m_text.find('\n', at);
      if (line != std::string::npos) {
        m_read = line + 1;
        return std::atoll(m_text.c_str() + at + key.size());
      }
    }
    const long long left = end - SteadyMicros();
    if (left <= 0 || m_output < 0) return -1;
    pollfd watch{m_output, POLLIN, 0};
    // Rounded up, so that the last 400 microseconds wait 1 ms instead of spinning on a zero
    // timeout.
    if (poll(&watch, 1, static_cast<int>(left / 1000) + 1) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(m_output, buffer, sizeof buffer);
    if (n <= 0) return -1;
    m_text.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string PipedChild::ReadAll() {
  char buffer[512];
  for (;;) {
    const ssize_t n = m_output >= 0 ? read(m_output, buffer, sizeof buffer) : 0;
    if (n <= 0) break;
    m_text.append(buffer, static_cast<std::size_t>(n));
  }
  std::string text = m_text.substr(m_read);
  m_read = m_text.size();
  return text;
}

// Nothing empties the pipe during this wait, so a program that writes a lot needs ReadAll() first.
double PipedChild::Reap() {
  int status = 0;
  rusage usage{};
  const pid_t got = m_pid > 0 ? wait4(m_pid, &status, 0, &usage) : -1;
  if (m_output >= 0) close(m_output);
  m_output = -1;
  m_pid = -1;
  if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void PipedChild::SkipOutput() {
  pollfd watch{m_output, POLLIN, 0};
  char buffer[512];
  // A zero timeout takes only what is already there.
  while (m_output >= 0 && poll(&watch, 1, 0) > 0) {
    const ssize_t n = read(m_output, buffer, sizeof buffer);
    if (n <= 0) break;
    m_text.append(buffer, static_cast<std::size_t>(n));
  }
  m_read = m_text.size();
}

void PipedChild::End() {
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    int status = 0;
    // Allows about 5 seconds (100 x 50 ms) after SIGTERM. If the child was collected here, the
    // next waitpid answers -1, not 0, and SIGKILL is skipped.
    for (int i = 0; i < 100 && waitpid(m_pid, &status, WNOHANG) == 0; ++i) usleep(50000);
    if (waitpid(m_pid, &status, WNOHANG) == 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
  }
  if (m_output >= 0) close(m_output);
  m_output = -1;
}
