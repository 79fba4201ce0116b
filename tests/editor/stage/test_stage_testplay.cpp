// Test play end to end: the main window starts this build's Game on a copy of the sample project
// in test-play mode; the Game's notices reach a window of the Editor's frame class through the
// shell's receiver; a second start within three seconds does nothing; a Game that closes sends
// its end notice, and a Game that is killed ends the test play when its process ends.

#include "editor/shell/TestPlayLauncher.h"
#include "editor/shell/TestPlayNoticeReceiver.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_state.h"
#include "editor/shell/project_load.h"
#include "editor/stage/DLG_MAIN.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/sys/clock.h"
#include "resources/stage_resources.h"
#include "shared/window/WND_MANAGER.h"
#include "shared/records/cStage.h"
#include "shared/records/record_checks.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/answering_boxes.h"
#include "tests/support/private_runtime_folder.h"

#include <QTest>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <unistd.h>

namespace {

std::vector<long> gNotices;

LRESULT FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    gNotices.push_back(static_cast<long>(reinterpret_cast<const COPYDATASTRUCT*>(lParam)->dwData));
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The Game started by this process: the child named dravenfold-game; 0 when none.
pid_t GameChild() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    long parent = 0;
    if (!(stat >> pid >> name >> state >> parent)) continue;
    if (parent == getpid() && name == "(dravenfold-game)") return static_cast<pid_t>(std::stol(pid));
  }
  return 0;
}

class StageTestPlay : public EditorProjectTest {
 protected:
  void SetUp() override {
    EditorProjectTest::SetUp();
    EnsureUiLayer();
    gNotices.clear();
    bTestPlay = 0;
    frame = CreateTopWindow("DravenfoldWorkbench2_Editor", FrameProc, WS_OVERLAPPED, 1, 1);
    ASSERT_TRUE(receiver.Open(frame));
    ASSERT_EQ(ReopenLastStage("data\\stg\\Stage01.stg2"), 1);
    main = new DLG_MAIN(nullptr, &registry, EventPalette());
    ASSERT_EQ(main->CreateModeless(0, true), 1);
  }
  void TearDown() override {
    if (pid_t game = GameChild()) kill(game, SIGKILL);
    WaitAndPumpUntil([] { return !TestPlayProcessRunning(); }, 10000);
    delete main;
    receiver.Close();
    DestroyWindow(frame);
    PumpMessages();
    EditorProjectTest::TearDown();
  }
  void StartAndWaitForTheWindowNotice() {
    // The clock stands still over the press and its repeat, however slow the start: a repeated
    // key press, which does nothing, and the same Game runs.
    const DWORD now = timeGetTime();
    SetClockOverride([now] { return now; }, nullptr);
    SendMessageA(main->m_hWnd, WM_COMMAND, ID_TEST_PLAY_KEY, 0);
    const pid_t game = GameChild();
    SendMessageA(main->m_hWnd, WM_COMMAND, ID_TEST_PLAY_KEY, 0);
    SetClockOverride(nullptr, nullptr);
    ASSERT_EQ(bTestPlay, 1);
    EXPECT_NE(game, 0);
    EXPECT_EQ(GameChild(), game);
    EXPECT_TRUE(boxes->texts.empty()) << boxes->texts.front();
    ASSERT_TRUE(WaitAndPumpUntil([] { return !gNotices.empty(); }, 30000)) << "no notice from the Game";
    EXPECT_EQ(gNotices.front(), 1);
  }

  PrivateRuntimeFolder runtime;
  WND_MANAGER registry;
  TestPlayNoticeReceiver receiver;
  HWND frame = nullptr;
  DLG_MAIN* main = nullptr;
};

TEST_F(StageTestPlay, AClosedGameSendsItsEndNotice) {
  StartAndWaitForTheWindowNotice();
  pid_t game = GameChild();
  ASSERT_NE(game, 0);
  kill(game, SIGTERM);
  ASSERT_TRUE(WaitAndPumpUntil([] { return gNotices.size() >= 2; }, 20000));
  EXPECT_EQ(gNotices[1], 0);
  EXPECT_TRUE(WaitAndPumpUntil([] { return bTestPlay == 0; }, 20000));
}

TEST_F(StageTestPlay, AKilledGameEndsTheTestPlayWithItsProcess) {
  StartAndWaitForTheWindowNotice();
  pid_t game = GameChild();
  ASSERT_NE(game, 0);
  kill(game, SIGKILL);
  EXPECT_TRUE(WaitAndPumpUntil([] { return bTestPlay == 0; }, 20000));
  EXPECT_EQ(gNotices.size(), 1u);  // no end notice came
}

// A project with an error asks before the test play: "いいえ" stays in the Editor with no Game
// started, "はい" starts it.
TEST_F(StageTestPlay, AProjectWithErrorsAsksFirst) {
  {
    HoldRepairs hold;  // the file keeps the music entry a shortened list no longer has
    cStage other;
    ASSERT_TRUE(other.LoadFile("data\\stg\\Stage02.stg2"));
    other.m_nBgm = 99;
    ASSERT_TRUE(other.SaveFile("data\\stg\\Stage02.stg2"));
  }
  {
    AnsweringBoxes no(IDNO);
    SendMessageA(main->m_hWnd, WM_COMMAND, ID_TEST_PLAY_KEY, 0);
    ASSERT_EQ(no.texts.size(), 1u);
    EXPECT_EQ(no.texts[0].rfind("プロジェクトにエラーが 1 件あります。", 0), 0u);
    EXPECT_NE(no.texts[0].find("data\\stg\\Stage02.stg2：音楽 99 はありません"), std::string::npos);
    EXPECT_NE(no.texts[0].find("このままテストプレイしますか？"), std::string::npos);
    EXPECT_EQ(bTestPlay, 0);
    EXPECT_EQ(GameChild(), 0);
  }
  AnsweringBoxes yes(IDYES);
  SendMessageA(main->m_hWnd, WM_COMMAND, ID_TEST_PLAY_KEY, 0);
  EXPECT_EQ(yes.texts.size(), 1u);
  EXPECT_EQ(bTestPlay, 1);
  EXPECT_NE(GameChild(), 0);
}

}  // namespace
