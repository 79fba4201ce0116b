#include "game/app/last_game.h"

#include "platform/fs/state_files.h"
#include "shared/app/remembered_folder.h"

namespace {

constexpr const char* kLastGameFile = "last-game";

}  // namespace

std::string GameStateFolder() { return ProgramStateFolder("dravenfold-game"); }

std::string LastGameFolder() { return RememberedProjectFolder(GameStateFolder(), kLastGameFile); }

bool RememberGameFolder(const std::string& folder) {
  return RememberProjectFolderIn(GameStateFolder(), kLastGameFile, folder);
}
