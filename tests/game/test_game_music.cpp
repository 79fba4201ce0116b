// Scene music requests as the game window carries them out: which list names the music, the
// channel and loop it plays with, stage music after a battle, and the music option.

#include "game/scenes/SCENE_MANAGER.h"
#include "game/sound/game_music.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cSystem.h"
#include "tests/support/audio_capture.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives PlaySceneMusic and ApplyMusicOption on a real BGM_MANAGER whose sound goes to a capture,
// then checks the file registered in the music table, the channel and the report. Scene indexes 0
// to 4 are title, world map, stage, battle and option. A number from the system record or the
// party's list picks a row of the music list, and that row's path goes into the table. The lists
// start with different numbers, 1 (a.ogg) and 2 (b.ogg), so the file shows which one was read.
// Table rows and the last request outlive a test.
class GameMusicTest : public ::testing::Test {
 protected:
  TempFolder folder;
  ReportCapture report;
  AudioCapture capture;
  BGM_MANAGER bgm;
  cSystem system;
  VECTOR_CLASS<int> party;
  VECTOR_CLASS<cEdBgm> music;
  SceneMusicSource source;

  void SetUp() override {
    for (const char* name : {"a", "b", "c"}) {
      ASSERT_TRUE(WriteSineOgg(folder.path() + "/" + name + ".ogg", 1.0, 440.0, 0.5));
    }
    // Row 0 gets no path: music number 0 means no music, so the usable numbers are 1 to 3.
    music.resize(4);
    music[1].m_strPath = "a.ogg";
    music[2].m_strPath = "b.ogg";
    music[3].m_strPath = "c.ogg";
    for (int i = 1; i < 4; ++i) music[i].m_nVolume = 100;
    system.m_Bgm.assign(5, 1);
    system.m_BgmLoop.assign(5, 1);
    party.assign(5, 2);
    // The source holds pointers, so what a test changes in these lists after SetUp is seen by the
    // next request.
    source.system = &system;
    source.partyMusic = &party;
    source.musicList = &music;
    ASSERT_EQ(StartGameMusic(bgm), 1);
  }
  void TearDown() override {
    // Some tests have already shut the manager down, so UnInit has to bear a second call.
    bgm.UnInit();
    SceneManager().m_nLastBgm = 0;
  }
  // Returns a std::string so that EXPECT_EQ against a const char* compares the text and not
  // addresses.
  std::string OggRowFile(int row) const { return GameOggTable()[row].szFile; }
};

}  // namespace

TEST_F(GameMusicTest, StartRowsAreTheSceneFiles) {
  // Requests in other tests overwrite these shared rows, so the start values have to be put back
  // first.
  ResetMusicTables();
  const char* names[] = {"Title", "WorldMap", "Stage", "Battle", "Option"};
  for (int i = 0; i < kSceneMusicCount; ++i) {
    EXPECT_EQ(OggRowFile(i), std::string("bgm\\") + names[i] + ".ogg");
    EXPECT_EQ(std::string(GameMidiTable()[i].szFile), std::string("bgm\\") + names[i] + ".mid");
    EXPECT_EQ(GameOggTable()[i].nVolume, 100);
    EXPECT_EQ(GameMidiTable()[i].nVolume, 100);
  }
}

TEST_F(GameMusicTest, EachSceneTakesItsListAndChannel) {
  // Title reads the system record (1, a.ogg); world map and battle read the party's list (2, b.ogg
  // and 1, a.ogg). For these three the other list holds 3, so a mix-up would show as c.ogg. Stage
  // is left out because it also depends on the scene before.
  system.m_Bgm = {1, 3, 3, 3, 3};
  party = {3, 2, 3, 1, 3};
  struct Case {
    int index;
    const char* file;
    int channel;
  } cases[] = {{0, "a.ogg", 0}, {1, "b.ogg", 0}, {3, "a.ogg", 1}, {4, "c.ogg", 0}};
  for (const auto& c : cases) {
    PlaySceneMusic(bgm, source, c.index);
    EXPECT_EQ(OggRowFile(c.index), c.file) << c.index;
    EXPECT_EQ(bgm.m_nCurrent, c.index) << c.index;
    EXPECT_EQ(bgm.m_Ogg.CurrentChannel(), c.channel) << c.index;
  }
}

TEST_F(GameMusicTest, MusicNumberZeroStopsWhatPlays) {
  PlaySceneMusic(bgm, source, 0);
  ASSERT_EQ(bgm.m_Ogg.CurrentChannel(), 0);
  // The party's entry for this scene is still 2, so silence also shows that the option scene reads
  // the system record.
  system.m_Bgm[4] = 0;
  PlaySceneMusic(bgm, source, 4);
  EXPECT_EQ(bgm.m_Ogg.CurrentChannel(), -1);
  double at = capture.Seconds();
  capture.Render(0.2);
  // Measured from 20 ms after the stop, and then exactly zero: nothing may go on sounding faintly.
  EXPECT_EQ(capture.Peak(at + 0.02, at + 0.2), 0.0);
}

TEST_F(GameMusicTest, StageMusicDependsOnTheSceneBefore) {
  struct Case {
    bool eventThread;
    int previous;
    bool registered;
  } cases[] = {{false, kSceneWorldMap, true}, {true, kSceneReady, true}, {false, kSceneReady, false},
               {false, kSceneTitle, false}};
  for (const auto& c : cases) {
    ResetMusicTables();
    // Clears the channel left by the case before, which would otherwise pass for this case's
    // music.
    bgm.Stop();
    source.eventThreadAlive = c.eventThread;
    source.previousScene = c.previous;
    PlaySceneMusic(bgm, source, 2);
    // An unregistered row keeps its start name, a file the fixture never wrote, so the channel
    // stays at -1.
    EXPECT_EQ(OggRowFile(2), c.registered ? "b.ogg" : "bgm\\Stage.ogg") << c.previous;
    EXPECT_EQ(bgm.m_Ogg.CurrentChannel(), c.registered ? 0 : -1) << c.previous;
  }
}

TEST_F(GameMusicTest, StageMusicAfterABattleContinuesWithoutRegisteringAgain) {
  source.previousScene = kSceneWorldMap;
  PlaySceneMusic(bgm, source, 2);
  capture.Render(0.3);
  // Battle music takes channel 1, which leaves the stage's channel 0 to be taken up again
  // afterwards.
  PlaySceneMusic(bgm, source, 3);
  ASSERT_EQ(bgm.m_Ogg.CurrentChannel(), 1);
  party[2] = 3;  // a change that a fresh registration would pick up
  source.previousScene = kSceneBattle;
  PlaySceneMusic(bgm, source, 2);
  EXPECT_EQ(OggRowFile(2), "b.ogg");
  EXPECT_EQ(bgm.m_Ogg.CurrentChannel(), 0);
  EXPECT_EQ(bgm.m_nCurrent, 2);
  double at = capture.Seconds();
  capture.Render(0.2);
  EXPECT_GT(capture.Rms(at + 0.05, at + 0.2), 0.1);
}

TEST_F(GameMusicTest, RequestsAreIgnoredOutOfRangeOrWhileDisabled) {
  for (int index : {-1, 5}) {
    PlaySceneMusic(bgm, source, index);
    EXPECT_EQ(bgm.m_nCurrent, -1) << index;
  }
  bgm.UnInit();
  // Index 0 is valid, so here it is the disabled manager alone that turns the request away.
  PlaySceneMusic(bgm, source, 0);
  EXPECT_EQ(bgm.m_nCurrent, -1);
}

// The window's request once had no party list and ended at its first check without a word.
TEST_F(GameMusicTest, ARequestWithAListMissingIsReportedAndPlaysNothing) {
  struct Case {
    const cSystem* system;
    const VECTOR_CLASS<int>* partyMusic;
    const VECTOR_CLASS<cEdBgm>* musicList;
    const char* named;
  } cases[] = {{&system, nullptr, &music, "party's music list"},
               {nullptr, &party, &music, "system record"},
               {&system, &party, nullptr, "music list"}};
  for (const auto& c : cases) {
    SceneMusicSource lacking = source;
    lacking.system = c.system;
    lacking.partyMusic = c.partyMusic;
    lacking.musicList = c.musicList;
    // World map music comes from the party's list, yet a missing system record is refused too: all
    // three are needed whatever the scene.
    PlaySceneMusic(bgm, lacking, 1);
    EXPECT_EQ(bgm.m_nCurrent, -1) << c.named;
    const std::vector<std::string> lines = report.Lines();
    ASSERT_FALSE(lines.empty()) << c.named;
    // The report grows from case to case, so the newest line is the one that belongs to this case.
    EXPECT_NE(lines.back().find(std::string("lacks the ") + c.named), std::string::npos) << lines.back();
  }
}

TEST_F(GameMusicTest, TheReportNamesEachFileAsItStarts) {
  PlaySceneMusic(bgm, source, 0);
  const std::vector<std::string> lines = report.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "music: scene 0 plays a.ogg (music 1, loop 1)");
}

TEST_F(GameMusicTest, AMusicNumberPastTheListIsReportedAndPlaysNothing) {
  // The list has four rows, so 9 lies past its end; the failure must also ask for a close, not
  // just leave silence.
  system.m_Bgm[0] = 9;
  PlaySceneMusic(bgm, source, 0);
  EXPECT_FALSE(report.closes().empty());
  EXPECT_EQ(bgm.m_Ogg.CurrentChannel(), -1);
}

TEST_F(GameMusicTest, MusicOptionStartsOrStopsTheManagerAndForgetsTheLastRequest) {
  struct Case {
    bool enabledBefore;
    int musicOn;
    int enabledAfter;
    int lastBgmAfter;
  } cases[] = {{true, 0, 0, 0}, {false, 1, 1, 0}, {true, 1, 1, 3}, {false, 0, 0, 3}};
  for (const auto& c : cases) {
    // Puts the manager into the case's starting state, since the case before may have left it
    // either way.
    if (!c.enabledBefore) bgm.UnInit();
    else if (!bgm.m_bEnabled) StartGameMusic(bgm);
    SceneManager().m_nLastBgm = 3;
    ApplyMusicOption(bgm, c.musicOn);
    EXPECT_EQ(bgm.m_bEnabled, c.enabledAfter) << c.musicOn;
    EXPECT_EQ(SceneManager().m_nLastBgm, c.lastBgmAfter) << c.musicOn;
  }
}
