// The Editor program itself, started as a child process on a copy of the sample project
// (offscreen): a second Editor with nobody to ask leaves the first alone, and a stop request
// ends a waiting Editor through its own shut-down.

#include "platform/ipc/ChildProcess.h"
#include "platform/ipc/copy_data.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/support/image_files.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class EditorProgramTest : public EditorProjectTest {
 protected:
  EditorProgramTest() { loadAtSetUp = false; }
  void SetUp() override {
    runtime = std::make_unique<PrivateRuntimeFolder>();
    EditorProjectTest::SetUp();
  }
  void TearDown() override {
    for (ChildProcess* child : {&first, &second})
      if (child->Running()) {
        kill(child->Pid(), SIGKILL);
        child->WaitFor(5000);
      }
    EditorProjectTest::TearDown();
    runtime.reset();
  }
  bool StartEditor(ChildProcess& child) {
    std::string error;
    bool ok = child.Start(DRAVENFOLD_EDITOR_PROGRAM, {folder->path()}, {"QT_QPA_PLATFORM=offscreen"}, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  // The frame's notice socket appears once start-up has created the frame.
  bool WaitUntilListening(ChildProcess& child) {
    const std::string socket = CopyDataSocketPath("DravenfoldWorkbench2_Editor");
    for (int i = 0; i < 300; ++i) {
      if (fs::exists(socket)) return true;
      if (child.Poll()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // The process has its own handler for `signal` (the SigCgt mask of /proc/<pid>/status).
  static bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
  }

  std::unique_ptr<PrivateRuntimeFolder> runtime;
  ChildProcess first, second;
};

// The second start on the same folder gives its reason on its terminal and leaves the running
// Editor's report as it was: that report still opens with the first start's lines, and the first
// Editor's closing line ends it.
TEST_F(EditorProgramTest, SecondEditorWithNobodyToAskLeavesTheFirstAlone) {
  ASSERT_TRUE(StartEditor(first));
  ASSERT_TRUE(WaitUntilListening(first));
  const std::string before = folder->ReadBytes("Report_Editor.txt");
  ASSERT_EQ(before.rfind("App : ver 240\r\n", 0), 0u) << before;
  // The second Editor's standard error goes to a file of the test.
  const std::string terminal = folder->path() + "/second-stderr.txt";
  int saved = dup(STDERR_FILENO);
  int file = open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, STDERR_FILENO);
  bool started = StartEditor(second);
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(file);
  ASSERT_TRUE(started);
  ASSERT_TRUE(second.WaitFor(20000));
  EXPECT_TRUE(WIFEXITED(second.Status()));
  EXPECT_FALSE(first.Poll());
  EXPECT_NE(folder->ReadBytes("second-stderr.txt").find("another Editor is running"), std::string::npos);
  const std::string during = folder->ReadBytes("Report_Editor.txt");
  EXPECT_EQ(during.substr(0, before.size()), before) << during;
  EXPECT_EQ(during.find("another Editor is running"), std::string::npos) << during;
  kill(first.Pid(), SIGTERM);
  ASSERT_TRUE(first.WaitFor(20000));
  const std::string report = folder->ReadBytes("Report_Editor.txt");
  EXPECT_EQ(report.rfind("App : ver 240\r\n", 0), 0u);
  EXPECT_EQ(report.find("App : ver 240", 1), std::string::npos) << "one start in the report";
  const std::string end = "App : end\r\n";
  ASSERT_GE(report.size(), end.size());
  EXPECT_EQ(report.substr(report.size() - end.size()), end);
}

// A stop request closes the frame as its close box does: the quit question (answered by its
// default button with nobody to see it) and the shut-down that writes the configuration. An
// Editor that listens already catches the request: whoever sees its socket may send one at once.
// How little a waiting Editor uses of a core is measured by bench_editor_idle.
TEST_F(EditorProgramTest, WaitingEditorEndsThroughItsShutDown) {
  ASSERT_TRUE(StartEditor(first));
  ASSERT_TRUE(WaitUntilListening(first));
  ASSERT_TRUE(Catches(first.Pid(), SIGTERM));
  fs::remove(HostPath("e_data\\EditConfig.dat"));
  kill(first.Pid(), SIGTERM);
  ASSERT_TRUE(first.WaitFor(20000));
  EXPECT_TRUE(WIFEXITED(first.Status()));
  EXPECT_TRUE(fs::exists(HostPath("e_data\\EditConfig.dat")));
  EXPECT_NE(folder->ReadBytes("Report_Editor.txt").find("App : end"), std::string::npos);
}

// Every file of the project (its report aside): its bytes and its time stamp in nanoseconds.
std::map<std::string, std::pair<std::string, std::int64_t>> ProjectFiles(const TempFolder& folder) {
  std::map<std::string, std::pair<std::string, std::int64_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
    struct stat st;
    if (!entry.is_regular_file() || ::stat(entry.path().c_str(), &st) != 0) continue;
    const std::string name = fs::relative(entry.path(), folder.path()).string();
    if (name == "Report_Editor.txt") continue;
    files[name] = {folder.ReadBytes(name), std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
  }
  return files;
}

// An Editor started and ended by the quit signal with nothing changed writes no file of the
// project: each keeps its bytes and its time stamp (a second Editor took a rewrite for a change
// made by another program). The first end may add the Editor's own settings and the lock of its
// keep folder; the second adds nothing.
TEST_F(EditorProgramTest, QuittingWithNoChangeLeavesEveryProjectFileAsItWas) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const auto before = ProjectFiles(*folder);
    ASSERT_TRUE(before.count("data/GValInfo.dat"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a rewrite gets another stamp
    ChildProcess editor;
    ASSERT_TRUE(StartEditor(editor));
    ASSERT_TRUE(WaitUntilListening(editor));
    kill(editor.Pid(), SIGTERM);
    ASSERT_TRUE(editor.WaitFor(20000));
    EXPECT_TRUE(WIFEXITED(editor.Status()) && WEXITSTATUS(editor.Status()) == 0) << editor.Status();
    const auto after = ProjectFiles(*folder);
    for (const auto& [name, file] : after) {
      auto old = before.find(name);
      if (old == before.end()) {
        if (run > 0 || (name.rfind("e_data/", 0) != 0 && name.rfind(".dravenfold/", 0) != 0))
          ADD_FAILURE() << name << " was added";
        continue;
      }
      EXPECT_TRUE(file.first == old->second.first) << name << " has other bytes";
      EXPECT_EQ(file.second, old->second.second) << name << " was written again";
    }
    for (const auto& [name, file] : before) EXPECT_TRUE(after.count(name)) << name << " was removed";
  }
}

// The project's ".dravenfold" is a link to a folder outside it, holding a save record and a
// dead Editor's recovery copies: the Editor refuses the start with status 1, offers and moves
// nothing, and the outside folder is as it was.
TEST_F(EditorProgramTest, AKeepFolderLinkedOutsideTheProjectEndsTheStart) {
  const fs::path outside = fs::path(folder->path()).parent_path() / (fs::path(folder->path()).filename().string() + "-outside");
  fs::create_directories(outside / "recovery/1-00000001/files/data/stg");
  std::ofstream(outside / "save-set") << "dravenfold save set 1\ndata/a.dat.dravenfold-0000000a.tmp\tdata/a.dat\nend\n";
  std::ofstream(outside / "recovery/1-00000001/files/data/stg/Stage01.stg2") << "a copy";
  std::ofstream(outside / "recovery/1-00000001/list") << "dravenfold recovery copies 1\n";
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::recursive_directory_iterator(outside))
    before[entry.path().string()] = entry.is_regular_file() ? folder->ReadBytes(entry.path().string()) : "(folder)";
  fs::create_directory_symlink(outside, ".dravenfold");
  const std::string stage = folder->ReadBytes("data/stg/Stage01.stg2");
  ASSERT_TRUE(StartEditor(first));
  ASSERT_TRUE(first.WaitFor(20000));
  EXPECT_TRUE(WIFEXITED(first.Status()) && WEXITSTATUS(first.Status()) == 1) << first.Status();
  std::map<std::string, std::string> after;
  for (const auto& entry : fs::recursive_directory_iterator(outside))
    after[entry.path().string()] = entry.is_regular_file() ? folder->ReadBytes(entry.path().string()) : "(folder)";
  EXPECT_EQ(after, before);
  EXPECT_EQ(folder->ReadBytes("data/stg/Stage01.stg2"), stage);
  EXPECT_NE(folder->ReadBytes("Report_Editor.txt").find(".dravenfold is a link that leads outside the project folder"),
            std::string::npos);
  fs::remove_all(outside);
}

// Under a file-size limit (ulimit -f) smaller than its report, the Editor's writes past the
// limit fail and it goes on to its end instead of being ended by SIGXFSZ.
TEST_F(EditorProgramTest, AFileSizeLimitFailsTheWritesWithoutEndingTheEditor) {
  constexpr long kLimit = 256;
  const ProgramRun run = RunProgramUnderFileSizeLimit(
      DRAVENFOLD_EDITOR_PROGRAM, {folder->path()}, {"QT_QPA_PLATFORM=offscreen", "DRAVENFOLD_FIRST_PAINT_EXIT=1"},
      kLimit);
  EXPECT_EQ(run.exitCode, 0) << run.err;  // the end that follows the first paint
  EXPECT_EQ(fs::file_size(HostPath("Report_Editor.txt")), static_cast<std::uintmax_t>(kLimit));
}

// A required picture that is missing or damaged ends the start before any window is made, with a
// failure status; the pictures whose decoding waits are still looked at first.
TEST_F(EditorProgramTest, MissingOrDamagedRequiredPictureEndsTheStartBeforeAnyWindow) {
  const std::string sound = folder->ReadBytes("image/Effect3.png");
  ASSERT_FALSE(sound.empty());
  auto black = [](int pixels) { return std::vector<std::uint32_t>(static_cast<std::size_t>(pixels), 0xFF000000); };
  const struct {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"missing", [&] { fs::remove(HostPath("image\\Effect3.png")); }},
      {"cut short", [&] { folder->WriteBytes("image/Effect3.png", sound.substr(0, sound.size() - 20)); }},
      // Sound files, but past the largest side a picture may have.
      {"wide and low", [&] { folder->WriteBytes("image/Effect3.png", MakePng(16385, 1, 24, black(16385))); }},
      {"tall and narrow", [&] { folder->WriteBytes("image/Effect3.png", MakePng(1, 16385, 24, black(16385))); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    const ProgramRun run = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {folder->path()},
                                      {"QT_QPA_PLATFORM=offscreen", "DRAVENFOLD_FIRST_PAINT_EXIT=1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("phase project-load-start"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("phase windows-made"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("first-paint"), std::string::npos) << run.out;
  }
  // Repaired, the same project opens.
  folder->WriteBytes("image/Effect3.png", sound);
  const ProgramRun run = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {folder->path()},
                                    {"QT_QPA_PLATFORM=offscreen", "DRAVENFOLD_FIRST_PAINT_EXIT=1"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("first-paint"), std::string::npos) << run.out;
}

}  // namespace

TEST(EditorCommandLine, HelpVersionAndRefusedOptions) {
  ExpectProgramCommandLine(DRAVENFOLD_EDITOR_PROGRAM, "dravenfold-editor",
                           {"DRAVENFOLD_FIRST_PAINT_EXIT", "XDG_STATE_HOME", "QT_SCALE_FACTOR"});
}
