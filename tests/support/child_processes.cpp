/*
 * Finds a child by scanning the stat file of each /proc entry, and detects its exec by comparing
 * the exe links of the child and of this process.
 */
#include "tests/support/child_processes.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

pid_t ChildRunning(pid_t parent, const std::string& program, bool withEnded) {
  const std::string name = "(" + program + ")";
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, shown, state;
    long parentId = 0;
    // Entries that are not processes, or whose process has just ended, give no readable stat and
    // are skipped.
    if (!(stat >> pid >> shown >> state >> parentId)) continue;
    if (parentId == parent && shown == name && (withEnded || state != "Z")) return static_cast<pid_t>(std::stol(pid));
  }
  return 0;
}

bool WaitForExec(pid_t pid) {
  char self[4096] = {};
  char child[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return false;
  std::string path = "/proc/" + std::to_string(pid) + "/exe";
  for (int i = 0; i < 6000; ++i) {  // up to 30 s: a loaded machine may be slow to run the child
    // readlink adds no terminator, so the zeroed buffer and the size less one supply it.
    std::memset(child, 0, sizeof child);
    if (readlink(path.c_str(), child, sizeof child - 1) > 0 && std::strcmp(self, child) != 0) return true;
    usleep(5000);
  }
  return false;
}
