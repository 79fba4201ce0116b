// `dravenfold-editor --check [PROJECT]` as a person's CI runs it: no display, the findings one a
// line in the terminal's encoding, and the exit status telling errors from warnings.

#include "platform/fs/file_system.h"
#include "platform/text/cp932.h"
#include "shared/records/cStage.h"
#include "shared/records/record_checks.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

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

TEST_F(CheckCommandTest, SampleHasNoErrors) {
  const ProgramRun run = Check({"--check", folder->path()});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find(Cp932ToUtf8("エラー")), std::string::npos) << run.out;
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

TEST_F(CheckCommandTest, RefusesAFolderWithoutAProject) {
  const ProgramRun run = Check({"--check", folder->path() + "/wave"});
  EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("no \"data\" folder"), std::string::npos) << run.err;
  EXPECT_EQ(Check({"--check", "a", "b"}).exitCode, 2);
}

}  // namespace
