// The test-play settings dialog run modally: its controls show the settings, the path edit is
// usable only without auto-detection, Cancel leaves the settings and their file untouched, OK
// stores and writes them, and the browse button puts a relative path in the edit.

#include "editor/stage/DLG_TESTPLAY.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/ui_types.h"
#include "resources/testplay_dialog.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/stage/modal_dialog_run.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/temp_folder.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Each test gets its own project folder and known starting settings. The step passed to Run acts
// while the dialog is open, and the assertions after Run see what the closed dialog left behind.
class TestPlaySettings : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    // Testplay.dat goes into e_data, so the folder has to exist before a test presses OK.
    std::filesystem::create_directories(std::filesystem::path(folder.path()) / "e_data");
    ProjectTestPlay() = cTestPlay();
    // Auto-detection on and training 2 give the dialog values to show: a ticked box, a disabled
    // path edit and combo row 2.
    ProjectTestPlay().m_bAutoFindGame = 1;
    ProjectTestPlay().m_nTraining = 2;
  }
  // The settings are the program's own: later tests of this process find the Game by them.
  void TearDown() override { ProjectTestPlay() = cTestPlay(); }
  // Runs the dialog; `step` runs inside its modal loop.
  int Run(std::function<void(DLG_TESTPLAY&)> step) { return RunModalDialog<DLG_TESTPLAY>(registry, step); }
  // Static, so the step lambdas can call it without capturing the fixture.
  static void Click(DLG_TESTPLAY& dialog, WORD id) { ClickDialogButton(dialog.m_hWnd, id); }

  TempFolder folder;
  WND_MANAGER registry;
};

TEST_F(TestPlaySettings, CancelLeavesTheSettingsAndTheirFileAsTheyWere) {
  int result = Run([](DLG_TESTPLAY& dialog) {
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_TP_AUTO), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog.m_hWnd, IDC_TP_PATH)));
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_TP_TRAINING), CB_GETCURSEL, 0, 0), 2);
    // Unticks the box in the dialog only; the setting must still read 1 after Cancel.
    Click(dialog, IDC_TP_AUTO);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog.m_hWnd, IDC_TP_PATH)));
    Click(dialog, IDC_TP_NO_GROWTH);
    // The picture has to be taken before Cancel, while the window still exists.
    QImage shot = NativeWidget(dialog.m_hWnd)->grab().toImage();
    std::filesystem::create_directories(std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output");
    EXPECT_TRUE(shot.save(QString::fromStdString(
        (std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output" / "editor_testplay_settings.png").string())));
    Click(dialog, IDC_TP_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ProjectTestPlay().m_bAutoFindGame, 1);
  EXPECT_EQ(ProjectTestPlay().m_bNoRandomGrowth, 0);
  // SetUp makes only the directory, so a file here could come only from the dialog.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path()) / "e_data" / "Testplay.dat"));
}

TEST_F(TestPlaySettings, OkStoresTheSettingsAndWritesTheirFile) {
  int result = Run([](DLG_TESTPLAY& dialog) {
    Click(dialog, IDC_TP_NO_SENSE);
    // CB_SETCURSEL does not notify the parent, unlike a user's choice, so CBN_SELCHANGE is sent by
    // hand next.
    SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_TP_SKILL_MODE), CB_SETCURSEL, 1, 0);
    SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TP_SKILL_MODE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog.m_hWnd, IDC_TP_SKILL_MODE)));
    Click(dialog, IDC_TP_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ProjectTestPlay().m_bNoRandomSense, 1);
  EXPECT_EQ(ProjectTestPlay().m_nRandomSkillMode, 1);
  // A separate object loaded from disk shows what was written, not just what is in memory.
  cTestPlay reread;
  ASSERT_TRUE(reread.LoadFile("e_data\\Testplay.dat"));
  EXPECT_EQ(reread.m_bNoRandomSense, 1);
  EXPECT_EQ(reread.m_nRandomSkillMode, 1);
  // Training was never touched in the dialog, so the 2 from SetUp must survive the round trip.
  EXPECT_EQ(reread.m_nTraining, 2);
}

TEST_F(TestPlaySettings, BrowsePutsTheChosenProgramAsARelativePath) {
  ProjectTestPlay().m_bAutoFindGame = 0;
  folder.WriteBytes("bin/game.exe", "");
  // Answers in place of a real file dialog with the full host path; the edit should then hold only
  // the part below the project folder, .\bin\game.exe.
  SetFileDialogResponder([this](const FileDialogRequest&) {
    FileDialogAnswer answer;
    answer.hostPaths = {(std::filesystem::path(folder.path()) / "bin" / "game.exe").string()};
    return answer;
  });
  Run([](DLG_TESTPLAY& dialog) {
    Click(dialog, IDC_TP_BROWSE);
    char text[300] = {};
    GetDlgItemTextA(dialog.m_hWnd, IDC_TP_PATH, text, sizeof text);
    EXPECT_EQ(std::string(text), ".\\bin\\game.exe");
    Click(dialog, IDC_TP_OK);
  });
  // The responder captures this test's fixture, so it must be removed before the fixture is
  // destroyed.
  SetFileDialogResponder(nullptr);
  EXPECT_EQ(ProjectTestPlay().m_strGamePath, ".\\bin\\game.exe");
}

}  // namespace
