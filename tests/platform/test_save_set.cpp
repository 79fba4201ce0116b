// A save of several files lands all-or-nothing: every file of a set is old or every one is
// new, after a failure, after a kill at any moment and after the next start's completion.

#include "platform/fs/file_io.h"
#include "platform/fs/save_set.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Write(const std::string& path, const std::string& bytes) {
  HANDLE file = FileCreateWrite(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  FileWrite(file, bytes.data(), bytes.size());
  return FileClose(file);
}

int CountTemporaries(const std::string& folder = ".") {
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    count += entry.path().extension() == ".tmp";
  return count;
}

void WriteRecord(const std::string& text) {
  fs::create_directories(kKeepFolder);
  std::FILE* file = std::fopen((std::string(kKeepFolder) + "/save-set").c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

TEST(SaveSet, CommitPutsEveryFileInPlaceAndGivingUpNone) {
  TempFolder folder;
  fs::create_directories("data/database");
  folder.WriteBytes("data/database/a.dat", "old a");
  folder.WriteBytes("data/b.dat", "old b");
  {
    SaveSet set;
    ASSERT_TRUE(Write("data\\database\\a.dat", "new a"));
    ASSERT_TRUE(Write("data\\b.dat", "new b"));
    EXPECT_EQ(folder.ReadBytes("data/database/a.dat"), "old a");  // closed, not yet in place
    EXPECT_EQ(folder.ReadBytes("data/b.dat"), "old b");
    EXPECT_EQ(set.Files(), (std::vector<std::string>{"data\\database\\a.dat", "data\\b.dat"}));
    EXPECT_TRUE(set.Commit());
  }
  EXPECT_EQ(folder.ReadBytes("data/database/a.dat"), "new a");
  EXPECT_EQ(folder.ReadBytes("data/b.dat"), "new b");
  EXPECT_FALSE(fs::exists(std::string(kKeepFolder) + "/save-set"));
  EXPECT_EQ(CountTemporaries(), 0);
  {
    SaveSet set;
    ASSERT_TRUE(Write("data\\database\\a.dat", "newer a"));
    ASSERT_TRUE(Write("data\\b.dat", "newer b"));
  }  // not committed
  EXPECT_EQ(folder.ReadBytes("data/database/a.dat"), "new a");
  EXPECT_EQ(folder.ReadBytes("data/b.dat"), "new b");
  EXPECT_EQ(CountTemporaries(), 0);
  // After a set, writers replace their files at once again.
  ASSERT_TRUE(Write("data\\b.dat", "alone"));
  EXPECT_EQ(folder.ReadBytes("data/b.dat"), "alone");
}

TEST(SaveSet, OneFileThatFailsKeepsEveryOldFile) {
  TempFolder folder;
  folder.WriteBytes("a.dat", "old a");
  folder.WriteBytes("b.dat", "old b");
  SaveSet set;
  ASSERT_TRUE(Write("a.dat", "new a"));
  HANDLE b = FileCreateWrite("b.dat");
  FileWrite(b, "half", 4);
  FileMarkFailed(b);  // as a full disk does
  EXPECT_FALSE(FileClose(b));
  EXPECT_FALSE(set.Commit());
  EXPECT_EQ(folder.ReadBytes("a.dat"), "old a");
  EXPECT_EQ(folder.ReadBytes("b.dat"), "old b");
  EXPECT_EQ(CountTemporaries(), 0);
}

// A commit killed after its record was written: the next start puts the rest in place.
TEST(SaveSet, StartFinishesASetWhoseRecordWasWritten) {
  TempFolder folder;
  fs::create_directories("data");
  folder.WriteBytes("data/a.dat", "new a");  // put in place before the kill
  folder.WriteBytes("data/b.dat", "old b");
  folder.WriteBytes("data/b.dat.0123abcd.tmp", "new b");
  folder.WriteBytes("data/c d.dat", "old c");
  folder.WriteBytes("data/c d.dat.89abcdef.tmp", "new c");
  WriteRecord(
      "dravenfold save set 1\n"
      "data/a.dat.00000001.tmp\tdata/a.dat\n"
      "data/b.dat.0123abcd.tmp\tdata/b.dat\n"
      "data/c%20d.dat.89abcdef.tmp\tdata/c%20d.dat\n"
      "end\n");
  std::vector<std::string> files;
  EXPECT_EQ(CompleteInterruptedSaveSet(&files), SetRecovery::Completed);
  EXPECT_EQ(files, (std::vector<std::string>{"data/b.dat", "data/c d.dat"}));
  EXPECT_EQ(folder.ReadBytes("data/a.dat"), "new a");
  EXPECT_EQ(folder.ReadBytes("data/b.dat"), "new b");
  EXPECT_EQ(folder.ReadBytes("data/c d.dat"), "new c");
  EXPECT_FALSE(fs::exists(std::string(kKeepFolder) + "/save-set"));
  EXPECT_EQ(CompleteInterruptedSaveSet(), SetRecovery::None);
}

// A record is outside input: one that is cut, or names a path leaving the project or a file
// that is not its entry's temporary, is refused; its temporaries then go as stale ones and
// every file keeps its old content.
TEST(SaveSet, StartRefusesADamagedOrEscapingRecord) {
  const char* const records[] = {
      "dravenfold save set 1\ndata/b.dat.0123abcd.tmp\tdata/b.dat\n",                         // cut: no end
      "dravenfold save set 1\ndata/b.dat.0123abcd.tmp\tdata/../../b.dat\nend\n",              // leaves
      "dravenfold save set 1\n/tmp/b.dat.0123abcd.tmp\t/tmp/b.dat\nend\n",                    // absolute
      "dravenfold save set 1\ndata/b.dat.0123abcd.tmp\tdata/c.dat\nend\n",                    // not its temporary
      "dravenfold save set 1\ndata/b.dat.0123abcd.tmp data/b.dat\nend\n",                     // no field break
      "another header\ndata/b.dat.0123abcd.tmp\tdata/b.dat\nend\n",
      "dravenfold save set 1\ndata/b.dat.0123abcd.tmp\tdata/b.dat\nend\nmore\n",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    TempFolder folder;
    fs::create_directories("data");
    folder.WriteBytes("data/b.dat", "old b");
    folder.WriteBytes("data/c.dat", "old c");
    folder.WriteBytes("data/b.dat.0123abcd.tmp", "new b");
    WriteRecord(record);
    EXPECT_EQ(CompleteInterruptedSaveSet(), SetRecovery::Refused);
    EXPECT_EQ(folder.ReadBytes("data/b.dat"), "old b");
    EXPECT_EQ(folder.ReadBytes("data/c.dat"), "old c");
    EXPECT_EQ(RemoveStaleTemporariesOfProject(), 1);
    EXPECT_EQ(CountTemporaries(), 0);
    EXPECT_EQ(folder.ReadBytes("data/b.dat"), "old b");
  }
}

// A start removes the temporaries of killed saves anywhere in the project, but not the one of
// a save still writing, nor files of other names.
TEST(SaveSet, StartRemovesOnlyTemporariesNoSaveOwns) {
  TempFolder folder;
  fs::create_directories("data/stg");
  folder.WriteBytes("data/stg/s.stg2.0badcafe.tmp", "killed");
  folder.WriteBytes("data/EventPlt.dat.12345678.tmp", "killed");
  folder.WriteBytes("Report.txt.deadbeef.tmp", "killed");
  folder.WriteBytes("data/x.dat.notmine.tmp", "other");
  folder.WriteBytes("data/x.dat.DEADBEEF.tmp", "other");
  folder.WriteBytes("data/.12345678.tmp", "no file name");
  HANDLE writing = FileCreateWrite("data\\live.dat");
  ASSERT_NE(writing, INVALID_HANDLE_VALUE);
  FileWrite(writing, "live", 4);
  EXPECT_EQ(RemoveStaleTemporariesOfProject(), 3);
  EXPECT_FALSE(fs::exists("data/stg/s.stg2.0badcafe.tmp"));
  EXPECT_FALSE(fs::exists("data/EventPlt.dat.12345678.tmp"));
  EXPECT_FALSE(fs::exists("Report.txt.deadbeef.tmp"));
  EXPECT_TRUE(fs::exists("data/x.dat.notmine.tmp"));
  EXPECT_TRUE(fs::exists("data/x.dat.DEADBEEF.tmp"));
  EXPECT_TRUE(fs::exists("data/.12345678.tmp"));
  EXPECT_TRUE(FileClose(writing));
  EXPECT_EQ(folder.ReadBytes("data/live.dat"), "live");
  // The files of a set being saved are kept until the set commits.
  SaveSet set;
  ASSERT_TRUE(Write("data\\a.dat", "a"));
  EXPECT_EQ(RemoveStaleTemporariesOfProject(), 0);
  EXPECT_TRUE(set.Commit());
  EXPECT_EQ(folder.ReadBytes("data/a.dat"), "a");
}

// The files of one set, each naming the generation it was saved in, with sizes that take a
// while to write.
constexpr int kSetFiles = 16;

std::string SetFile(int index) { return "data/f" + std::to_string(index) + ".dat"; }

std::string Content(int generation, int index) {
  return "generation " + std::to_string(generation) + "\n" + std::string(4096 * (1 + index % 5), 'x');
}

int GenerationOf(const std::string& bytes) {
  return bytes.rfind("generation ", 0) == 0 ? std::atoi(bytes.c_str() + 11) : -1;
}

// A child saves set after set; it is killed at a random moment, and then the next start's
// completion must leave all files of one generation, with no temporary left.
TEST(SaveSet, KilledAtRandomMomentsEveryFileIsOfOneGeneration) {
  std::mt19937 random(20261216);
  int completed = 0, mixedBeforeStart = 0;
  for (int run = 0; run < 30; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TempFolder folder;
    fs::create_directories("data");
    for (int i = 0; i < kSetFiles; ++i) folder.WriteBytes(SetFile(i), Content(0, i));
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const char byte = 1;
      if (write(started[1], &byte, 1) != 1) _exit(4);
      for (int generation = 1;; ++generation) {
        SaveSet set;
        for (int i = 0; i < kSetFiles; ++i) {
          std::string path = "data\\f" + std::to_string(i) + ".dat";
          if (!Write(path, Content(generation, i))) _exit(2);
        }
        if (!set.Commit()) _exit(3);
      }
    }
    char byte = 0;
    ASSERT_EQ(read(started[0], &byte, 1), 1);
    close(started[0]);
    close(started[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 25000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
    std::vector<int> before;
    for (int i = 0; i < kSetFiles; ++i) before.push_back(GenerationOf(folder.ReadBytes(SetFile(i))));
    mixedBeforeStart += std::count(before.begin(), before.end(), before[0]) != kSetFiles;
    // The next start.
    std::vector<std::string> files;
    completed += CompleteInterruptedSaveSet(&files) == SetRecovery::Completed;
    RemoveStaleTemporariesOfProject();
    const int generation = GenerationOf(folder.ReadBytes(SetFile(0)));
    for (int i = 0; i < kSetFiles; ++i) {
      const std::string bytes = folder.ReadBytes(SetFile(i));
      EXPECT_TRUE(bytes == Content(generation, i))
          << SetFile(i) << " is of generation " << GenerationOf(bytes) << ", " << SetFile(0) << " of " << generation;
    }
    EXPECT_EQ(CountTemporaries(), 0);
    EXPECT_FALSE(fs::exists(std::string(kKeepFolder) + "/save-set"));
  }
  std::printf("30 kills: %d sets finished by the next start, %d of them had left a mix on disk\n", completed,
              mixedBeforeStart);
}

}  // namespace
