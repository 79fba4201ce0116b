// The real Game started as a desktop menu starts it: no project named, the current folder holding
// none. Under SDL's dummy drivers a key script plays its choice screen: Return takes the last game
// played to its title; without one the folder list of HOME offers the sample, chosen as if named on
// the command line and remembered for the next start; 終了 ends without starting anything.

#include "tests/game/app/sample_program_fixture.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRunMs = 90000;
// After the choice, the title's fade-in, then ゲーム終了 (the title menu's fourth row).
constexpr const char* kQuitFromTheTitle = "wait 250\npress Down\npress Down\npress Down\npress Z\n";

class StartWithoutProject : public SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    project = fs::canonical(project).string();
    empty = folder.path() + "/empty";
    fs::create_directory(empty);
    state = folder.path() + "/state";
  }
  // Runs the Game in the empty folder without an argument, HOME the test's folder; no key script
  // when `script` is empty.
  ProgramRun Run(const std::string& script) {
    std::vector<std::string> environment{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + folder.path(),
                                         "XDG_STATE_HOME=" + state};
    if (!script.empty()) {
      const std::string keys = folder.path() + "/play.keys";
      std::ofstream(keys, std::ios::binary) << script;
      environment.push_back("DRAVENFOLD_KEY_SCRIPT=" + keys);
    }
    return RunProgram(DRAVENFOLD_GAME_PROGRAM, {}, environment, empty, kRunMs);
  }
  std::string LastGameEntry() const {
    std::ifstream in(state + "/dravenfold-game/last-game", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string PlayLines() const {
    std::string lines;
    for (const std::string& held : Report())
      if (held.rfind("play: ", 0) == 0) lines += held + "\n";
    return lines;
  }
  bool ReportHas(const std::string& line) const {
    for (const std::string& held : Report())
      if (held == line) return true;
    return false;
  }

  std::string empty, state;
};

}  // namespace

TEST_F(StartWithoutProject, ReturnTakesTheLastGameToItsTitle) {
  fs::create_directories(state + "/dravenfold-game");
  std::ofstream(state + "/dravenfold-game/last-game", std::ios::binary) << project << "\n";
  // Return down on frame 5: the game's play goes on from frame 6.
  const ProgramRun run = Run(std::string("wait 5\npress Enter\n") + kQuitFromTheTitle);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(ReportHas("play: frame 6: title")) << PlayLines() << run.err;
  EXPECT_TRUE(ReportHas("App : end"));
  EXPECT_TRUE(fs::is_empty(empty)) << "nothing is made in the folder the Game was started in";
}

// HOME lists empty and project: Down from the first folder, Return (down on frame 4) plays the
// sample.
TEST_F(StartWithoutProject, AProjectChosenInTheFolderListIsPlayedAndRemembered) {
  const ProgramRun run = Run(std::string("wait 2\npress Down\npress Enter\n") + kQuitFromTheTitle);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(ReportHas("play: frame 5: title")) << PlayLines() << run.err;
  EXPECT_EQ(LastGameEntry(), project + "\n");
  EXPECT_TRUE(fs::is_empty(empty));
}

TEST_F(StartWithoutProject, QuitEndsWithoutStartingAGame) {
  std::string script = "wait 2\n";
  for (int i = 0; i < 8; ++i) script += "press Down\n";
  const ProgramRun run = Run(script + "press Enter\nwait 30\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(fs::exists(project + "/Report_Game.txt"));
  EXPECT_FALSE(fs::exists(project + "/user_data"));
  EXPECT_EQ(LastGameEntry(), "");
}

// A folder that has a data folder but not the Game's files is no game: Return enters it as any
// folder, and the Game writes nothing into it (no folders, no report) and remembers nothing.
TEST_F(StartWithoutProject, AFolderThatIsNoGameIsEnteredAndNothingIsWrittenIntoIt) {
  const std::string bare = folder.path() + "/bare";
  fs::create_directories(bare + "/data");
  // bare is the first folder of HOME: Return enters it, Down from its data folder to 終了.
  const ProgramRun run = Run("wait 2\npress Enter\nwait 3\npress Down\npress Enter\nwait 30\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(bare)) entries.push_back(entry.path().string());
  EXPECT_EQ(entries, std::vector<std::string>{bare + "/data"});
  EXPECT_EQ(LastGameEntry(), "");
}

// Under SDL's dummy driver with no key script nobody can choose: the start is refused as a folder
// without a project always was, with the reason and exit status 1.
TEST_F(StartWithoutProject, WithNobodyToChooseTheStartIsRefused) {
  fs::create_directories(state + "/dravenfold-game");
  std::ofstream(state + "/dravenfold-game/last-game", std::ios::binary) << project << "\n";
  const ProgramRun run = Run("");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(fs::canonical(empty).string() + " holds no project"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(project + "/Report_Game.txt"));
}
