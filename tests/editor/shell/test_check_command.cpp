// `dravenfold-editor --check [PROJECT]` as a person's CI runs it: no display, the findings one a
// line in the terminal's encoding, and the exit status telling errors from warnings.

#include "platform/fs/file_system.h"
#include "platform/text/cp932.h"
#include "shared/records/cStage.h"
#include "shared/records/record_checks.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// No display of any kind: the check must not need one.
const std::vector<std::string> kNoDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LANG=C.UTF-8",
                                             "LC_ALL=C.UTF-8"};

class CheckCommandTest : public EditorProjectTest {
 protected:
  CheckCommandTest() { loadAtSetUp = false; }
  ProgramRun Check(const std::vector<std::string>& arguments) {
    return RunProgram(DRAVENFOLD_EDITOR_PROGRAM, arguments, kNoDisplay, "", 60000);
  }
};

// An unchanged copy of the installed sample: its one finding is that warning.
TEST_F(CheckCommandTest, SampleHasNoErrors) {
  const ProgramRun run = Check({"--check", folder->path()});
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  EXPECT_EQ(run.out.find(Cp932ToUtf8("エラー")), std::string::npos) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_NE(run.out.find(Cp932ToUtf8("警告\tプロジェクト\tステージ 4 個のうち 4 個がサンプルのまま変更されていません\n")),
            std::string::npos)
      << run.out;
}

TEST_F(CheckCommandTest, ErrorsPrintOneLineEachAndExitOne) {
  RewriteStageFile("data\\stg\\Stage01.stg2", [](cStage& stage) {
    stage.m_nBgm = 99;
    stage.m_nStartGroup = 40;
  });
  const ProgramRun run = Check({"--check", folder->path()});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find(Cp932ToUtf8("エラー\tdata\\stg\\Stage01.stg2\t音楽 99 はありません（音楽なしになります）\n")), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(Cp932ToUtf8("エラー\tdata\\stg\\Stage01.stg2\t初期位置の位置グループ 40 はありません")), std::string::npos)
      << run.out;
}

TEST_F(CheckCommandTest, WarningsOnlyExitThreeFromTheCurrentFolder) {
  RewriteStageFile("data\\stg\\Stage01.stg2", [](cStage& stage) {
    for (cEvent& event : stage.m_Events)
      for (cEventPage& page : event.m_Pages)
        for (cEventAct& act : page.m_Acts)
          if (act.m_nKind == 24) act.m_nKind = 3;  // the stage clear becomes a wait
  });
  const ProgramRun run = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {"--check"}, kNoDisplay, folder->path(), 60000);
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  EXPECT_NE(run.out.find(Cp932ToUtf8("警告\tdata\\stg\\Stage01.stg2\t「ステージクリア」の動作がどのイベントにもありません")),
            std::string::npos)
      << run.out;
}

// The command line measures message lines as the Game's message windows draw them: 31 cells of
// the message font do not fit the window of the fixed size.
TEST_F(CheckCommandTest, MessageLineWiderThanItsWindowIsAWarning) {
  RewriteStageFile("data\\stg\\Stage01.stg2", [](cStage& stage) {
    ASSERT_FALSE(stage.m_Events.empty());
    ASSERT_FALSE(stage.m_Events[0].m_Pages.empty());
    cEventAct message;
    message.m_nKind = 1;
    message.m_Params.assign(26, 0);
    message.m_Params[11] = 1;  // the fixed size
    message.m_Texts.push_back("はじめに\n" + std::string(31, 'a'));
    VECTOR_CLASS<cEventAct>& acts = stage.m_Events[0].m_Pages[0].m_Acts;
    acts.insert(acts.begin(), message);
  });
  const ProgramRun run = Check({"--check", folder->path()});
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  EXPECT_NE(run.out.find(Cp932ToUtf8("ページ 1 1 行目\tメッセージの 2 行目「" + std::string(31, 'a') +
                                     "」は幅 496 ドットで、ウィンドウの 480 ドットに収まりません\n")),
            std::string::npos)
      << run.out;
}

// Files that cannot be read are named with the reason, and a file larger than its kind can be is
// refused unread, as at the Editor's start: a sparse 2 GiB stage costs no reading.
TEST_F(CheckCommandTest, UnreadableFilesSayWhy) {
  struct Case {
    const char* what;
    const char* file;  // host path in the project
    std::function<void(const std::string&)> make;
    const char* line;
  };
  const Case cases[] = {
      {"a stage far larger than a stage can be", "data/stg/Huge.stg2",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << "x";
         std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
       },
       "data\\stg\\Huge.stg2 を読み込めません：ファイルが大きすぎます。"},
      {"a folder where a record file belongs", "data/database/Class.dat",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       },
       "data\\database\\Class.dat を読み込めません：ファイルではなくフォルダです。"},
      {"a link leading out of the project, to a folder", "data/database/Land.dat",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory_symlink("/usr", path);
       },
       "data\\database\\Land.dat を読み込めません：プロジェクトのフォルダの外を指すリンクです。"},
      {"a missing record file", "data/database/Enemy.dat", [](const std::string& path) { std::filesystem::remove(path); },
       "data\\database\\Enemy.dat を読み込めません：ファイルが存在しません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder->path() + "/" + c.file;
    c.make(path);
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = Check({"--check", folder->path()});
    // The size refusal below shows the huge stage was not read; the bound only catches a hang,
    // with room for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(Cp932ToUtf8(std::string("エラー\tプロジェクト\t") + c.line)), std::string::npos) << run.out;
  }
}

// A record file this user may not read is named as such, not as a damaged file. Where the tests
// run as root, the check runs without the capabilities that let root read any file.
TEST_F(CheckCommandTest, AFileThisUserMayNotReadIsSaidSo) {
  std::filesystem::permissions(folder->path() + "/data/database/Skill.dat", std::filesystem::perms::none);
  std::vector<std::string> command;
  if (geteuid() == 0) {
    command = {"--inh-caps=-dac_override,-dac_read_search", "--bounding-set=-dac_override,-dac_read_search"};
    std::vector<std::string> probe = command;
    probe.push_back("/bin/true");
    if (RunProgram("/usr/bin/setpriv", probe).exitCode != 0) GTEST_SKIP() << "this machine lets no process give up root's reading";
  }
  command.insert(command.end(), {DRAVENFOLD_EDITOR_PROGRAM, "--check", folder->path()});
  const ProgramRun run = geteuid() == 0 ? RunProgram("/usr/bin/setpriv", command, kNoDisplay, "", 60000)
                                        : Check({"--check", folder->path()});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find(Cp932ToUtf8("エラー\tプロジェクト\tdata\\database\\Skill.dat を読み込めません：ファイルを読む権限がありません。")),
            std::string::npos)
      << run.out << run.err;
}

TEST_F(CheckCommandTest, RefusesAFolderWithoutAProject) {
  const ProgramRun run = Check({"--check", folder->path() + "/wave"});
  EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("no \"data\" folder"), std::string::npos) << run.err;
  EXPECT_EQ(Check({"--check", "a", "b"}).exitCode, 2);
}

}  // namespace
