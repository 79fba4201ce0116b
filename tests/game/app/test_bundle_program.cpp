// The Game program as an exported game meets a player: a copy of the program beside a copy of
// the sample project (as an export lays them out), started with no project folder, under SDL's
// dummy drivers. It never writes into the game's folder: when the player's folder cannot be
// written the start ends and names it. Single instance holds per game: two different games
// (two projects, two exported games) run side by side; the same game twice does not.

#include "shared/files/data_version.h"
#include "shared/project/game_files.h"
#include "shared/records/cSystem.h"
#include "tests/game/app/game_process.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kStartMs = 30000;
// The sample's title as a folder name.
constexpr const char* kSampleFolder = u8"エンバークラウン";
// The error-capture log's line of a Game that has its window: past the single-instance check.
constexpr const char* kActive = "bActive = 1";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every entry below `folder` with its size and change time: what a run must leave as it was.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::error_code error;
    const auto size = entry.is_regular_file() ? entry.file_size() : 0;
    const auto time = fs::last_write_time(entry.path(), error).time_since_epoch().count();
    entries[fs::relative(entry.path(), folder).string()] = std::to_string(size) + "@" + std::to_string(time);
  }
  return entries;
}

// Lays out an exported game in `bundle`: the sample's files and a copy of the program. A title
// other than the sample's is written into the copy's system record.
std::string MakeBundle(const std::string& bundle, const std::string& title = "") {
  EXPECT_TRUE(CopySampleProject(bundle));
  if (!title.empty()) {
    const fs::path here = fs::current_path();
    fs::current_path(bundle);
    InitDataVersionState(1);
    cSystem system;
    EXPECT_TRUE(system.LoadFile("data\\database\\System.dat"));
    system.m_strGameName = title;
    EXPECT_TRUE(system.SaveFile("data\\database\\System.dat"));
    fs::current_path(here);
  }
  const std::string program = bundle + "/dravenfold-game";
  fs::copy_file(DRAVENFOLD_GAME_PROGRAM, program);
  return program;
}

class BundleProgram : public ::testing::Test {
 protected:
  std::vector<std::string> Player(const std::string& data) const { return {"XDG_DATA_HOME=" + data}; }

  PrivateRuntimeFolder runtime;
  TempFolder folder;
};

// With the player's folder unwritable ($XDG_DATA_HOME read-only, or not a folder at all) the
// game ends with status 1 and names that folder; the game's folder is left as it was (no
// report, user_data, csv or saves in it). Seen failing before the mend: the game played on and
// wrote its report and user_data into its own folder. A read-only folder holds root back only
// through the file system, so the program runs as an ordinary user when the test runs as root.
TEST_F(BundleProgram, AnUnwritablePlayersFolderIsNamedAndTheGamesFolderIsNotWritten) {
  const std::string program = MakeBundle(folder.path() + "/game");
  fs::permissions(folder.path(), fs::perms::all, fs::perm_options::add);
  const std::string readOnly = folder.path() + "/read-only";
  fs::create_directories(readOnly);
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  std::ofstream(folder.path() + "/a-file") << "x";
  const struct {
    const char* name;
    std::string data;
    bool asOtherUser;
  } cases[] = {
      {"a read-only folder", readOnly, true},
      {"a path through a file", folder.path() + "/a-file/data", false},
  };
  const std::map<std::string, std::string> before = Snapshot(folder.path() + "/game");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asOtherUser && geteuid() != 0 && access(readOnly.c_str(), W_OK) == 0) GTEST_SKIP() << "cannot make a folder read-only";
    std::vector<std::string> environment = Player(c.data);
    environment.push_back("HOME=" + folder.path());
    // Root writes a read-only folder: the game runs as nobody then.
    const bool other = c.asOtherUser && geteuid() == 0;
    GameProcess game;
    const std::string err = folder.path() + "/stderr.txt";
    if (other) {
      std::ofstream(folder.path() + "/as-nobody.sh")
          << "#!/bin/sh\nexec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " << program << "\n";
      fs::permissions(folder.path() + "/as-nobody.sh", fs::perms::all);
    }
    ASSERT_TRUE(game.StartBeside(other ? folder.path() + "/as-nobody.sh" : program, environment, err));
    EXPECT_EQ(game.Wait(kStartMs), 1);
    const std::string said = ReadText(err);
    EXPECT_NE(said.find("cannot write the player's folder " + c.data + "/" + kSampleFolder), std::string::npos) << said;
    EXPECT_EQ(Snapshot(folder.path() + "/game"), before) << "the game's own folder was written";
    EXPECT_TRUE(fs::is_empty(readOnly));
  }
}

// Two different games run side by side, each with its own lock: two projects, and two exported
// games of different titles. The same game started again ends in favour of the running one (no
// one can be asked without a display), and the running one goes on. Seen failing before the
// mend: every second Game ended, whatever it played.
TEST_F(BundleProgram, DifferentGamesRunAtOnceAndTheSameGameOnce) {
  const std::string data = folder.path() + "/data";
  const std::string tale = MakeBundle(folder.path() + "/tale", "Dravenfold: Tale");
  const std::string other = MakeBundle(folder.path() + "/other", "Dravenfold; Tale");
  ASSERT_TRUE(CopySampleProject(folder.path() + "/project1"));
  ASSERT_TRUE(CopySampleProject(folder.path() + "/project2"));
  GameProcess first, second, third, fourth;
  ASSERT_TRUE(first.Start(folder.path() + "/project1", false, folder.path() + "/first.txt"));
  ASSERT_TRUE(WaitForFileText(folder.path() + "/project1/EC_Game.txt", kActive, kStartMs));
  ASSERT_TRUE(second.Start(folder.path() + "/project2", false, folder.path() + "/second.txt"));
  EXPECT_TRUE(WaitForFileText(folder.path() + "/project2/EC_Game.txt", kActive, kStartMs))
      << ReadText(folder.path() + "/second.txt");
  ASSERT_TRUE(third.StartBeside(tale, Player(data), folder.path() + "/third.txt"));
  ASSERT_TRUE(fourth.StartBeside(other, Player(data), folder.path() + "/fourth.txt"));
  // Each exported game keeps its logs in a save folder of its own.
  EXPECT_TRUE(WaitForFileText(data + "/" + GameFileName("Dravenfold: Tale") + "/EC_Game.txt", kActive, kStartMs));
  EXPECT_TRUE(WaitForFileText(data + "/" + GameFileName("Dravenfold; Tale") + "/EC_Game.txt", kActive, kStartMs));
  EXPECT_EQ(third.Wait(0), -2) << ReadText(folder.path() + "/third.txt");
  EXPECT_EQ(fourth.Wait(0), -2) << ReadText(folder.path() + "/fourth.txt");
  EXPECT_EQ(second.Wait(0), -2) << ReadText(folder.path() + "/second.txt");

  // The same project again, and the same exported game again: each ends at once.
  for (const bool exported : {false, true}) {
    GameProcess again;
    const std::string err = folder.path() + "/again.txt";
    ASSERT_TRUE(exported ? again.StartBeside(tale, Player(data), err) : again.Start(folder.path() + "/project1", false, err));
    EXPECT_EQ(again.Wait(kStartMs), 0);
    EXPECT_NE(ReadText(err).find("another Game is running"), std::string::npos) << ReadText(err);
  }
  EXPECT_EQ(first.Wait(0), -2) << "the running game was ended";
  EXPECT_EQ(third.Wait(0), -2) << "the running exported game was ended";
  for (GameProcess* game : {&first, &second, &third, &fourth}) EXPECT_EQ(game->Close(kStartMs), 0);
}

}  // namespace
