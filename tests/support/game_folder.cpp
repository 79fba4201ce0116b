/*
 * Creates the database folder with any missing parents, then fills it with empty record files.
 */
#include "tests/support/game_folder.h"

#include <filesystem>
#include <fstream>

void MakeGameFolder(const std::string& folder, const char* under) {
  const std::filesystem::path database = std::filesystem::path(folder) / under / "database";
  std::filesystem::create_directories(database);
  // Opening each temporary stream is enough to create the file. A file already there is emptied,
  // so this must not be pointed at a real game's folder.
  for (const char* name : {"System.dat", "WorldMap.dat", "StartEvent.dat", "Class.dat", "Friend.dat", "Enemy.dat",
                           "Skill.dat", "Land.dat", "CompatiType.dat", "PartyVal.dat", "Picture.dat", "Back.dat",
                           "Sound.dat", "Bgm.dat", "CharaAnim.dat", "EffectAnim.dat"})
    std::ofstream(database / name, std::ios::binary);
}
