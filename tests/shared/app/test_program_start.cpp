// The programs' first step: a folder that holds no project is refused with its reason on the
// terminal (UTF-8), and nothing is created in it, not even the report; a folder with
// the data folder or only the template starts; a normal end closes the report.

#include "shared/app/program_start.h"

#include "platform/core/platform_report.h"
#include "platform/text/cp932.h"
#include "shared/log/report_log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const ProgramStartInfo kGameInfo{"Report_Game.txt", "EC_Game.txt", 1, false};
const ProgramStartInfo kEditorInfo{"Report_Editor.txt", "EC_Editor.txt", 0, true};

bool Start(const std::string& folder, const ProgramStartInfo& info, std::string& terminal) {
  std::string program = "program";
  std::string argument = folder;
  char* argv[] = {program.data(), argument.data(), nullptr};
  testing::internal::CaptureStderr();
  bool started = StartProgram(2, argv, info);
  terminal = testing::internal::GetCapturedStderr();
  return started;
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

TEST(ProgramStart, AFolderWithoutAProjectIsRefusedWithItsReasonAndNothingCreated) {
  for (const ProgramStartInfo* info : {&kGameInfo, &kEditorInfo}) {
    SCOPED_TRACE(info->reportFile);
    TempFolder folder;
    const std::string project = folder.path() + u8"/作品";
    fs::create_directory(project);
    folder.WriteBytes(u8"作品/notes.txt", "not a project");
    std::string terminal;
    EXPECT_FALSE(Start(project, *info, terminal));
    const std::string reason = project + " holds no project: it has neither a \"data\" nor a \"default\" folder";
    EXPECT_EQ(terminal, reason + "\n");
    EXPECT_EQ(Entries(project), (std::set<std::string>{"notes.txt"}));
  }
}

TEST(ProgramStart, AMissingFolderIsRefusedAndNotCreated) {
  TempFolder folder;
  const std::string missing = folder.path() + "/mistyped";
  std::string terminal;
  EXPECT_FALSE(Start(missing, kGameInfo, terminal));
  EXPECT_EQ(terminal, "cannot enter the project folder " + missing + "\n");
  EXPECT_FALSE(fs::exists(missing));
}

TEST(ProgramStart, TheDataFolderOrTheTemplateMakeAProject) {
  for (const char* kept : {"data", "default"}) {
    SCOPED_TRACE(kept);
    TempFolder folder;
    fs::create_directories(folder.path() + "/project/" + kept);
    std::string terminal;
    EXPECT_TRUE(Start(folder.path() + "/project", kGameInfo, terminal));
    EXPECT_EQ(terminal, "");
    EXPECT_EQ(Entries(folder.path() + "/project"), (std::set<std::string>{kept, "Report_Game.txt"}));
  }
}

// The platform layer knows no log of ours: what it reports reaches the program's report through
// the hook the start installs.
TEST(ProgramStart, ThePlatformLayersReportsReachTheReport) {
  TempFolder folder;
  fs::create_directories(folder.path() + "/project/data");
  std::string terminal;
  ASSERT_TRUE(Start(folder.path() + "/project", kGameInfo, terminal));
  ReleaseHeldReport();  // as the program does once it runs alone
  PlatformReport("property page %d: no window", 3);
  std::string report = folder.ReadBytes("project/Report_Game.txt");
  EXPECT_NE(report.find("\r\nproperty page 3: no window\r\n"), std::string::npos);
  SetPlatformReportHook(nullptr);
}

TEST(ProgramStart, ANormalEndClosesTheReport) {
  TempFolder folder;
  fs::create_directories(folder.path() + "/project/data");
  std::string terminal;
  ASSERT_TRUE(Start(folder.path() + "/project", kEditorInfo, terminal));
  ReleaseHeldReport();
  std::string before = folder.ReadBytes("project/Report_Editor.txt");
  EXPECT_EQ(before.find("App : end"), std::string::npos);
  WriteReportEnd();
  EXPECT_EQ(folder.ReadBytes("project/Report_Editor.txt"), before + "App : end\r\n");
}

// Started from a desktop menu nobody sees the terminal: each refusal also gives the programs a
// box text in Japanese that names the folder; a start that goes on gives none.
TEST(ProgramStart, ARefusedStartGivesABoxTextNamingTheFolder) {
  TempFolder folder;
  fs::create_directories(folder.path() + u8"/作品");
  fs::create_directories(folder.path() + "/project/data");
  struct Case {
    std::string folder;
    bool starts;
    std::string text;  // UTF-8
  };
  const Case cases[] = {
      {folder.path() + "/mistyped", false, folder.path() + u8"/mistyped に入れません。"},
      {folder.path() + u8"/作品", false, folder.path() + u8"/作品 にはプロジェクトがありません。"},
      {folder.path() + "/project", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    std::string terminal;
    EXPECT_EQ(Start(c.folder, kGameInfo, terminal), c.starts);
    const std::string box = Cp932ToUtf8(ProgramStartFailure());
    if (c.starts)
      EXPECT_EQ(box, "");
    else
      EXPECT_NE(box.find(c.text), std::string::npos) << box;
    EXPECT_FALSE(terminal.empty() && !c.starts) << "the terminal line stays";
  }
  WithdrawHeldReport();
}
