/*
 * Gives a test its own copy of the sample project and turns folders into values that can be
 * compared. While a SampleProjectCopy lives, the current folder and the installed data folder are
 * redirected for the whole process, so two of them must not overlap; its destructor lifts the
 * override and leaves the project. FilesBelow and EntriesOf depend on none of this and read
 * whatever folder they are given, for instance before and after a run.
 */
#include "tests/editor/export/export_fixture.h"

#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/sys/program_files.h"
#include "shared/files/data_version.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

SampleProjectCopy::SampleProjectCopy() {
  fs::copy(DRAVENFOLD_SAMPLE_FOLDER, Project(), fs::copy_options::recursive);
  // Drops any user data that came with the sample; a missing folder is no error for remove_all.
  fs::remove_all(Project() + "/user_data");
  // The installed data (the sample's original stages, the icon) as the programs find it.
  OverrideInstalledDataFolder(DRAVENFOLD_BINARY_DIR "/share/dravenfold");
  SetCurrentFolder(FromHostPath(Project()));
  InitDataVersionState(0);
}

SampleProjectCopy::~SampleProjectCopy() {
  OverrideInstalledDataFolder("");
  // Moves up to the temporary folder itself, which still exists here because m_Folder is destroyed
  // only after this body.
  SetCurrentFolder(FromHostPath(m_Folder.path()));
}

std::map<std::string, std::string> FilesBelow(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().lexically_relative(root).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

std::string EntriesOf(const std::string& folder) {
  std::set<std::string> names;
  // With the error code, a folder that cannot be opened gives an empty text instead of an
  // exception. The set sorts the names, as directory order is unspecified: b and a give "a b".
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename());
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}
