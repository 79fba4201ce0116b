// The world map as a document: a save that reloads equal, a failed save that keeps the old file
// and the changed mark, the close question's answers (a failed reload keeps the edits and the
// window).

#include "editor/worldmap/world_map_file.h"
#include "shared/project/project_paths.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/skill_csv_fixture.h"
#include "tests/editor/worldmap/world_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

constexpr char kWorldFile[] = "data/database/WorldMap.dat";

class WorldMapFile : public ::testing::Test {
 protected:
  WorldMapFile() {
    // The setter hands back the backend it replaces, which the destructor needs to undo the swap.
    // From here on, message boxes land in `boxes` instead of waiting for a user.
    m_previous = SetMessageBoxBackend(&boxes);
    std::filesystem::create_directories(std::filesystem::path(folder.path()) / "data" / "database");
    // ProjectWorldMap() is shared by the whole process, so the current map is copied aside before
    // it is overwritten. In the other order the fixture's own map would be put back at the end and
    // leak into later tests.
    m_saved = ProjectWorldMap();
    ProjectWorldMap() = SmallWorld();
    ProjectWorldMap().PutEvent(WorldEventOf(0, 3, "城"), 4, 4);
  }
  ~WorldMapFile() override {
    // This body runs before the members are destroyed, so the backend is switched back while
    // `boxes` still exists. The map and the mark are process-wide too and are reset for the next
    // test.
    SetMessageBoxBackend(m_previous);
    ProjectWorldMap() = m_saved;
    WorldMapChanged() = 0;
  }
  std::string HostFile() const { return folder.path() + "/" + kWorldFile; }

  TempFolder folder;
  ReportCapture report;
  BoxRecorder boxes;

 private:
  MessageBoxBackend* m_previous = nullptr;
  cWorldMap m_saved;
};

TEST_F(WorldMapFile, ASaveWritesTheFileThatReloadsEqualAndClearsTheMark) {
  // The mark is set by hand so that the 0 expected below can only come from the save.
  MarkWorldMapChanged();
  ASSERT_TRUE(SaveWorldMap(ProjectWorldMap(), ProjectPaths[kPathWorldMap]));
  EXPECT_EQ(WorldMapChanged(), 0);
  cWorldMap loaded;
  ASSERT_TRUE(loaded.LoadFile(ProjectPaths[kPathWorldMap]));
  EXPECT_TRUE(loaded.IsEqual(ProjectWorldMap()));
  EXPECT_EQ(loaded.FindEventAt(4, 4)->m_strName, "城");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WorldMapFile, AFailedSaveKeepsTheOldFileAndTheMarkAndNamesTheFile) {
  ASSERT_TRUE(SaveWorldMap(ProjectWorldMap(), ProjectPaths[kPathWorldMap]));
  std::string before = folder.ReadBytes(kWorldFile);
  // Mode 0444 makes the existing file refuse writing, which is how the failure is provoked. It
  // depends on the permission bits being enforced, and a root process on Linux normally passes
  // over them.
  ASSERT_EQ(chmod(HostFile().c_str(), 0444), 0);
  // Memory now differs from the file, so even a partly written save would show in the byte
  // comparison.
  ProjectWorldMap().m_Cells[0] = 7;
  MarkWorldMapChanged();
  EXPECT_FALSE(SaveWorldMap(ProjectWorldMap(), ProjectPaths[kPathWorldMap]));
  EXPECT_EQ(WorldMapChanged(), 1);
  EXPECT_EQ(folder.ReadBytes(kWorldFile), before);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("WorldMap.dat"), std::string::npos);
  EXPECT_NE(report.Raw().find("WorldMap.dat"), std::string::npos);

  // Answering Yes to the close question then keeps the window open.
  boxes.answers = {IDYES};
  // The file is still read-only, so Yes leads to a second failing save, and false tells the caller
  // not to close.
  EXPECT_FALSE(ConfirmWorldMapClose());
  EXPECT_EQ(WorldMapChanged(), 1);
}

TEST_F(WorldMapFile, CloseAnswersSaveDiscardOrKeepTheWindow) {
  ASSERT_TRUE(SaveWorldMap(ProjectWorldMap(), ProjectPaths[kPathWorldMap]));
  cWorldMap saved = ProjectWorldMap();

  EXPECT_TRUE(ConfirmWorldMapClose());  // unchanged: no question
  EXPECT_TRUE(boxes.shown.empty());

  ProjectWorldMap().m_Cells[0] = 9;
  MarkWorldMapChanged();
  boxes.answers = {IDCANCEL};
  // Cancel neither saves nor reloads: the cell stays 9 and the mark stays set, and the No case
  // below starts from exactly that state.
  EXPECT_FALSE(ConfirmWorldMapClose());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "保存確認");
  EXPECT_EQ(boxes.shown[0].type, static_cast<UINT>(MB_YESNOCANCEL));
  EXPECT_EQ(ProjectWorldMap().m_Cells[0], 9);

  boxes.answers = {IDNO};
  EXPECT_TRUE(ConfirmWorldMapClose());
  EXPECT_TRUE(ProjectWorldMap().IsEqual(saved));  // the edit discarded
  EXPECT_EQ(WorldMapChanged(), 0);

  ProjectWorldMap().m_Cells[0] = 8;
  MarkWorldMapChanged();
  boxes.answers = {IDYES};
  // Yes has to write the file, so the result is loaded into a separate map. Checking
  // ProjectWorldMap() would prove nothing, since it holds 8 either way.
  EXPECT_TRUE(ConfirmWorldMapClose());
  cWorldMap onDisk;
  ASSERT_TRUE(onDisk.LoadFile(ProjectPaths[kPathWorldMap]));
  EXPECT_EQ(onDisk.m_Cells[0], 8);
}

TEST_F(WorldMapFile, AFailedReloadAfterNoKeepsTheEditsAndTheWindow) {
  // The explicit length 5 is needed because the literal contains zero bytes; without it the string
  // would end at the first one and hold a single byte.
  folder.WriteBytes(kWorldFile, std::string("\xF0\x00\x00\x00\x01", 5));  // truncated
  ProjectWorldMap().m_Cells[0] = 9;
  MarkWorldMapChanged();
  cWorldMap edited = ProjectWorldMap();
  boxes.answers = {IDNO};
  EXPECT_FALSE(ConfirmWorldMapClose());
  // A load that filled the live map before failing would show up here as a difference from the
  // copy.
  EXPECT_TRUE(ProjectWorldMap().IsEqual(edited));
  EXPECT_EQ(WorldMapChanged(), 1);
  ASSERT_EQ(boxes.shown.size(), 2u);  // the question, then the failure
  EXPECT_NE(boxes.shown[1].text.find("WorldMap.dat"), std::string::npos);
}

}  // namespace
