// The project check's list window, driven through the window layer on a copy of the sample
// project with a broken stage: opened from the main window's menu, it lists the findings that
// the check reads from the files, shows their counts in the status bar, and follows a save
// without the Editor waiting for the check.

#include "editor/check/ProjectCheckRunner.h"
#include "editor/database/DLG_DBENEMY.h"
#include "editor/database/DLG_DBSKILL.h"
#include "editor/database/DLG_DBSKILLLIST.h"
#include "editor/database/PROP_DATABASE.h"
#include "editor/database/PROP_DBSKILL.h"
#include "editor/event/DLG_EVENT_SET.h"
#include "editor/shell/editor_idle.h"
#include "editor/shell/main_commands.h"
#include "editor/shell/quit_questions.h"
#include "editor/shell/recovery_copies.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/worldmap/DLG_WORLDMAP.h"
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
#include "resources/character_dialogs.h"
#include "resources/check_dialogs.h"
#include "resources/event_dialogs.h"
#include "resources/stage_resources.h"
#include "shared/files/data_version.h"
#include "shared/records/ProjectContext.h"
#include "shared/check/project_check.h"
#include "shared/files/cSerial_templates.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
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
    RewriteStageFile(kStage, [](cStage& stage) { stage.m_nBgm = 99; });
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

// A finding's row leads to its place. Each case below breaks the sample copy in one way, so that
// the check finds exactly one finding of a kind; a real double-click on its row in the list
// opens the place, and the window that opened is read: the database page and record (scrolled
// into view), the stage and cell (the view scrolled to it), the event editor's page and action
// line, the world map's cell. The list stays open and shows the same rows afterwards.

const char* const kOtherStage = "data\\stg\\Stage02.stg2";
const char* const kBrokenEnemyName = "点検用の敵";
const char* const kBrokenSkillName = "点検用の技";
constexpr UINT kDatabaseCommand = 40118;
constexpr int kEnemyCount = 60;  // more rows than the enemy page's list shows at once
constexpr int kBrokenEnemy = 55;
constexpr int kMessageKind = 1;

class CheckPlaceTest;

struct PlaceCase {
  const char* name;
  std::function<void()> breakProject;  // in the project folder, before the load
  FindingPlaceKind kind;
  // Reads what opened; for the event editor inside its modal loop.
  std::function<void(CheckPlaceTest&)> expectOpened;
};

void PrintTo(const PlaceCase& row, std::ostream* out) { *out << row.name; }

// Whether list box `list` shows row `row` between its top row and its bottom edge.
bool RowInSight(HWND list, int row) {
  auto* widget = qobject_cast<QListWidget*>(NativeWidget(list));
  if (!widget || row < 0 || row >= widget->count()) return false;
  const QRect place = widget->visualItemRect(widget->item(row));
  return place.top() >= 0 && place.bottom() <= widget->viewport()->height();
}

// The row list box `list` has selected alone (-1 without one, -2 with more).
int SelectedRow(HWND list) {
  int found = -1;
  const int rows = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row)
    if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0) found = found == -1 ? row : -2;
  return found;
}

class CheckPlaceTest : public CheckListWindow, public ::testing::WithParamInterface<PlaceCase> {
 public:
  using CheckListWindow::main;
  using EditorProjectTest::boxes;
  PROP_DATABASE* Sheet() const {
    return registry.m_Sheets.empty() ? nullptr : dynamic_cast<PROP_DATABASE*>(registry.m_Sheets[0].lpSheet);
  }
  // Whether the main window's view shows `cell` and has it as the cursor's cell.
  void ExpectCellShown(MapPos cell) const {
    EXPECT_EQ(main->m_Cursor.x, cell.x);
    EXPECT_EQ(main->m_Cursor.y, cell.y);
    const int columns = main->m_Zoom.CellsIn(main->m_nViewW), rows = main->m_Zoom.CellsIn(main->m_nViewH);
    EXPECT_TRUE(cell.x >= main->m_nScrollX && cell.x < main->m_nScrollX + columns) << main->m_nScrollX;
    EXPECT_TRUE(cell.y >= main->m_nScrollY && cell.y < main->m_nScrollY + rows) << main->m_nScrollY;
  }

 protected:
  void ChangeProject() override { GetParam().breakProject(); }
  void SetUp() override {
    CheckListWindow::SetUp();
    InstallDatabaseCommand([]() -> DLG_CLASS* { return DLG_MAIN::Current(); });
    // Zoomed in, the view shows only part of the 20 x 15 stage: the place must be scrolled to.
    main->ZoomAt(200, 0, 0);
  }
  void TearDown() override {
    while (PROP_DATABASE* sheet = Sheet()) {
      auto* groups = static_cast<DLG_DBSKILLLIST*>(sheet->m_pPages[kSkillGroupPage]);
      if (groups && groups->m_pSkillSheet) SendMessageA(groups->m_pSkillSheet->m_hSheet, WM_COMMAND, IDCANCEL, 0);
      SendMessageA(sheet->m_hSheet, WM_COMMAND, IDCANCEL, 0);
      PumpMessages();
      // The Editor's loop lets a closed sheet go when its filter sees the next message.
      MSG message{nullptr, WM_NULL, 0, 0, 0, {0, 0}};
      registry.PreTranslate(&message);
      ServeThroughRegistry(registry);
    }
    ClearMainCommand(kDatabaseCommand);
    SetRecordPlaceOpener(nullptr);
    SetIdleSheetHooks({});
    SetQuitQuestion(kQuitQuestionDatabase, nullptr);
    SetRecoveryWriter(kQuitQuestionDatabase, nullptr);
    CheckListWindow::TearDown();
  }

  // The one row of the list, double-clicked with the mouse.
  void DoubleClickTheRow() {
    auto* widget = qobject_cast<QListWidget*>(NativeWidget(List()));
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->count(), 1);
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier,
                       widget->visualItemRect(widget->item(0)).center());
    PumpMessages();
  }
};

TEST_P(CheckPlaceTest, ADoubleClickOnTheRowOpensItsPlace) {
  const PlaceCase& row = GetParam();
  ChooseMenuItem();
  ASSERT_TRUE(ShownWhen([](const std::vector<CheckFinding>& f) { return !f.empty(); }));
  const std::vector<CheckFinding> findings = main->m_pCheckList->Findings();
  ASSERT_EQ(findings.size(), 1u) << Cp932ToUtf8(FindingLine(findings[0]));
  ASSERT_EQ(findings[0].place.kind, row.kind) << Cp932ToUtf8(FindingLine(findings[0]));
  DLG_CHECKLIST* list = main->m_pCheckList;

  bool read = false;
  if (row.kind == FindingPlaceKind::Event) {
    // The event editor is modal: it is read, then cancelled, from inside its own loop.
    Later([&] {
      auto* editor = static_cast<DLG_EVENT_SET*>(DLG_INSTANCE<DLG_EVENT_SET>::s_pCurrent);
      ASSERT_NE(editor, nullptr);
      row.expectOpened(*this);
      read = true;
      SendMessageA(editor->m_hWnd, WM_COMMAND, IDC_EVS_CANCEL, 0);
      PostMessageA(editor->m_hWnd, WM_NULL, 0, 0);
    });
    DoubleClickTheRow();
  } else {
    DoubleClickTheRow();
    row.expectOpened(*this);
    read = true;
  }
  EXPECT_TRUE(read);
  // The list is the same window, still open, with its row.
  EXPECT_EQ(main->m_pCheckList, list);
  EXPECT_TRUE(IsWindow(list->m_hWnd));
  EXPECT_EQ(SendMessageA(List(), LB_GETCOUNT, 0, 0), 1);
}

// Record: the enemy page, its 56th record chosen and scrolled into sight.
void ExpectEnemyRecord(CheckPlaceTest& test) {
  PROP_DATABASE* sheet = test.Sheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->GetActivePage(), 2);
  auto* page = static_cast<DLG_DBENEMY*>(sheet->m_pPages[2]);
  ASSERT_NE(page->m_hWnd, nullptr);
  EXPECT_EQ(page->m_List.GetDataPos(), kBrokenEnemy);
  EXPECT_EQ(page->m_Edit.m_strName, kBrokenEnemyName);
  HWND records = page->m_List.m_hWnd;
  EXPECT_EQ(SelectedRow(records), kBrokenEnemy - 1);
  EXPECT_TRUE(RowInSight(records, kBrokenEnemy - 1));
  char shown[64] = {};
  GetDlgItemTextA(page->m_hWnd, IDC_CHARA_NAME, shown, sizeof shown);
  EXPECT_EQ(std::string(shown), kBrokenEnemyName);
}

// Record of a skill: the skill-group page on the last group, and that group's skill sheet on the
// broken skill.
void ExpectSkillRecord(CheckPlaceTest& test) {
  PROP_DATABASE* sheet = test.Sheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->GetActivePage(), kSkillGroupPage);
  auto* groups = static_cast<DLG_DBSKILLLIST*>(sheet->m_pPages[kSkillGroupPage]);
  const int lastGroup = SkillLists().count() - 1;
  EXPECT_EQ(groups->m_List.GetDataPos(), lastGroup);
  ASSERT_NE(groups->m_pSkillSheet, nullptr);
  DLG_DBSKILL* skills = groups->m_pSkillSheet->m_pPage;
  ASSERT_NE(skills, nullptr);
  const int lastSkill = SkillLists()[static_cast<std::size_t>(lastGroup)].m_Skills.count() - 1;
  EXPECT_EQ(skills->m_List.GetDataPos(), lastSkill);
  EXPECT_EQ(skills->m_Edit.m_strName, kBrokenSkillName);
  EXPECT_TRUE(IsWindowVisible(groups->m_pSkillSheet->m_hSheet));
}

const PlaceCase kPlaceCases[] = {
    {"EnemyRecord",
     [] {
       RewriteListFile<cEnemy>(ProjectPaths[kPathEnemy], [](VECTOR_CLASS<cEnemy>& enemies) {
         const cEnemy model = enemies[1];
         enemies.resize(kEnemyCount, model);
         enemies[kBrokenEnemy].m_strName = kBrokenEnemyName;
         enemies[kBrokenEnemy].m_nClass = 99;
       });
     },
     FindingPlaceKind::Record, ExpectEnemyRecord},
    {"SkillRecord",
     [] {
       RewriteListFile<cSkillList>(ProjectPaths[kPathSkill], [](VECTOR_CLASS<cSkillList>& lists) {
         cSkillList& last = lists[lists.count() - 1];
         cSkill broken = last.m_Skills[last.m_Skills.count() - 1];
         broken.m_strName = kBrokenSkillName;
         broken.m_nAttribute = 99;
         last.m_Skills.push_back(broken);
       });
     },
     FindingPlaceKind::Record, ExpectSkillRecord},
    {"CellOfAnotherStage",
     [] { RewriteStageFile(kOtherStage, [](cStage& stage) { stage.m_Chips[12 * stage.m_nStride + 17] = 99; }); },
     FindingPlaceKind::Stage,
     [](CheckPlaceTest& test) {
       EXPECT_EQ(StageEdit().m_strStagePath, kOtherStage);
       EXPECT_EQ(ProjectStage().m_nWidth, 20);
       test.ExpectCellShown(MapPos(17, 12));
     }},
    {"EventPageAndLine",
     [] {
       RewriteStageFile(kStage, AddMessageWithMissingPicture);
     },
     FindingPlaceKind::Event,
     [](CheckPlaceTest& test) {
       auto* editor = static_cast<DLG_EVENT_SET*>(DLG_INSTANCE<DLG_EVENT_SET>::s_pCurrent);
       EXPECT_EQ(editor->m_Event.m_strName, "敵全滅でクリア");
       EXPECT_EQ(editor->m_PageList.GetDataPos(), 1);
       EXPECT_EQ(SelectedRow(editor->m_PageList.m_hWnd), 1);
       EXPECT_EQ(SelectedRow(editor->m_ActList.m_hWnd), 1);
       EXPECT_EQ(editor->m_ActList.GetCurSel(), 1);
       ASSERT_EQ(editor->m_Page.m_Acts.count(), 2);
       EXPECT_EQ(editor->m_Page.m_Acts[1].m_nKind, kMessageKind);
       test.ExpectCellShown(MapPos(18, 14));
     }},
    {"WorldMapCell",
     [] {
       HoldRepairs hold;
       cWorldMap world;
       ASSERT_TRUE(world.LoadFile(ProjectPaths[kPathWorldMap]));
       world.m_Cells[static_cast<std::size_t>(13 * world.m_nStride + 19)] = 99;
       ASSERT_TRUE(world.SaveFile(ProjectPaths[kPathWorldMap]));
     },
     FindingPlaceKind::WorldMap,
     [](CheckPlaceTest& test) {
       DLG_WORLDMAP* world = test.main->m_pWorldMap;
       ASSERT_NE(world, nullptr);
       ASSERT_TRUE(IsWindowVisible(world->m_hWnd));
       EXPECT_EQ(world->m_Cursor.x, 19);
       EXPECT_EQ(world->m_Cursor.y, 13);
       const int columns = world->m_Zoom.CellsIn(world->m_nViewW), rows = world->m_Zoom.CellsIn(world->m_nViewH);
       EXPECT_TRUE(19 >= world->m_Scroll.x && 19 < world->m_Scroll.x + columns);
       EXPECT_TRUE(13 >= world->m_Scroll.y && 13 < world->m_Scroll.y + rows);
       SendMessageA(world->m_hWnd, WM_CLOSE, 0, 0);
       PumpMessages();
     }},
    {"WholeProject",
     [] {
       std::FILE* file = std::fopen("data/stg/Broken.stg2", "wb");
       ASSERT_NE(file, nullptr);
       std::fputs("not a stage", file);
       std::fclose(file);
     },
     FindingPlaceKind::Project,
     [](CheckPlaceTest& test) {
       // Nothing opens, nothing is asked, the open stage stays.
       EXPECT_EQ(test.Sheet(), nullptr);
       EXPECT_EQ(test.main->m_pWorldMap, nullptr);
       EXPECT_EQ(StageEdit().m_strStagePath, kStage);
       EXPECT_TRUE(test.boxes->texts.empty());
     }},
};

// The other stage's place, with the open stage changed: the stage-open command's question comes
// first, and its Cancel keeps the open stage, changes and all.
class CheckPlaceOfAnotherStage : public CheckPlaceTest {};

TEST_P(CheckPlaceOfAnotherStage, AChangedStageIsAskedAboutAndCancelKeepsIt) {
  ChooseMenuItem();
  ASSERT_TRUE(ShownWhen([](const std::vector<CheckFinding>& f) { return f.size() == 1; }));
  ProjectStage().m_nBgm = 2;
  StageEdit().MarkChanged();
  ScriptedBoxes answers;
  answers.answers = {IDCANCEL};
  DoubleClickTheRow();
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_NE(answers.texts[0].find("ステージが変更された可能性があります"), std::string::npos);
  EXPECT_EQ(StageEdit().m_strStagePath, kStage);
  EXPECT_EQ(StageEdit().m_bStageModified, 1);
  EXPECT_EQ(ProjectStage().m_nBgm, 2);
}

// Return on the selected row opens its place as a double-click does.
TEST_P(CheckPlaceOfAnotherStage, ReturnOnTheSelectedRowOpensItsPlace) {
  ChooseMenuItem();
  ASSERT_TRUE(ShownWhen([](const std::vector<CheckFinding>& f) { return f.size() == 1; }));
  auto* widget = qobject_cast<QListWidget*>(NativeWidget(List()));
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, widget->visualItemRect(widget->item(0)).center());
  PumpMessages();
  ASSERT_EQ(StageEdit().m_strStagePath, kStage);
  QTest::keyClick(widget, Qt::Key_Return);
  ServeThroughRegistry(registry);
  EXPECT_EQ(StageEdit().m_strStagePath, kOtherStage);
  ExpectCellShown(MapPos(17, 12));
}

// A frame's main window (the Editor's): the stage change posts the frame its rebuild, the frame
// makes a main window afresh over the loaded stage, and that window shows the cell.
int gRebuildsAsked = 0;
LRESULT StandInFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER && wParam == 1) ++gRebuildsAsked;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_P(CheckPlaceOfAnotherStage, TheMainWindowMadeAfreshShowsTheCell) {
  const HWND frame = CreateTopWindow("CheckPlaceFrame", StandInFrameProc, WS_POPUP, 10, 10);
  delete main;
  main = new DLG_MAIN(frame, &registry, EventPalette());
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  main->ZoomAt(200, 0, 0);
  ChooseMenuItem();
  ASSERT_TRUE(ShownWhen([](const std::vector<CheckFinding>& f) { return f.size() == 1; }));
  gRebuildsAsked = 0;
  DoubleClickTheRow();
  EXPECT_EQ(StageEdit().m_strStagePath, kOtherStage);
  ASSERT_EQ(gRebuildsAsked, 1);
  // What the frame does on its rebuild.
  delete main;
  main = new DLG_MAIN(frame, &registry, EventPalette());
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  PumpMessages();
  EXPECT_EQ(main->m_Zoom.percent, 200);
  ExpectCellShown(MapPos(17, 12));
  ASSERT_NE(main->m_pCheckList, nullptr);
  EXPECT_TRUE(IsWindowVisible(main->m_pCheckList->m_hWnd));
  delete main;
  main = nullptr;
  DestroyWindow(frame);
  main = new DLG_MAIN(nullptr, &registry, EventPalette());
  ASSERT_EQ(main->CreateModeless(0, true), 1);
}

INSTANTIATE_TEST_SUITE_P(CellOfAnotherStage, CheckPlaceOfAnotherStage, ::testing::Values(kPlaceCases[2]),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EachPlaceKind, CheckPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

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
