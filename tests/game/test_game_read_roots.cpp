// An exported game holds only the project folders the Game reads: every file the Game's loaders
// name lies under one of them.

#include "game/render/screen_tables.h"
#include "shared/project/game_files.h"
#include "shared/project/project_paths.h"

#include <gtest/gtest.h>

namespace {

TEST(GameReadRoots, HoldEveryScreenPicture) {
  // Entries without a folder ("E") are surfaces the Game makes, not files.
  for (const IMAGE_ENTRY& entry : ImageTable) {
    if (entry.szFileName.find('\\') == std::string::npos) continue;
    EXPECT_TRUE(IsGameReadPath(entry.szFileName)) << entry.szFileName;
  }
}

TEST(GameReadRoots, HoldEveryRecordFileTheGameLoads) {
  for (int index : {kPathData, kPathDefaultStage, kPathGValInfo, kPathWorldMap, kPathStartEvent, kPathClass,
                    kPathFriend, kPathEnemy, kPathSkill, kPathCompatiType, kPathLand, kPathPartyVal, kPathPicture,
                    kPathBack, kPathSound, kPathBgm, kPathCharaAnim, kPathEffectAnim, kPathHelp, kPathSystem})
    EXPECT_TRUE(IsGameReadPath(ProjectPaths[index])) << ProjectPaths[index];
  // The player's own files are kept apart from the game, and the Editor's stay behind.
  for (int index : {kPathUserData, kPathKeyConfig, kPathWindow, kPathOption, kPathEditConfig, kPathTestPlay})
    EXPECT_FALSE(IsGameReadPath(ProjectPaths[index])) << ProjectPaths[index];
}

}  // namespace
