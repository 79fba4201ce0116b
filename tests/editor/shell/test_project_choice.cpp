// The Editor's start without a project: the last folder used, kept in the user's state folder,
// and a new project copied from the sample into an empty or new folder only, never over files
// that are there; a failed copy leaves nothing of it behind.

#include "editor/shell/project_choice.h"

#include "platform/text/cp932.h"
#include "shared/app/program_start.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    names.insert(fs::relative(entry.path(), root).string());
  return names;
}

class ProjectChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    sample = folder.path() + "/sample";
    folder.WriteBytes("sample/data/database/Class.dat", "classes");
    folder.WriteBytes("sample/e_image/ToolBar_Pen.bmp", "pen");
    folder.WriteBytes("sample/System.ini", "[System]");
    const char* state = std::getenv("XDG_STATE_HOME");
    previousState = state ? state : "";
    setenv("XDG_STATE_HOME", (folder.path() + "/state").c_str(), 1);
  }
  void TearDown() override { setenv("XDG_STATE_HOME", previousState.c_str(), 1); }

  TempFolder folder;
  std::string sample;
  std::string previousState;
};

}  // namespace

TEST_F(ProjectChoice, ANewProjectIsTheSampleCopiedIntoANewOrEmptyFolder) {
  fs::create_directory(folder.path() + "/empty");
  for (const char* target : {"new", "empty"}) {
    SCOPED_TRACE(target);
    std::string reason;
    ASSERT_TRUE(MakeProjectFromSample(sample, folder.path() + "/" + target, reason)) << reason;
    EXPECT_EQ(Tree(folder.path() + "/" + target), Tree(sample));
    EXPECT_EQ(folder.ReadBytes(std::string(target) + "/data/database/Class.dat"), "classes");
    EXPECT_TRUE(FolderHoldsProject(folder.path() + "/" + target));
  }
}

TEST_F(ProjectChoice, ANewProjectIsNeverWrittenOverWhatIsThere) {
  struct Case {
    const char* target;
    const char* kept;  // a file of the target that must stay as it was; null for none
    const char* reason;
  };
  folder.WriteBytes("game/data/database/Class.dat", "my classes");
  folder.WriteBytes("notes/todo.txt", "my notes");
  folder.WriteBytes("file.txt", "a file");
  const Case cases[] = {
      {"game", "game/data/database/Class.dat", u8"は空のフォルダではありません"},
      {"notes", "notes/todo.txt", u8"は空のフォルダではありません"},
      {"file.txt", "file.txt", u8"は空のフォルダではありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const std::set<std::string> before = Tree(folder.path());
    std::string reason;
    EXPECT_FALSE(MakeProjectFromSample(sample, folder.path() + "/" + c.target, reason));
    EXPECT_NE(Cp932ToUtf8(reason).find(c.reason), std::string::npos) << Cp932ToUtf8(reason);
    EXPECT_EQ(Tree(folder.path()), before);
  }
  EXPECT_EQ(folder.ReadBytes("game/data/database/Class.dat"), "my classes");
  std::string reason;
  EXPECT_FALSE(MakeProjectFromSample(folder.path() + "/no-sample", folder.path() + "/other", reason));
  EXPECT_NE(Cp932ToUtf8(reason).find(u8"サンプルのプロジェクトが見つかりません"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder.path() + "/other"));
}

// A new folder is made as one level in a folder that is there: a mistyped parent is named, and
// nothing is made.
TEST_F(ProjectChoice, ANewProjectFolderIsMadeOnlyInAFolderThatIsThere) {
  folder.WriteBytes("file.txt", "a file");
  for (const char* target : {"missing/game", "file.txt/game"}) {
    SCOPED_TRACE(target);
    const std::set<std::string> before = Tree(folder.path());
    std::string reason;
    EXPECT_FALSE(MakeProjectFromSample(sample, folder.path() + "/" + target, reason));
    const std::string parent = folder.path() + "/" + fs::path(target).parent_path().string();
    EXPECT_EQ(Cp932ToUtf8(reason), parent + u8" が見つかりません。\n新しいフォルダは、今あるフォルダの中に一つだけ作れます。");
    EXPECT_EQ(Tree(folder.path()), before);
  }
}

// A named pipe in the sample cannot be copied: the copy fails after it has made some folders.
TEST_F(ProjectChoice, AFailedCopyTakesAwayWhatItMade) {
  fs::create_directory(folder.path() + "/locked");
  ASSERT_EQ(mkfifo((folder.path() + "/sample/data/pipe").c_str(), 0600), 0);
  for (const char* target : {"fresh", "locked"}) {
    SCOPED_TRACE(target);
    std::string reason;
    EXPECT_FALSE(MakeProjectFromSample(sample, folder.path() + "/" + target, reason));
    EXPECT_NE(Cp932ToUtf8(reason).find(u8"サンプルをコピーできませんでした"), std::string::npos) << Cp932ToUtf8(reason);
  }
  EXPECT_FALSE(fs::exists(folder.path() + "/fresh"));
  EXPECT_TRUE(fs::is_empty(folder.path() + "/locked"));
}

// The same folder again leaves the file as it is (no new file takes its place); another
// folder replaces it.
TEST_F(ProjectChoice, RememberingTheSameFolderKeepsTheFileAndAnotherReplacesIt) {
  const std::string file = folder.path() + "/state/dravenfold/last-project";
  ASSERT_TRUE(RememberProjectFolder(sample));
  struct stat first {};
  ASSERT_EQ(stat(file.c_str(), &first), 0);
  ASSERT_TRUE(RememberProjectFolder(sample));
  struct stat again {};
  ASSERT_EQ(stat(file.c_str(), &again), 0);
  EXPECT_EQ(again.st_ino, first.st_ino);
  EXPECT_EQ(folder.ReadBytes("state/dravenfold/last-project"), sample + "\n");
  const std::string other = folder.path() + "/other";
  ASSERT_TRUE(RememberProjectFolder(other));
  EXPECT_EQ(folder.ReadBytes("state/dravenfold/last-project"), other + "\n");
  // A file that names the folder only as a prefix is rewritten too.
  folder.WriteBytes("state/dravenfold/last-project", sample + "\nmore\n");
  ASSERT_TRUE(RememberProjectFolder(sample));
  EXPECT_EQ(folder.ReadBytes("state/dravenfold/last-project"), sample + "\n");
}

// Only a file that holds exactly the folder and its line end is kept; any other is replaced,
// also one longer than a single read.
TEST_F(ProjectChoice, OnlyAFileHoldingExactlyTheFolderIsKept) {
  const std::string file = folder.path() + "/state/dravenfold/last-project";
  std::string longFolder = folder.path();
  for (int k = 0; k < 30; ++k) longFolder += "/" + std::string(200, static_cast<char>('a' + k % 26));
  const struct {
    const char* name;
    std::string remembered;
    std::string held;
    bool kept;
  } cases[] = {
      {"exact", sample, sample + "\n", true},
      {"a folder name longer than a read", longFolder, longFolder + "\n", true},
      {"no line end", sample, sample, false},
      {"empty", sample, "", false},
      {"two line ends", sample, sample + "\n\n", false},
      {"longer than a read", sample, sample + "\n" + std::string(10000, 'x'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.WriteBytes("state/dravenfold/last-project", c.held);
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    ASSERT_TRUE(RememberProjectFolder(c.remembered));
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino == before.st_ino, c.kept);
    EXPECT_EQ(folder.ReadBytes("state/dravenfold/last-project"), c.remembered + "\n");
  }
}

// A state file far larger than a folder name (a folder, then 256 MiB more, as a file written
// over by something else leaves it) is refused unread with a word on standard error, and the
// next remembered folder replaces it.
TEST_F(ProjectChoice, AStateFileLargerThanAFolderNameIsRefusedUnread) {
  ASSERT_TRUE(RememberProjectFolder(sample));
  const std::string file = folder.path() + "/state/dravenfold/last-project";
  ASSERT_EQ(truncate(file.c_str(), off_t{256} << 20), 0);  // sparse: no disk taken
  testing::internal::CaptureStderr();
  EXPECT_EQ(LastProjectFolder(), "");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(file + " is larger than a folder name can be"), std::string::npos) << said;
  ASSERT_TRUE(RememberProjectFolder(sample));
  EXPECT_EQ(folder.ReadBytes("state/dravenfold/last-project"), sample + "\n");
  EXPECT_EQ(LastProjectFolder(), sample);
}

TEST_F(ProjectChoice, TheLastFolderIsKeptInTheStateFolderWhileItHoldsAProject) {
  EXPECT_EQ(EditorStateFolder(), folder.path() + "/state/dravenfold");
  EXPECT_EQ(LastProjectFolder(), "");
  ASSERT_TRUE(RememberProjectFolder(sample));
  EXPECT_EQ(folder.ReadBytes("state/dravenfold/last-project"), sample + "\n");
  EXPECT_EQ(LastProjectFolder(), sample);
  fs::remove_all(sample + "/data");  // no project any more
  EXPECT_EQ(LastProjectFolder(), "");
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  unsetenv("XDG_STATE_HOME");
  setenv("HOME", folder.path().c_str(), 1);
  EXPECT_EQ(EditorStateFolder(), folder.path() + "/.local/state/dravenfold");
  setenv("HOME", home.c_str(), 1);
}

// A project made on a file system that ignores letter case may name its folders "Data" or
// "DEFAULT": the folder dialog's check and the last-folder offer take it as the command line
// does, and still refuse a folder without either.
TEST_F(ProjectChoice, ProjectFoldersAreKnownInAnyLetterCase) {
  const struct {
    const char* project;
    const char* entry;  // a folder, or a file when `file`
    bool file;
    bool holds;
  } cases[] = {
      {"lower", "data", false, true},       {"capital", "Data", false, true},
      {"upper", "DATA", false, true},       {"template", "DEFAULT", false, true},
      {"mixed", "DeFault", false, true},    {"longer", "Database", false, false},
      {"a file", "Data", true, false},      {"other", "Images", false, false},
  };
  const fs::path start = fs::current_path();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.project);
    const std::string project = folder.path() + "/" + c.project;
    if (c.file) {
      folder.WriteBytes(std::string(c.project) + "/" + c.entry, "not a folder");
    } else {
      fs::create_directories(project + "/" + c.entry);
    }
    EXPECT_EQ(FolderHoldsProject(project), c.holds);
    ASSERT_TRUE(RememberProjectFolder(project));
    EXPECT_EQ(LastProjectFolder(), c.holds ? project : "");
    fs::current_path(project);
    EXPECT_EQ(HoldsProject(), c.holds) << "the command line's check";
    fs::current_path(start);
  }
}
