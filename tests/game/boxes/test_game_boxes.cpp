// The Game's boxes: the SDL back-end behind the shared box functions, and DDMesBox's steps
// around a box over a full-screen display.

#include "game/boxes/dd_mes_box.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gamewin/game_window.h"
#include "platform/sys/clock.h"
#include "platform/sys/thread.h"
#include "shared/boxes/message_box.h"
#include "tests/platform/gamewin/GameWindowFixture.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <atomic>
#include <string>
#include <vector>

namespace {

// The device steps and the box itself push into the one m_steps vector, so a test can check their
// order against each other and not only that each happened.
class GameBoxesTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    InstallGameBoxes();
    SetMainWindowHandle(m_hWnd);
    // The answer is read when the box is asked for, so a test may set m_answer at any time after
    // SetUp.
    SetGameBoxResponder([this](const GameBoxRequest& request) {
      m_steps.push_back("box:" + request.caption);
      m_owners.push_back(request.owner);
      return m_answer;
    });
  }
  void TearDown() override {
    // The responder and a recording device hold lambdas that capture this fixture, and they are
    // installed globally. They have to go before the fixture does, or a later box would call into
    // a destroyed object.
    SetGameBoxResponder(nullptr);
    SetFullScreenBoxDevice(FullScreenBoxDevice());
    SetFullScreenBoxHook(nullptr, nullptr);
    SetMessageBoxBackend(nullptr);
    SetMainWindowHandle(nullptr);
    GameWindowFixture::TearDown();
  }
  // A full-screen device whose steps are recorded; `modeResult` answers the switch into
  // dialog mode.
  FullScreenBoxDevice RecordingDevice(HRESULT modeResult, bool sceneOpen) {
    FullScreenBoxDevice device;
    device.isFullScreenActive = [] { return true; };
    device.isWindowed = [] { return false; };
    device.isSceneOpen = [sceneOpen] { return sceneOpen; };
    device.endScene = [this] { m_steps.push_back("endScene"); };
    // Only switching dialog mode on can be made to fail. Switching it off is recorded and answers
    // 0 whatever `modeResult` is.
    device.setDialogBoxMode = [this, modeResult](BOOL enable) {
      m_steps.push_back(enable ? "mode:on" : "mode:off");
      return enable ? modeResult : 0;
    };
    return device;
  }
  std::vector<std::string> m_steps;
  std::vector<HWND> m_owners;
  int m_answer = IDOK;
};

TEST_F(GameBoxesTest, FullScreenBoxEndsTheSceneAndRestoresTheCursor) {
  SetFullScreenBoxDevice(RecordingDevice(0, true));
  m_answer = IDCANCEL;
  EXPECT_EQ(DDMesBox("text", "cap", MB_OKCANCEL), 1) << "always 1, whatever was pressed";
  EXPECT_EQ(m_steps, (std::vector<std::string>{"endScene", "mode:on", "box:cap", "mode:off"}));
  EXPECT_EQ(m_owners, std::vector<HWND>{m_hWnd}) << "owned by the game window";
  // ShowCursor returns the count after its change, so 0 here means the count stood at -1. The call
  // below takes the extra step back.
  EXPECT_EQ(ShowCursor(TRUE), 0) << "the cursor was hidden until its count went negative";
  ShowCursor(FALSE);
}

TEST_F(GameBoxesTest, FailedPreparationShowsNothing) {
  // No scene is open, so "endScene" is absent as well. The failed switch must be the last step:
  // neither a box nor "mode:off" follows it.
  SetFullScreenBoxDevice(RecordingDevice(-1, false));
  EXPECT_EQ(DDMesBox("text", "cap", MB_OK), 0);
  EXPECT_EQ(m_steps, std::vector<std::string>{"mode:on"});
}

TEST_F(GameBoxesTest, ErrorBoxGoesThroughDDMesBoxOnlyInFullScreen) {
  SetFullScreenBoxDevice(RecordingDevice(0, false));
  // IDNO differs from 1, so the return value alone tells the two routes apart: 1 through DDMesBox,
  // the button itself from the plain box.
  m_answer = IDNO;
  EXPECT_EQ(MesBox("q", "cap", MB_YESNO), 1);
  EXPECT_EQ(m_steps.front(), "mode:on");
  m_steps.clear();
  SetFullScreenBoxDevice(FullScreenBoxDevice());  // windowed: the plain box
  EXPECT_EQ(MesBox("q", "cap", MB_YESNO), IDNO);
  EXPECT_EQ(m_steps, std::vector<std::string>{"box:cap"});
}

// -1 means no answer yet. The field is atomic because the worker writes it while the test thread
// polls it.
struct QuitQuestion {
  std::atomic<int> result{-1};
};

DWORD AskQuit(void* argument) {
  static_cast<QuitQuestion*>(argument)->result = ConfirmQuit(nullptr, true) ? 1 : 0;
  return 0;
}

TEST_F(GameBoxesTest, QuitQuestionFromAWorkerIsAnsweredOnTheUiThread) {
  QuitQuestion question;
  m_answer = IDYES;
  // The worker gets a pointer to a local of this test, so its end is awaited below before the test
  // returns.
  HANDLE thread = CreateThread(AskQuit, &question, nullptr);
  // This thread has to keep pumping while the worker sits in ConfirmQuit; a plain wait here would
  // leave the question unserved. EXPECT lets the wait and the handle's closing run even when
  // pumping gives up.
  EXPECT_TRUE(PumpUntil([&] { return question.result.load() != -1; }));
  WaitForSingleObject(thread, 1000);
  CloseThreadHandle(thread);
  EXPECT_EQ(question.result.load(), 1);
  EXPECT_EQ(m_steps, std::vector<std::string>{"box:End confirmation"});
}

TEST_F(GameBoxesTest, BoxThatCannotBeShownIsReportedAndAnsweredByDefault) {
  TempFolder folder;
  ReportCapture report;
  // An answer of 0 stands for a box that could not be shown. MB_DEFBUTTON2 makes No the default of
  // a yes/no box, hence IDNO below.
  SetGameBoxResponder([](const GameBoxRequest&) { return 0; });
  testing::internal::CaptureStderr();
  EXPECT_EQ(MesBox("本文", "題", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), u8"題: 本文\n") << "UTF-8 on the terminal";
  ASSERT_EQ(report.Lines().size(), 1u);
  EXPECT_NE(report.Lines()[0].find("本文"), std::string::npos);
}

// A question that may end another process is never answered for a person: unseen, it answers 0.
TEST_F(GameBoxesTest, AQuestionNobodySeesIsAnsweredWithNothing) {
  TempFolder folder;
  ReportCapture report;
  SetGameBoxResponder([](const GameBoxRequest&) { return 0; });
  EXPECT_EQ(AskPerson("本文", "題", MB_YESNO), 0);
  ASSERT_EQ(report.Lines().size(), 1u);
  EXPECT_EQ(report.Lines()[0], "[box] 題 : 本文 (not shown, nobody to ask)");
  // Once somebody does answer, the button comes back unchanged, so 0 stays distinct from a No.
  SetGameBoxResponder([](const GameBoxRequest&) { return IDNO; });
  EXPECT_EQ(AskPerson("本文", "題", MB_YESNO), IDNO);
}

TEST_F(GameBoxesTest, NoMemoryClosePostsCloseToTheGameWindow) {
  NoMemoryClose();
  // GetMessageA returns 0 only for WM_QUIT, so the loop ends only if the posted close leads to a
  // quit message. Without one this test would block instead of failing.
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
  EXPECT_EQ(m_steps, std::vector<std::string>{"box:エラー"});
  EXPECT_FALSE(IsWindow(m_hWnd));
}

}  // namespace
