// The programs' first step: a folder that holds no project is refused with its reason on the
// terminal (UTF-8), and nothing is created in it, not even the report; a folder with
// the data folder or only the template starts; a normal end closes the report.

#include "shared/app/program_start.h"

#include "platform/core/platform_report.h"
#include "platform/text/cp932.h"
#include "shared/log/report_log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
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

// The programs' own folder ".dravenfold" is refused at start when it leads outside the project
// or is no folder, as every other path leading outside is: the start ends with a box text, and
// nothing outside is read, made, renamed or removed. A link to a folder inside is used.
TEST(ProgramStart, AKeepFolderLeadingOutsideOrNoFolderEndsTheStart) {
  struct Case {
    const char* name;
    void (*make)(const std::string& project, const std::string& outside);
    bool starts;
    const char* box;  // UTF-8, in the box text
  };
  const Case cases[] = {
      {"a link to a folder outside",
       [](const std::string& project, const std::string& outside) { fs::create_symlink(outside, project + "/.dravenfold"); },
       false, u8".dravenfold がプロジェクトのフォルダの外を指すリンクです。"},
      {"a file in its place",
       [](const std::string& project, const std::string&) { std::fclose(std::fopen((project + "/.dravenfold").c_str(), "wb")); },
       false, u8".dravenfold がフォルダではありません。"},
      {"a link to a folder inside",
       [](const std::string& project, const std::string&) {
         fs::create_directories(project + "/data/keep");
         fs::create_symlink("data/keep", project + "/.dravenfold");
       },
       true, ""},
  };
  for (const ProgramStartInfo* info : {&kGameInfo, &kEditorInfo})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(info->reportFile) + ": " + c.name);
      TempFolder folder;
      const std::string project = folder.path() + "/project", outside = folder.path() + "/outside";
      fs::create_directories(project + "/data");
      fs::create_directories(outside);
      const std::string record = "dravenfold save set 1\ndata/a.dat.dravenfold-0000000a.tmp\tdata/a.dat\nend\n";
      folder.WriteBytes("outside/save-set", record);
      folder.WriteBytes("project/data/a.dat", "old a");
      folder.WriteBytes("project/data/a.dat.dravenfold-0000000a.tmp", "new a");
      c.make(project, outside);
      std::string terminal;
      EXPECT_EQ(Start(project, *info, terminal), c.starts);
      EXPECT_NE(Cp932ToUtf8(ProgramStartFailure()).find(c.box), std::string::npos) << Cp932ToUtf8(ProgramStartFailure());
      if (!c.starts) EXPECT_NE(terminal.find(".dravenfold"), std::string::npos) << terminal;
      EXPECT_EQ(Entries(outside), (std::set<std::string>{"save-set"}));
      EXPECT_EQ(folder.ReadBytes("outside/save-set"), record);
      EXPECT_EQ(folder.ReadBytes("project/data/a.dat"), "old a");
      ReleaseHeldReport();
      SetPlatformReportHook(nullptr);
    }
}

// An interrupted save one of whose files can no longer be put in place (its name is now a
// folder): the start goes on, puts none of the set's files in place, and gives a box text that
// names the file, says the files keep their old content and where the new content is kept.
TEST(ProgramStart, AnInterruptedSaveThatCannotBeFinishedIsSetAsideAndTheStartGoesOn) {
  for (const ProgramStartInfo* info : {&kGameInfo, &kEditorInfo}) {
    SCOPED_TRACE(info->reportFile);
    TempFolder folder;
    const std::string project = folder.path() + "/project";
    fs::create_directories(project + "/data/b.dat");
    fs::create_directories(project + "/.dravenfold");
    folder.WriteBytes("project/data/a.dat", "old a");
    folder.WriteBytes("project/data/a.dat.dravenfold-0000000a.tmp", "new a");
    folder.WriteBytes("project/data/b.dat.dravenfold-0000000b.tmp", "new b");
    folder.WriteBytes("project/.dravenfold/save-set",
                      "dravenfold save set 1\n"
                      "data/a.dat.dravenfold-0000000a.tmp\tdata/a.dat\n"
                      "data/b.dat.dravenfold-0000000b.tmp\tdata/b.dat\n"
                      "end\n");
    std::string terminal;
    EXPECT_TRUE(Start(project, *info, terminal));
    const std::string box = Cp932ToUtf8(ProgramStartNotice());
    EXPECT_NE(box.find(u8"前回中断された保存を完了できませんでした"), std::string::npos) << box;
    EXPECT_NE(box.find("data/b.dat: its name is taken by a folder"), std::string::npos) << box;
    EXPECT_NE(box.find(u8"保存前の内容のままです"), std::string::npos) << box;
    EXPECT_NE(box.find(u8".dravenfold/set-aside に残してあります"), std::string::npos) << box;
    EXPECT_EQ(folder.ReadBytes("project/data/a.dat"), "old a");
    EXPECT_EQ(folder.ReadBytes("project/.dravenfold/set-aside/data/a.dat"), "new a");
    EXPECT_EQ(folder.ReadBytes("project/.dravenfold/set-aside/data/b.dat"), "new b");
    EXPECT_FALSE(fs::exists(project + "/.dravenfold/save-set"));
    ReleaseHeldReport();
    SetPlatformReportHook(nullptr);
  }
}

// Each start bounds what earlier starts set aside: of five save sets set aside 40 to 80 days
// ago, the three newest stay and the two oldest go.
TEST(ProgramStart, EachStartRemovesWhatWasSetAsideLongAgo) {
  for (const ProgramStartInfo* info : {&kGameInfo, &kEditorInfo}) {
    SCOPED_TRACE(info->reportFile);
    TempFolder folder;
    const fs::path keep = fs::path(folder.path()) / "project/.dravenfold";
    fs::create_directories(fs::path(folder.path()) / "project/data");
    const char* const names[] = {"set-aside", "set-aside.1", "set-aside.2", "set-aside.3", "set-aside.4"};
    for (int n = 0; n < 5; ++n) {
      fs::create_directories(keep / names[n] / "data");
      const auto age = std::chrono::hours(24 * (40 + 10 * n));
      fs::last_write_time(keep / names[n], fs::file_time_type::clock::now() - age);
    }
    std::string terminal;
    EXPECT_TRUE(Start(folder.path() + "/project", *info, terminal));
    ReleaseHeldReport();
    SetPlatformReportHook(nullptr);
    for (int n = 0; n < 5; ++n) {
      EXPECT_EQ(fs::exists(keep / names[n]), n < 3) << names[n];
    }
  }
}
