// Where the export may write and what it leaves: a target that is the project, lies inside it
// or holds it is refused, a folder of the game's name that no export made is never replaced,
// an earlier export is replaced only when asked to; a killed export's leftovers are cleaned by
// the next one, and a full disk is named as such and leaves no game folder behind.

#include "editor/export/export_target.h"
#include "editor/export/game_export.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/text/cp932.h"
#include "shared/project/game_files.h"
#include "shared/project/project_paths.h"
#include "shared/records/cSystem.h"
#include "tests/editor/export/export_fixture.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace {

GameExportOptions OptionsInto(const std::string& target) {
  GameExportOptions options;
  options.targetFolder = target;
  options.gameProgram = DRAVENFOLD_GAME_PROGRAM;
  options.soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  return options;
}

void Write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void SetGameTitle(const std::string& title) {
  cSystem system;
  ASSERT_TRUE(system.LoadFile(ProjectPaths[kPathSystem]));
  system.m_strGameName = title;
  ASSERT_TRUE(system.SaveFile(ProjectPaths[kPathSystem]));
}

// A process id that ran and has ended.
pid_t EndedPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Every file below `root` with its bytes, links by their target.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> all = FilesBelow(root);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    if (entry.is_symlink()) all[entry.path().lexically_relative(root).string()] = "-> " + fs::read_symlink(entry).string();
  return all;
}

// Each layout: the game's title, where the project lies under the test's folder, what else
// stands there, and the target; then whether the export writes or is refused, and a word of
// the reason. The project and every planted file must survive a refusal.
TEST(ExportTarget, LayoutsThatWouldLoseDataAreRefusedWithTheReason) {
  enum Outcome { kWrites, kRefused };
  const struct {
    const char* title;
    const char* project;  // relative to the test's folder
    const char* planted;  // a file planted relative to the test's folder, or ""
    const char* target;   // relative to the test's folder
    Outcome outcome;
    const char* reason;   // in the message, for a refusal
  } cases[] = {
      {"Tale", "project", "", "out", kWrites, ""},
      {"Tale", "games/project", "", "games/out", kWrites, ""},
      {"image", "project", "", "project", kRefused, "プロジェクトのフォルダそのもの"},
      {"Tale", "project", "", "project/export", kRefused, "プロジェクトのフォルダの中"},
      {"Tale", "project", "", "project/image", kRefused, "プロジェクトのフォルダの中"},
      {"Tale", "project", "", "project/data/out", kRefused, "プロジェクトのフォルダの中"},
      {"project", "project", "project/notes.txt", ".", kRefused, "を含む"},
      {"Tale", "Tale/deeper/project", "Tale/notes.txt", ".", kRefused, "を含む"},
      {"Tale", "games/project", "", "..", kRefused, "を含む"},
      {"Tale", "project", "out/Tale/notes.txt", "out", kRefused, "以前に書き出したゲームではない"},
      {"Tale", "project", "out/Tale-1.0-x86_64.tar.gz", "out", kRefused, "以前に書き出したゲームのものではない"},
      {"Tale", "project", "elsewhere/notes.txt", "out", kRefused, "以前に書き出したゲームではない"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.project) + " -> " + c.target);
    SampleProjectCopy sample;
    const fs::path root = sample.Root();
    if (fs::path(c.project) != "project") {
      fs::create_directories((root / c.project).parent_path());
      fs::rename(sample.Project(), root / c.project);
      ASSERT_TRUE(SetCurrentFolder(FromHostPath((root / c.project).string())));
    }
    SetGameTitle(c.title);
    if (*c.planted) Write((root / c.planted).string(), "a designer's notes");
    if (std::string(c.planted) == "elsewhere/notes.txt") {  // a link of the game's name to a folder
      fs::create_directories(root / "out");
      fs::create_directory_symlink(root / "elsewhere", root / "out" / "Tale");
    }
    const auto before = Snapshot(root.string());
    const GameExportResult result = ExportGame(OptionsInto((root / c.target).lexically_normal().string()));
    EXPECT_EQ(result.ok, c.outcome == kWrites) << result.message;
    EXPECT_FALSE(result.earlierExport);
    if (c.outcome == kWrites) continue;
    EXPECT_NE(result.message.find(c.reason), std::string::npos) << Cp932ToUtf8(result.message);
    EXPECT_TRUE(Snapshot(root.string()) == before) << "something was written, moved or removed";
  }
}

// An earlier export is known by its mark and replaced only when the caller says so (the menu
// command asks, the command line wants --replace); its mark is what makes it replaceable.
TEST(ExportTarget, AnEarlierExportIsReplacedOnlyWhenTold) {
  SampleProjectCopy sample;
  const std::string out = sample.Root() + "/out";
  const GameExportResult first = ExportGame(OptionsInto(out));
  ASSERT_TRUE(first.ok) << first.message;
  EXPECT_TRUE(fs::is_regular_file(first.bundleFolder + "/" + kExportMark));
  Write(first.bundleFolder + "/player-notes.txt", "mine");

  const GameExportResult asked = ExportGame(OptionsInto(out));
  EXPECT_FALSE(asked.ok);
  EXPECT_TRUE(asked.earlierExport) << asked.message;
  EXPECT_TRUE(fs::exists(first.bundleFolder + "/player-notes.txt"));

  GameExportOptions replace = OptionsInto(out);
  replace.replaceEarlier = true;
  const GameExportResult second = ExportGame(replace);
  ASSERT_TRUE(second.ok) << second.message;
  EXPECT_FALSE(fs::exists(first.bundleFolder + "/player-notes.txt"));
  const std::string name = fs::path(first.bundleFolder).filename().string();
  EXPECT_EQ(EntriesOf(out), name + " " + name + "-1.0-x86_64.tar.gz");

  // The command line asks nothing: it refuses and says how to replace.
  const ProgramRun command = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {"--export-game", out, sample.Project()});
  EXPECT_EQ(command.exitCode, 1);
  EXPECT_NE(command.err.find("--replace replaces it"), std::string::npos) << command.err;
  EXPECT_TRUE(fs::is_regular_file(second.bundleFolder + "/" + kExportMark));

  // Without its mark the same folder is no longer the export's to replace.
  fs::remove(second.bundleFolder + "/" + kExportMark);
  const GameExportResult unmarked = ExportGame(replace);
  EXPECT_FALSE(unmarked.ok);
  EXPECT_FALSE(unmarked.earlierExport);
  EXPECT_TRUE(fs::is_regular_file(second.bundleFolder + "/play.sh"));
}

// The leftovers of exports that ended without cleaning up (their process gone) are removed by
// the next export into the folder; those of a running process, of another game and names
// that only look alike stay.
TEST(ExportTarget, NextExportRemovesOnlyItsOwnLeftoversOfEndedProcesses) {
  SampleProjectCopy sample;
  const std::string out = sample.Root() + "/out";
  const std::string name = GameFileName(ReadGameTitle());
  const std::string ended = std::to_string(EndedPid());
  const std::string running = std::to_string(getppid());
  const std::vector<std::string> removed = {"." + name + ".export-" + ended, "." + name + ".old-" + ended};
  const std::vector<std::string> kept = {"." + name + ".export-" + running, ".Other.export-" + ended,
                                         "." + name + ".export-" + ended + "x", name + ".export-" + ended,
                                         "." + name + ".old-"};
  for (const std::string& entry : removed) Write(out + "/" + entry + "/" + name + "/data/x", "half");
  for (const std::string& entry : kept) Write(out + "/" + entry + "/x", "someone's");
  const GameExportResult result = ExportGame(OptionsInto(out));
  ASSERT_TRUE(result.ok) << result.message;
  for (const std::string& entry : removed) EXPECT_FALSE(fs::exists(out + "/" + entry)) << entry;
  for (const std::string& entry : kept) EXPECT_TRUE(fs::exists(out + "/" + entry + "/x")) << entry;
}

// The command line export killed at random moments: each time the folder holds either no game
// or a whole earlier one with its archive, plus at most the killed run's own hidden leftovers;
// the next whole run leaves exactly the game and its archive.
TEST(ExportTarget, KilledExportsLeaveNothingTheNextRunKeeps) {
  SampleProjectCopy sample;
  const std::string out = sample.Root() + "/out";
  const std::string name = GameFileName(ReadGameTitle());
  const std::string archive = name + "-1.0-x86_64.tar.gz";
  std::mt19937 random(std::random_device{}());
  bool killedMidway = false;
  for (int run = 0; run < 6; ++run) {
    ChildProcess editor;
    std::string error;
    ASSERT_TRUE(editor.Start(DRAVENFOLD_EDITOR_PROGRAM,
                             {"--export-game", out, sample.Project(), "--replace"}, {}, &error))
        << error;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 1500)(random)));
    kill(editor.Pid(), SIGKILL);
    ASSERT_TRUE(editor.WaitFor(20000));
    killedMidway = killedMidway || WIFSIGNALED(editor.Status());
    std::error_code none;  // a run killed early made no folder yet
    for (const fs::directory_entry& entry : fs::directory_iterator(out, none)) {
      const std::string entryName = entry.path().filename().string();
      if (entryName[0] == '.') continue;  // the killed run's own, with its process id
      EXPECT_TRUE(entryName == name || entryName == archive) << entryName;
    }
    if (fs::exists(out + "/" + name)) {
      EXPECT_TRUE(fs::exists(out + "/" + name + "/" + kExportMark));
    }
  }
  EXPECT_TRUE(killedMidway) << "no run was killed before its end";
  const ProgramRun last =
      RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {"--export-game", out, sample.Project(), "--replace"});
  ASSERT_EQ(last.exitCode, 0) << last.err;
  EXPECT_EQ(EntriesOf(out), name + " " + archive);
}

// A small tmpfs of the test's own (mounting needs root; skipped otherwise), unmounted after.
class SmallDisk {
 public:
  SmallDisk(const std::string& folder, std::uint64_t bytes) : m_Folder(folder) {
    fs::create_directories(folder);
    m_Mounted = RunProgram("/bin/mount", {"-t", "tmpfs", "-o", "size=" + std::to_string(bytes), "tmpfs", folder})
                    .exitCode == 0;
  }
  ~SmallDisk() {
    if (m_Mounted) RunProgram("/bin/umount", {m_Folder});
  }
  bool Mounted() const { return m_Mounted; }

 private:
  std::string m_Folder;
  bool m_Mounted = false;
};

// The disk fills while the files are copied, and while the archive is written: the message
// says the disk is full (no compressor's chatter, no bare system error), and the folder holds
// no game folder, no archive and no leftovers.
TEST(ExportTarget, FullDiskIsNamedAndLeavesNoGameBehind) {
  SampleProjectCopy sample;
  const GameExportResult whole = ExportGame(OptionsInto(sample.Root() + "/whole"));
  ASSERT_TRUE(whole.ok) << whole.message;
  const std::uint64_t archiveBytes = fs::file_size(whole.archive);
  const struct {
    const char* when;
    std::uint64_t bytes;
  } cases[] = {
      {"copying", whole.bundleBytes / 2},
      {"archiving", whole.bundleBytes + archiveBytes / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    const std::string disk = sample.Root() + "/disk-" + c.when;
    SmallDisk small(disk, c.bytes);
    if (!small.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    const GameExportResult result = ExportGame(OptionsInto(disk + "/out"));
    const std::string message = Cp932ToUtf8(result.message);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("ディスクがいっぱいです"), std::string::npos) << message;
    EXPECT_EQ(message.find("GZIP"), std::string::npos) << message;
    EXPECT_EQ(message.find("Input/output error"), std::string::npos) << message;
    EXPECT_EQ(EntriesOf(disk + "/out"), "");
  }
}

}  // namespace
