#pragma once
// Runs the built Game program as a child process on a project folder under SDL's dummy drivers,
// with the error-capture log on, and reads the logs it writes there.

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

class GameProcess {
 public:
  GameProcess() = default;
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Starts the program on the host folder; `testPlay` passes the Editor's show command. Its
  // standard error goes to the file `stderrPath` when one is given.
  bool Start(const std::string& folder, bool testPlay, const std::string& stderrPath = "");
  // The same with extra environment entries ("NAME=value") and standard output to a file.
  bool Start(const std::string& folder, bool testPlay, const std::vector<std::string>& extraEnvironment,
             const std::string& stdoutPath);
  // Starts the program file `program` (an exported game's copy) with no project folder, so that
  // it plays the project beside it; standard error goes to `stderrPath`.
  bool StartBeside(const std::string& program, const std::vector<std::string>& extraEnvironment,
                   const std::string& stderrPath);
  // Waits until the error-capture log holds the line (true), or the time is up or the program
  // has ended (false).
  bool WaitForEcLine(const std::string& line, int timeoutMs);
  // Asks the program to close (SIGTERM, or the given signal) and waits for its end. Answers as
  // Wait.
  int Close(int timeoutMs, int signal = SIGTERM);
  // Waits for the program to end by itself: its exit code, -1 when a signal ended it, -2 when
  // it is still running after the time.
  int Wait(int timeoutMs);
  // The share of one core (user and system time over wall-clock time) the program takes over
  // `milliseconds` from now; -1 when it cannot be read.
  double CoreShareOver(int milliseconds) const;
  pid_t pid() const { return m_pid; }

 private:
  bool Spawn(const std::string& folder, bool testPlay, const std::vector<std::string>& extraEnvironment,
             const std::string& stderrPath, const std::string& stdoutPath,
             const std::string& program = DRAVENFOLD_GAME_PROGRAM);
  pid_t m_pid = -1;
  std::string m_folder;
};

// The lines of a CP932 log file converted to UTF-8, without their line ends.
std::vector<std::string> ReadLogLines(const std::string& hostPath);
bool HasLine(const std::vector<std::string>& lines, const std::string& line);
// Waits until the file holds `text` (true), or the time is up (false).
bool WaitForFileText(const std::string& path, const std::string& text, int timeoutMs);
// Copies the sample project that the build wrote into `target`, without the user files and
// logs of earlier runs.
bool CopySampleProject(const std::string& target);
