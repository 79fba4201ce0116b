#pragma once
// A program started by a start-up benchmark with its standard output on a pipe, for the marks
// the programs write there ("first-frame <micros>"); what it starts inherits the pipe.

#include <sys/types.h>

#include <string>
#include <vector>

// The benchmark's environment for a child: without the DRAVENFOLD_ entries when `withoutOwn`,
// without those `extra` sets, plus `extra`.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra, bool withoutOwn);

class PipedChild {
 public:
  PipedChild() = default;
  ~PipedChild();
  PipedChild(const PipedChild&) = delete;
  PipedChild& operator=(const PipedChild&) = delete;

  // Starts `args` (args[0] a path, or a name found on PATH) in ChildEnvironment(extra,
  // withoutOwn); false when it could not be started.
  bool Start(const std::vector<std::string>& args, const std::vector<std::string>& extra, bool withoutOwn = false);
  pid_t pid() const { return m_pid; }

  // The number after the next "`key`" not yet read (a steady-clock mark in microseconds); -1
  // when none comes within `timeoutMs` or the output ends first.
  long long NextMark(const std::string& key, int timeoutMs);

  // Reads what the program has written so far and counts it as read.
  void SkipOutput();

  // Everything the program writes until it closes its output.
  std::string ReadAll();

  // Waits for the program's end: its processor time in milliseconds, -1 when it did not exit
  // with status 0.
  double Reap();

  // Ends the program if it still runs (SIGTERM, then SIGKILL) and waits for it.
  void End();

 private:
  pid_t m_pid = -1;
  int m_output = -1;
  std::string m_text;
  std::size_t m_read = 0;  // m_text before this is consumed
};
