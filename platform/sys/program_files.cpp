/*
 * Derives installed paths from the link /proc/self/exe: the program's folder comes from the link,
 * the data folder from the program's folder. An empty string stands for failure at each stage, and
 * the next stage tests for it before joining a path.
 */
#include "platform/sys/program_files.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string gOverride;

}  // namespace

std::string ProgramFileFolder() {
  std::vector<char> buffer(4096);
  // readlink writes no terminating '\0', so the string is built from the count n.
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return std::string();
  return fs::path(std::string(buffer.data(), static_cast<std::size_t>(n))).parent_path().string();
}

void OverrideInstalledDataFolder(const std::string& folder) { gOverride = folder; }

std::string InstalledDataFolder() {
  if (!gOverride.empty()) return gOverride;
  const std::string programs = ProgramFileFolder();
  if (programs.empty()) return std::string();
  // DRAVENFOLD_DATA_FROM_PROGRAMS: the data folder relative to the program folder
  // ("../share/dravenfold" for the usual layout).
  fs::path data = (fs::path(programs) / DRAVENFOLD_DATA_FROM_PROGRAMS).lexically_normal();
  std::string text = data.string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string InstalledDataPath(const std::string& relative) {
  const std::string data = InstalledDataFolder();
  // An absolute `relative` would replace the data folder in this join.
  return data.empty() ? std::string() : (fs::path(data) / relative).string();
}

std::string SiblingProgram(const std::string& name) {
  const std::string programs = ProgramFileFolder();
  if (programs.empty()) return std::string();
  const std::string path = (fs::path(programs) / name).string();
  std::error_code error;
  // Folders can pass X_OK too, so the file type is tested first; the error code keeps a failed
  // lookup from throwing.
  if (!fs::is_regular_file(path, error) || access(path.c_str(), X_OK) != 0) return std::string();
  return path;
}
