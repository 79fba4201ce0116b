// The project check's list window, driven through the window layer on a copy of the sample
// project with a broken stage: opened from the main window's menu, it lists the findings that
// the check reads from the files, shows their counts in the status bar, and follows a save
// without the Editor waiting for the check.

#include "editor/check/ProjectCheckRunner.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/project_load.h"
#include "editor/stage/DLG_CHECKLIST.h"
#include "editor/stage/DLG_MAIN.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/text/cp932.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/ui_types.h"
#include "resources/check_dialogs.h"
#include "resources/stage_resources.h"
#include "shared/files/data_version.h"
#include "shared/records/ProjectContext.h"
#include "shared/check/project_check.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kStage = "data\\stg\\Stage01.stg2";
const char* const kOrphan = "data\\stg\\Orphan.stg2";

std::string ListRow(HWND list, int row) {
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (length < 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string StatusPart(HWND bar, int part) {
  char text[256] = {};
  SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
  return text;
}

class CheckListWindow : public EditorProjectTest {
 protected:
  // A copy of the sample's first stage that no world-map event starts (a warning), and the first
  // stage playing music 99, which the database does not hold (an error).
  void ChangeProject() override {
    std::filesystem::copy_file(HostPath(kStage), HostPath(kOrphan));
    BreakStage([](cStage& stage) { stage.m_nBgm = 99; });
  }

  void SetUp() override {
    EditorProjectTest::SetUp();
    EnsureUiLayer();
    ASSERT_EQ(ReopenLastStage(kStage), 1);
    main = new DLG_MAIN(nullptr, &registry, EventPalette());
    ASSERT_EQ(main->CreateModeless(0, true), 1);
    PumpMessages();
  }
  void TearDown() override {
    EditorCheckRunner().Wait();
    delete main;
    PumpMessages();
    EditorProjectTest::TearDown();
  }

  template <class Change>
  static void BreakStage(Change change) {
    HoldRepairs hold;
    cStage stage;
    ASSERT_TRUE(stage.LoadFile(kStage));
    change(stage);
    ASSERT_TRUE(stage.SaveFile(kStage));
  }

  // プロジェクト > プロジェクトの検査 chosen in the main window's menu bar.
  void ChooseMenuItem() {
    QWidget* widget = NativeWidget(main->m_hWnd);
    ASSERT_NE(widget, nullptr);
    QMenuBar* bar = widget->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    BuildBarMenus(main->m_hWnd);
    QAction* chosen = nullptr;
    for (QAction* top : bar->actions())
      if (top->text() == QString::fromUtf8(u8"プロジェクト(&J)") && top->menu())
        for (QAction* item : top->menu()->actions())
          if (item->text() == QString::fromUtf8(u8"プロジェクトの検査(&C)")) chosen = item;
    ASSERT_NE(chosen, nullptr);
    ASSERT_TRUE(chosen->isEnabled());
    chosen->trigger();
    PumpMessages();
  }

  // Pumps messages until the window shows (from the runner's notice) a finished check that
  // `ready` accepts.
  bool ShownWhen(const std::function<bool(const std::vector<CheckFinding>&)>& ready) {
    return WaitAndPumpUntil(
        [&] {
          return main->m_pCheckList && !EditorCheckRunner().Running() && main->m_pCheckList->ShownSerial() > 0 &&
                 ready(main->m_pCheckList->Findings());
        },
        20000);
  }

  HWND List() const { return GetDlgItem(main->m_pCheckList->m_hWnd, IDC_CHK_LIST); }

  WND_MANAGER registry;
  DLG_MAIN* main = nullptr;
};

bool HasText(const std::vector<CheckFinding>& findings, const char* text) {
  for (const CheckFinding& finding : findings)
    if (finding.text.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(CheckListWindow, MenuOpensTheListWithOneRowPerFindingAndTheCountsInTheStatusBar) {
  ChooseMenuItem();
  ASSERT_NE(main->m_pCheckList, nullptr);
  ASSERT_TRUE(IsWindowVisible(main->m_pCheckList->m_hWnd));
  ASSERT_TRUE(ShownWhen([](const std::vector<CheckFinding>& f) { return HasText(f, "音楽 99 はありません"); }));

  const std::vector<CheckFinding>& findings = main->m_pCheckList->Findings();
  ASSERT_EQ(SendMessageA(List(), LB_GETCOUNT, 0, 0), static_cast<LRESULT>(findings.size()));
  std::vector<std::string> rows;
  for (int row = 0; row < static_cast<int>(findings.size()); ++row) rows.push_back(ListRow(List(), row));
  // The sample has neither errors nor warnings of its own: these two rows are the broken files'.
  const std::vector<std::string> expected = {
      "エラー　data\\stg\\Stage01.stg2　音楽 99 はありません（音楽なしになります）",
      "警告　　data\\stg\\Orphan.stg2　どのワールドマップのイベントからも始まらないステージです"};
  EXPECT_EQ(rows, expected);

  const std::string counts = "検査：エラー 1 件、警告 1 件";
  EXPECT_EQ(StatusPart(main->m_hStatusBar, 1), counts);
  char summary[256] = {};
  GetWindowTextA(GetDlgItem(main->m_pCheckList->m_hWnd, IDC_CHK_SUMMARY), summary, sizeof summary);
  EXPECT_EQ(std::string(summary), counts);
  // The zoom keeps the bar's last part.
  EXPECT_EQ(StatusPart(main->m_hStatusBar, 2), "100%");

  const QImage picture = SaveWindowPicture(main->m_pCheckList->m_hWnd, "check_list_window.png");
  EXPECT_TRUE(ShowsTextIn(picture, main->m_pCheckList->m_hWnd, List()));
  SaveWindowPicture(main->m_hWnd, "check_list_main_status.png");
}

TEST_F(CheckListWindow, ListFollowsASaveAndTheMenuAgainOnlyBringsItForward) {
  ChooseMenuItem();
  ASSERT_TRUE(ShownWhen([](const std::vector<CheckFinding>& f) { return HasText(f, "音楽 99 はありません"); }));
  DLG_CHECKLIST* shown = main->m_pCheckList;

  // The stage saved with its music mended: the window checks again after the save.
  ProjectStage().m_nBgm = 1;
  SendMessageA(main->m_hWnd, WM_COMMAND, ID_STAGE_SAVE, 0);
  shown->OnIdle();
  ASSERT_TRUE(ShownWhen([](const std::vector<CheckFinding>& f) { return !HasText(f, "音楽 99 はありません"); }));
  EXPECT_EQ(CountFindings(shown->Findings(), FindingLevel::Error), 0);
  EXPECT_EQ(StatusPart(main->m_hStatusBar, 1).rfind("検査：", 0), 0u);
  EXPECT_EQ(StatusPart(main->m_hStatusBar, 1).find("エラー 1 件"), std::string::npos);

  ChooseMenuItem();
  EXPECT_EQ(main->m_pCheckList, shown);
}

TEST_F(CheckListWindow, CloseBoxLetsTheWindowGo) {
  ChooseMenuItem();
  ASSERT_NE(main->m_pCheckList, nullptr);
  const HWND window = main->m_pCheckList->m_hWnd;
  ASSERT_TRUE(ShownWhen([](const std::vector<CheckFinding>&) { return true; }));
  SendMessageA(window, WM_CLOSE, 0, 0);
  PumpMessages();
  EXPECT_EQ(main->m_pCheckList, nullptr);
  EXPECT_FALSE(IsWindow(window));
}

// The frame makes a fresh main window after a stage change: the list opens again there with the
// last check's rows at once; a main window let go for any other reason does not carry it on.
TEST_F(CheckListWindow, AStageChangeKeepsTheListOpen) {
  ChooseMenuItem();
  ASSERT_TRUE(ShownWhen([](const std::vector<CheckFinding>& f) { return f.size() == 2; }));
  SendMessageA(main->m_hWnd, WM_COMMAND, ID_STAGE_CLOSE, 0);
  delete main;
  main = new DLG_MAIN(nullptr, &registry, EventPalette());
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  ASSERT_NE(main->m_pCheckList, nullptr);
  EXPECT_TRUE(IsWindowVisible(main->m_pCheckList->m_hWnd));
  EXPECT_EQ(SendMessageA(List(), LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(StatusPart(main->m_hStatusBar, 1), "検査：エラー 1 件、警告 1 件");
  EditorCheckRunner().Wait();

  delete main;
  main = new DLG_MAIN(nullptr, &registry, EventPalette());
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  EXPECT_EQ(main->m_pCheckList, nullptr);
}

// The runner on its own: a check that has not finished holds up neither the caller nor a later
// request, a request during a check brings one more after it, and the check's thread has its
// own project context and load state.
TEST(ProjectCheckRunner, RunsBesideTheCallerWithItsOwnContext) {
  std::mutex gate;
  std::unique_lock<std::mutex> held(gate);
  std::atomic<int> runs{0};
  std::atomic<int> entered{0};
  std::atomic<int> seenBgmCount{-1};
  CurrentProject().bgmCount = 7;
  nFileVersion = 123;
  ProjectCheckRunner runner([&] {
    ++entered;
    std::lock_guard<std::mutex> wait(gate);
    if (runs.load() == 0) seenBgmCount = CurrentProject().bgmCount;
    CurrentProject().bgmCount = 99;
    nFileVersion = 1;
    CheckFinding finding;
    finding.text = std::to_string(++runs);
    return std::vector<CheckFinding>{finding};
  });
  std::atomic<int> notices{0};
  const auto before = std::chrono::steady_clock::now();
  runner.Start([&] { ++notices; });
  while (entered.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // A save while the first check runs: its files may already have been read.
  runner.Start([&] { ++notices; });
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  std::vector<CheckFinding> findings;
  std::uint64_t serial = 5;
  EXPECT_FALSE(runner.Latest(findings, serial));
  EXPECT_EQ(serial, 0u);
  EXPECT_TRUE(runner.Running());
  held.unlock();
  runner.Wait();
  EXPECT_FALSE(runner.Running());
  ASSERT_TRUE(runner.Latest(findings, serial));
  EXPECT_EQ(runs.load(), 2);
  EXPECT_EQ(serial, 2u);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].text, "2");
  for (int wait = 0; wait < 2000 && notices.load() < 2; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(notices.load(), 2);
  // The check's thread began with a context of its own and left the program's alone.
  EXPECT_EQ(seenBgmCount.load(), 0);
  EXPECT_EQ(CurrentProject().bgmCount, 7);
  EXPECT_EQ(nFileVersion, 123);
  CurrentProject().bgmCount = 0;
}

}  // namespace
