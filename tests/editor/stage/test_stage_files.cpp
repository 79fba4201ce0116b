// The stage workbench's files: the event palette file's bytes, the refusal of a newer file, stage
// loads that fail without touching the stage, and the project-relative paths of chosen files.

#include "editor/stage/stage_files.h"

#include "shared/files/cSerial.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cStage.h"
#include "shared/util/path_util.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

void Int32(std::string& bytes, int value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF);
}

class StageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = CurrentProject();
    CurrentProject().stageGroupCount = 2;
    CurrentProject().landCount = 10;
    std::filesystem::create_directories(std::filesystem::path(folder.path()) / "data" / "stg");
  }
  void TearDown() override { CurrentProject() = saved; }

  TempFolder folder;
  ProjectContext saved;
};

// One event "A" at (2, 3) with one page of graphic 5; every other field at its default.
std::string OneEventPaletteBytes() {
  std::string b;
  Int32(b, 240);  // data version
  Int32(b, 1);    // events
  // cEvent: x, y, held, holder (stored 0), variable, ran (stored 0), name, pages
  for (int v : {2, 3, 0, 0, 0, 0}) Int32(b, v);
  Int32(b, 2);
  b += std::string("A\0", 2);
  Int32(b, 1);
  // cEventPage: graphic, turn A flag, base, step, turn B flag, from, to, event-variable
  // condition, value, comparison, common variable, value, comparison, first only, area, target,
  // presence, friend, position group 1, enemy-group flag, group, enemy-id flag, id, timing
  Int32(b, 5);
  for (int i = 0; i < 17; ++i) Int32(b, 0);
  Int32(b, 1);
  for (int i = 0; i < 5; ++i) Int32(b, 0);
  Int32(b, 1);  // command: the terminating zero only
  Int32(b, 0);  // continue
  Int32(b, 0);  // actions
  return b;
}

TEST_F(StageFiles, EventPaletteIsWrittenAsVersionCountAndEvents) {
  VECTOR_CLASS<cEvent> palette(1);
  palette[0].m_nX = 2;
  palette[0].m_nY = 3;
  palette[0].m_strName = "A";
  palette[0].m_Pages[0].m_nGraphic = 5;
  ASSERT_EQ(SaveEventPalette(palette), 1);
  EXPECT_EQ(folder.ReadBytes("data/EventPlt.dat"), OneEventPaletteBytes());

  VECTOR_CLASS<cEvent> empty;
  ASSERT_EQ(SaveEventPalette(empty), 1);
  std::string header;
  Int32(header, 240);
  Int32(header, 0);
  EXPECT_EQ(folder.ReadBytes("data/EventPlt.dat"), header);
}

TEST_F(StageFiles, EventPaletteReadsBackAndRefusesANewerFile) {
  folder.WriteBytes("data/EventPlt.dat", OneEventPaletteBytes());
  VECTOR_CLASS<cEvent> palette;
  ASSERT_EQ(LoadVectorFile(palette, kEventPaletteFile), 1);
  ASSERT_EQ(palette.count(), 1);
  EXPECT_EQ(palette[0].m_strName, "A");
  EXPECT_EQ(palette[0].m_Pages[0].m_nGraphic, 5);

  std::string newer = OneEventPaletteBytes();
  newer[0] = static_cast<char>(241);
  folder.WriteBytes("data/EventPlt.dat", newer);
  palette[0].m_strName = "kept";
  EXPECT_EQ(LoadVectorFile(palette, kEventPaletteFile), 0);
  EXPECT_EQ(palette[0].m_strName, "kept");
}

TEST_F(StageFiles, StageSavedAndOpenedAgain) {
  cStage stage;
  stage.ResizeMap(5, 4);
  stage.m_strName = "s";
  stage.m_Chips[3] = 2;
  ASSERT_EQ(SaveStageFile(stage, "data\\stg\\a.stg2"), 1);
  cStage opened;
  ASSERT_EQ(LoadStageFile(opened, "data\\stg\\a.stg2"), 1);
  EXPECT_EQ(opened.m_nWidth, 5);
  EXPECT_EQ(opened.m_strName, "s");
  EXPECT_EQ(opened.m_Chips[3], 2);
}

TEST_F(StageFiles, FailedOpenLeavesTheStageAsItWas) {
  folder.WriteBytes("data/stg/broken.stg2", std::string("\xF0\x00\x00\x00\x05\x00", 6));
  cStage stage;
  stage.m_strName = "mine";
  EXPECT_EQ(LoadStageFile(stage, "data\\stg\\broken.stg2"), 0);
  EXPECT_EQ(LoadStageFile(stage, "data\\stg\\missing.stg2"), 0);
  EXPECT_EQ(stage.m_strName, "mine");
}

TEST_F(StageFiles, MissingDefaultStageGivesABlankStage) {
  cStage stage;
  stage.ResizeMap(7, 7);
  stage.m_PutEnemy.resize(3);
  EXPECT_EQ(LoadDefaultStage(stage, "data\\stg\\Default.stg2"), 0);
  EXPECT_EQ(stage.m_nWidth, 20);
  EXPECT_EQ(stage.m_nHeight, 15);
  EXPECT_EQ(stage.m_PutEnemy.count(), 0);
}

TEST_F(StageFiles, ChosenPathsAreKeptRelativeInsideTheProjectOnly) {
  std::string inside = "data\\stg\\a.stg2";
  ASSERT_TRUE(MakeAbsolutePath(inside));
  std::string outside = folder.path();
  outside = "Z:" + outside.substr(0, outside.rfind('/')) + "/other.stg2";
  for (char& c : outside)
    if (c == '/') c = '\\';

  struct Case {
    std::string path;
    bool accepted;
    std::string result;
  };
  const Case cases[] = {
      {inside, true, "data\\stg\\a.stg2"},
      {"data\\stg\\b.stg2", true, "data\\stg\\b.stg2"},
      {".\\data\\stg\\c.stg2", true, "data\\stg\\c.stg2"},
      {"data\\..\\d.stg2", true, "d.stg2"},
      {outside, false, outside},
      {"..\\e.stg2", false, "..\\e.stg2"},
      {"data\\..\\..\\f.stg2", false, "data\\..\\..\\f.stg2"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    EXPECT_EQ(MakeProjectPath(path), c.accepted) << c.path;
    EXPECT_EQ(path, c.result) << c.path;
  }
}

}  // namespace
