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
#include "tests/support/answering_boxes.h"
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

// The project's records as files (the media lists and the system record written under `under`).
std::map<std::string, std::string> SavedRecords(const std::string& under) {
  std::filesystem::create_directories(under + "/data/database");
  EXPECT_TRUE(ProjectDatabase().SaveFiles(nullptr, under + "/"));
  EXPECT_TRUE(CurrentSystem().SaveFile(under + "/" + ProjectPaths[kPathSystem]));
  return ReadFiles(under);
}

// What one LoadProjectRecords shows: its answer, its boxes and its report lines.
struct LoadSeen {
  bool loaded = false;
  std::vector<std::string> boxes;
  std::vector<std::string> report;
};

LoadSeen LoadRecords(bool ahead) {
  ForgetProject();
  ReportCapture report;
  AnsweringBoxes boxes(IDOK);
  if (ahead) StartReadingRecordsAhead();
  LoadSeen seen;
  seen.loaded = LoadProjectRecords();
  seen.boxes = boxes.texts;
  seen.report = report.Lines();
  return seen;
}

// A copy of the sample as the current folder, left again at the end.
class RecordsAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(getcwd(m_old, sizeof m_old));
    ASSERT_TRUE(CopySampleProject(folder.path() + "/project"));
    ASSERT_EQ(chdir((folder.path() + "/project").c_str()), 0);
  }
  void TearDown() override {
    AbandonRecordsAhead();
    ASSERT_EQ(chdir(m_old), 0);
  }
  TempFolder folder;

 private:
  char m_old[4096] = {};
};

}  // namespace

// The records read on the helper are those read in line, value for value, with the same report.
TEST_F(RecordsAheadTest, RecordsReadAheadEqualThoseReadInLine) {
  LoadSeen inLine = LoadRecords(false);
  ASSERT_TRUE(inLine.loaded);
  std::map<std::string, std::string> expected = SavedRecords(folder.path() + "/in-line");
  LoadSeen ahead = LoadRecords(true);
  ASSERT_TRUE(ahead.loaded);
  EXPECT_EQ(SavedRecords(folder.path() + "/ahead"), expected);
  EXPECT_TRUE(ahead.boxes.empty());
  EXPECT_EQ(ahead.report, inLine.report);
}

// A required file missing or damaged is refused by the read ahead exactly as in line: one box with
// the same text, the same report lines, nothing loaded; and the helper itself never shows a box.
TEST_F(RecordsAheadTest, AMissingOrDamagedFileReadAheadIsRefusedWithTheSameMessage) {
  struct Damage {
    const char* file;
    bool cut;  // cut to half its length; else removed
  };
  const Damage damages[] = {{"System.dat", false}, {"System.dat", true}, {"Bgm.dat", true},
                            {"CompatiType.dat", false}, {"Help.dat", true}};
  for (const Damage& damage : damages) {
    SCOPED_TRACE(std::string(damage.file) + (damage.cut ? " cut" : " missing"));
    const std::filesystem::path path = std::filesystem::path("data/database") / damage.file;
    const std::string whole = ReadFiles("data/database")[damage.file];
    ASSERT_FALSE(whole.empty());
    if (damage.cut)
      std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    else
      std::filesystem::remove(path);

    LoadSeen inLine = LoadRecords(false);
    EXPECT_FALSE(inLine.loaded);
    ASSERT_EQ(inLine.boxes.size(), 1u);
    EXPECT_NE(inLine.boxes[0].find(ProjectPaths[kPathData]), std::string::npos) << "the box names the file";
    LoadSeen ahead = LoadRecords(true);
    EXPECT_FALSE(ahead.loaded);
    EXPECT_EQ(ahead.boxes, inLine.boxes);
    EXPECT_EQ(ahead.report, inLine.report);

    {
      ForgetProject();
      ReportCapture report;
      AnsweringBoxes boxes(IDOK);
      StartReadingRecordsAhead();
      AbandonRecordsAhead();
      EXPECT_TRUE(boxes.texts.empty()) << "the helper shows nothing";
      EXPECT_TRUE(report.Lines().empty()) << "the helper's lines are kept until the start needs them";
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole;
  }
}

// Without "data\" the helper reads nothing: the start asks to make it from "default\" first and
// then reads the copy in line.
TEST_F(RecordsAheadTest, WithoutTheDataFolderTheStartAsksFirstAndReadsTheCopy) {
  LoadSeen inLine = LoadRecords(false);
  ASSERT_TRUE(inLine.loaded);
  std::map<std::string, std::string> expected = SavedRecords(folder.path() + "/in-line");
  std::filesystem::remove_all("data");
  ForgetProject();
  AnsweringBoxes boxes(IDYES);
  StartReadingRecordsAhead();
  ASSERT_TRUE(LoadProjectRecords());
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("デフォルトデータを作成しますか"), std::string::npos);
  EXPECT_EQ(SavedRecords(folder.path() + "/ahead"), expected);
}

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
