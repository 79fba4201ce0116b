#pragma once
// A program started by this one (the Game for a test play): spawned directly with an argument
// vector (no shell, so no text of a path or argument is ever read as a command), with this
// process's environment plus the given entries, and watched so that its end is seen: EndHandle
// becomes readable when it ends, and Poll collects it. The object never ends the child; its
// destructor collects a child that has ended and otherwise leaves it running.

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `program` (a host path) with argv[0] = program and then `arguments`. `environment`
  // entries ("NAME=value") are added to this process's environment, replacing variables of the
  // same name. False with the reason in `error` when it cannot start (the program is missing or
  // not executable, or a child runs already).
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment, std::string* error);

  // True until the child's end has been collected.
  bool Running() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }
  // A descriptor that becomes readable when the child ends (-1 when none: no child, or the
  // system cannot watch one, when Poll must be called on a timer instead).
  int EndHandle() const { return m_endFd; }
  // Collects the child when it has ended: true (and Running() false) once it has.
  bool Poll();
  // Waits up to `timeoutMs` for the end; true when the child has ended.
  bool WaitFor(int timeoutMs);
  // The status waitpid reported (valid after Poll answered true).
  int Status() const { return m_status; }

 private:
  void Collected(int status);

  pid_t m_pid = -1;
  int m_endFd = -1;
  int m_status = 0;
};

// The environment of this process with `entries` added or replacing same-named variables.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& entries);

// The argument and environment vectors that exec takes: argv[0] = program, then `arguments`;
// this process's environment merged with `environment`. Both end with a null pointer and stay
// valid while the object lives.
class ExecVectors {
 public:
  ExecVectors(const std::string& program, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment);
  ExecVectors(const ExecVectors&) = delete;
  ExecVectors& operator=(const ExecVectors&) = delete;
  char* const* Argv() { return argv_.data(); }
  char* const* Envp() { return envp_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<std::string> environment_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};
