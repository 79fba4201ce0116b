/*
 * Builds a running Game inside the test process and takes it down again. SetUp goes from the
 * project copy and current folder to the window, whose handle goes into both globals, then the
 * scene factories, and last InitGame, which starts on top of all of these. TearDown resets the
 * same program-wide state, so the next test begins from defaults.
 */
#include "tests/game/app/sample_game_fixture.h"

#include "game/app/VIEW_MAIN.h"
#include "game/app/game_scenes.h"
#include "game/app/game_start.h"
#include "game/core/SystemIniSettings.h"
#include "game/core/editor_notice.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "tests/game/app/game_process.h"

#include <filesystem>

namespace {
constexpr const char* kWindowClass = "SampleGameTest";
}

void SampleGameTest::SetUp() {
  SetMessageBoxBackend(&boxes);
  ASSERT_TRUE(CopySampleProject(ProjectPath()));
  std::filesystem::current_path(ProjectPath());
  WNDCLASSEXA windowClass{};
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExA(&windowClass);
  window = CreateWindowExA(0, kWindowClass, "", WS_POPUP | WS_CAPTION, 50, 60, 646, 505, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  MainView().m_hWnd = window;
  hWndMain = window;
  RegisterGameScenes();
  ASSERT_TRUE(InitGame(SW_SHOWNORMAL));
  // shown[0] is read only when the assertion fails, so the list then has an entry.
  ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
}

void SampleGameTest::TearDown() {
  // A list read outside its bounds reports it and closes the game: whatever a test did, the
  // sample must never do that.
  EXPECT_EQ(report.FirstBadIndexLine(), "");
  SetMessageBoxBackend(&boxes);
  UnInitGame();
  // TearDown also runs after a failed SetUp, when window may still be null.
  if (IsWindow(window)) DestroyWindow(window);
  MSG message;
  // Empties the thread's queue, so no message left by this test reaches the next one's loop.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  UnregisterClassA(kWindowClass, nullptr);
  SCENE_MANAGER& scenes = SceneManager();
  scenes.DeleteAll();
  for (int id = 0; id < kSceneCount; ++id) SCENE_MANAGER::SetFactory(id, nullptr);
  scenes.m_nScene = scenes.m_nNextScene = scenes.m_nPrevScene = kSceneTitle;
  scenes.m_nTitleChoice = 0;
  scenes.m_nLastBgm = scenes.m_nLastBgmFlag = 0;
  InitTestPlayMode(0);
  ClearPartyMembers();
  GameParty() = cParty();
  bGameRunning = 0;
  hWndMain = nullptr;
  MainView().m_hWnd = nullptr;
  GameIniSettings() = SystemIniSettings();
  // Comes last: boxes dies with the fixture, and the backend pointer must not outlive it.
  SetMessageBoxBackend(nullptr);
}

std::string SampleGameTest::OutputPng(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}
