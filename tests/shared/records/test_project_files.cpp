// A whole project folder: every container's file written from default records loads and saves
// back byte for byte, and loading a second project leaves nothing of the first behind.

#include "platform/fs/file_system.h"
#include "shared/project/project_paths.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventActPlt.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cMoveAITemplate.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cTestPlay.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const char* const kStagePath = "data\\stg\\Default.stg2";

void SaveProject();

// Puts default records into the program's objects and writes every file of the project from
// them, with the reference checks seeing those same lists.
void WriteDefaultProject() {
  CreateFolders(ProjectFolders);
  CreateFolders(EditorFolders);
  CurrentSystem() = cSystem();
  ProjectDatabase() = cDatabase();
  ClassList() = VECTOR_CLASS<cClass>(2);
  FriendList() = VECTOR_CLASS<cFriend>(2);
  EnemyList() = VECTOR_CLASS<cEnemy>(2);
  LandList() = VECTOR_CLASS<cLand>(2);
  SkillLists() = VECTOR_CLASS<cSkillList>(1);
  ProjectWorldMap() = cWorldMap();
  ProjectTestPlay() = cTestPlay();
  EditorConfig() = cEditConfig();
  ProjectStage() = cStage();
  RefreshProjectContext();
  SaveProject();
  ASSERT_TRUE(cEvent().SaveFile(ProjectPaths[kPathStartEvent]));
  ASSERT_TRUE(SaveVectorFile(VECTOR_CLASS<cGValInfo>(kGValInfoCount), ProjectPaths[kPathGValInfo]));
  ASSERT_TRUE(SaveVectorFile(VECTOR_CLASS<cMoveAITemplate>(1), ProjectPaths[kPathMoveAITemplate]));
  ASSERT_TRUE(SaveVectorFile(VECTOR_CLASS<cEvent>(1), ProjectPaths[kPathEventPalette]));
  ASSERT_TRUE(SaveVectorFile(VECTOR_CLASS<cEventActPlt>(1), ProjectPaths[kPathActionPalette]));
}

// Loads the project into the program-wide objects, in the order the programs read it.
bool LoadProject() {
  bool ok = LoadFresh(CurrentSystem(), ProjectPaths[kPathSystem]) &&
            ProjectDatabase().LoadFiles() &&
            LoadFreshList(LandList(), ProjectPaths[kPathLand]) &&
            LoadFreshList(SkillLists(), ProjectPaths[kPathSkill]) &&
            LoadFreshList(ClassList(), ProjectPaths[kPathClass]) &&
            LoadFreshList(FriendList(), ProjectPaths[kPathFriend]) &&
            LoadFreshList(EnemyList(), ProjectPaths[kPathEnemy]);
  RefreshProjectContext();
  ok = ok && LoadFresh(ProjectWorldMap(), ProjectPaths[kPathWorldMap]) &&
       LoadFresh(ProjectTestPlay(), ProjectPaths[kPathTestPlay]) &&
       LoadFresh(EditorConfig(), ProjectPaths[kPathEditConfig]) &&
       LoadFresh(ProjectStage(), kStagePath);
  RefreshProjectContext();
  return ok;
}

// Saves the loaded project again.
void SaveProject() {
  ASSERT_TRUE(ProjectDatabase().SaveFiles());
  ASSERT_TRUE(CurrentSystem().SaveFile(ProjectPaths[kPathSystem]));
  ASSERT_TRUE(ProjectWorldMap().SaveFile(ProjectPaths[kPathWorldMap]));
  ASSERT_TRUE(SaveVectorFile(ClassList(), ProjectPaths[kPathClass]));
  ASSERT_TRUE(SaveVectorFile(FriendList(), ProjectPaths[kPathFriend]));
  ASSERT_TRUE(SaveVectorFile(EnemyList(), ProjectPaths[kPathEnemy]));
  ASSERT_TRUE(SaveVectorFile(LandList(), ProjectPaths[kPathLand]));
  ASSERT_TRUE(SaveVectorFile(SkillLists(), ProjectPaths[kPathSkill]));
  ASSERT_TRUE(ProjectTestPlay().SaveFile(ProjectPaths[kPathTestPlay]));
  ASSERT_TRUE(EditorConfig().SaveFile(ProjectPaths[kPathEditConfig]));
  ASSERT_TRUE(ProjectStage().SaveFile(kStagePath));
}

std::map<std::string, std::string> Snapshot(const TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (auto& entry : fs::recursive_directory_iterator(folder.path()))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder.path()).string()] =
          folder.ReadBytes(fs::relative(entry.path(), folder.path()).string());
  return files;
}

class ProjectFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDataVersionState(0);
    saved = CurrentProject();
  }
  void TearDown() override { CurrentProject() = saved; }
  ProjectContext saved;
  TempFolder folder;
  ReportCapture report;
};

TEST_F(ProjectFilesTest, DefaultProjectLoadsAndSavesBackByteForByte) {
  WriteDefaultProject();
  auto before = Snapshot(folder);
  before.erase("Report_Test.txt");
  ASSERT_TRUE(LoadProject());
  SaveProject();
  auto after = Snapshot(folder);
  after.erase("Report_Test.txt");
  ASSERT_EQ(before.size(), after.size());
  for (auto& [name, bytes] : before) EXPECT_TRUE(after[name] == bytes) << name;
  EXPECT_TRUE(report.Lines().empty());
}

TEST_F(ProjectFilesTest, ASecondProjectLeavesNothingOfTheFirst) {
  WriteDefaultProject();
  // The first project: a stage with values that an older stage file does not hold.
  cStage first;
  first.m_bRewardTurnCutPercent = 0;
  first.m_nRewardTurnCut = 99;
  ASSERT_TRUE(first.SaveFile(kStagePath));
  ASSERT_TRUE(LoadProject());
  EXPECT_EQ(ProjectStage().m_nRewardTurnCut, 99);

  // The second: an older stage file (version 117) without those two fields.
  cStage second;
  HANDLE m = MemoryCreateWrite();
  second.Save(m);
  std::string stream = MemoryBytes(m);
  FileClose(m);
  auto le32 = [](std::uint32_t v) { std::string s; for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i)); return s; };
  // Everything but the per-turn cut (bytes 28 to 35), which came with versions 118 and 127.
  std::string v117 = le32(117) + stream.substr(0, 28) + stream.substr(36);
  folder.WriteBytes("data/stg/Default.stg2", v117);
  ASSERT_TRUE(LoadProject());
  EXPECT_EQ(ProjectStage().m_nRewardTurnCut, 0);  // the defaults, not the first project's values
  EXPECT_EQ(ProjectStage().m_bRewardTurnCutPercent, 1);
}

TEST_F(ProjectFilesTest, AFailedFileLeavesTheLoadedDataAsItWas) {
  WriteDefaultProject();
  ASSERT_TRUE(LoadProject());
  ProjectWorldMap().m_strName = "loaded";
  folder.WriteBytes("data/database/WorldMap.dat", std::string("\xF0\x00\x00\x00\x14\x00", 6));
  EXPECT_EQ(LoadFresh(ProjectWorldMap(), ProjectPaths[kPathWorldMap]), 0);
  EXPECT_EQ(ProjectWorldMap().m_strName, "loaded");
}

}  // namespace
