// The real Game on the sample played from a key script: the keys take it through the title as
// the script says, the same script plays the same way every time, and a malformed script ends
// the program at once with the line named.

#include "tests/game/app/game_process.h"
#include "tests/game/app/sample_program_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRunMs = 90000;

// The title fades in; its menu takes keys after about two seconds.
constexpr const char* kToTheTitleMenu = "wait 240\n";

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class KeyScriptProgramTest : public SampleProgramTest {
 protected:
  std::string WriteScript(const std::string& text) {
    const std::string path = folder.path() + "/play.keys";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Starts the Game on the script; false when it cannot be started.
  bool Start(GameProcess& game, const std::string& scriptText) {
    return game.Start(project, false, {"DRAVENFOLD_KEY_SCRIPT=" + WriteScript(scriptText)}, "");
  }
  // The report's lines of the play, with their frames.
  std::vector<std::string> PlayLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : Report())
      if (line.rfind("play: ", 0) == 0) lines.push_back(line);
    return lines;
  }
  // Waits until a line of the play holds `part`; false when the Game ends first or the time
  // runs out.
  bool WaitForPlay(GameProcess& game, const std::string& part) const {
    for (int waited = 0; waited < kRunMs; waited += 200) {
      if (Contains(PlayLines(), part)) return true;
      if (game.Wait(200) != -2) return false;
    }
    return false;
  }
};

// ゲーム終了 is the title menu's fourth row: the Game closes by itself and ends cleanly.
TEST_F(KeyScriptProgramTest, TheScriptQuitsFromTheTitle) {
  GameProcess game;
  ASSERT_TRUE(Start(game, std::string(kToTheTitleMenu) + "press Down\npress Down\npress Down\npress Z\n"));
  EXPECT_EQ(game.Wait(kRunMs), 0) << "the Game did not end by the script's keys";
  const std::vector<std::string> report = Report();
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "App : end");
  const std::vector<std::string> play = PlayLines();
  ASSERT_GE(play.size(), 2u);
  EXPECT_EQ(play[0], "play: key script of 248 frames");
  EXPECT_EQ(play[1], "play: frame 0: title");
  EXPECT_FALSE(Contains(play, "formation"));
}

// 初めから, then decide pressed through the opening event: the formation menu comes up. A
// second run of the same script shows every scene at the same frame.
TEST_F(KeyScriptProgramTest, ANewGameReachesTheFormationAtTheSameFrameEveryRun) {
  std::string script = std::string(kToTheTitleMenu) + "press Z\n";
  for (int i = 0; i < 60; ++i) script += "wait 14\npress Z\n";  // the opening event's messages
  std::vector<std::string> runs[2];
  for (int n = 0; n < 2; ++n) {
    if (n > 0) {
      project = folder.path() + "/again";
      ASSERT_TRUE(CopySampleProject(project));
    }
    GameProcess game;
    ASSERT_TRUE(Start(game, script));
    // The play ends once the script is over: its frames at 60 a second, with room.
    ASSERT_TRUE(WaitForPlay(game, "formation")) << "no formation in the report, or the Game ended before it";
    EXPECT_EQ(game.Close(10000), 0);
    runs[n] = PlayLines();
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_TRUE(Contains(runs[0], ": formation"));
}

// The formation loads the map chips: without them the Game says so and closes its window by
// itself, ending cleanly, rather than playing on without its pictures.
TEST_F(KeyScriptProgramTest, AFormationWithoutItsMapChipsClosesTheGame) {
  ASSERT_TRUE(std::filesystem::remove(project + "/image/MapChip.png"));
  std::string script = std::string(kToTheTitleMenu) + "press Z\n";
  for (int i = 0; i < 60; ++i) script += "wait 14\npress Z\n";
  GameProcess game;
  ASSERT_TRUE(Start(game, script));
  EXPECT_EQ(game.Wait(kRunMs), 0) << "the Game played on without its map chips";
  const std::vector<std::string> report = Report();
  EXPECT_TRUE(Contains(PlayLines(), ": formation")) << "the Game ended before the formation";
  EXPECT_TRUE(Contains(report, "LoadImage Err image\\MapChip.png")) << "the failure is not in the report";
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "App : end");
}

// From the formation to the world map, the walk to the first stage's site, 'enter': the stage's
// opening message comes up during its fade-in and waits for a key. It is noted once (not on
// every frame it stays up), after the stage map and before the key that takes it.
TEST_F(KeyScriptProgramTest, TheStageOpeningMessageIsNotedWhenItWaitsForAKey) {
  std::string script = std::string(kToTheTitleMenu) + "press Z\nwait 60\npress X\nwait 90\n";
  for (const char* step : {"Up", "Up", "Up", "Up", "Right", "Right"}) script += std::string("press ") + step + "\nwait 30\n";
  script += "press Up\nwait 10\npress Z\nwait 200\npress Z\nwait 60\n";
  GameProcess game;
  ASSERT_TRUE(Start(game, script));
  ASSERT_TRUE(WaitForPlay(game, "message waiting")) << "no message noted, or the Game ended before it";
  EXPECT_EQ(game.Wait(1000), -2) << "the Game ended while the message waited";
  EXPECT_EQ(game.Close(10000), 0);
  std::vector<std::string> notes;
  int stageFrame = -1;
  for (const std::string& line : PlayLines()) {
    if (line.find("message waiting") != std::string::npos) notes.push_back(line);
    if (line.find(": stage map \"") != std::string::npos) stageFrame = std::atoi(line.c_str() + 12);
  }
  ASSERT_EQ(notes.size(), 1u) << "the message is noted once";
  const int messageFrame = std::atoi(notes[0].c_str() + 12);
  EXPECT_EQ(notes[0], "play: frame " + std::to_string(messageFrame) + ": message waiting for a key");
  EXPECT_GT(stageFrame, 0);
  EXPECT_GT(messageFrame, stageFrame);
  EXPECT_LT(messageFrame, 800) << "the key at frame 800 comes after the message";
}

TEST_F(KeyScriptProgramTest, AMalformedScriptEndsTheProgramNamingTheLine) {
  GameProcess game;
  ASSERT_TRUE(Start(game, "wait 10\npress Jump\n"));
  EXPECT_EQ(game.Wait(kRunMs), 1);
  const std::vector<std::string> report = Report();
  EXPECT_TRUE(Contains(report, "play.keys: line 2: unknown key \"Jump\"")) << (report.empty() ? "" : report.back());
  EXPECT_FALSE(Contains(report, "play: frame"));
}

// A script far larger than any play (32 MiB, sparse) is refused before it is read.
TEST_F(KeyScriptProgramTest, AScriptLargerThanAnyPlayIsRefusedUnread) {
  const std::string path = WriteScript("wait 10\npress Z\n");
  std::filesystem::resize_file(path, std::uintmax_t{32} << 20);
  GameProcess game;
  ASSERT_TRUE(game.Start(project, false, {"DRAVENFOLD_KEY_SCRIPT=" + path}, ""));
  EXPECT_EQ(game.Wait(kRunMs), 1);
  const std::vector<std::string> report = Report();
  EXPECT_TRUE(Contains(report, "play.keys: larger than a key script can be (over 16 MiB), not read"))
      << (report.empty() ? "" : report.back());
}

}  // namespace
