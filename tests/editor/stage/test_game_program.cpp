// Which program a test play starts. Stand-ins take the Game's place: small shell scripts that
// write their name into "started.txt" of the project folder when they start, some carrying the
// Game's mark behind their last command. F5 starts the program the test-play settings lead to:
// the configured path, or with auto-detection the first marked program of the project folder,
// else this build's Game; the settings written by the dialog change which one starts.

#include "editor/shell/TestPlayLauncher.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_state.h"
#include "editor/stage/DLG_TESTPLAY.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/game_program.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/stage_resources.h"
#include "resources/testplay_dialog.h"
#include "shared/records/cTestPlay.h"
#include "shared/records/project_objects.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The mark the Game carries: its string 1, "GAME".
std::string GameMark(const char* text = "GAME") {
  return std::string("\x01") + "DFSTR" + "\x02" + "1" + "\x02" + text + std::string(1, '\0');
}

// A program that records its start; `tail` follows its last command (a mark, say).
void WriteStandIn(const fs::path& path, const std::string& name, const std::string& tail) {
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file << "#!/bin/sh\necho " << name << " >> started.txt\nexit 0\n" << tail;
  file.close();
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

class GameProgramChoice : public StageWindow {
 protected:
  void SetUp() override {
    StageWindow::SetUp();
    elsewhere = folder.path() + "-elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(fs::path(folder.path()) / "e_data");
    ProjectTestPlay() = cTestPlay();
    WriteStandIn(fs::path(elsewhere) / "built-game", "built", "");
    SetTestPlayProgram((fs::path(elsewhere) / "built-game").string());
    StageEdit().m_strStagePath = "data\\stg\\play.stg2";
  }
  void TearDown() override {
    WaitForTheEnd();
    SetTestPlayProgram("");
    ProjectTestPlay() = cTestPlay();
    std::error_code error;
    fs::remove_all(elsewhere, error);
    StageWindow::TearDown();
  }
  void WaitForTheEnd() {
    for (int i = 0; i < 500 && (bTestPlay || TestPlayProcessRunning()); ++i) {
      PumpMessages();
      QTest::qWait(10);
    }
  }
  fs::path Project(const std::string& relative) const { return fs::path(folder.path()) / relative; }
  // F5 on the main window; the names of the programs that started, in order.
  std::vector<std::string> PressF5() {
    fs::remove(Project("started.txt"));
    Command(ID_TEST_PLAY_KEY);
    WaitForTheEnd();
    std::vector<std::string> names;
    std::ifstream file(Project("started.txt"));
    for (std::string line; std::getline(file, line);) names.push_back(line);
    return names;
  }

  std::string elsewhere;  // a folder beside the project
};

// With auto-detection the first marked program of the project folder (by name) starts, not an
// unmarked one before it, one marked with another text, or one in a subfolder.
TEST_F(GameProgramChoice, AutoDetectionStartsTheFirstMarkedProgram) {
  WriteStandIn(Project("a-tool"), "a-tool", "");
  WriteStandIn(Project("b-other"), "b-other", GameMark("EDIT"));
  WriteStandIn(Project("c-game"), "c-game", GameMark());
  WriteStandIn(Project("d-game"), "d-game", GameMark());
  WriteStandIn(Project("sub/a-game"), "sub", GameMark());
  EXPECT_EQ(PressF5(), std::vector<std::string>{"c-game"});
  EXPECT_TRUE(boxes.texts.empty());
}

// A marked file that is no program (no execute bit) is not one; with no marked program this
// build's Game starts.
TEST_F(GameProgramChoice, WithoutAMarkedProgramThisBuildsGameStarts) {
  WriteStandIn(Project("c-game"), "c-game", GameMark());
  fs::permissions(Project("c-game"), fs::perms::owner_read | fs::perms::owner_write);
  std::vector<std::string> names;
  EXPECT_EQ(ListExeFiles(names), 0);
  EXPECT_EQ(PressF5(), std::vector<std::string>{"built"});
}

// Without auto-detection the configured path (relative to the project) starts, marked or not;
// a path that names no program, or leads out of the project folder, starts nothing and says so.
TEST_F(GameProgramChoice, TheConfiguredPathStartsOrIsReported) {
  WriteStandIn(Project("c-game"), "c-game", GameMark());
  WriteStandIn(Project("tools/mine"), "mine", "");
  WriteStandIn(fs::path(elsewhere) / "outside", "outside", "");
  fs::create_symlink(fs::path(elsewhere) / "outside", Project("link"));
  struct Case {
    const char* path;
    const char* started;  // null: nothing starts, the box says so
  } cases[] = {
      {"tools\\mine", "mine"},
      {".\\tools\\mine", "mine"},
      {"tools\\missing", nullptr},
      {"tools", nullptr},
      {"", nullptr},
      {"..\\outside", nullptr},
      {"link", nullptr},
  };
  ProjectTestPlay().m_bAutoFindGame = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    boxes.texts.clear();
    ProjectTestPlay().m_strGamePath = c.path;
    std::vector<std::string> started = PressF5();
    if (c.started) {
      EXPECT_EQ(started, std::vector<std::string>{c.started});
      EXPECT_TRUE(boxes.texts.empty());
    } else {
      EXPECT_TRUE(started.empty());
      EXPECT_EQ(boxes.texts, std::vector<std::string>{"ゲームプログラムが見つかりません！"});
      EXPECT_EQ(bTestPlay, 0);
    }
  }
}

// The settings dialog writes "e_data\Testplay.dat"; read back as the Editor reads it at its
// start, it changes which program F5 starts.
TEST_F(GameProgramChoice, TheDialogsSettingsChangeWhichProgramStarts) {
  WriteStandIn(Project("c-game"), "c-game", GameMark());
  WriteStandIn(Project("tools/mine"), "mine", "");
  EXPECT_EQ(PressF5(), std::vector<std::string>{"c-game"});

  Later([] {
    auto* dialog = static_cast<DLG_TESTPLAY*>(DLG_INSTANCE<DLG_TESTPLAY>::s_pCurrent);
    ASSERT_NE(dialog, nullptr);
    SendMessageA(GetDlgItem(dialog->m_hWnd, IDC_TP_AUTO), BM_CLICK, 0, 0);
    HWND path = GetDlgItem(dialog->m_hWnd, IDC_TP_PATH);
    SetWindowTextA(path, "tools\\mine");
    SendMessageA(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TP_PATH, EN_CHANGE), reinterpret_cast<LPARAM>(path));
    SendMessageA(GetDlgItem(dialog->m_hWnd, IDC_TP_OK), BM_CLICK, 0, 0);
    PostMessageA(dialog->m_hWnd, WM_NULL, 0, 0);
  });
  Command(ID_TEST_PLAY_SETTINGS);
  PumpMessages();

  ProjectTestPlay() = cTestPlay();
  ASSERT_TRUE(ProjectTestPlay().LoadFile("e_data\\Testplay.dat"));
  EXPECT_EQ(ProjectTestPlay().m_bAutoFindGame, 0);
  EXPECT_EQ(PressF5(), std::vector<std::string>{"mine"});
}

}  // namespace
