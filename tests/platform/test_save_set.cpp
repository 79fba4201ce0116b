// A save of several files lands all-or-nothing: every file of a set is old or every one is
// new, after a failure, after a kill at any moment and after the next start's completion.

#include "platform/fs/file_io.h"
#include "platform/fs/save_set.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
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
  folder.WriteBytes("data/b.dat.dravenfold-0123abcd.tmp", "new b");
  folder.WriteBytes("data/c d.dat", "old c");
  folder.WriteBytes("data/c d.dat.dravenfold-89abcdef.tmp", "new c");
  WriteRecord(
      "dravenfold save set 1\n"
      "data/a.dat.dravenfold-00000001.tmp\tdata/a.dat\n"
      "data/b.dat.dravenfold-0123abcd.tmp\tdata/b.dat\n"
      "data/c%20d.dat.dravenfold-89abcdef.tmp\tdata/c%20d.dat\n"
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
      "dravenfold save set 1\ndata/b.dat.dravenfold-0123abcd.tmp\tdata/b.dat\n",                         // cut: no end
      "dravenfold save set 1\ndata/b.dat.dravenfold-0123abcd.tmp\tdata/../../b.dat\nend\n",              // leaves
      "dravenfold save set 1\n/tmp/b.dat.dravenfold-0123abcd.tmp\t/tmp/b.dat\nend\n",                    // absolute
      "dravenfold save set 1\ndata/b.dat.dravenfold-0123abcd.tmp\tdata/c.dat\nend\n",                    // not its temporary
      "dravenfold save set 1\ndata/b.dat.dravenfold-0123abcd.tmp data/b.dat\nend\n",                     // no field break
      "another header\ndata/b.dat.dravenfold-0123abcd.tmp\tdata/b.dat\nend\n",
      "dravenfold save set 1\ndata/b.dat.dravenfold-0123abcd.tmp\tdata/b.dat\nend\nmore\n",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    TempFolder folder;
    fs::create_directories("data");
    folder.WriteBytes("data/b.dat", "old b");
    folder.WriteBytes("data/c.dat", "old c");
    folder.WriteBytes("data/b.dat.dravenfold-0123abcd.tmp", "new b");
    WriteRecord(record);
    EXPECT_EQ(CompleteInterruptedSaveSet(), SetRecovery::Refused);
    EXPECT_EQ(folder.ReadBytes("data/b.dat"), "old b");
    EXPECT_EQ(folder.ReadBytes("data/c.dat"), "old c");
    EXPECT_EQ(RemoveStaleTemporariesOfProject(), 1);
    EXPECT_EQ(CountTemporaries(), 0);
    EXPECT_EQ(folder.ReadBytes("data/b.dat"), "old b");
  }
}

// A start removes the temporaries of killed saves anywhere in the project, and a link made in
// the name of one (the link itself, never what it names), but not the temporary of a save still
// writing, nor a person's files that only look alike (notes.txt.deadbeef.tmp).
TEST(SaveSet, StartRemovesOnlyTemporariesNoSaveOwns) {
  TempFolder folder;
  fs::create_directories("data/stg");
  fs::create_directories("user_data");
  fs::create_directories("outside");
  folder.WriteBytes("data/stg/s.stg2.dravenfold-0badcafe.tmp", "killed");
  folder.WriteBytes("data/EventPlt.dat.dravenfold-12345678.tmp", "killed");
  folder.WriteBytes("Report.txt.dravenfold-deadbeef.tmp", "killed");
  folder.WriteBytes("outside/kept.txt", "named by a link");
  fs::create_symlink(fs::absolute("outside/kept.txt"), "data/y.dat.dravenfold-0000abcd.tmp");
  folder.WriteBytes("user_data/notes.txt.deadbeef.tmp", "a designer's");
  folder.WriteBytes("data/x.dat.notmine.tmp", "other");
  folder.WriteBytes("data/x.dat.DEADBEEF.tmp", "other");
  folder.WriteBytes("data/x.dat.dravenfold-DEADBEEF.tmp", "other");
  folder.WriteBytes("data/.dravenfold-12345678.tmp", "no file name");
  HANDLE writing = FileCreateWrite("data\\live.dat");
  ASSERT_NE(writing, INVALID_HANDLE_VALUE);
  FileWrite(writing, "live", 4);
  EXPECT_EQ(RemoveStaleTemporariesOfProject(), 4);
  EXPECT_FALSE(fs::exists("data/stg/s.stg2.dravenfold-0badcafe.tmp"));
  EXPECT_FALSE(fs::exists("data/EventPlt.dat.dravenfold-12345678.tmp"));
  EXPECT_FALSE(fs::exists("Report.txt.dravenfold-deadbeef.tmp"));
  EXPECT_FALSE(fs::exists(fs::symlink_status("data/y.dat.dravenfold-0000abcd.tmp")));
  EXPECT_EQ(folder.ReadBytes("outside/kept.txt"), "named by a link");
  EXPECT_EQ(folder.ReadBytes("user_data/notes.txt.deadbeef.tmp"), "a designer's");
  EXPECT_TRUE(fs::exists("data/x.dat.dravenfold-DEADBEEF.tmp"));
  EXPECT_TRUE(fs::exists("data/x.dat.notmine.tmp"));
  EXPECT_TRUE(fs::exists("data/x.dat.DEADBEEF.tmp"));
  EXPECT_TRUE(fs::exists("data/.dravenfold-12345678.tmp"));
  EXPECT_TRUE(FileClose(writing));
  EXPECT_EQ(folder.ReadBytes("data/live.dat"), "live");
  // The files of a set being saved are kept until the set commits.
  SaveSet set;
  ASSERT_TRUE(Write("data\\a.dat", "a"));
  EXPECT_EQ(RemoveStaleTemporariesOfProject(), 0);
  EXPECT_TRUE(set.Commit());
  EXPECT_EQ(folder.ReadBytes("data/a.dat"), "a");
}

// A file of the set that cannot be put in place when the set commits (its name taken by a
// folder since it was written, its folder read-only by its bits): the commit fails and puts no
// file of the set in place, rather than leaving half of it for the next start.
TEST(SaveSet, CommitPutsNothingInPlaceWhenOneFileCannotBe) {
  struct Case {
    const char* name;
    void (*block)();
  };
  const Case cases[] = {
      {"a folder made in place of b.dat", [] { fs::create_directories("data/sub/b.dat"); }},
      {"a read-only folder", [] { ::chmod("data/sub", 0555); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    fs::create_directories("data/sub");
    folder.WriteBytes("data/a.dat", "old a");
    bool committed = true;
    {
      SaveSet set;
      ASSERT_TRUE(Write("data\\a.dat", "new a"));
      ASSERT_TRUE(Write("data\\sub\\b.dat", "new b"));
      c.block();
      committed = set.Commit();
    }
    ::chmod("data/sub", 0755);
    EXPECT_FALSE(committed);
    EXPECT_EQ(folder.ReadBytes("data/a.dat"), "old a");
    EXPECT_FALSE(fs::is_regular_file("data/sub/b.dat"));
    EXPECT_FALSE(fs::exists(std::string(kKeepFolder) + "/save-set"));
    EXPECT_EQ(CountTemporaries(), 0);
  }
}

// Files written while a set is open but outside it (the recovery copies a quit signal writes
// while a box inside a save runs the event loop) are in place at once and survive the set
// being given up, as after a kill; the set still takes the files written before and after.
TEST(SaveSet, FilesWrittenOutsideAnOpenSetLandAtOnce) {
  TempFolder folder;
  fs::create_directories("data");
  fs::create_directories(".dravenfold/recovery");
  folder.WriteBytes("data/a.dat", "old a");
  {
    SaveSet set;
    ASSERT_TRUE(Write("data\\a.dat", "new a"));
    {
      OutsideSaveSet outside;
      ASSERT_TRUE(Write(".dravenfold\\recovery\\a.dat", "copy"));
      EXPECT_EQ(folder.ReadBytes(".dravenfold/recovery/a.dat"), "copy");
    }
    ASSERT_TRUE(Write("data\\b.dat", "new b"));
    EXPECT_EQ(set.Files(), (std::vector<std::string>{"data\\a.dat", "data\\b.dat"}));
  }  // given up, as a kill would leave it once the next start swept it
  RemoveStaleTemporariesOfProject();
  EXPECT_EQ(folder.ReadBytes(".dravenfold/recovery/a.dat"), "copy");
  EXPECT_EQ(folder.ReadBytes("data/a.dat"), "old a");
  EXPECT_FALSE(fs::exists("data/b.dat"));
  EXPECT_EQ(CountTemporaries(), 0);
}

// A start meets a record one of whose files cannot be put in place: its name is now a folder,
// or its folder is read-only (by its bits). No file of the set is put in place, the record is
// gone from where every start looks, and the new content is kept under .dravenfold/set-aside,
// named as the project's files; the next start opens the project as it is.
TEST(SaveSet, StartSetsAsideASetThatCannotBeFinishedAndPutsNoneOfItInPlace) {
  struct Case {
    const char* name;
    void (*block)();
    const char* reason;
  };
  const Case cases[] = {
      {"a folder in place of b.dat",
       [] {
         fs::remove("data/sub/b.dat");
         fs::create_directories("data/sub/b.dat");
       },
       "taken by a folder"},
      {"a read-only folder", [] { ::chmod("data/sub", 0555); }, "cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    fs::create_directories("data/sub");
    folder.WriteBytes("data/a.dat", "old a");
    folder.WriteBytes("data/a.dat.dravenfold-0000000a.tmp", "new a");
    folder.WriteBytes("data/c.dat", "old c");
    folder.WriteBytes("data/c.dat.dravenfold-0000000c.tmp", "new c");
    folder.WriteBytes("data/sub/b.dat.dravenfold-0000000b.tmp", "new b");
    folder.WriteBytes("data/sub/b.dat", "old b");
    c.block();
    WriteRecord(
        "dravenfold save set 1\n"
        "data/a.dat.dravenfold-0000000a.tmp\tdata/a.dat\n"
        "data/sub/b.dat.dravenfold-0000000b.tmp\tdata/sub/b.dat\n"
        "data/c.dat.dravenfold-0000000c.tmp\tdata/c.dat\n"
        "end\n");
    SetAsideSave aside;
    EXPECT_EQ(CompleteInterruptedSaveSet(nullptr, &aside), SetRecovery::SetAside);
    ::chmod("data/sub", 0755);
    EXPECT_EQ(folder.ReadBytes("data/a.dat"), "old a");
    EXPECT_EQ(folder.ReadBytes("data/c.dat"), "old c");
    EXPECT_NE(aside.reason.find("data/sub/b.dat"), std::string::npos) << aside.reason;
    EXPECT_NE(aside.reason.find(c.reason), std::string::npos) << aside.reason;
    EXPECT_EQ(aside.files, (std::vector<std::string>{"data/a.dat", "data/sub/b.dat", "data/c.dat"}));
    ASSERT_EQ(aside.folder, ".dravenfold/set-aside");
    EXPECT_EQ(folder.ReadBytes(".dravenfold/set-aside/data/a.dat"), "new a");
    EXPECT_EQ(folder.ReadBytes(".dravenfold/set-aside/data/sub/b.dat"), "new b");
    EXPECT_EQ(folder.ReadBytes(".dravenfold/set-aside/data/c.dat"), "new c");
    EXPECT_TRUE(fs::exists(".dravenfold/set-aside/save-set"));
    EXPECT_FALSE(fs::exists(std::string(kKeepFolder) + "/save-set"));
    EXPECT_EQ(CompleteInterruptedSaveSet(), SetRecovery::None);
    RemoveStaleTemporariesOfProject();
    EXPECT_EQ(CountTemporaries(), 0);
  }
}

// A record's temporaries are outside input too: one that is a hard link to a file elsewhere, a
// symbolic link, a pipe, a folder or content not of its file's kind (by the installed check) is
// never put in place. The set is set aside whole; the file it named outside is left as it was and
// is not copied; the other files keep their old content.
TEST(SaveSet, StartSetsAsideASetWhoseTemporaryIsNotItsOwn) {
  struct Case {
    const char* name;
    void (*plant)(const std::string& temp);
    bool kindCheck;
    const char* reason;
  };
  const Case cases[] = {
      {"a hard link to a file outside the project",
       [](const std::string& temp) { ASSERT_EQ(::link("../outside.dat", temp.c_str()), 0); }, false, "link"},
      {"a symbolic link", [](const std::string& temp) { fs::create_symlink("../../outside.dat", temp); }, false,
       "not a regular file"},
      {"a pipe", [](const std::string& temp) { ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0); }, false,
       "not a regular file"},
      {"a folder", [](const std::string& temp) { fs::create_directories(temp); }, false, "not a regular file"},
      {"content not of its kind",
       [](const std::string& temp) {
         std::FILE* file = std::fopen(temp.c_str(), "wb");
         std::fputs("anything", file);
         std::fclose(file);
       },
       true, "not of its kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder outer;
    outer.WriteBytes("outside.dat", "someone else's file");
    fs::create_directories("project/data");
    fs::current_path("project");
    outer.WriteBytes("project/data/a.dat", "old a");
    outer.WriteBytes("project/data/a.dat.dravenfold-0000000a.tmp", "new a");
    outer.WriteBytes("project/data/Enemy.dat", "old enemy");
    c.plant("data/Enemy.dat.dravenfold-0000000e.tmp");
    WriteRecord(
        "dravenfold save set 1\n"
        "data/a.dat.dravenfold-0000000a.tmp\tdata/a.dat\n"
        "data/Enemy.dat.dravenfold-0000000e.tmp\tdata/Enemy.dat\n"
        "end\n");
    SetSaveSetContentCheck(c.kindCheck ? [](const std::string& temp, const std::string&) {
      return temp.find("Enemy") == std::string::npos;
    } : SetContentCheck(nullptr));
    SetAsideSave aside;
    EXPECT_EQ(CompleteInterruptedSaveSet(nullptr, &aside), SetRecovery::SetAside);
    SetSaveSetContentCheck(nullptr);
    EXPECT_EQ(outer.ReadBytes("project/data/a.dat"), "old a");
    EXPECT_EQ(outer.ReadBytes("project/data/Enemy.dat"), "old enemy");
    EXPECT_EQ(outer.ReadBytes("outside.dat"), "someone else's file");
    EXPECT_NE(aside.reason.find("data/Enemy.dat"), std::string::npos) << aside.reason;
    EXPECT_NE(aside.reason.find(c.reason), std::string::npos) << aside.reason;
    EXPECT_EQ(outer.ReadBytes("project/.dravenfold/set-aside/data/a.dat"), "new a");
    EXPECT_FALSE(fs::exists(".dravenfold/set-aside/data/Enemy.dat"));
    EXPECT_EQ(CompleteInterruptedSaveSet(), SetRecovery::None);
    RemoveStaleTemporariesOfProject();
    EXPECT_EQ(outer.ReadBytes("project/data/Enemy.dat"), "old enemy");
    EXPECT_EQ(outer.ReadBytes("outside.dat"), "someone else's file");
    fs::current_path("..");
  }
}

// Leftovers a start clears: the half-written record of a commit killed while writing it, and a
// refused record whose set-aside name an earlier one already holds (it was refused again at
// every start).
TEST(SaveSet, StartClearsAHalfWrittenRecordAndSetsAsideEveryRefusedOne) {
  TempFolder folder;
  fs::create_directories("data");
  folder.WriteBytes("data/b.dat", "old b");
  fs::create_directories(kKeepFolder);
  folder.WriteBytes(".dravenfold/save-set.new", "dravenfold save set 1\ndata/b.dat.dravenf");
  EXPECT_EQ(CompleteInterruptedSaveSet(), SetRecovery::None);
  EXPECT_FALSE(fs::exists(".dravenfold/save-set.new"));
  for (const char* damaged : {"dravenfold save set 1\nfirst", "dravenfold save set 1\nsecond"}) {
    WriteRecord(damaged);
    EXPECT_EQ(CompleteInterruptedSaveSet(), SetRecovery::Refused);
    EXPECT_EQ(CompleteInterruptedSaveSet(), SetRecovery::None);
  }
  EXPECT_EQ(folder.ReadBytes(".dravenfold/save-set.refused"), "dravenfold save set 1\nfirst");
  EXPECT_EQ(folder.ReadBytes(".dravenfold/save-set.refused.1"), "dravenfold save set 1\nsecond");
  EXPECT_EQ(folder.ReadBytes("data/b.dat"), "old b");
}

// A record refused long after it was written (a project opened again after months) is stamped
// with the time it was set aside, so that the bound on set-aside entries counts its age from
// then and does not remove it at the same start.
TEST(SaveSet, ARefusedRecordIsStampedWhenItIsSetAside) {
  TempFolder folder;
  fs::create_directories("data");
  WriteRecord("dravenfold save set 1\ndamaged");
  const auto written = fs::file_time_type::clock::now() - std::chrono::hours(24 * 90);
  fs::last_write_time(".dravenfold/save-set", written);
  EXPECT_EQ(CompleteInterruptedSaveSet(), SetRecovery::Refused);
  EXPECT_GT(fs::last_write_time(".dravenfold/save-set.refused"), fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// The keep folder is the programs' own, and refused when it leads outside the project or is no
// folder: nothing there is read, made, renamed or removed, and a set is not committed.
// A link to a folder inside the project is used.
TEST(SaveSet, KeepFolderThatLeadsOutsideOrIsNoFolderIsNeverUsed) {
  struct Case {
    const char* name;
    KeepFolderState state;
    void (*make)();
  };
  const Case cases[] = {
      {"a link to a folder outside", KeepFolderState::Outside,
       [] { fs::create_symlink(fs::absolute("../outside"), ".dravenfold"); }},
      {"a link to nothing", KeepFolderState::Outside, [] { fs::create_symlink("missing", ".dravenfold"); }},
      {"a file in its place", KeepFolderState::NotAFolder,
       [] { std::fclose(std::fopen(".dravenfold", "wb")); }},
      {"a link to a folder inside", KeepFolderState::Usable, [] {
         fs::create_directories("data/keep");
         fs::create_symlink("data/keep", ".dravenfold");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder outer;
    fs::create_directories("outside");
    const std::string record = "dravenfold save set 1\ndata/b.dat.dravenfold-0123abcd.tmp\tdata/b.dat\nend\n";
    outer.WriteBytes("outside/save-set", record);
    outer.WriteBytes("outside/save-set.new", "half");
    fs::create_directories("project/data");
    fs::current_path("project");
    c.make();
    outer.WriteBytes("project/data/b.dat", "old b");
    outer.WriteBytes("project/data/b.dat.dravenfold-0123abcd.tmp", "new b");
    EXPECT_EQ(CheckKeepFolder(), c.state);
    EXPECT_EQ(CompleteInterruptedSaveSet(), SetRecovery::None);
    EXPECT_EQ(outer.ReadBytes("outside/save-set"), record);
    EXPECT_EQ(outer.ReadBytes("outside/save-set.new"), "half");
    EXPECT_FALSE(fs::exists("../outside/save-set.lock"));
    EXPECT_EQ(outer.ReadBytes("project/data/b.dat"), "old b");
    bool committed = false;
    {
      SaveSet set;
      ASSERT_TRUE(Write("data\\b.dat", "newer b"));
      ASSERT_TRUE(Write("data\\c.dat", "c"));
      committed = set.Commit();
    }
    EXPECT_EQ(committed, c.state == KeepFolderState::Usable);
    EXPECT_EQ(outer.ReadBytes("project/data/b.dat"), committed ? "newer b" : "old b");
    EXPECT_FALSE(fs::exists("../outside/save-set.lock"));
    fs::current_path("..");
  }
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
