// The Editor's start-up, frame window, idle step and shut-down in this process, on a copy of the
// sample project: the frame's placement from the configuration, its menu and command table,
// the test-play notices, the quit question, the idle step's pacing, and what quit writes.

#include "editor/shell/VIEW_MAIN.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_idle.h"
#include "editor/shell/editor_start.h"
#include "editor/shell/editor_state.h"
#include "editor/shell/main_commands.h"
#include "editor/shell/project_switch.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ipc/copy_data.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/QtWindowBackend.h"
#include "resources/main_menus.h"
#include "resources/stage_resources.h"
#include "shared/containers/bad_index.h"
#include "shared/files/data_version.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_CLASS.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"
#include "tests/support/answering_boxes.h"
#include "tests/support/private_runtime_folder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <QTimer>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <memory>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

namespace {


// Stands in for the main window in the idle tests: a registered window that counts its idle
// slots.
class IdleCounter : public WND_CLASS {
 public:
  ~IdleCounter() override { EditorWindows().Remove(this); }
  void OnIdle() override { ++*counted; }
  int* counted = nullptr;
};

class EditorStartTest : public EditorProjectTest {
 protected:
  EditorStartTest() { loadAtSetUp = false; }
  void SetUp() override {
    EnsureUiLayer();
    runtime = std::make_unique<PrivateRuntimeFolder>();
    EditorProjectTest::SetUp();
    bTestPlay = 0;
    bAppActive = 1;
  }
  void TearDown() override {
    if (HWND frame = MainFrame().m_hWnd) {
      DestroyWindow(frame);
      RunEditorLoop();
    }
    SetMainDialogFactory(nullptr);
    SetIdleSheetHooks({});
    ClearMainCommand(ID_DATABASE);
    EditorWindows().m_Windows.clear();
    EditorProjectTest::TearDown();
    runtime.reset();
  }
  // Runs the Editor's loop until `ms` have passed, then until it quits.
  int RunFor(int ms) {
    QTimer::singleShot(ms, [] {
      if (HWND frame = MainFrame().m_hWnd) DestroyWindow(frame);
    });
    return RunEditorLoop();
  }
  void WriteConfig(const cEditConfig& config) {
    InitDataVersionState(0);
    std::filesystem::create_directories(HostPath("e_data"));
    ASSERT_TRUE(const_cast<cEditConfig&>(config).SaveFile(ProjectPaths[kPathEditConfig]));
  }

  std::unique_ptr<PrivateRuntimeFolder> runtime;
};

TEST_F(EditorStartTest, FramePlacementComesFromTheConfigurationAndQuitWritesItBack) {
  cEditConfig config;
  config.m_WndPos[cEditConfig::kMainWindow].Set(120, 90, 520, 360);
  WriteConfig(config);
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  HWND frame = MainFrame().m_hWnd;
  ASSERT_TRUE(IsWindow(frame));
  PumpMessages();
  RECT outer{};
  GetWindowRect(frame, &outer);
  EXPECT_EQ(outer.left, 120);
  EXPECT_EQ(outer.top, 90);
  EXPECT_EQ(outer.right - outer.left, 520);
  EXPECT_EQ(outer.bottom - outer.top, 360);
  EXPECT_TRUE(MainFrame().ShowsSummary());

  MoveWindow(frame, 140, 100, 500, 340, TRUE);
  PumpMessages();
  SendMessageA(frame, WM_CLOSE, 0, 0);  // the recorder answers Yes
  RunEditorLoop();
  EXPECT_FALSE(IsWindow(frame));
  ASSERT_FALSE(boxes->texts.empty());
  EXPECT_EQ(boxes->texts.back(), "終了しますか？\n");
  cEditConfig saved;
  ASSERT_TRUE(saved.LoadFile(ProjectPaths[kPathEditConfig]));
  const cWndPosInfo& place = saved.m_WndPos[cEditConfig::kMainWindow];
  EXPECT_EQ(place.m_bValid, 1);
  EXPECT_EQ(place.m_nX, 140);
  EXPECT_EQ(place.m_nY, 100);
  EXPECT_EQ(place.m_nWidth, 500);
  EXPECT_EQ(place.m_nHeight, 340);
  EXPECT_TRUE(saved.m_strLastStage.empty());
}

// A last stage that is there but damaged (bytes after its end) is named in a box at start, and
// the quit keeps it as the last stage while no other stage was opened: once repaired, it opens.
TEST_F(EditorStartTest, DamagedLastStageIsNamedAtStartAndKeptByTheQuit) {
  std::string stage;
  for (const auto& entry : std::filesystem::directory_iterator(HostPath("data\\stg")))
    if (entry.path().extension() == ".stg2") stage = entry.path().filename().string();
  ASSERT_FALSE(stage.empty());
  std::filesystem::copy_file(HostPath("data\\stg\\" + stage), HostPath("data\\stg\\Damaged.stg2"));
  std::ofstream(HostPath("data\\stg\\Damaged.stg2"), std::ios::binary | std::ios::app) << "tail";
  cEditConfig config;
  config.m_strLastStage = "data\\stg\\Damaged.stg2";
  WriteConfig(config);
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  ASSERT_FALSE(boxes->texts.empty());
  EXPECT_EQ(boxes->texts[0],
            "前回のステージ data\\stg\\Damaged.stg2 を開けませんでした！\nファイルが壊れているか、途中で切れています。\n"
            "ステージを開かずに始めます。");
  EXPECT_EQ(StageEdit().m_bStageOpen, 0);
  SendMessageA(MainFrame().m_hWnd, WM_CLOSE, 0, 0);  // the recorder answers Yes
  RunEditorLoop();
  cEditConfig saved;
  ASSERT_TRUE(saved.LoadFile(ProjectPaths[kPathEditConfig]));
  EXPECT_EQ(saved.m_strLastStage, "data\\stg\\Damaged.stg2");
}

TEST_F(EditorStartTest, SummaryNamesTheProjectAndCountsItsRecords) {
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  const std::vector<std::string> lines = ProjectSummaryLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "ゲーム名：" + CurrentSystem().m_strGameName);
  EXPECT_NE(lines[1].find("味方キャラ " + std::to_string(FriendList().count())), std::string::npos);
  int stages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(HostPath("data\\stg")))
    stages += entry.path().extension() == ".stg2";
  EXPECT_GT(stages, 0);
  EXPECT_EQ(lines[3], "ステージ " + std::to_string(stages) + "（data\\stg）");
}

// The frame as the designer sees it until the main window exists: the menu bar and the project's
// summary. Saved as test_output/editor_frame.png for a person to look at.
TEST_F(EditorStartTest, FrameScreenshotShowsTheMenuAndTheProject) {
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  PumpMessages();
  QWidget* client = NativeWidget(MainFrame().m_hWnd);
  ASSERT_NE(client, nullptr);
  QImage shot = client->window()->grab().toImage();
  EXPECT_GT(DarkPixels(shot, shot.rect()), 200) << shot.width() << " x " << shot.height() << " visible " << client->window()->isVisible()
                       << " " << client->window()->metaObject()->className();  // the menu and the summary
  QDir().mkpath(QStringLiteral(DRAVENFOLD_TEST_OUTPUT));
  ASSERT_TRUE(shot.save(QStringLiteral(DRAVENFOLD_TEST_OUTPUT "/editor_frame.png")));
}

// A menu command without a window behind it is greyed and does nothing; a handler enables it.
TEST_F(EditorStartTest, MenuCommandsRunTheirHandlersAndOthersAreGreyed) {
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  HWND frame = MainFrame().m_hWnd;
  HMENU menu = GetMenu(frame);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(GetMenuState(menu, ID_DATABASE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(menu, ID_TEST_PLAY, MF_BYCOMMAND) & MF_GRAYED);
  int opened = 0;
  SetMainCommand(ID_DATABASE, [&] { ++opened; });
  UpdateMainMenu(menu);
  EXPECT_FALSE(GetMenuState(menu, ID_DATABASE, MF_BYCOMMAND) & MF_GRAYED);
  SendMessageA(frame, WM_COMMAND, ID_DATABASE, 0);
  SendMessageA(frame, WM_COMMAND, ID_TEST_PLAY, 0);
  EXPECT_EQ(opened, 1);
}

TEST_F(EditorStartTest, EscapeAsksTheQuitQuestionAndNoKeepsTheEditor) {
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  HWND frame = MainFrame().m_hWnd;
  {
    AnsweringBoxes no(IDNO);
    SendMessageA(frame, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
    ASSERT_EQ(no.texts.size(), 1u);
    EXPECT_EQ(no.texts[0], "終了しますか？\n");
  }
  EXPECT_TRUE(IsWindow(frame));
}

// Another project chosen from the recent list closes the Editor through its quit question: No
// keeps the Editor and sets no next start; Yes closes it with the folder to start on next.
TEST_F(EditorStartTest, AnotherProjectIsOpenedOnlyAfterTheQuitQuestion) {
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  HWND frame = MainFrame().m_hWnd;
  {
    AnsweringBoxes no(IDNO);
    EXPECT_FALSE(CloseForProject("/games/other"));
    ASSERT_EQ(no.texts.size(), 1u);
    EXPECT_EQ(no.texts[0], "終了しますか？\n");
  }
  EXPECT_TRUE(IsWindow(frame));
  EXPECT_EQ(ProjectToOpenNext(), "");
  AnsweringBoxes yes(IDYES);
  EXPECT_TRUE(CloseForProject("/games/other"));
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(ProjectToOpenNext(), "/games/other");
  RunEditorLoop();
}

// The test-play notices the frame has handled, each with bTestPlay just after it.
std::vector<std::pair<std::uintptr_t, int>> gHandledNotices;
WNDPROC gFrameProcedure = nullptr;

LRESULT RecordingFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = CallWindowProcA(gFrameProcedure, window, message, wParam, lParam);
  if (message == WM_COPYDATA)
    gHandledNotices.emplace_back(reinterpret_cast<const COPYDATASTRUCT*>(lParam)->dwData, bTestPlay);
  return result;
}

// A stop request (SIGTERM, Ctrl+C) that arrives while a message box runs its own loop waits
// for the box: closing the frame under the box would pull the window from under its caller.
// Once the box has returned, the close goes through the quit question as usual.
TEST_F(EditorStartTest, StopRequestWhileABoxIsOpenWaitsUntilTheBoxReturns) {
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  HWND frame = MainFrame().m_hWnd;
  for (int signal : {SIGTERM, SIGINT}) {
    bool aliveWhileOpen = false, closedBox = false;
    QTimer::singleShot(20, QCoreApplication::instance(), [signal] { raise(signal); });
    QTimer::singleShot(600, QCoreApplication::instance(), [&] {
      aliveWhileOpen = IsWindow(frame) != 0;
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
          box->button(QMessageBox::Ok)->click();
          closedBox = true;
          // The box's loop waits for a queued message to look at its answer again.
          PostMessageA(frame, WM_NULL, 0, 0);
        }
    });
    EXPECT_EQ(MessageBoxA(nullptr, "保存中", "確認", MB_OK), IDOK) << signal;
    EXPECT_TRUE(closedBox) << signal;
    EXPECT_TRUE(aliveWhileOpen) << signal;
    // Then the quit question comes; answered no, the Editor stays for the next request.
    AnsweringBoxes no(IDNO);
    for (int i = 0; i < 30 && no.texts.empty(); ++i) {
      PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(no.texts, std::vector<std::string>{"終了しますか？\n"}) << signal;
    EXPECT_TRUE(IsWindow(frame)) << signal;
  }
}

// A stop request while a file dialog runs its own loop ends the dialog as Cancel, and the close
// then goes through the quit question: the Editor answers the signal without the person.
TEST_F(EditorStartTest, StopRequestWhileAFileDialogIsOpenCancelsItAndAsksTheQuitQuestion) {
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  HWND frame = MainFrame().m_hWnd;
  bool dialogShown = false;
  QTimer::singleShot(50, QCoreApplication::instance(), [&] {
    dialogShown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
    raise(SIGTERM);
  });
  // A guard, should the signal leave the dialog open: the test then fails instead of hanging.
  auto guardClosed = std::make_shared<bool>(false);
  QTimer::singleShot(5000, QCoreApplication::instance(), [guardClosed] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      *guardClosed = true;
      dialog->reject();
    }
  });
  char buffer[260] = {};
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.lpstrFile = buffer;
  request.nMaxFile = sizeof buffer;
  request.lpstrInitialDir = "data\\stg";
  request.Flags = OFN_FILEMUSTEXIST;
  EXPECT_FALSE(GetOpenFileNameA(&request));
  EXPECT_TRUE(dialogShown);
  EXPECT_FALSE(*guardClosed);
  AnsweringBoxes no(IDNO);
  for (int i = 0; i < 30 && no.texts.empty(); ++i) {
    PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(no.texts, std::vector<std::string>{"終了しますか？\n"});
  EXPECT_TRUE(IsWindow(frame));
}

// The Game's notices arrive on the frame's socket: code 1 (its window exists) changes nothing,
// code 0 (it has ended) ends the test play. Each notice is waited for until the frame has
// handled it, so an ignored notice and a lost one are told apart.
TEST_F(EditorStartTest, OnlyTheEndNoticeEndsTheTestPlay) {
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  HWND frame = MainFrame().m_hWnd;
  gHandledNotices.clear();
  gFrameProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingFrameProcedure)));
  ASSERT_NE(gFrameProcedure, nullptr);
  bTestPlay = 1;
  auto deliver = [](std::uintptr_t code) {
    std::int32_t value = 1;
    COPYDATASTRUCT block{code, 4, &value};
    const std::size_t handled = gHandledNotices.size();
    ASSERT_TRUE(SendCopyData(kEditorFrameClass, nullptr, block));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (gHandledNotices.size() == handled && std::chrono::steady_clock::now() < end) {
      WaitMessageTimeout(50);
      PumpMessages();
    }
    ASSERT_EQ(gHandledNotices.size(), handled + 1) << "notice " << code << " never reached the frame";
    EXPECT_EQ(gHandledNotices.back().first, code);
  };
  deliver(1);
  EXPECT_EQ(gHandledNotices.back().second, 1);
  EXPECT_EQ(bTestPlay, 1);
  deliver(0);
  EXPECT_EQ(gHandledNotices.back().second, 0);
  EXPECT_EQ(bTestPlay, 0);
  SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gFrameProcedure));
}

TEST_F(EditorStartTest, BadIndexIsReportedAndTheEditorKeepsRunning) {
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  ReportBadIndex("err V[%d] ( %d , %d )", 7, 2, 4, CloseStyle::ProgramDefault);
  PumpMessages();
  EXPECT_TRUE(IsWindow(MainFrame().m_hWnd));
}

// The idle step waits for messages; only while a page asks for frames does it run about 20
// times a second. The bounds only catch a busy loop.
TEST_F(EditorStartTest, IdleStepWaitsUnlessFramesAreWanted) {
  int waiting = 0, paced = 0;
  int* count = &waiting;
  SetMainDialogFactory([&count](HWND, WND_MANAGER* registry) {
    auto* counter = new IdleCounter;
    counter->counted = count;
    registry->m_Windows.push_back(counter);
    return counter;
  });
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  RunFor(400);
  EXPECT_LT(waiting, 50);

  count = &paced;
  ASSERT_TRUE(InitEditor());
  int ticks = 0;
  SetIdleSheetHooks({[] { return true; }, [&] { ++ticks; }});
  RunFor(1000);
  EXPECT_GE(paced, 5);
  EXPECT_LT(paced, 60);
  EXPECT_EQ(ticks, paced);
}

// A main window that counts the closes it is asked for and, like the stage's main window,
// ends the Editor by destroying the frame.
LRESULT ClosingMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
std::vector<HWND> gClosedMains;

LRESULT ClosingMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CLOSE) return DefWindowProcA(window, message, wParam, lParam);
  gClosedMains.push_back(window);
  if (HWND frame = MainFrame().m_hWnd) DestroyWindow(frame);
  return 0;
}

class ClosingMain : public WND_CLASS {
 public:
  ~ClosingMain() override {
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    EditorWindows().Remove(this);
  }
};

// A stop request taken while a stage change's rebuild of the main window is still queued
// closes the rebuilt main window (through its save questions), not the one the rebuild
// destroys: the Editor ends.
TEST_F(EditorStartTest, StopRequestDuringAMainWindowRebuildClosesTheRebuiltWindow) {
  WNDCLASSEXA windowClass{};
  windowClass.lpfnWndProc = ClosingMainProc;
  windowClass.lpszClassName = "EditorStartTestMain";
  RegisterClassExA(&windowClass);
  gClosedMains.clear();
  std::vector<HWND> made;
  SetMainDialogFactory([&made](HWND frame, WND_MANAGER* registry) {
    auto* main = new ClosingMain;
    main->m_hWnd = CreateWindowExA(0, "EditorStartTestMain", "", WS_POPUP, 0, 0, 100, 100, frame, nullptr, nullptr,
                                   nullptr);
    made.push_back(main->m_hWnd);
    registry->m_Windows.push_back(main);
    return main;
  });
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  ASSERT_EQ(made.size(), 1u);
  // The rebuild a stage change posts, then the signal, taken by Qt before the rebuild is.
  PostMessageA(MainFrame().m_hWnd, WM_USER, 1, 0);
  raise(SIGTERM);
  QCoreApplication::processEvents();
  // A lost close leaves the Editor running: the frame goes after a ceiling.
  QTimer ceiling;
  ceiling.setSingleShot(true);
  QObject::connect(&ceiling, &QTimer::timeout, [] {
    if (HWND frame = MainFrame().m_hWnd) DestroyWindow(frame);
  });
  ceiling.start(5000);
  RunEditorLoop();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(gClosedMains, std::vector<HWND>{made.back()});
  UnregisterClassA("EditorStartTestMain", nullptr);
}

class CommonVariableWriteTest : public EditorStartTest, public ::testing::WithParamInterface<int> {
 protected:
  void ChangeProject() override {
    InitDataVersionState(0);
    VECTOR_CLASS<cGValInfo> names(static_cast<std::size_t>(GetParam()));
    names[5].m_strName = "鍵";
    ASSERT_TRUE(SaveVectorFile(names, ProjectPaths[kPathGValInfo]));
  }
};

TEST_P(CommonVariableWriteTest, QuitWritesExactlyOneThousandNames) {
  ASSERT_TRUE(RegisterEditorFrameClass());
  ASSERT_TRUE(InitEditor());
  RunFor(0);
  VECTOR_CLASS<cGValInfo> written;
  ASSERT_TRUE(LoadVectorFile(written, ProjectPaths[kPathGValInfo]));
  EXPECT_EQ(written.count(), kGValInfoCount);
  EXPECT_EQ(written[5].m_strName, "鍵");
}

INSTANTIATE_TEST_SUITE_P(ShortAndLong, CommonVariableWriteTest, ::testing::Values(999, 1001));

}  // namespace
