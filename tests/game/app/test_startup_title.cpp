// The Game's real start-up on a copy of the generated sample, then its frames through the scene
// harness: the scenes are registered, the first scene is the title, and after the fade-in the
// screen shows the title picture with its menu (no longer a black screen).

#include "game/app/VIEW_MAIN.h"
#include "game/app/game_scenes.h"
#include "game/app/game_start.h"
#include "game/core/SystemIniSettings.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/title/cTitleScene.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "shared/boxes/message_box.h"
#include "tests/game/app/game_process.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/report_capture.h"
#include "tests/support/scene_harness.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs the game's own start-up once on a temporary copy of the sample, then draws frames until the
// title menu stands. The test makes the window itself, with the game's window procedure, and hands
// it to the view before InitGame. Message boxes are answered with their default, so nothing waits
// for a person, and their text is kept so that the test can require that none came. The end of the
// test puts back process-wide state such as the scene factories, the window handles and the
// settings.
class NoBoxes : public MessageBoxBackend {
 public:
  int Show(HWND, const std::string& text, const std::string&, UINT type) override {
    shown.push_back(text);
    return DefaultBoxAnswer(type);
  }
  std::vector<std::string> shown;
};

TEST(StartupTitle, TheRealStartUpOpensTheTitleScreenOfTheSample) {
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  ReportCapture report;
  NoBoxes boxes;
  SetMessageBoxBackend(&boxes);
  ASSERT_TRUE(CopySampleProject(folder.path() + "/project"));
  std::filesystem::current_path(folder.path() + "/project");

  WNDCLASSEXA windowClass{};
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.lpszClassName = "StartupTitleTest";
  RegisterClassExA(&windowClass);
  HWND window = CreateWindowExA(0, "StartupTitleTest", "", WS_POPUP | WS_CAPTION, 50, 60, 646, 505, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  MainView().m_hWnd = window;
  RegisterGameScenes();
  ASSERT_TRUE(InitGame(SW_SHOW));
  EXPECT_TRUE(boxes.shown.empty());

  {
    SceneHarness harness(60);
    std::filesystem::path png = std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output";
    std::filesystem::create_directories(png);
    // The picture has to be asked for before the run, since it is taken while the frames go by.
    harness.SaveAt(20, (png / "startup_title.png").string());
    harness.RunScene(21);
    EXPECT_EQ(SceneManager().m_nScene, kSceneTitle);
    // The cast gives null for a scene of another class, so it is checked before the state is read.
    auto* title = dynamic_cast<cTitleScene*>(SceneManager().Scene(kSceneTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->m_nState, cTitleScene::kMenu);
    CanvasRegion screen = SceneHarness::Capture(0, 0, 640, 480);
    int black = 0;
    // The mask drops the top byte, so 0xFF000000 counts as black and 0xFF000001 does not. Fewer
    // than 640 * 480 / 10 = 30720 black pixels may remain.
    for (std::uint32_t pixel : screen.pixels) black += (pixel & 0xFFFFFFu) == 0 ? 1 : 0;
    EXPECT_LT(black, 640 * 480 / 10) << "the screen is still mostly black";
    EXPECT_EQ(harness.failedSaves().size(), 0u);
  }

  UnInitGame();
  DestroyWindow(window);
  MSG message;
  // Destroying the window leaves messages in this thread's queue, the quit message among them; a
  // later test in the same process would otherwise receive them.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  UnregisterClassA("StartupTitleTest", nullptr);
  for (int id = 0; id < kSceneCount; ++id) SCENE_MANAGER::SetFactory(id, nullptr);
  SceneManager().m_nScene = kSceneTitle;
  bGameRunning = 0;
  hWndMain = nullptr;
  MainView().m_hWnd = nullptr;
  GameIniSettings() = SystemIniSettings();
  // The backend was given the address of a local, so it is cleared before boxes goes out of scope.
  SetMessageBoxBackend(nullptr);
}

}  // namespace
