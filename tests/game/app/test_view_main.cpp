// The game window's procedure without a screen: the test-play keys act only in test play and
// never on the title, Escape asks for the close, the close sequence asks the quit question only
// where it should and saves the placement only for a running game in a window that is not
// minimised, and the window's destruction ends the message loop.

#include "game/app/VIEW_MAIN.h"
#include "game/app/game_start.h"
#include "game/core/SystemIniSettings.h"
#include "game/core/editor_notice.h"
#include "game/core/end_request.h"
#include "game/core/game_loop.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "shared/boxes/message_box.h"
#include "shared/project/project_paths.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Sends messages straight to the game's window procedure and checks three traces: the message
// boxes it asked for, what it left in the thread's queue, and the placement file. The fixture
// makes a window for each test, records every box and answers it with a value the test chooses.
// Whether a close asks first depends on test play, window mode, the scene numbers and the signal
// flag, all process-wide, so TearDown resets them. A close that goes through destroys the window,
// so tables that close repeatedly make a new one for the next row.
struct ShownBox {
  std::string text;
  std::string caption;
  UINT type;
};

// Stands in for the real boxes, so no test waits for a person. The answer is Yes unless the test
// sets another, and it is given whatever buttons the box has.
class RecordingBoxes : public MessageBoxBackend {
 public:
  int Show(HWND, const std::string& text, const std::string& caption, UINT type) override {
    shown.push_back({text, caption, type});
    return answer;
  }
  std::vector<ShownBox> shown;
  int answer = IDYES;
};

class ViewMainTest : public ::testing::Test {
 protected:
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  ReportCapture report;
  RecordingBoxes boxes;
  HWND window = nullptr;

  void SetUp() override {
    SetMessageBoxBackend(&boxes);
    WNDCLASSEXA windowClass{};
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.lpszClassName = "ViewMainTest";
    RegisterClassExA(&windowClass);
    window = CreateWindowExA(0, "ViewMainTest", "", WS_POPUP | WS_CAPTION, 50, 60, 646, 505, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // The close sets this handle to null, so it has to be set again whenever a new window is made.
    hWndMain = window;
    GameIniSettings() = SystemIniSettings();
    // The project's folders are made beforehand, since the placement is looked for under
    // user_data.
    CreateFolders(ProjectFolders);
  }
  void TearDown() override {
    // Many tests have closed the window already, so it is destroyed only if it still exists.
    if (IsWindow(window)) DestroyWindow(window);
    // Takes out the quit message the destruction posted, which the next test's Drain would
    // otherwise report as its own.
    Drain();
    UnregisterClassA("ViewMainTest", nullptr);
    SetMessageBoxBackend(nullptr);
    InitTestPlayMode(0);
    SceneManager().DeleteAll();
    SceneManager().m_nScene = SceneManager().m_nNextScene = kSceneTitle;
    bGameRunning = 0;
    bActive = 0;
    GameIniSettings() = SystemIniSettings();
    SetEndRequestedBySignal(false);
  }
  // The messages waiting in this thread's queue.
  std::vector<UINT> Drain() {
    // Collects message numbers in queue order and leaves the queue empty. PeekMessageA, unlike
    // GetMessageA, also returns nonzero for WM_QUIT, so a quit shows up in the list like any other
    // message.
    std::vector<UINT> messages;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) messages.push_back(message.message);
    return messages;
  }
  // A missing file has to read as empty here: the placement test removes the file and then expects
  // false.
  bool PlacementSaved() const { return !folder.ReadBytes("user_data/Window.dat").empty(); }
};

}  // namespace

TEST_F(ViewMainTest, TestPlayKeysActOnlyInTestPlayAndNeverOnTheTitle) {
  struct Case {
    int showCommand;
    int scene;
    int key;
    bool notice;
  } cases[] = {
      {SW_SHOWNORMAL, kSceneWorldMap, VK_F8, false},  // not a test play
      {SW_SHOW, kSceneTitle, VK_F8, false},           // the title screen
      {SW_SHOW, kSceneWorldMap, VK_F8, true},         // not the formation scene
      {SW_SHOW, kSceneWorldMap, VK_F1, false},
      {SW_SHOW, kSceneWorldMap, VK_F9, false},
  };
  // The first two rows each differ from the third in one thing, the show command or the scene, so
  // each shows that its condition alone silences F8. The last two show keys that bring up no box
  // in test play.
  for (const Case& c : cases) {
    InitTestPlayMode(c.showCommand);
    SceneManager().m_nScene = c.scene;
    boxes.shown.clear();
    SendMessageA(window, WM_KEYDOWN, static_cast<WPARAM>(c.key), 0);
    SCOPED_TRACE(testing::Message() << "show " << c.showCommand << " scene " << c.scene << " key " << c.key);
    ASSERT_EQ(boxes.shown.size(), c.notice ? 1u : 0u);
    if (c.notice) {
      EXPECT_EQ(boxes.shown[0].caption, "テストコマンド");
      EXPECT_EQ(boxes.shown[0].type, static_cast<UINT>(MB_OK));
      // rfind with position 0 can match only at the start, so this checks the opening words and
      // leaves the rest of the text free.
      EXPECT_EQ(boxes.shown[0].text.rfind("テストプレイ用のF8キー", 0), 0u);
    }
    EXPECT_TRUE(Drain().empty()) << "a function key never closes the window";
    EXPECT_TRUE(IsWindow(window));
  }
}

TEST_F(ViewMainTest, F8InTheFormationScenesFirstStateAsksInsteadOfTheNotice) {
  InitTestPlayMode(SW_SHOW);
  SceneManager().m_nScene = kSceneReady;
  SceneManager().m_pReady = new cScene;
  SceneManager().m_pReady->m_nState = 1;
  // No project is loaded in this fixture, so the answer is No and no skills are to be given out.
  boxes.answer = IDNO;
  SendMessageA(window, WM_KEYDOWN, VK_F8, 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "テストコマンド");
  EXPECT_EQ(boxes.shown[0].type, static_cast<UINT>(MB_YESNO));
  SceneManager().m_pReady->m_nState = 2;
  SendMessageA(window, WM_KEYDOWN, VK_F8, 0);
  // The list was not cleared in between, so the second press adds entry 1 beside the question in
  // entry 0.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].type, static_cast<UINT>(MB_OK));
}

TEST_F(ViewMainTest, EscapeAsksForTheCloseInEveryMode) {
  for (int show : {SW_SHOWNORMAL, SW_SHOW}) {
    InitTestPlayMode(show);
    SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    // Escape posts the close and does not run it. Drain takes the message out undelivered, so the
    // same window is still there for the second mode.
    EXPECT_EQ(Drain(), std::vector<UINT>{WM_CLOSE});
  }
}

TEST_F(ViewMainTest, TheQuitQuestionComesOnlyInAWindowOutsideTestPlayAndTheTitle) {
  struct Case {
    int showCommand;
    int windowMode;
    int scene;
    int nextScene;
    bool asked;
  } cases[] = {
      {SW_SHOWNORMAL, 2, kSceneWorldMap, kSceneWorldMap, true},
      {SW_SHOWNORMAL, 2, kSceneTitle, kSceneTitle, false},
      {SW_SHOWNORMAL, 0, kSceneWorldMap, kSceneWorldMap, false},  // full screen closes at once
      {SW_SHOW, 2, kSceneWorldMap, kSceneWorldMap, false},        // test play
      // The game's own ending (a stage whose clear ends the game): no scene follows, so a No
      // would leave a black window with nothing running.
      {SW_SHOWNORMAL, 2, kSceneMap, kSceneCount, false},
  };
  // With No as the answer the two outcomes differ plainly: a window that was asked about stays,
  // and one that closes all the same cannot have waited for the answer.
  boxes.answer = IDNO;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "show " << c.showCommand << " mode " << c.windowMode << " scene " << c.scene
                                    << " next " << c.nextScene);
    InitTestPlayMode(c.showCommand);
    GameIniSettings().WindowMode = c.windowMode;
    SceneManager().m_nScene = c.scene;
    // kSceneCount is one past the last scene number, so as next scene it means that none follows.
    SceneManager().m_nNextScene = c.nextScene;
    boxes.shown.clear();
    SendMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(boxes.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(boxes.shown[0].caption, "終了確認");
      EXPECT_TRUE(IsWindow(window)) << "No keeps the game running";
    } else {
      EXPECT_FALSE(IsWindow(window));
      // The comparison is with the whole list, so exactly one quit message and nothing else may be
      // waiting.
      EXPECT_EQ(Drain(), std::vector<UINT>{WM_QUIT});
      EXPECT_EQ(hWndMain, nullptr);
      // The row closed its window, and the next row needs a live one to send to.
      window = CreateWindowExA(0, "ViewMainTest", "", WS_POPUP | WS_CAPTION, 50, 60, 646, 505, nullptr,
                               nullptr, nullptr, nullptr);
      hWndMain = window;
    }
  }
}

// A signal (a script, a session manager, a second start) ends a game on the stage map without
// the question, which nobody would answer.
TEST_F(ViewMainTest, AnEndBySignalAsksNothingAndCloses) {
  // In a window on the stage map the question would normally come, so its absence here is due to
  // the signal flag.
  GameIniSettings().WindowMode = 2;
  SceneManager().m_nScene = SceneManager().m_nNextScene = kSceneMap;
  boxes.answer = IDNO;
  SetEndRequestedBySignal(true);
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Drain(), std::vector<UINT>{WM_QUIT});
}

TEST_F(ViewMainTest, EnglishSettingAsksInEnglishAndYesCloses) {
  // WindowMode keeps its default, so the test also relies on that default being a windowed mode.
  // The answer is the recorder's own default, Yes.
  GameIniSettings().English = 1;
  SceneManager().m_nScene = kSceneWorldMap;
  SendMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, "End confirmation");
  EXPECT_FALSE(IsWindow(window));
}

// Test play keeps the quit question away, so each row goes straight to the close and only the
// saving varies. The second and third rows each change one condition of the first, the running
// flag or the window mode.
TEST_F(ViewMainTest, ThePlacementIsSavedOnlyForARunningGameInAWindowNotMinimised) {
  InitTestPlayMode(SW_SHOW);  // no question
  struct Case {
    BYTE running;
    int windowMode;
    bool minimised;
    bool saved;
  } cases[] = {
      {1, 2, false, true},
      {0, 2, false, false},
      {1, 0, false, false},
      {1, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "running " << int(c.running) << " mode " << c.windowMode);
    // Without this the file written by the first row would still be there and make the later rows
    // look saved.
    std::remove("user_data/Window.dat");
    bGameRunning = c.running;
    GameIniSettings().WindowMode = c.windowMode;
    // The first flag means minimised and the second maximised; the test below passes them the
    // other way round.
    if (c.minimised) NotifyWindowState(window, true, false);
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(PlacementSaved(), c.saved);
    Drain();
    window = CreateWindowExA(0, "ViewMainTest", "", WS_POPUP | WS_CAPTION, 50, 60, 646, 505, nullptr, nullptr,
                             nullptr, nullptr);
    hWndMain = window;
  }
}

TEST_F(ViewMainTest, AMaximisedWindowSavesItsZoomedFlagAndOuterPosition) {
  InitTestPlayMode(SW_SHOW);
  bGameRunning = 1;
  NotifyWindowState(window, false, true);
  RECT outer{};
  RECT client{};
  // Both rectangles are read before the close, because afterwards the window no longer exists to
  // be measured.
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  SendMessageA(window, WM_CLOSE, 0, 0);
  std::string bytes = folder.ReadBytes("user_data/Window.dat");
  // Six 32-bit integers make 24 bytes. The check comes before the copy, which would read past a
  // shorter string.
  ASSERT_EQ(bytes.size(), 24u);
  std::int32_t fields[6];
  std::memcpy(fields, bytes.data(), sizeof fields);
  EXPECT_EQ(fields[0], 240);
  // The position is that of the outer window, but the size in fields 3 and 4 is that of the client
  // area; mixing the two up would shift or resize the window when it is restored.
  EXPECT_EQ(fields[1], outer.left);
  EXPECT_EQ(fields[2], outer.top);
  EXPECT_EQ(fields[3], client.right - client.left);
  EXPECT_EQ(fields[4], client.bottom - client.top);
  EXPECT_EQ(fields[5], 1);
}

TEST_F(ViewMainTest, ActivationSetsTheActiveFlag) {
  // The message's wParam tells whether the application gains or loses activation. Both directions
  // are sent, so a flag that was only ever set would fail.
  SendMessageA(window, WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_EQ(bActive.load(), 1);
  SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(bActive.load(), 0);
}
