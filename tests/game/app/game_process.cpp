/*
 * Spawns a game program with a rebuilt environment, then polls its log file and process state
 * until a line appears, the program ends or time runs out. m_pid links the calls: it is positive
 * while a started child has not been reaped, and -1 before a start and after its exit status is
 * collected. That status can be collected only once, so a later wait answers -2. Free functions
 * read the logs and prepare a project folder for a run.
 */
#include "tests/game/app/game_process.h"

#include "platform/text/cp932.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

bool Elapsed(std::chrono::steady_clock::time_point start, int timeoutMs) {
  return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs);
}

// The processor time (user and system) the process has used, in seconds; -1 when unreadable.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t end = text.rfind(')');  // the command name may hold spaces
  if (end == std::string::npos) return -1;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  // The text after ") " begins with field 3, the process state, so `index` follows the numbering
  // of /proc stat. Fields 14 and 15 are user and system time in clock ticks: at 100 ticks a
  // second, 250 and 50 make 3.0 seconds.
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) user = std::stoull(field);
    if (index == 15) {
      system = std::stoull(field);
      return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
  }
  return -1;
}

}  // namespace

GameProcess::~GameProcess() {
  // The guard matters beyond skipping work: kill with -1 would signal every process this user may
  // signal. SIGKILL cannot be caught, so the blocking waitpid that reaps the child comes to an
  // end.
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
}

bool GameProcess::Start(const std::string& folder, bool testPlay, const std::string& stderrPath) {
  return Spawn(folder, testPlay, {}, stderrPath, "");
}

bool GameProcess::Start(const std::string& folder, bool testPlay, const std::vector<std::string>& extraEnvironment,
                        const std::string& stdoutPath) {
  return Spawn(folder, testPlay, extraEnvironment, "", stdoutPath);
}

bool GameProcess::StartBeside(const std::string& program, const std::vector<std::string>& extraEnvironment,
                              const std::string& stderrPath) {
  return Spawn("", false, extraEnvironment, stderrPath, "", program);
}

bool GameProcess::Spawn(const std::string& folder, bool testPlay, const std::vector<std::string>& extraEnvironment,
                        const std::string& stderrPath, const std::string& stdoutPath, const std::string& program) {
  // Kept as a member because WaitForEcLine later looks for the log in this folder; argv below
  // points into it as well.
  m_folder = folder;
  std::vector<std::string> env;
  // The first of two entries of one name wins: an extra entry replaces this process's own.
  auto overridden = [&](const std::string& entry) {
    // Compares names up to and including '=', so an extra "A=1" replaces "A=2" but not "AB=2".
    // Each extra entry must hold a '=': without one, npos + 1 is 0 and every inherited entry would
    // match.
    for (const std::string& extra : extraEnvironment)
      if (entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // Inherited driver choices and DRAVENFOLD_ settings are dropped, so the shell that runs the
    // tests cannot change how the child behaves.
    if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("SDL_AUDIODRIVER=", 0) == 0 ||
        entry.rfind("DRAVENFOLD_", 0) == 0 || overridden(entry))
      continue;
    env.push_back(entry);
  }
  // An extra entry takes the place of the default of the same name (the first one counts).
  auto given = [&extraEnvironment](const char* name) {
    for (const std::string& entry : extraEnvironment)
      if (entry.rfind(name, 0) == 0) return true;
    return false;
  };
  if (!given("SDL_VIDEODRIVER=")) env.push_back("SDL_VIDEODRIVER=dummy");
  if (!given("SDL_AUDIODRIVER=")) env.push_back("SDL_AUDIODRIVER=dummy");
  env.push_back("DRAVENFOLD_EC_LOG=1");
  if (testPlay) env.push_back("DRAVENFOLD_SHOW_COMMAND=5");
  env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
  // These pointers reach into the strings of `env`, which must not grow or change from here until
  // the spawn. Both this array and argv must end with a null pointer.
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string file = program;
  std::vector<char*> argv{file.data(), m_folder.data(), nullptr};
  // With no folder the argument is removed altogether; an empty string would still reach the
  // program as an argument.
  if (m_folder.empty()) argv.erase(argv.begin() + 1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opens take place in the child, on its descriptors 2 and 1, and empty a file left by an
  // earlier run. A stream without a path stays the one inherited from this process.
  if (!stderrPath.empty())
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!stdoutPath.empty())
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // posix_spawn returns 0 or an error number, and takes `file` as a path without searching PATH.
  bool started = posix_spawn(&m_pid, file.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

bool GameProcess::WaitForEcLine(const std::string& line, int timeoutMs) {
  auto start = std::chrono::steady_clock::now();
  while (!Elapsed(start, timeoutMs)) {
    if (HasLine(ReadLogLines(m_folder + "/EC_Game.txt"), line)) return true;
    int status = 0;
    // The child may write the line and end between the read above and this check, so the log is
    // read once more before answering. This reaps the child and drops its exit code; Wait and
    // Close answer -2 afterwards.
    if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_pid = -1;
      return HasLine(ReadLogLines(m_folder + "/EC_Game.txt"), line);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int GameProcess::Close(int timeoutMs, int signal) {
  if (m_pid <= 0) return -2;
  kill(m_pid, signal);
  return Wait(timeoutMs);
}

int GameProcess::Wait(int timeoutMs) {
  if (m_pid <= 0) return -2;
  auto start = std::chrono::steady_clock::now();
  int status = 0;
  // With WNOHANG, waitpid answers 0 while the child runs. On a timeout m_pid is kept, so the
  // caller can wait again or Close with a stronger signal, and the destructor still kills the
  // child.
  while (waitpid(m_pid, &status, WNOHANG) == 0) {
    if (Elapsed(start, timeoutMs)) return -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double GameProcess::CoreShareOver(int milliseconds) const {
  if (m_pid <= 0) return -1;
  double cpu0 = ProcessCpuSeconds(m_pid);
  auto wall0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  double cpu1 = ProcessCpuSeconds(m_pid);
  // The elapsed time is measured because a sleep may last longer than asked. Half a second of
  // processor time over two seconds gives 0.25; several busy threads can bring the share above 1.
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  if (cpu0 < 0 || cpu1 < 0 || wall <= 0) return -1;
  return (cpu1 - cpu0) / wall;
}

std::vector<std::string> ReadLogLines(const std::string& hostPath) {
  std::ifstream file(hostPath, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::string text = Cp932ToUtf8(bytes.str());
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // Keeps a last line that has no line end yet, so a log read while it is being written may end in
  // a partial line. HasLine compares whole lines and won't match it until it is complete. A file
  // that cannot be opened gives no lines.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool WaitForFileText(const std::string& path, const std::string& text, int timeoutMs) {
  // Time is counted in sleeps, not by a clock, so slow reads lengthen the wait. The file is read
  // at least once even with a timeout of 0; a timeout of 50 reads at 0, 20, 40 and 60.
  for (int waited = 0;; waited += 20) {
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.find(text) != std::string::npos) return true;
    if (waited >= timeoutMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool CopySampleProject(const std::string& target) {
  std::error_code error;
  // Without an overwrite option, a file that already exists in `target` is an error, so the folder
  // should be new or hold none of the sample's files.
  std::filesystem::copy(DRAVENFOLD_SAMPLE_FOLDER, target, std::filesystem::copy_options::recursive, error);
  if (error) return false;
  // A run of the Game on the build's sample leaves its user files and logs there.
  for (const char* left : {"user_data", "Report_Game.txt", "EC_Game.txt"})
    std::filesystem::remove_all(std::filesystem::path(target) / left, error);
  return !error;
}
