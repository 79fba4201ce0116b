/*
 * Turns the text files /proc keeps for a process or thread into seconds of processor time. The
 * per-thread sum reads schedstat and falls back on the tick reader for a thread whose schedstat
 * yields no number.
 */
#include "tests/support/process_cpu.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

double ProcessCpuSeconds(pid_t pid) { return StatFileCpuSeconds("/proc/" + std::to_string(pid) + "/stat"); }

double StatFileCpuSeconds(const std::string& path) {
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name stands in parentheses and may itself hold spaces or ')', so counting starts
  // after the last ')': in "7 (a) b) S 1" it starts at S, field 3.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0.0;
  // After the command name: state (field 3) ... utime (14), stime (15).
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stol(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ProcessScheduledSeconds(pid_t pid) {
  double seconds = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    unsigned long long onProcessor = 0;
    if (schedstat >> onProcessor)
      seconds += static_cast<double>(onProcessor) / 1e9;
    else
      seconds += StatFileCpuSeconds(task.path() / "stat");
  }
  return seconds;
}
