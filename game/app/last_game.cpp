/*
 * Remembers the last game's folder through a small file in the program's state folder.
 * RememberGameOnceLoaded arms a flag, and GameRecordsLoaded later stores the current folder if the
 * flag is set.
 */
#include "game/app/last_game.h"

#include "platform/fs/state_files.h"
#include "shared/app/remembered_folder.h"
#include "shared/project/game_files.h"

#include <filesystem>

namespace {

constexpr const char* kLastGameFile = "last-game";
bool gRememberOnceLoaded = false;

}  // namespace

std::string GameStateFolder() { return ProgramStateFolder("dravenfold-game"); }

std::string LastGameFolder() {
  const std::string folder = RememberedProjectFolder(GameStateFolder(), kLastGameFile);
  return FolderHoldsGame(folder) ? folder : std::string();
}

void RememberGameOnceLoaded(bool remember) { gRememberOnceLoaded = remember; }

void GameRecordsLoaded() {
  if (!gRememberOnceLoaded) return;
  // Cleared first, so one request stores at most one folder, even when the current path cannot be
  // read.
  gRememberOnceLoaded = false;
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (!error) RememberGameFolder(here.string());
}

bool RememberGameFolder(const std::string& folder) {
  return RememberProjectFolderIn(GameStateFolder(), kLastGameFile, folder);
}
