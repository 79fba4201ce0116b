// The project check agrees with the Game program. Steps: a few variants of the sample, one of
// each kind of fault the Game meets at start or on the way to a stage (a required picture
// removed, the first stage page's file emptied) and the unchanged sample; on each the real Game
// plays a key script to the first stage's map, and the check's command line runs. Expected: where
// the Game ends with a failure or shows an error box, the check exits with errors; on the sample
// the Game reaches the stage map and the check finds no error.

#include "shared/records/cWorldMap.h"
#include "shared/records/record_checks.h"
#include "tests/game/app/game_process.h"
#include "tests/game/app/sample_program_fixture.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRunMs = 60000;

// Through the title and the formation to the world map, the walk to the first stage's site and
// 'enter', then the stage's opening message.
std::string ToTheFirstStage() {
  std::string script = "wait 240\npress Z\nwait 60\npress X\nwait 90\n";
  for (const char* step : {"Up", "Up", "Up", "Up", "Right", "Right"}) script += std::string("press ") + step + "\nwait 30\n";
  return script + "press Up\nwait 10\npress Z\nwait 200\npress Z\nwait 60\n";
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class CheckAgreementProgramTest : public SampleProgramTest {
 protected:
  // Plays the script; whether the Game reached the stage map, and whether it failed: ended with
  // a failure status or showed an error box.
  void Play(bool& reachedStage, bool& failed) {
    const std::string script = folder.path() + "/play.keys";
    std::ofstream(script, std::ios::binary) << ToTheFirstStage();
    GameProcess game;
    ASSERT_TRUE(game.Start(project, false, {"DRAVENFOLD_KEY_SCRIPT=" + script}, ""));
    int status = -2;
    bool box = false;
    reachedStage = false;
    for (int waited = 0; waited < kRunMs && status == -2 && !reachedStage && !box; waited += 200) {
      const std::vector<std::string> report = Report();
      reachedStage = Contains(report, ": stage map \"");
      box = Contains(report, u8"[box] エラー");
      status = game.Wait(200);
    }
    if (status == -2) status = game.Close(10000);
    // The report's last lines are written as the Game ends.
    failed = box || Contains(Report(), u8"[box] エラー") || (status != 0 && !reachedStage);
  }
};

TEST_F(CheckAgreementProgramTest, CheckReportsAnErrorWhereTheGameStops) {
  struct Variant {
    const char* what;
    std::function<void(const std::string&)> apply;  // on the project folder
    bool sound;
  };
  const Variant variants[] = {
      {"the unchanged sample", [](const std::string&) {}, true},
      {"a required picture removed",
       [](const std::string& project) { std::filesystem::remove(project + "/image/Title.png"); }, false},
      {"the first stage page's file emptied",
       [](const std::string& project) {
         const std::string path = project + "/data/database/WorldMap.dat";
         HoldRepairs hold;
         cWorldMap world;
         ASSERT_TRUE(world.LoadFile(path));
         for (cWorldEvent& event : world.m_Events)
           for (cWorldEventPage& page : event.m_Pages) page.m_strStageFile.clear();
         ASSERT_TRUE(world.SaveFile(path));
       },
       false},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    std::filesystem::remove_all(project);
    ASSERT_TRUE(CopySampleProject(project));
    v.apply(project);
    bool reachedStage = false, failed = false;
    Play(reachedStage, failed);
    if (HasFatalFailure()) return;
    const ProgramRun check = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {"--check", project},
                                        {"QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    if (v.sound) {
      EXPECT_TRUE(reachedStage) << "the script did not reach the first stage's map";
      EXPECT_FALSE(failed);
      EXPECT_NE(check.exitCode, 1) << check.out;
    } else {
      EXPECT_TRUE(failed) << "the Game met no fault here";
      EXPECT_EQ(check.exitCode, 1) << check.out;
    }
  }
}

}  // namespace
