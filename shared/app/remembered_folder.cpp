#include "shared/app/remembered_folder.h"

#include "platform/fs/state_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The file holds one folder name and its line end: far below 64 KiB (a path the system takes is
// at most 4096 bytes).
constexpr std::uint64_t kFolderFileBound = 64 * 1024;
constexpr const char* kFolderWhat = "a folder name";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

bool FolderHoldsProject(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = Lower(entry.path().filename().string());
    if ((name == "data" || name == "default") && entry.is_directory(error)) return true;
  }
  return false;
}

std::string RememberedProjectFolder(const std::string& stateFolder, const char* name) {
  std::string folder;
  if (!ReadStateFile(stateFolder, name, kFolderFileBound, kFolderWhat, folder)) return std::string();
  folder.resize(std::min(folder.find('\n'), folder.size()));
  if (folder.empty() || folder[0] != '/' || !FolderHoldsProject(folder))
    return std::string();
  return folder;
}

bool RememberProjectFolderIn(const std::string& stateFolder, const char* name, const std::string& folder) {
  if (stateFolder.empty() || folder.empty()) return false;
  // Kept as it is when it names this folder already: replacing the file gives the old one's
  // blocks back, on some file systems a wait on the disk at every start.
  std::string held;
  if (ReadStateFile(stateFolder, name, kFolderFileBound, kFolderWhat, held) && held == folder + '\n') return true;
  return WriteStateFile(stateFolder, name, folder + '\n');
}
