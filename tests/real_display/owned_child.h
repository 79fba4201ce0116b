#pragma once
// A program the test starts that cannot outlive it: the kernel ends the child (SIGKILL) when
// the test process goes, also when a time-out kills the test, so no X server, window manager
// or Editor is ever left running.

#include <sys/types.h>

#include <string>
#include <vector>

class OwnedChild {
 public:
  OwnedChild() = default;
  ~OwnedChild();
  OwnedChild(const OwnedChild&) = delete;
  OwnedChild& operator=(const OwnedChild&) = delete;

  // Starts `program` with `arguments`, this process's environment plus `environment`
  // ("NAME=value", replacing same-named variables); its output is dropped when `quiet`.
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment, bool quiet, std::string* error);
  bool Running() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }
  // Collects the child when it has ended: true once it has.
  bool Poll();
  // The last collected child's status as waitpid gave it (-1 before any).
  int Status() const { return m_status; }
  bool WaitFor(int timeoutMs);
  // SIGTERM, then SIGKILL when it is still there after `graceMs`.
  void End(int graceMs);
  // Each of the running child's threads: its name, state and the kernel function it waits in,
  // for a failure's message ("" when it has ended).
  std::string Threads() const;

 private:
  pid_t m_pid = -1;
  int m_status = -1;
};
