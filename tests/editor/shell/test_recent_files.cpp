// The recent projects and stages kept in the state folder: most recent first, at most eight,
// each once; the file is outside input (damaged and over-long lines, a link, a huge file).

#include "editor/shell/recent_files.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

RecentEntry Project(const std::string& path) { return {RecentKind::Project, path}; }
RecentEntry Stage(const std::string& path) { return {RecentKind::Stage, path}; }

std::vector<std::string> Paths(const std::vector<RecentEntry>& list) {
  std::vector<std::string> paths;
  for (const RecentEntry& entry : list) paths.push_back((entry.kind == RecentKind::Project ? "P " : "S ") + entry.path);
  return paths;
}

class RecentFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* state = std::getenv("XDG_STATE_HOME");
    previousState = state ? state : "";
    setenv("XDG_STATE_HOME", (folder.path() + "/state").c_str(), 1);
  }
  void TearDown() override { setenv("XDG_STATE_HOME", previousState.c_str(), 1); }

  TempFolder folder;
  std::string previousState;
  const std::string file = "state/dravenfold/recent-files";
};

}  // namespace

TEST(RecentList, DamagedLinesAreSkippedAndTheRestKeptInOrder) {
  const std::string longPath = "/" + std::string(4100, 'a');
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> kept;
  } cases[] = {
      {"both kinds", "project\t/p/one\nstage\t/p/one/data/stg/a.stg2\n", {"P /p/one", "S /p/one/data/stg/a.stg2"}},
      {"no last line end", "project\t/p/one\nproject\t/p/two", {"P /p/one", "P /p/two"}},
      {"unknown kind", "folder\t/p/x\nproject\t/p/one\n", {"P /p/one"}},
      {"no tab", "project /p/x\nproject\t/p/one\n", {"P /p/one"}},
      {"relative path", "project\tp/x\nstage\t\nproject\t/p/one\n", {"P /p/one"}},
      {"control bytes", "project\t/p/x\r\nstage\t/p/a\tb\nproject\t/p/one\n", {"P /p/one"}},
      {"over-long line", "project\t" + longPath + "\nproject\t/p/one\n", {"P /p/one"}},
      {"binary", std::string("\0\xff\x01project\t/p/x\n\n\n", 18) + "project\t/p/one\n", {"P /p/one"}},
      {"duplicate kept once, first place",
       "project\t/p/one\nstage\t/p/one\nproject\t/p/two\nproject\t/p/one\n",
       {"P /p/one", "S /p/one", "P /p/two"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Paths(ParseRecentList(c.text)), c.kept);
  }
}

TEST(RecentList, AtMostEightAreKept) {
  std::string text;
  std::vector<RecentEntry> list;
  for (int i = 0; i < 10; ++i) {
    text += "project\t/p/" + std::to_string(i) + "\n";
    list = WithRecent(list, Project("/p/" + std::to_string(i)));
  }
  const std::vector<std::string> parsed = Paths(ParseRecentList(text));
  ASSERT_EQ(parsed.size(), 8u);
  EXPECT_EQ(parsed.front(), "P /p/0");
  EXPECT_EQ(parsed.back(), "P /p/7");
  const std::vector<std::string> added = Paths(list);
  ASSERT_EQ(added.size(), 8u);
  EXPECT_EQ(added.front(), "P /p/9");  // the newest first, the two oldest gone
  EXPECT_EQ(added.back(), "P /p/2");
  EXPECT_EQ(Paths(ParseRecentList(FormatRecentList(list))), added);
}

TEST_F(RecentFiles, TheLastOpenedComesFirstAndOnlyOnce) {
  EXPECT_TRUE(ReadRecentList().empty());
  ASSERT_TRUE(AddRecent(RecentKind::Project, "/games/a"));
  ASSERT_TRUE(AddRecent(RecentKind::Stage, "/games/a/data/stg/x.stg2"));
  ASSERT_TRUE(AddRecent(RecentKind::Project, "/games/b/"));
  ASSERT_TRUE(AddRecent(RecentKind::Project, "/games/c/../a"));  // the same folder as the first
  EXPECT_EQ(Paths(ReadRecentList()),
            (std::vector<std::string>{"P /games/a", "P /games/b", "S /games/a/data/stg/x.stg2"}));
  EXPECT_EQ(folder.ReadBytes(file), "project\t/games/a\nproject\t/games/b\nstage\t/games/a/data/stg/x.stg2\n");
  // A relative path is taken from the current folder.
  ASSERT_TRUE(AddRecent(RecentKind::Stage, "data/stg/y.stg2"));
  EXPECT_EQ(ReadRecentList().front(), Stage(folder.path() + "/data/stg/y.stg2"));
  ASSERT_TRUE(RemoveRecent(Project("/games/b")));
  EXPECT_EQ(Paths(ReadRecentList()), (std::vector<std::string>{"S " + folder.path() + "/data/stg/y.stg2",
                                                               "P /games/a", "S /games/a/data/stg/x.stg2"}));
}

// A list file that is a link is neither read nor written through: the file it names stays as it was.
TEST_F(RecentFiles, AListThatIsALinkIsNotFollowed) {
  folder.WriteBytes("elsewhere.txt", "project\t/games/secret\n");
  fs::create_directories(folder.path() + "/state/dravenfold");
  fs::create_symlink(folder.path() + "/elsewhere.txt", folder.path() + "/" + file);
  EXPECT_TRUE(ReadRecentList().empty());
  ASSERT_TRUE(AddRecent(RecentKind::Project, "/games/a"));
  EXPECT_EQ(folder.ReadBytes("elsewhere.txt"), "project\t/games/secret\n");
  EXPECT_FALSE(fs::is_symlink(folder.path() + "/" + file));
  EXPECT_EQ(Paths(ReadRecentList()), (std::vector<std::string>{"P /games/a"}));
}

// A list far larger than eight paths is refused unread with a word, and the next entry replaces it.
TEST_F(RecentFiles, AHugeListIsRefusedUnread) {
  ASSERT_TRUE(AddRecent(RecentKind::Project, "/games/a"));
  const std::string path = folder.path() + "/" + file;
  ASSERT_EQ(truncate(path.c_str(), off_t{256} << 20), 0);  // sparse: no disk taken
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ReadRecentList().empty());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(path + " is larger than a list of recent files can be"), std::string::npos) << said;
  ASSERT_TRUE(AddRecent(RecentKind::Project, "/games/b"));
  EXPECT_EQ(folder.ReadBytes(file), "project\t/games/b\n");
}

// A write that fails (here a folder stands where the temporary goes) keeps the list as it was.
TEST_F(RecentFiles, AFailedWriteKeepsTheOldList) {
  ASSERT_TRUE(AddRecent(RecentKind::Project, "/games/a"));
  fs::create_directory(folder.path() + "/" + file + ".new");
  EXPECT_FALSE(AddRecent(RecentKind::Project, "/games/b"));
  EXPECT_EQ(folder.ReadBytes(file), "project\t/games/a\n");
}
