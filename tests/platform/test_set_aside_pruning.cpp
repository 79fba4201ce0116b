// What the programs set aside in the keep folder stays bounded: per kind the newest few are kept
// whatever their age, beyond them what was set aside long ago goes, and never more than the most
// are kept. Entries the programs did not make (other names, other kinds, links) are never
// counted or removed, and nothing outside the project is touched.

#include "platform/fs/save_set.h"
#include "platform/fs/set_aside_pruning.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kDay = 24 * 60 * 60;

// Gives `path` (a link itself, not what it leads to) the time stamp of `days` ago.
void SetAge(const fs::path& path, double days) {
  const std::time_t when = std::time(nullptr) - static_cast<std::time_t>(days * kDay);
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The three kinds of entry, each as the programs name and make it.
struct Kind {
  const char* label;
  std::string (*name)(int);
  bool folder;
};
const Kind kKinds[] = {
    {"save set set aside", [](int n) { return std::string(".dravenfold/set-aside") + (n ? "." + std::to_string(n) : ""); }, true},
    {"refused record", [](int n) { return std::string(".dravenfold/save-set.refused") + (n ? "." + std::to_string(n) : ""); }, false},
    {"recovery copies", [](int n) { return ".dravenfold/recovery-set-aside/" + std::to_string(4100 + n) + "-0badf00d"; }, true},
};

// Makes an entry of the kind with some content (a folder's nested files, too) and its age.
void MakeEntry(const TempFolder& folder, const Kind& kind, int n, double days) {
  const fs::path path = kind.name(n);
  fs::create_directories(path.parent_path());
  if (kind.folder) {
    fs::create_directories(path / "data" / "database");
    folder.WriteBytes((path / "data" / "database" / "Class.dat").string(), "kept work");
    folder.WriteBytes((path / "save-set").string(), "record");
  } else {
    folder.WriteBytes(path.string(), "dravenfold save set 1\ndamaged");
  }
  SetAge(path, days);
}

// Per kind: the entries' ages in days (entry n has the n-th age) and which of them stay.
struct AgeCase {
  const char* what;
  std::vector<double> days;
  std::set<int> kept;
};
const AgeCase kAgeCases[] = {
    {"three old ones are the newest: all stay", {40, 50, 60}, {0, 1, 2}},
    {"an old fourth goes", {40, 50, 60, 70}, {0, 1, 2}},
    {"recent ones stay past the newest three", {0, 1, 2, 3, 31}, {0, 1, 2, 3}},
    {"the newest three stay though old, the oldest goes", {1, 2, 40, 50}, {0, 1, 2}},
    {"order is by age, not by number", {60, 50, 1, 2}, {1, 2, 3}},
    {"never more than the most", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
};

TEST(SetAsidePruning, KeepsTheNewestAndTheRecentOfEachKind) {
  for (const Kind& kind : kKinds)
    for (const AgeCase& c : kAgeCases) {
      SCOPED_TRACE(std::string(kind.label) + ": " + c.what);
      TempFolder folder;
      for (std::size_t n = 0; n < c.days.size(); ++n) MakeEntry(folder, kind, static_cast<int>(n), c.days[n]);
      EXPECT_EQ(PruneSetAsideEntries(), static_cast<int>(c.days.size() - c.kept.size()));
      for (std::size_t n = 0; n < c.days.size(); ++n) {
        const fs::path path = kind.name(static_cast<int>(n));
        EXPECT_EQ(fs::exists(fs::symlink_status(path)), c.kept.count(static_cast<int>(n)) == 1) << path;
        if (kind.folder && c.kept.count(static_cast<int>(n))) {
          EXPECT_EQ(folder.ReadBytes((path / "data/database/Class.dat").string()), "kept work") << path;
        }
      }
    }
}

// Old entries the programs did not make sit beside four old ones of their own: only the oldest
// of those goes. The foreign ones are newer, so counting them among the newest would remove more.
TEST(SetAsidePruning, NeverCountsOrRemovesForeignDamagedOrLinkedEntries) {
  TempFolder folder;
  folder.WriteBytes("work/notes.txt", "a person's notes");
  for (const Kind& kind : kKinds)
    for (int n = 0; n < 4; ++n) MakeEntry(folder, kind, n, 40 + n);
  const std::vector<std::string> folders = {
      "set-aside.01", "set-aside.1000", "set-aside.x", "set-aside.", "set-aside-old", "Set-Aside.5", "save-set.refused.9",
      "recovery-set-aside/notes", "recovery-set-aside/123-ABCDEF12", "recovery-set-aside/123-abcdef1",
      "recovery-set-aside/-abcdef12", "recovery-set-aside/12-abcdef12x"};
  const std::vector<std::string> files = {"set-aside.7", "save-set.refused.x", "save-set.refused.01", "notes.txt",
                                          "recovery-set-aside/99-abcdef12"};
  const std::vector<std::string> links = {"set-aside.8", "save-set.refused.8", "recovery-set-aside/98-abcdef12"};
  for (const std::string& name : folders) fs::create_directories(".dravenfold/" + name);
  for (const std::string& name : files) folder.WriteBytes(".dravenfold/" + name, "mine");
  for (const std::string& name : links) fs::create_directory_symlink(fs::absolute("work"), ".dravenfold/" + name);
  for (const auto* list : {&folders, &files, &links})
    for (const std::string& name : *list) SetAge(".dravenfold/" + name, 35);

  EXPECT_EQ(PruneSetAsideEntries(), 3);
  for (const Kind& kind : kKinds) {
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(fs::exists(kind.name(n))) << kind.name(n);
    EXPECT_FALSE(fs::exists(kind.name(3))) << kind.name(3);
  }
  for (const auto* list : {&folders, &files, &links})
    for (const std::string& name : *list) EXPECT_TRUE(fs::exists(fs::symlink_status(".dravenfold/" + name))) << name;
  EXPECT_EQ(folder.ReadBytes("work/notes.txt"), "a person's notes");
}

// A link inside a removed entry is removed as a link: what it leads to outside stays.
TEST(SetAsidePruning, RemovingAnEntryNeverFollowsALinkInsideIt) {
  TempFolder folder;
  fs::create_directories("outside");
  folder.WriteBytes("outside/keep.txt", "outside");
  for (int n = 0; n < 4; ++n) MakeEntry(folder, kKinds[0], n, 40 + n);
  fs::create_directory_symlink(fs::absolute("outside"), ".dravenfold/set-aside.3/data/linked");
  fs::create_symlink(fs::absolute("outside/keep.txt"), ".dravenfold/set-aside.3/data/keep.txt");
  EXPECT_EQ(PruneSetAsideEntries(), 1);
  EXPECT_FALSE(fs::exists(fs::symlink_status(".dravenfold/set-aside.3")));
  EXPECT_EQ(folder.ReadBytes("outside/keep.txt"), "outside");
}

// A keep folder, or a folder of set-aside copies, that leads outside the project is left alone,
// with all it holds.
TEST(SetAsidePruning, NothingIsRemovedThroughAFolderThatLeadsOutside) {
  for (const char* link : {".dravenfold", ".dravenfold/recovery-set-aside"}) {
    SCOPED_TRACE(link);
    TempFolder folder;
    std::vector<std::string> outside;
    for (int n = 0; n < 5; ++n) {
      outside.push_back("outside/set-aside" + (n ? "." + std::to_string(n) : std::string()));
      outside.push_back("outside/" + std::to_string(4100 + n) + "-0badf00d");
    }
    for (const std::string& name : outside) {
      fs::create_directories(name);
      SetAge(name, 50);
    }
    fs::create_directories("project/data");
    fs::create_directories(fs::path("project") / link);
    fs::remove(fs::path("project") / link);
    fs::create_directory_symlink(fs::absolute("outside"), fs::path("project") / link);
    fs::current_path("project");
    EXPECT_EQ(PruneSetAsideEntries(), 0);
    fs::current_path("..");
    for (const std::string& name : outside) EXPECT_TRUE(fs::exists(name)) << name;
  }
}

}  // namespace
