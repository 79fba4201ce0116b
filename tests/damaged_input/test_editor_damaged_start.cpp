// The Editor program started on a copy of the sample project in which one of its files is
// damaged (cut, emptied, of a newer version, with a lowered count or bytes left after its
// records, larger than its kind can be), offscreen, as a child process.
// Expected: a required file ends the start with a failure status and its name in the report; an
// optional one (the event palette, the Editor's configuration) is named in the report and the
// Editor runs on; and in every case the damaged file is left exactly as it was, also after a
// stop request has taken the Editor through its shut-down saves. Also: a configuration linked
// to a file outside the project is not written through, and a closed terminal (SIGHUP) ends the
// Editor through its shut-down.

#include "platform/ipc/ChildProcess.h"
#include "platform/ipc/copy_data.h"
#include "shared/files/data_version.h"
#include "shared/records/cEditConfig.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/support/private_runtime_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// Whether a box line of the report ("[box] caption : text") names `path`.
bool BoxNamed(const std::string& report, const std::string& path) {
  for (std::size_t at = report.find("[box]"); at != std::string::npos; at = report.find("[box]", at + 1)) {
    std::size_t end = report.find('\n', at);
    if (report.substr(at, end == std::string::npos ? std::string::npos : end - at).find(path) != std::string::npos)
      return true;
  }
  return false;
}

struct Damage {
  const char* what;
  // The damaged bytes from the intact ones; empty `make` means the file is made too large.
  std::function<std::string(const std::string&)> make;
};

const Damage kCut{"cut in half", [](const std::string& b) { return b.substr(0, b.size() / 2); }};
const Damage kEmpty{"empty", [](const std::string&) { return std::string(); }};
const Damage kNewer{"newer version", [](const std::string& b) { return Le32(241) + b.substr(4); }};
const Damage kCountOne{"count lowered to 1", [](const std::string& b) { return b.substr(0, 4) + Le32(1) + b.substr(8); }};
const Damage kCountZero{"count lowered to 0", [](const std::string& b) { return b.substr(0, 4) + Le32(0) + b.substr(8); }};
const Damage kAppended{"bytes after the record", [](const std::string& b) { return b + std::string(12, '\x01'); }};
const Damage kTooLarge{"larger than its kind (65 MiB)", nullptr};

struct FileCase {
  const char* path;  // program path
  bool required;     // the project cannot be loaded without it
  std::vector<Damage> damages;
};

class EditorDamagedStart : public EditorProjectTest {
 protected:
  EditorDamagedStart() { loadAtSetUp = false; }
  void SetUp() override {
    runtime = std::make_unique<PrivateRuntimeFolder>();
    EditorProjectTest::SetUp();
  }
  void TearDown() override {
    if (editor.Running()) {
      kill(editor.Pid(), SIGKILL);
      editor.WaitFor(5000);
    }
    EditorProjectTest::TearDown();
    runtime.reset();
  }
  bool Start() {
    std::string error;
    bool ok = editor.Start(DRAVENFOLD_EDITOR_PROGRAM, {folder->path()}, {"QT_QPA_PLATFORM=offscreen"}, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  // True once the frame listens (start-up done); false when the Editor ended first.
  bool WaitUntilRunning() {
    const std::string socket = CopyDataSocketPath("DravenfoldWorkbench2_Editor");
    for (int i = 0; i < 600; ++i) {
      if (fs::exists(socket)) return true;
      if (editor.Poll()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Starts the Editor; one that runs is stopped with `stop`. Answers the exit status (-1 for
  // an end by a signal) and whether it ran.
  int Run(bool& ran, int stop = SIGTERM) {
    ran = false;
    if (!Start()) return -2;
    ran = WaitUntilRunning();
    if (ran) kill(editor.Pid(), stop);
    if (!editor.WaitFor(30000)) return -3;
    return WIFEXITED(editor.Status()) ? WEXITSTATUS(editor.Status()) : -1;
  }
  std::string Report() const { return folder->ReadBytes("Report_Editor.txt"); }
  void WriteConfig() {
    InitDataVersionState(0);
    fs::create_directories(HostPath("e_data"));
    cEditConfig config;
    ASSERT_TRUE(config.SaveFile("e_data\\EditConfig.dat"));
  }

  std::unique_ptr<PrivateRuntimeFolder> runtime;
  ChildProcess editor;
};

const std::vector<FileCase>& FileCases() {
  static const std::vector<FileCase> files = {
      {"data\\GValInfo.dat", true, {kCut, kEmpty, kNewer, kCountOne, kTooLarge}},
      {"data\\database\\Enemy.dat", true, {kCut, kNewer, kCountZero, kCountOne}},
      {"data\\database\\System.dat", true, {kCut, kNewer, kAppended}},
      {"data\\EventActionPlt.dat", true, {kCut, kCountZero}},
      {"data\\EventPlt.dat", false, {kCut, kEmpty, kNewer, kAppended, kTooLarge}},
      {"e_data\\EditConfig.dat", false, {kCut, kNewer, kAppended}},
  };
  return files;
}

// One test a file, so that the files run side by side.
class EditorDamagedFile : public EditorDamagedStart, public testing::WithParamInterface<std::size_t> {};

TEST_P(EditorDamagedFile, IsNamedAndNeverWrittenOver) {
  WriteConfig();
  const std::string configHost = HostPath("e_data\\EditConfig.dat");
  {
    cEditConfig config;
    config.m_strLastStage = "data\\stg\\Stage01.stg2";
    ASSERT_TRUE(config.SaveFile("e_data\\EditConfig.dat"));
  }
  const FileCase& file = FileCases()[GetParam()];
  const std::string host = HostPath(file.path);
  const std::string intact = folder->ReadBytes(host.substr(folder->path().size() + 1));
  ASSERT_FALSE(intact.empty()) << file.path;
  for (const Damage& damage : file.damages) {
    SCOPED_TRACE(std::string(file.path) + ", " + damage.what);
    std::string damaged;
    if (damage.make) {
      damaged = damage.make(intact);
      folder->WriteBytes(host.substr(folder->path().size() + 1), damaged);
    } else {
      fs::resize_file(host, std::uintmax_t{65} << 20);  // sparse: costs no disk
    }
    const auto sizeBefore = fs::file_size(host);
    const std::string configBefore = folder->ReadBytes(configHost.substr(folder->path().size() + 1));
    bool ran = false;
    const int status = Run(ran);
    EXPECT_EQ(ran, !file.required);
    EXPECT_EQ(status, file.required ? 1 : 0);
    // A box (written to the report, with nobody to see it) names the file.
    const std::string report = Report();
    EXPECT_TRUE(BoxNamed(report, file.path)) << report;
    EXPECT_EQ(fs::file_size(host), sizeBefore);
    if (damage.make) {
      EXPECT_EQ(folder->ReadBytes(host.substr(folder->path().size() + 1)), damaged);
    }
    // A refused start writes nothing, the configuration neither: repaired, the project opens
    // on the designer's last stage again.
    if (file.required) {
      EXPECT_EQ(folder->ReadBytes(configHost.substr(folder->path().size() + 1)), configBefore);
    }
    std::printf("%-28s %-30s %s, exit %d\n", file.path, damage.what, ran ? "ran and stopped" : "refused the project",
                status);
  }
}

std::string FileCaseName(const testing::TestParamInfo<std::size_t>& info) {
  std::string name = FileCases()[info.param].path;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(DamagedFiles, EditorDamagedFile, testing::Range<std::size_t>(0, FileCases().size()),
                         FileCaseName);

// A configuration file that links outside the project is read but never written through.
TEST_F(EditorDamagedStart, ConfigurationLinkedOutsideIsNotWrittenThrough) {
  WriteConfig();
  const fs::path outside = fs::path(folder->path()).parent_path() / (fs::path(folder->path()).filename().string() + "-outside.dat");
  fs::rename(HostPath("e_data\\EditConfig.dat"), outside);
  fs::create_symlink(outside, HostPath("e_data\\EditConfig.dat"));
  std::string before;
  {
    std::FILE* f = std::fopen(outside.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) before.append(buffer, n);
    std::fclose(f);
  }
  bool ran = false;
  EXPECT_EQ(Run(ran), 0);
  EXPECT_TRUE(ran);
  std::string after;
  {
    std::FILE* f = std::fopen(outside.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) after.append(buffer, n);
    std::fclose(f);
  }
  EXPECT_EQ(after, before);
  EXPECT_TRUE(fs::is_symlink(HostPath("e_data\\EditConfig.dat")));
  const std::string report = Report();
  EXPECT_NE(report.find("e_data\\EditConfig.dat : cannot be saved, the file lies outside the project folder"),
            std::string::npos)
      << report;
  fs::remove(outside);
}

// A closed terminal ends the Editor as a stop request does: through its shut-down, which
// writes the configuration and the report's closing line.
TEST_F(EditorDamagedStart, HangUpEndsTheEditorThroughItsShutDown) {
  bool ran = false;
  EXPECT_EQ(Run(ran, SIGHUP), 0);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(fs::exists(HostPath("e_data\\EditConfig.dat")));
  EXPECT_NE(Report().find("App : end"), std::string::npos);
}

// A report that cannot be created ends the start with a failure status and the reason on
// standard error (a folder in the report's place stands for a read-only project).
TEST_F(EditorDamagedStart, ReportThatCannotBeCreatedEndsTheStart) {
  fs::create_directory(HostPath("Report_Editor.txt"));
  bool ran = false;
  EXPECT_EQ(Run(ran), 1);
  EXPECT_FALSE(ran);
}

}  // namespace
