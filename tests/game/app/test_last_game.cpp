// The last game played, kept in the Game's own state folder: read back as written, and read as
// outside input (a damaged entry, a link or a huge file gives no last game; a link in the file's
// place or the temporary's is never written through).

#include "game/app/last_game.h"

#include "tests/support/game_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class LastGame : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* state = std::getenv("XDG_STATE_HOME");
    previousState = state ? state : "";
    setenv("XDG_STATE_HOME", (folder.path() + "/state").c_str(), 1);
    project = folder.path() + "/game";
    MakeGameFolder(project);
  }
  void TearDown() override { setenv("XDG_STATE_HOME", previousState.c_str(), 1); }

  std::string File() const { return folder.path() + "/state/dravenfold-game/last-game"; }

  TempFolder folder;
  std::string project;
  std::string previousState;
};

}  // namespace

TEST_F(LastGame, TheFolderComesBackAsRememberedUnderTheGamesOwnName) {
  EXPECT_EQ(GameStateFolder(), folder.path() + "/state/dravenfold-game");
  EXPECT_EQ(LastGameFolder(), "");
  ASSERT_TRUE(RememberGameFolder(project));
  EXPECT_EQ(folder.ReadBytes("state/dravenfold-game/last-game"), project + "\n");
  EXPECT_EQ(LastGameFolder(), project);
  EXPECT_FALSE(fs::exists(folder.path() + "/state/dravenfold")) << "the Editor's state is not touched";
  const std::string other = folder.path() + "/other";
  MakeGameFolder(other, "default");
  ASSERT_TRUE(RememberGameFolder(other));
  EXPECT_EQ(LastGameFolder(), other);
}

// A remembered folder that no longer holds the Game's files (only a data folder left) gives no
// last game.
TEST_F(LastGame, AFolderWithoutTheGamesFilesIsNoLastGame) {
  const std::string bare = folder.path() + "/bare";
  fs::create_directories(bare + "/data");
  ASSERT_TRUE(RememberGameFolder(bare));
  EXPECT_EQ(LastGameFolder(), "");
}

TEST_F(LastGame, ADamagedEntryGivesNoLastGame) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"a relative path", "game\n"},
      {"a line end only", "\n"},
      {"binary bytes", std::string("\0\xff\xfe/x\n", 6)},
      {"a folder that is gone", folder.path() + "/gone\n"},
      {"a folder without a project", folder.path() + "\n"},
      {"the path behind a blank line", "\n" + project + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.WriteBytes("state/dravenfold-game/last-game", c.bytes);
    EXPECT_EQ(LastGameFolder(), "");
  }
  // A line after the folder's is not part of it.
  folder.WriteBytes("state/dravenfold-game/last-game", project + "\nmore\n");
  EXPECT_EQ(LastGameFolder(), project);
}

// A link in the file's place is not followed when read; remembering replaces the link itself and
// leaves what it pointed at alone, as does a link left in the temporary's place.
TEST_F(LastGame, ALinkIsNeitherReadNorWrittenThrough) {
  const std::string outside = folder.path() + "/outside.txt";
  folder.WriteBytes("outside.txt", project + "\n");
  fs::create_directories(folder.path() + "/state/dravenfold-game");
  fs::create_symlink(outside, File());
  EXPECT_EQ(LastGameFolder(), "");

  fs::create_symlink(outside, File() + ".new");
  const std::string other = folder.path() + "/other";
  MakeGameFolder(other);
  ASSERT_TRUE(RememberGameFolder(other));
  EXPECT_EQ(folder.ReadBytes("outside.txt"), project + "\n");
  EXPECT_FALSE(fs::is_symlink(File()));
  EXPECT_FALSE(fs::exists(fs::symlink_status(File() + ".new")));
  EXPECT_EQ(LastGameFolder(), other);
}

// A huge file (a folder name, then 256 MiB more) is refused unread with a word on standard
// error; the next start's folder replaces it.
TEST_F(LastGame, AHugeFileIsRefusedUnread) {
  ASSERT_TRUE(RememberGameFolder(project));
  ASSERT_EQ(truncate(File().c_str(), off_t{256} << 20), 0);  // sparse: no disk taken
  testing::internal::CaptureStderr();
  EXPECT_EQ(LastGameFolder(), "");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(File() + " is larger than a folder name can be"), std::string::npos) << said;
  ASSERT_TRUE(RememberGameFolder(project));
  EXPECT_EQ(fs::file_size(File()), project.size() + 1);
  EXPECT_EQ(LastGameFolder(), project);
}
