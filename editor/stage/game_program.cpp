/*
 * Finds the program a test play starts. With automatic search on, FindGameProgram takes the first
 * marked executable in the project folder and falls back to the Game belonging to this Editor;
 * with it off, only the configured path counts. Project paths are turned into host paths before
 * they are checked or started.
 */
#include "editor/stage/game_program.h"

#include "editor/framework/combo_previews.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/ipc/program_strings.h"
#include "platform/sys/program_files.h"
#include "shared/records/cTestPlay.h"
#include "shared/records/project_objects.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

// The Game installed beside this Editor; in the build tree, the build's Game.
std::string ThisBuildsGame() {
  const std::string sibling = SiblingProgram("dravenfold-game");
  return sibling.empty() ? std::string(DRAVENFOLD_GAME_PROGRAM) : sibling;
}

std::string& BuiltGame() {
  // Worked out on the first call and then kept; SetTestPlayProgram replaces it, and an empty path
  // brings the default back.
  static std::string program = ThisBuildsGame();
  return program;
}

// A project path as the child process is started with it: relative to the project folder,
// which is the current directory of the Editor and of the started Game.
std::string SpawnPath(const std::string& projectPath) {
  std::string host = ToHostPath(projectPath);
  // A bare name could be looked up in PATH instead of the current directory: "Game" becomes
  // "./Game", while "bin/Game" stays as it is.
  return host.find('/') == std::string::npos ? "./" + host : host;
}

bool IsProgramFile(const std::string& projectPath) {
  struct stat st {};
  if (stat(ToHostPath(projectPath).c_str(), &st) != 0) return false;
  // One execute bit of owner, group or others is enough; whether the current user may run the file
  // is not tested.
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

bool CarriesGameMark(const std::string& projectPath) {
  std::string text;
  return ReadProgramString(ToHostPath(projectPath), 1, text) && text == "GAME";
}

}  // namespace

void SetTestPlayProgram(const std::string& hostPath) {
  BuiltGame() = hostPath.empty() ? ThisBuildsGame() : hostPath;
}

// Appends to `names` without clearing it; the answer tells whether this call added anything.
int ListExeFiles(std::vector<std::string>& names) {
  bool found = false;
  for (const std::string& name : FindEntries("", "*")) {
    if (!IsProgramFile(name)) continue;
    names.push_back(name);
    found = true;
  }
  return found ? 1 : 0;
}

int FindGameInFolder(std::string& program) {
  std::vector<std::string> names;
  if (!ListExeFiles(names)) return 0;
  for (const std::string& name : names) {
    // Being executable is not enough: the program's string 1 must read "GAME", so other tools in
    // the folder are passed over.
    if (!IsProjectMediaPath(name) || !CarriesGameMark(name)) continue;
    program = SpawnPath(name);
    return 1;
  }
  return 0;
}

int FindGameProgram(std::string& program) {
  const cTestPlay& settings = ProjectTestPlay();
  if (!settings.m_bAutoFindGame) {
    const std::string& path = settings.m_strGamePath;
    // A configured path that fails here ends in the 0 answer below, without a search of the
    // folder.
    if (IsProjectMediaPath(path) && IsRegularFile(path)) {
      program = SpawnPath(path);
      return 1;
    }
  } else {
    if (FindGameInFolder(program)) return 1;
    // With an error code the check answers false on failure instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(BuiltGame(), error)) {
      program = BuiltGame();
      return 1;
    }
  }
  program.clear();
  return 0;
}
