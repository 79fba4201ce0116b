// Recovery copies on a copy of the sample project: what a quit signal writes (at once, even
// inside an open save; its list; a failure said at once), whose copies an Editor's end removes,
// and what the next start offers from a table of crafted recovery folders: only whole copies of
// their kind, of this project, newer than the saved files and of a group written whole.

#include "editor/shell/recovery_copies.h"
#include "editor/shell/start_recovery.h"
#include "platform/core/platform_report.h"
#include "platform/fs/save_set.h"
#include "platform/fs/set_aside_pruning.h"
#include "platform/text/cp932.h"
#include "shared/app/program_start.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/support/answering_boxes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStageFile = "data/stg/Stage01.stg2";
constexpr const char* kWorldMapFile = "data/database/WorldMap.dat";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

ino_t Inode(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_ino;
}

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The list's checksum, 64-bit FNV-1a, written out here from its definition.
std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t sum = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) sum = (sum ^ c) * 0x100000001b3ull;
  return sum;
}

// One file of a crafted folder of copies.
struct Copy {
  std::string path;   // the project path, '\' separators
  std::string bytes;  // on disk
  int group = 0;
  bool whole = true;
  bool listed = true;
  std::string listedBytes;  // what the list's size and sum describe; empty: `bytes`
};

// A dead Editor's folder of copies, made as the Editor makes it; `project` empty: this one.
fs::path CraftCopies(const std::string& owner, const std::vector<Copy>& copies, std::int64_t madeNs,
                     std::string project = std::string(), bool withList = true) {
  const fs::path folder = fs::path(".dravenfold/recovery") / owner;
  if (project.empty()) project = fs::canonical(fs::current_path()).string();
  std::string list = "dravenfold recovery copies 1\nproject\t" + project + "\nmade\t" + std::to_string(madeNs) + "\n";
  for (const Copy& copy : copies) {
    std::string host = copy.path;
    for (char& c : host) c = c == '\\' ? '/' : c;
    Write(folder / "files" / host, copy.bytes);
    if (!copy.listed) continue;
    const std::string& described = copy.listedBytes.empty() ? copy.bytes : copy.listedBytes;
    char fields[96];
    std::snprintf(fields, sizeof fields, "%d\t%s\t%zu\t%016llx\t", copy.group, copy.whole ? "whole" : "failed",
                  described.size(), static_cast<unsigned long long>(Fnv1a(described)));
    list += fields + copy.path + "\n";
  }
  if (withList) Write(folder / "list", list + "end\n");
  Write(folder / "lock", "");
  return folder;
}

// Every file's saved time an hour before now, so that copies made now are newer.
void AgeProjectFiles() {
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& entry : fs::recursive_directory_iterator("data"))
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), hourAgo);
}

// The state folder's folder of this project's copies (its name the list's sum of the project's path).
fs::path StateRecoveryFolder(const fs::path& state) {
  char name[20];
  std::snprintf(name, sizeof name, "%016llx",
                static_cast<unsigned long long>(Fnv1a(fs::canonical(fs::current_path()).string())));
  return state / "dravenfold" / "recovery" / name;
}

class RecoveryCopiesTest : public EditorProjectTest {
 protected:
  void SetUp() override {
    EditorProjectTest::SetUp();
    const char* state = std::getenv("XDG_STATE_HOME");
    previousState = state ? state : "";
    stateHome = fs::current_path() / "state-home";
    setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
  }
  void TearDown() override {
    SetRecoveryWriter(kQuitQuestionWorldMap, nullptr);
    SetRecoveryWriter(kQuitQuestionDatabase, nullptr);
    DiscardRecoveryCopies();
    setenv("XDG_STATE_HOME", previousState.c_str(), 1);
    EditorProjectTest::TearDown();
  }
  // This Editor's folder as a dead Editor's would be: copied under another name.
  fs::path OwnCopiesAsADeadEditors(const fs::path& root = ".dravenfold/recovery") {
    for (const auto& entry : fs::directory_iterator(root)) {
      const fs::path dead = root / "dead";
      fs::copy(entry.path(), dead, fs::copy_options::recursive);
      return dead;
    }
    return fs::path();
  }
  // The next start offers the dead Editor's copy of the world map, はい puts it in place, and its
  // folder goes.
  static void ExpectTheWorldMapCopyOfferedAndRestored(const fs::path& dead) {
    const ino_t before = Inode(kWorldMapFile);
    AnsweringBoxes yes(IDYES);
    OfferRecoveryCopies();
    ASSERT_EQ(yes.texts.size(), 1u);
    EXPECT_NE(yes.texts[0].find("data\\database\\WorldMap.dat"), std::string::npos) << yes.texts[0];
    EXPECT_NE(Inode(kWorldMapFile), before) << "the copy was not put in place";
    EXPECT_FALSE(fs::exists(dead));
  }

  std::string previousState;
  fs::path stateHome;
};

// A quit signal while a box inside a save is open writes its copies at once: they are not
// temporaries of the open save, so the sweep after a kill leaves them, and the next start
// puts them in place.
TEST_F(RecoveryCopiesTest, CopiesWrittenInsideAnOpenSaveSurviveTheSweepAndAreRestored) {
  AgeProjectFiles();
  SetRecoveryWriter(kQuitQuestionWorldMap, [] { return SaveRecoveryCopy(ProjectWorldMap(), ProjectPaths[kPathWorldMap]); });
  SetRecoveryWriter(kQuitQuestionDatabase, [] { return 0; });  // nothing unsaved there: no failure
  const std::string saved = Read(kWorldMapFile);
  {
    SaveSet save;  // a save whose box is open when the signal comes
    EXPECT_EQ(WriteRecoveryCopies(), 1);
  }  // killed: the save never commits
  EXPECT_TRUE(boxes->texts.empty()) << boxes->texts[0];
  RemoveStaleTemporariesOfProject();
  const fs::path dead = OwnCopiesAsADeadEditors();
  ASSERT_FALSE(dead.empty()) << "no folder of copies";
  EXPECT_EQ(Read(dead / "files" / kWorldMapFile), saved);
  ExpectTheWorldMapCopyOfferedAndRestored(dead);
}

// SIGTERM, キャンセル, the work saved later, then a kill: the copies stand for work that is saved
// now, so the next start neither offers them nor puts them over the newer file.
TEST_F(RecoveryCopiesTest, CopiesOlderThanTheSavedFileAreNotOffered) {
  AgeProjectFiles();
  SetRecoveryWriter(kQuitQuestionWorldMap, [] { return SaveRecoveryCopy(ProjectWorldMap(), ProjectPaths[kPathWorldMap]); });
  ASSERT_EQ(WriteRecoveryCopies(), 1);
  ASSERT_TRUE(ProjectWorldMap().SaveFile(ProjectPaths[kPathWorldMap]));
  const fs::path dead = OwnCopiesAsADeadEditors();
  const ino_t saved = Inode(kWorldMapFile);
  AnsweringBoxes yes(IDYES);
  OfferRecoveryCopies();
  EXPECT_TRUE(yes.texts.empty()) << yes.texts[0];
  EXPECT_EQ(Inode(kWorldMapFile), saved);
  EXPECT_FALSE(fs::exists(dead));
}

// A writer that could not write all its copies (a full disk): said at once in a box naming the
// work, and the next start does not offer what it did write.
TEST_F(RecoveryCopiesTest, AnIncompleteGroupIsSaidAtOnceAndNeverOffered) {
  AgeProjectFiles();
  SetRecoveryWriter(kQuitQuestionDatabase, [] {
    SaveRecoveryCopy(ProjectWorldMap(), ProjectPaths[kPathWorldMap]);
    return -1;  // the next file of the database failed
  });
  EXPECT_EQ(WriteRecoveryCopies(), 0);
  ASSERT_EQ(boxes->texts.size(), 1u);
  EXPECT_NE(boxes->texts[0].find("回復用コピーを書けませんでした"), std::string::npos) << boxes->texts[0];
  EXPECT_NE(boxes->texts[0].find("データベース"), std::string::npos) << boxes->texts[0];
  const fs::path dead = OwnCopiesAsADeadEditors();
  const ino_t saved = Inode(kWorldMapFile);
  AnsweringBoxes yes(IDYES);
  OfferRecoveryCopies();
  ASSERT_EQ(yes.texts.size(), 1u);
  EXPECT_NE(yes.texts[0].find("書き込みが途中で失敗しました"), std::string::npos) << yes.texts[0];
  EXPECT_EQ(yes.texts[0].find("置き換えますか"), std::string::npos) << "offered: " << yes.texts[0];
  EXPECT_EQ(Inode(kWorldMapFile), saved);
  EXPECT_TRUE(fs::exists(fs::path(".dravenfold/recovery-set-aside/dead/files") / kWorldMapFile));
}

// Two Editors on one project: the normal end of one removes its own copies only, and a start
// never offers (or removes) the copies of an Editor still running.
TEST_F(RecoveryCopiesTest, EachEditorsCopiesAreItsOwn) {
  AgeProjectFiles();
  const fs::path other = CraftCopies("other", {{"data\\stg\\Stage01.stg2", Read("data/stg/Stage02.stg2")}}, NowNs());
  const int running = ::open((other / "lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(running, 0);
  ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
  const std::string stage = Read(kStageFile);
  AnsweringBoxes yes(IDYES);
  OfferRecoveryCopies();
  EXPECT_TRUE(yes.texts.empty());
  EXPECT_EQ(Read(kStageFile), stage);
  SetRecoveryWriter(kQuitQuestionWorldMap, [] { return SaveRecoveryCopy(ProjectWorldMap(), ProjectPaths[kPathWorldMap]); });
  ASSERT_EQ(WriteRecoveryCopies(), 1);
  DiscardRecoveryCopies();
  EXPECT_TRUE(fs::exists(other / "files/data/stg/Stage01.stg2"));
  EXPECT_TRUE(fs::exists(other / "list"));
  ::close(running);
  OfferRecoveryCopies();  // the other Editor was killed: its copies are offered now
  ASSERT_EQ(yes.texts.size(), 1u);
  EXPECT_EQ(Read(kStageFile), Read("data/stg/Stage02.stg2"));
}

// A save interrupted by a kill that cannot be finished: a file's name is now a folder, or the
// record names a temporary that is not the Editor's own (a hard link to another file, content
// not of its file's kind). The Editor's start goes on, and before anything else
// is asked a box says the save could not be finished, which files keep their old content and
// where the new content is kept; no file of the set is put in place.
TEST_F(RecoveryCopiesTest, AnInterruptedSaveSetAsideAtStartIsSaidInABox) {
  struct Case {
    const char* name;
    void (*plant)();
    const char* said;  // the reason in the box
  };
  const Case cases[] = {
      {"a folder in place of a file",
       [] {
         fs::create_directories("data/Blocked.dat");
         Write("data/Blocked.dat.dravenfold-0000000b.tmp", "new blocked");
       },
       "data/Blocked.dat: its name is taken by a folder"},
      {"a hard link to another file",
       [] {
         Write("elsewhere/secret.dat", "another file");
         fs::create_hard_link("elsewhere/secret.dat", "data/database/Enemy.dat.dravenfold-0000000b.tmp");
       },
       "data/database/Enemy.dat: its new content is a link to another file"},
      {"content that is not an enemy list",
       [] { Write("data/database/Enemy.dat.dravenfold-0000000b.tmp", "anything at all"); },
       "data/database/Enemy.dat: its new content is not of its kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes->texts.clear();
    fs::remove_all(".dravenfold");
    fs::create_directories(".dravenfold");
    const std::string system = Read("data/database/System.dat");
    const std::string enemy = Read("data/database/Enemy.dat");
    // The new system record: whole and of its kind, another game name.
    cSystem changed;
    ASSERT_TRUE(changed.LoadFile("data\\database\\System.dat"));
    changed.m_strGameName = "新しいゲーム";
    ASSERT_TRUE(changed.SaveFile("data\\database\\System.dat.dravenfold-0000000a.tmp"));
    const std::string newSystem = Read("data/database/System.dat.dravenfold-0000000a.tmp");
    ASSERT_NE(newSystem, system);
    c.plant();
    const std::string second = fs::exists("data/Blocked.dat") ? "data/Blocked.dat" : "data/database/Enemy.dat";
    Write(".dravenfold/save-set",
          "dravenfold save set 1\n"
          "data/database/System.dat.dravenfold-0000000a.tmp\tdata/database/System.dat\n" +
              second + ".dravenfold-0000000b.tmp\t" + second + "\nend\n");
    const ProgramStartInfo editor{"Report_Editor.txt", "EC_Editor.txt", 0, true};
    testing::internal::CaptureStderr();
    const bool started = StartProgramIn(std::string(), editor);
    testing::internal::GetCapturedStderr();
    ReleaseHeldReport();
    EXPECT_TRUE(started);
    RecoverInterruptedSaves();
    SetPlatformReportHook(nullptr);
    ASSERT_EQ(boxes->texts.size(), 1u);
    const std::string box = Cp932ToUtf8(boxes->texts[0]);
    EXPECT_NE(box.find(u8"前回中断された保存を完了できませんでした"), std::string::npos) << box;
    EXPECT_NE(box.find(c.said), std::string::npos) << box;
    EXPECT_NE(box.find("data/database/System.dat"), std::string::npos) << box;
    EXPECT_NE(box.find(u8".dravenfold/set-aside に残してあります"), std::string::npos) << box;
    EXPECT_EQ(Read("data/database/System.dat"), system);
    EXPECT_EQ(Read("data/database/Enemy.dat"), enemy);
    EXPECT_EQ(Read(".dravenfold/set-aside/data/database/System.dat"), newSystem);
    EXPECT_FALSE(fs::exists(".dravenfold/set-aside/data/database/Enemy.dat"));
    if (fs::exists("elsewhere/secret.dat")) {
      EXPECT_EQ(Read("elsewhere/secret.dat"), "another file");
    }
    fs::remove_all("data/Blocked.dat");
    fs::remove_all("elsewhere");
  }
}

// Crafted folders of a dead Editor: what the next start shows, puts in place and leaves on disk.
TEST_F(RecoveryCopiesTest, StartPutsInPlaceOnlyWholeCopiesOfTheirKindNewerThanTheSavedFiles) {
  struct Case {
    const char* name;
    std::vector<Copy> (*copies)();
    bool list = true;
    bool thisProject = true;
    bool savedAfter = false;
    const char* shown;  // in the box; null: no box
    bool replaced;      // Stage01.stg2 is the copy afterwards
    const char* after;  // where the folder is afterwards: "gone", "aside"
  };
  static std::string good;
  good = Read("data/stg/Stage02.stg2");
  const std::string saved = Read(kStageFile);
  ASSERT_TRUE(good != saved);
  const Case cases[] = {
      {"whole, of its kind, newer", [] { return std::vector<Copy>{{"data\\stg\\Stage01.stg2", good}}; }, true, true,
       false, "置き換えますか", true, "gone"},
      {"the stage saved after the copy", [] { return std::vector<Copy>{{"data\\stg\\Stage01.stg2", good}}; }, true,
       true, true, nullptr, false, "gone"},
      {"cut short", [] { return std::vector<Copy>{{"data\\stg\\Stage01.stg2", good.substr(0, good.size() / 2), 0,
                                                  true, true, good}}; },
       true, true, false, "壊れています", false, "aside"},
      {"listed, but of a newer version", [] {
         std::string newer = good;
         newer[0] = static_cast<char>(0x7f), newer[1] = static_cast<char>(0x7f);
         return std::vector<Copy>{{"data\\stg\\Stage01.stg2", newer}};
       },
       true, true, false, "このファイルの種類として読めません", false, "aside"},
      {"a text named MapChip.png beside a good stage", [] {
         return std::vector<Copy>{{"data\\stg\\Stage01.stg2", good},
                                  {"data\\MapChip.png", "not a picture", 0, true, false}};
       },
       true, true, false, "一覧にないファイルです", true, "aside"},
      {"a picture listed as a copy", [] {
         return std::vector<Copy>{{"data\\MapChip.png", "not a picture"}};
       },
       true, true, false, "このファイルの種類として読めません", false, "aside"},
      {"another project's", [] { return std::vector<Copy>{{"data\\stg\\Stage01.stg2", good}}; }, true, false, false,
       "別のプロジェクトのコピーです", false, "aside"},
      {"no list (killed while writing)", [] { return std::vector<Copy>{{"data\\stg\\Stage01.stg2", good}}; }, false,
       true, false, "一覧がありません", false, "aside"},
      {"a stage whose group partner failed", [] {
         return std::vector<Copy>{{"data\\stg\\Stage01.stg2", good, 3}, {"data\\database\\Class.dat", "", 3, false}};
       },
       true, true, false, "同時に書いたコピーが使えません", false, "aside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgeProjectFiles();
    const fs::path folder = CraftCopies("dead", c.copies(), NowNs(), c.thisProject ? "" : "/elsewhere/project", c.list);
    if (c.savedAfter) fs::last_write_time(kStageFile, fs::file_time_type::clock::now() + std::chrono::seconds(1));
    AnsweringBoxes yes(IDYES);
    OfferRecoveryCopies();
    if (c.shown) {
      EXPECT_EQ(yes.texts.size(), 1u);
      EXPECT_TRUE(!yes.texts.empty() && yes.texts[0].find(c.shown) != std::string::npos)
          << (yes.texts.empty() ? "no box" : yes.texts[0]);
    } else {
      EXPECT_TRUE(yes.texts.empty());
    }
    if (c.replaced && !yes.texts.empty()) {
      // The box says when the copies were made.
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      char today[16];
      std::strftime(today, sizeof today, "%Y/%m/%d", &local);
      EXPECT_NE(yes.texts[0].find(std::string(today) + " "), std::string::npos) << yes.texts[0];
    }
    EXPECT_EQ(Read(kStageFile) == good, c.replaced) << "the stage file is " << (c.replaced ? "not " : "") << "the copy";
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(fs::exists(".dravenfold/recovery-set-aside/dead"), std::string(c.after) == "aside");
    Write(kStageFile, saved);
    fs::remove_all(".dravenfold");
  }
}

// A quit signal while the project's recovery folder cannot be made or written: the copy is kept
// in the state folder and the next start offers it; where neither can hold it, a box says at
// once that the unsaved work is lost with a kill.
TEST_F(RecoveryCopiesTest, AnUnusableRecoveryFolderKeepsTheCopyInTheStateFolder) {
  struct Case {
    const char* name;
    bool otherUser;        // .dravenfold/recovery another user's (needs root to make)
    bool recoveryIsFile;   // a plain file in its place
    bool stateUnusable;    // the state folder a file too
    int written;
  };
  const Case cases[] = {
      {"the recovery folder a plain file", false, true, false, 1},
      {"the recovery folder another user's", true, false, false, 1},
      {"neither the recovery folder nor the state folder", false, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherUser && ::geteuid() != 0) continue;
    AgeProjectFiles();
    fs::remove_all(".dravenfold");
    fs::remove_all(stateHome);
    fs::create_directories(".dravenfold");
    if (c.recoveryIsFile) Write(".dravenfold/recovery", "not a folder");
    if (c.otherUser) {
      fs::create_directories(".dravenfold/recovery");
      ASSERT_EQ(::chmod(".dravenfold/recovery", 0755), 0);
      ASSERT_EQ(::chmod(".", 0777), 0);  // the project itself writable by the Editor's user
      fs::create_directories(stateHome);
      ASSERT_EQ(::chown(stateHome.c_str(), 65534, 65534), 0);
    }
    if (c.stateUnusable) Write(stateHome, "not a folder");
    SetRecoveryWriter(kQuitQuestionWorldMap, [] { return SaveRecoveryCopy(ProjectWorldMap(), ProjectPaths[kPathWorldMap]); });
    boxes->texts.clear();
    if (c.otherUser) {
      ASSERT_EQ(::seteuid(65534), 0);
    }
    const int written = WriteRecoveryCopies();
    if (c.otherUser) {
      ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_EQ(written, c.written);
    if (c.written == 0) {
      ASSERT_EQ(boxes->texts.size(), 1u);
      EXPECT_NE(boxes->texts[0].find("回復用コピーを作れませんでした"), std::string::npos) << boxes->texts[0];
      DiscardRecoveryCopies();
      continue;
    }
    EXPECT_TRUE(boxes->texts.empty()) << boxes->texts[0];
    const fs::path root = StateRecoveryFolder(stateHome);
    ASSERT_TRUE(fs::is_directory(root));
    const fs::path dead = OwnCopiesAsADeadEditors(root);
    ASSERT_FALSE(dead.empty());
    EXPECT_EQ(Read(dead / "files" / kWorldMapFile), Read(kWorldMapFile));
    DiscardRecoveryCopies();
    ExpectTheWorldMapCopyOfferedAndRestored(dead);
  }
}

// Copies this user cannot remove (another user's, in a folder this user may not change): offered
// once; after いいえ the next start does not offer them again.
TEST_F(RecoveryCopiesTest, CopiesThatCannotBeRemovedAreOfferedOnce) {
  if (::geteuid() != 0) GTEST_SKIP() << "making another user's copies needs root";
  AgeProjectFiles();
  const fs::path folder = CraftCopies("4242-0badf00d", {{"data\\stg\\Stage01.stg2", Read("data/stg/Stage02.stg2")}}, NowNs());
  ASSERT_EQ(::chmod(".dravenfold/recovery", 0755), 0);
  ASSERT_EQ(::chmod(".dravenfold", 0755), 0);
  ASSERT_EQ(::chmod(".", 0755), 0);  // the project readable by the Editor's user
  fs::create_directories(stateHome);
  ASSERT_EQ(::chown(stateHome.c_str(), 65534, 65534), 0);
  const std::string stage = Read(kStageFile);
  AnsweringBoxes no(IDNO);
  for (int start = 0; start < 2; ++start) {
    ASSERT_EQ(::seteuid(65534), 0);
    OfferRecoveryCopies();
    ASSERT_EQ(::seteuid(0), 0);
  }
  EXPECT_EQ(no.texts.size(), 1u) << "offered at every start";
  EXPECT_EQ(Read(kStageFile), stage);
  EXPECT_TRUE(fs::exists(folder));
}

// Copies refused at start are moved aside and stamped with that moment: the clean-up of what was
// set aside long ago keeps them though their content is older than its bound.
TEST_F(RecoveryCopiesTest, RefusedCopiesAreStampedWhenSetAside) {
  for (int n = 0; n < kSetAsideKeptAlways; ++n) {
    const fs::path newer = fs::path(".dravenfold/recovery-set-aside") / (std::to_string(100 + n) + "-0badf00d");
    Write(newer / "files/x", "x");
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(newer, dayAgo);
  }
  const fs::path dead = CraftCopies("4343-0badf00d", {{"data\\stg\\Stage01.stg2", "cut"}}, NowNs(), "/elsewhere/project");
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 40);
  for (const auto& entry : fs::recursive_directory_iterator(dead)) fs::last_write_time(entry.path(), longAgo);
  fs::last_write_time(dead, longAgo);
  AnsweringBoxes ok(IDOK);
  OfferRecoveryCopies();
  ASSERT_EQ(ok.texts.size(), 1u);
  const fs::path aside = ".dravenfold/recovery-set-aside/4343-0badf00d";
  ASSERT_TRUE(fs::exists(aside));
  PruneSetAsideEntries();
  EXPECT_TRUE(fs::exists(aside)) << "a copy set aside today went with the old ones";
}

// The reasons a copy is refused go into the report in its own encoding (CP932), not UTF-8.
TEST_F(RecoveryCopiesTest, RefusalReasonsAreWrittenInTheReportsEncoding) {
  ASSERT_TRUE(CreateReportFile("Report_Editor.txt"));
  CraftCopies("4444-0badf00d", {{"data\\stg\\Stage01.stg2", "cut"}}, NowNs(), "/elsewhere/project");
  AnsweringBoxes ok(IDOK);
  OfferRecoveryCopies();
  const std::string report = Read("Report_Editor.txt");
  EXPECT_NE(report.find(std::string("(") + "別のプロジェクトのコピーです" + ")"), std::string::npos) << report;
  EXPECT_EQ(report.find(u8"別のプロジェクト"), std::string::npos) << "UTF-8 in the report";
}

}  // namespace
