// The Game's project records loaded in its start-up order keep every value: saved again, the
// sample's record files come back byte for byte. The context starts empty, as in a fresh
// program, so a record checked before the lists it refers to are counted would lose entries.
// The play values applied to the characters afterwards (PrepareUnits) are not saved by anyone.

#include "game/app/game_data.h"
#include "game/app/project_load.h"
#include "shared/project/project_paths.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/game/app/game_process.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::map<std::string, std::string> ReadFiles(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[std::filesystem::relative(entry.path(), root).generic_string()] = bytes.str();
  }
  return files;
}

void ForgetProject() {
  ProjectDatabase().Clear();
  CurrentSystem().Clear();
  LandList().clear();
  SkillLists().clear();
  ClassList().clear();
  FriendList().clear();
  EnemyList().clear();
  ProjectWorldMap().Clear();
  CurrentProject() = ProjectContext();
}

}  // namespace

TEST(GameProjectLoad, TheSampleLoadedInStartUpOrderSavesBackByteIdentical) {
  TempFolder folder;
  ASSERT_TRUE(CopySampleProject(folder.path() + "/project"));
  ASSERT_EQ(chdir((folder.path() + "/project").c_str()), 0);
  ReportCapture report;
  std::map<std::string, std::string> before = ReadFiles("data");
  ForgetProject();

  ASSERT_TRUE(LoadProjectRecords());
  ASSERT_TRUE(LoadUnitLists());
  ASSERT_TRUE(LoadWorldMapAndStartEvent());
  const VECTOR_CLASS<int>& music = CurrentSystem().m_Bgm;
  EXPECT_TRUE(std::any_of(music.begin(), music.end(), [](int bgm) { return bgm != 0; }))
      << "the sample's scenes have music";

  ASSERT_TRUE(ProjectDatabase().SaveFiles());
  EXPECT_TRUE(CurrentSystem().SaveFile(ProjectPaths[kPathSystem]));
  EXPECT_TRUE(SaveVectorFile(LandList(), ProjectPaths[kPathLand]));
  EXPECT_TRUE(SaveVectorFile(SkillLists(), ProjectPaths[kPathSkill]));
  EXPECT_TRUE(SaveVectorFile(ClassList(), ProjectPaths[kPathClass]));
  EXPECT_TRUE(SaveVectorFile(FriendList(), ProjectPaths[kPathFriend]));
  EXPECT_TRUE(SaveVectorFile(EnemyList(), ProjectPaths[kPathEnemy]));
  EXPECT_TRUE(SaveVectorFile(GameGValInfo(), ProjectPaths[kPathGValInfo]));
  EXPECT_TRUE(ProjectWorldMap().SaveFile(ProjectPaths[kPathWorldMap]));
  EXPECT_TRUE(GameStartEvent().SaveFile(ProjectPaths[kPathStartEvent]));

  std::map<std::string, std::string> after = ReadFiles("data");
  ASSERT_EQ(after.size(), before.size());
  for (const auto& file : before) EXPECT_TRUE(after[file.first] == file.second) << file.first;
}
