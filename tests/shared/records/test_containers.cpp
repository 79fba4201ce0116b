// Project containers: the stage and the world map (sizes, events, older streams), the media
// database's list files, the Editor's configuration, the editing states, and whole projects
// that load and save back byte for byte.

#include "shared/editing/WORLD_EDIT.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cStage.h"
#include "shared/records/cTestPlay.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string Str(const std::string& text) {
  return text.empty() ? Le32(1) : Le32(static_cast<std::uint32_t>(text.size() + 1)) + text + std::string(1, '\0');
}

class ProjectContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDataVersionState(0);
    saved = CurrentProject();
    CurrentProject() = ProjectContext();
    CurrentProject().landCount = 10;
    CurrentProject().backCount = 3;
    CurrentProject().bgmCount = 3;
    CurrentProject().partyVariableCount = 3;
  }
  void TearDown() override { CurrentProject() = saved; }
  ProjectContext saved;
  TempFolder folder;
  ReportCapture report;
};

TEST_F(ProjectContainerTest, StridesOfBothMaps) {
  struct Case { int width, stageStride, stageShift, worldStride, worldShift; } cases[] = {
      {20, 32, 5, 32, 5}, {16, 32, 5, 16, 4}, {32, 64, 6, 32, 5}, {1, 2, 1, 1, 0}, {0, 1, 0, 2, 1},
  };
  for (auto& c : cases) {
    cStage stage;
    stage.ResizeMap(c.width, 3);
    EXPECT_EQ(stage.m_nStride, c.stageStride) << c.width;
    EXPECT_EQ(stage.m_nShift, c.stageShift) << c.width;
    EXPECT_EQ(stage.m_Chips.size(), static_cast<std::size_t>(c.stageStride * 3));
    cWorldMap world;
    world.Resize(c.width, 3);
    EXPECT_EQ(world.m_nStride, c.worldStride) << c.width;
    EXPECT_EQ(world.m_nShift, c.worldShift) << c.width;
    EXPECT_EQ(world.m_Cells.size(), static_cast<std::size_t>(c.worldStride * 3));
  }
}

// A stage file stating a map the Editor cannot make is refused, named in the report, before
// anything loops over its stated cells; the stage in memory stays as it was.
TEST_F(ProjectContainerTest, StageFileWithAMapSizeOutOfRangeIsRefused) {
  cStage written;
  written.ResizeMap(64, 64);
  ASSERT_TRUE(written.SaveFile("ok.stg2"));
  std::string good = folder.ReadBytes("ok.stg2");
  struct Case { std::uint32_t width, height; } cases[] = {
      {70000, 70000}, {0x7FFFFFFF, 0x7FFFFFFF}, {65, 10}, {10, 65}, {0, 10}, {10, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    std::string bytes = good;
    bytes.replace(4, 8, Le32(c.width) + Le32(c.height));
    folder.WriteBytes("big.stg2", bytes);
    cStage stage;
    stage.m_strName = "kept";
    EXPECT_EQ(stage.LoadFile("big.stg2"), 0) << c.width << " x " << c.height;
    EXPECT_EQ(stage.m_strName, "kept");
    EXPECT_EQ(stage.m_nWidth, 20);
    std::string line = "big.stg2 : map size " + std::to_string(static_cast<int>(c.width)) + " x " +
                       std::to_string(static_cast<int>(c.height)) + " is outside 1 to 64";
    EXPECT_NE(report.Raw().find(line), std::string::npos) << line;
  }
  cStage stage;
  EXPECT_EQ(stage.LoadFile("ok.stg2"), 1);
  EXPECT_EQ(stage.m_nWidth, 64);
}

TEST_F(ProjectContainerTest, ResizingKeepsChipsAtTheirCells) {
  cStage stage;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) stage.m_Chips[y * 32 + x] = (x + y) % 7 + 1;
  stage.ResizeMap(25, 15);
  EXPECT_EQ(stage.m_nStride, 32);
  EXPECT_EQ(stage.m_Chips[14 * 32 + 19], (19 + 14) % 7 + 1);
  EXPECT_EQ(stage.m_Chips[3 * 32 + 22], 0);  // new cells are 0
  stage.ResizeMap(40, 15);
  EXPECT_EQ(stage.m_nStride, 64);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(stage.m_Chips[y * 64 + x], (x + y) % 7 + 1);
  stage.ResizeMap(5, 4);  // shrinking keeps the overlap
  EXPECT_EQ(stage.m_Chips.size(), 8u * 4);
  EXPECT_EQ(stage.m_Chips[3 * 8 + 4], (4 + 3) % 7 + 1);

  cWorldMap world;
  world.Resize(16, 2);
  world.m_Cells[1 * 16 + 15] = 9;
  world.Resize(17, 2);
  EXPECT_EQ(world.m_nStride, 32);
  EXPECT_EQ(world.m_Cells[1 * 32 + 15], 9);
}

TEST_F(ProjectContainerTest, ShrinkingAStageRepairsWhatFellOffTheMap) {
  cStage stage;
  stage.m_PutEnemy.resize(2);
  stage.m_PutEnemy[0].m_nX = 12;
  stage.m_PutEnemy[0].m_nY = 3;
  stage.m_PutEnemy[1].m_nX = 2;
  stage.m_PutEnemy[1].m_nY = 3;
  cEvent e;
  stage.PutEvent(e, 12, 3);
  stage.PutEvent(e, 13, 3);  // two in a row beyond the new width: both go
  stage.PutEvent(e, 1, 1);
  stage.m_WinTexts.resize(1);
  stage.m_WinTexts[0].m_Pos = MapPos(12, 3);
  stage.m_GroupPos[0].m_Cells = {MapPos(1, 1), MapPos(12, 3), MapPos(9, 9)};
  stage.ResizeMap(10, 10);
  stage.CheckReferences();
  EXPECT_EQ(stage.m_PutEnemy[0].m_nX, -1);
  EXPECT_EQ(stage.m_PutEnemy[0].m_nY, -1);
  EXPECT_EQ(stage.m_PutEnemy[1].m_nX, 2);
  ASSERT_EQ(stage.m_Events.size(), 1u);
  EXPECT_EQ(stage.m_Events[0].m_nX, 1);
  EXPECT_EQ(stage.m_WinTexts[0].m_Pos, MapPos(9, 3));
  EXPECT_EQ(stage.m_GroupPos[0].m_Cells, (VECTOR_CLASS<MapPos>{MapPos(1, 1), MapPos(9, 9)}));
}

TEST_F(ProjectContainerTest, EventPlacementAndStageNumbers) {
  cStage stage;
  cEvent a, b;
  a.m_strName = "a";
  b.m_strName = "b";
  stage.PutEvent(a, 4, 5);
  stage.PutEvent(b, 4, 5);
  ASSERT_EQ(stage.m_Events.size(), 1u);
  EXPECT_EQ(stage.FindEventAt(4, 5)->m_strName, "b");
  EXPECT_EQ(stage.HasEventAt(5, 4), 0);
  EXPECT_EQ(stage.RemoveEvent(&a), 0);
  EXPECT_EQ(stage.RemoveEvent(stage.FindEventAt(4, 5)), 1);
  EXPECT_EQ(stage.RemoveEventsAt(4, 5), 0);

  cWorldMap world;
  for (int number : {1, 2, 4}) {
    cWorldEvent event;
    event.m_Pages[0].m_nType = 0;
    event.m_Pages[0].m_nStageNum = number;
    world.PutEvent(event, number, 0);
  }
  EXPECT_EQ(world.NextStageNumber(nullptr), 3);
  cWorldEvent fresh;
  fresh.m_Pages.resize(2);
  fresh.m_Pages[1].m_nType = 1;  // a road page gets no number
  world.AssignStageNumbers(fresh, nullptr);
  EXPECT_EQ(fresh.m_Pages[0].m_nStageNum, 3);
  EXPECT_EQ(fresh.m_Pages[1].m_nStageNum, 0);
  EXPECT_EQ(world.NextStageNumber(world.FindEventAt(1, 0)), 1);
}

// Placing an event keeps the list's order (a replaced event goes to the end) and the stage's
// bytes, through copies and direct changes of the list.
TEST_F(ProjectContainerTest, EventPlacementKeepsOrderThroughCopiesAndListChanges) {
  cStage stage;
  cEvent e;
  for (int i = 0; i < 5; ++i) {
    e.m_nVariable = i;
    stage.PutEvent(e, i, 1);
  }
  e.m_nVariable = 9;
  stage.PutEvent(e, 1, 1);  // replaces the second
  std::vector<int> order;
  for (const cEvent& placed : stage.m_Events) order.push_back(placed.m_nVariable);
  EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 9}));
  cStage copy = stage;
  copy.m_Events.erase(copy.m_Events.begin());  // (0, 1) goes behind the index's back
  EXPECT_EQ(copy.HasEventAt(0, 1), 0);
  EXPECT_EQ(stage.HasEventAt(0, 1), 1);
  copy.m_Events[0].m_nX = 7;  // moved in place: the owner says so
  copy.EventsChanged();
  EXPECT_EQ(copy.HasEventAt(7, 1), 1);
  EXPECT_EQ(copy.HasEventAt(2, 1), 0);
  cStage loaded;
  ASSERT_TRUE(stage.SaveFile("events.stg2"));
  ASSERT_TRUE(loaded.LoadFile("events.stg2"));
  EXPECT_EQ(loaded.FindEventAt(1, 1)->m_nVariable, 9);
  loaded.PutEvent(e, 1, 1);
  ASSERT_TRUE(loaded.SaveFile("again.stg2"));
  EXPECT_EQ(folder.ReadBytes("again.stg2"), folder.ReadBytes("events.stg2"));
}

// Placing an event on a free cell costs the same on a stage of 40,000 events as on one of
// 1,000: the fastest of many placements is compared, so a busy machine cannot make it flake
// (scanning every event made the large stage about 40 times slower).
TEST_F(ProjectContainerTest, PlacingAnEventCostsTheSameWithManyEvents) {
  auto fastestPut = [](int events) {
    cStage stage;
    cEvent e;
    stage.m_Events.reserve(static_cast<std::size_t>(events) + 200);
    for (int i = 0; i < events; ++i) {
      e.m_nX = i % 64;
      e.m_nY = i / 64;
      stage.m_Events.push_back(e);
    }
    stage.HasEventAt(0, 0);  // the index is built once, outside the timing
    double fastest = 1e9;
    for (int i = 0; i < 150; ++i) {
      auto start = std::chrono::steady_clock::now();
      stage.PutEvent(e, i, -1);
      std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      fastest = std::min(fastest, took.count());
    }
    EXPECT_EQ(stage.m_Events.size(), static_cast<std::size_t>(events) + 150);
    return fastest;
  };
  double small = fastestPut(1000);
  double large = fastestPut(40000);
  EXPECT_LT(large, small * 8 + 2e-6) << "1,000 events: " << small << " s, 40,000 events: " << large << " s";
}

// A default stage, written by hand from the field table.
std::string DefaultStageBytes() {
  std::string s = Le32(20) + Le32(15) + Le32(32) + Le32(5) + Le32(0) + Le32(1) + Le32(0) + Le32(0) +
                  Le32(1) + Le32(50) + Le32(100) + Le32(50) + Le32(100) + Le32(50) + Str("ステージ") +
                  Le32(1) + Le32(0) + Le32(1) + Le32(1) + Le32(1);
  s += Le32(32 * 15) + std::string(32 * 15 * 4, '\0');  // chips
  std::string group = Le32(0) + Le32(0) + Str("") + Le32(0);
  s += Le32(2) + group + group;                            // position groups
  s += Le32(0) + Le32(0);                                  // placed enemies, events
  s += Le32(0) + Le32(0) + Le32(0);                        // the three text lists
  return s;
}

TEST_F(ProjectContainerTest, DefaultStageHasItsGoldenBytes) {
  cStage stage;
  ASSERT_TRUE(stage.SaveFile("s.stg2"));
  EXPECT_EQ(folder.ReadBytes("s.stg2"), Le32(240) + DefaultStageBytes());
  EXPECT_EQ(std::string("ステージ").size(), 8u);
}

TEST_F(ProjectContainerTest, OlderStageStreamsReadTheirOwnLayout) {
  // Version 67: lists in the old order (chips, enemies, events, old events, groups, texts),
  // without reward variable, turn cut, money percentages and the CLEAR/GAMEOVER switches.
  std::string group = Le32(3) + Le32(4) + Str("g") + Le32(0);
  std::string v67 = Le32(67) + Le32(4) + Le32(2) + Le32(8) + Le32(3) + Le32(0) + Le32(500) +
                    Le32(40) + Le32(90) + Le32(30) + Str("古い") + Le32(2) + Le32(1) + Le32(0) +
                    Le32(16) + std::string(64, '\0') + Le32(0) + Le32(0) + Le32(0) + Le32(1) + group +
                    Le32(0) + Le32(0) + Le32(0);
  folder.WriteBytes("old.stg2", v67);
  cStage stage;
  ASSERT_EQ(stage.LoadFile("old.stg2"), 1);
  EXPECT_EQ(stage.m_strName, "古い");
  EXPECT_EQ(stage.m_nReward, 500);
  EXPECT_EQ(stage.m_nBack, 2);
  EXPECT_EQ(stage.m_nRewardType, 1);      // kept from the defaults
  EXPECT_EQ(stage.m_nMoneyPercent, 100);
  EXPECT_EQ(stage.m_bAllGroupsAppear, 0);
  ASSERT_EQ(stage.m_GroupPos.size(), 1u);
  EXPECT_EQ(stage.m_GroupPos[0].m_strName, "g");
  EXPECT_EQ(stage.m_GroupPos[0].m_nCenterX, 3);

  // Version 107 carries the old event list between the placed enemies and the events.
  std::string v107 = Le32(107) + Le32(4) + Le32(2) + Le32(8) + Le32(3) + Le32(0) + Le32(1) + Le32(0) +
                     Le32(50) + Le32(100) + Le32(50) + Le32(100) + Le32(50) + Str("x") + Le32(1) +
                     Le32(0) + Le32(1) + Le32(1) + Le32(1) + Le32(16) + std::string(64, '\0') + Le32(0) +
                     Le32(0);
  cStage oldEvents;
  std::string event;
  {
    cEvent e;
    e.m_Pages.clear();  // an event's own fields are the same in every version
    HANDLE m = MemoryCreateWrite();
    e.Save(m);
    event = MemoryBytes(m);
    FileClose(m);
  }
  folder.WriteBytes("v107.stg2", v107 + Le32(1) + event + Le32(0) + Le32(0) + Le32(0) + Le32(0));
  ASSERT_EQ(oldEvents.LoadFile("v107.stg2"), 1);
  EXPECT_EQ(oldEvents.m_OldEvents.size(), 1u);
  EXPECT_EQ(oldEvents.m_Events.size(), 0u);
  ASSERT_TRUE(oldEvents.SaveFile("v107.stg2"));
  EXPECT_EQ(oldEvents.LoadFile("v107.stg2"), 1);  // written without the old list
}

TEST_F(ProjectContainerTest, OlderWorldMapStreams) {
  cWorldMap fresh;
  std::string tail = Le32(0) + Str("W") + Str("") + Le32(0) + Le32(1 * 2) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
  // Version 30 holds three bytes where the back-most background stands now.
  folder.WriteBytes("w30.dat", Le32(30) + Le32(2) + Le32(1) + Le32(2) + Le32(1) + Le32(0) + Le32(0) +
                                   std::string("\x07\x08\x09", 3) + tail);
  cWorldMap world;
  ASSERT_EQ(world.LoadFile("w30.dat"), 1);
  EXPECT_EQ(world.m_strName, "W");
  EXPECT_EQ(world.m_nBack, 1);
  // Older than 98: exactly ten chip types, 0-4 impassable, graphic i.
  ASSERT_EQ(world.m_WorldChips.size(), 10u);
  EXPECT_EQ(world.m_WorldChips[4].m_bNoEntry, 1);
  EXPECT_EQ(world.m_WorldChips[5].m_bNoEntry, 0);
  EXPECT_EQ(world.m_WorldChips[7].m_nChip, 7);
}

TEST_F(ProjectContainerTest, EditConfigOfVersion105GetsStg2Paths) {
  cEditConfig config;
  config.m_strLastStage = "data\\stg\\a.stg";
  config.m_strDefaultStage = "data\\stg\\noext";
  config.m_WndPos[cEditConfig::kEventPalette].Set(5, 6, 100, 200);
  ASSERT_TRUE(config.SaveFile("e.dat"));
  std::string bytes = folder.ReadBytes("e.dat");
  folder.WriteBytes("e105.dat", Le32(105) + bytes.substr(4));
  cEditConfig back;
  ASSERT_EQ(back.LoadFile("e105.dat"), 1);
  EXPECT_EQ(back.m_strLastStage, "data\\stg\\a.stg2");
  EXPECT_EQ(back.m_strDefaultStage, "data\\stg\\noext");
  EXPECT_EQ(back.m_WndPos[cEditConfig::kEventPalette].m_nWidth, 100);
  EXPECT_EQ(back.m_WndPos[cEditConfig::kEventPalette].m_bValid, 1);

  cEditConfig fresh;
  EXPECT_EQ(fresh.m_nUndoDepth, 3);
  EXPECT_EQ(fresh.m_strDefaultStage, "data\\stg\\Default.stg2");
  EXPECT_EQ(fresh.m_WndPos[0].m_nReserved, 1);
}

TEST_F(ProjectContainerTest, EditConfigMovesFromItsFormerPlace) {
  folder.WriteBytes("e_data/.keep", "");
  folder.WriteBytes("data/.keep", "");
  cEditConfig old;
  old.m_nUndoDepth = 9;
  ASSERT_TRUE(old.SaveFile("data\\EditConfig.dat"));
  cEditConfig config;
  config.LoadAtStartup();
  EXPECT_EQ(config.m_nUndoDepth, 9);
  EXPECT_FALSE(folder.ReadBytes("e_data/EditConfig.dat").empty());
  EXPECT_TRUE(folder.ReadBytes("data/EditConfig.dat").empty());
}

TEST_F(ProjectContainerTest, TestPlaySettingsOfOlderProjects) {
  cTestPlay play;
  EXPECT_EQ(play.m_bAutoFindGame, 1);
  EXPECT_EQ(play.m_nTraining, 2);
  cEditConfig config;
  config.m_bOldAutoFindGame = 0;
  config.m_strOldGamePath = "Z:\\games\\game";
  play.m_bNoRandomSense = 1;
  play.RebuildFromEditConfig(config);
  EXPECT_EQ(play.m_bAutoFindGame, 0);
  EXPECT_EQ(play.m_strGamePath, "Z:\\games\\game");
  EXPECT_EQ(play.m_bNoRandomSense, 0);
  EXPECT_EQ(play.m_nTraining, 2);
}

void WriteMediaFiles(TempFolder& folder, int bgmVersion) {
  folder.WriteBytes("data/database/.keep", "");
  cDatabase db;
  ASSERT_TRUE(db.SaveFiles());
  std::string bgm = folder.ReadBytes("data/database/Bgm.dat");
  folder.WriteBytes("data/database/Bgm.dat", Le32(static_cast<std::uint32_t>(bgmVersion)) + bgm.substr(4));
}

TEST_F(ProjectContainerTest, HelpPagesAreReadOnlyFromMusicFilesOf212) {
  WriteMediaFiles(folder, 211);
  cDatabase db;
  db.m_Helps.resize(5);
  ASSERT_EQ(db.LoadFiles(), 1);
  EXPECT_EQ(db.m_Helps.size(), 1u);  // the fresh default, not Help.dat and not the old five

  WriteMediaFiles(folder, 240);
  cEdHelp page;
  VECTOR_CLASS<cEdHelp> helps(3);
  ASSERT_TRUE(SaveVectorFile(helps, "data\\database\\Help.dat"));
  ASSERT_EQ(db.LoadFiles(), 1);
  EXPECT_EQ(db.m_Helps.size(), 3u);
}

TEST_F(ProjectContainerTest, AFailedMediaLoadChangesNothingAndNamesTheFile) {
  WriteMediaFiles(folder, 240);
  std::remove("data/database/Sound.dat");
  cDatabase db;
  db.m_PartyVals.resize(7);
  EXPECT_EQ(db.LoadFiles(), 0);
  EXPECT_EQ(db.m_PartyVals.size(), 7u);  // not half a project
  ASSERT_FALSE(report.Lines().empty());
  EXPECT_NE(report.Raw().find("data\\database\\Sound.dat の読み込みに失敗しました！"), std::string::npos);

  folder.WriteBytes("data/database/Sound.dat", Le32(241) + Le32(0));
  EXPECT_EQ(db.LoadFiles(), 0);
  EXPECT_NE(report.Raw().find("ソフトより上位のバージョンのファイルは使用できません。"), std::string::npos);
}

TEST_F(ProjectContainerTest, WorldEditResetStartsInMapChipMode) {
  cWorldMap world;
  WORLD_EDIT edit;
  edit.m_nEditMode = 1;
  edit.m_nSelected = 5;
  edit.m_bHasClipboard = 1;
  edit.m_Clipboard.m_strName = "kept";
  edit.m_UndoCells.push_back(VECTOR_CLASS<int>{1});
  edit.Reset(world);
  EXPECT_EQ(edit.m_nEditMode, 0);
  EXPECT_EQ(edit.m_nSelected, 0);
  EXPECT_EQ(edit.m_nBrushWidth, 1);
  EXPECT_EQ(edit.m_DragStart, MapPos(-1, -1));
  EXPECT_EQ(edit.m_bHasClipboard, 0);
  EXPECT_EQ(edit.m_Clipboard.m_strName, "kept");
  EXPECT_TRUE(edit.m_UndoCells.empty());
  EXPECT_EQ(edit.m_EventToPut.m_strName, "デフォルト");

  world.m_EventPalette.clear();  // no entry to copy: nothing selected, no bad index
  edit.Reset(world);
  EXPECT_EQ(edit.m_Saved[1].nSelected, -1);
  EXPECT_TRUE(report.Lines().empty());
}

}  // namespace
