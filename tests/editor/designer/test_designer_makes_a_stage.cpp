// A designer at work: the sample project copied into a temporary folder and opened the way the
// Editor's start-up opens it, a new stage made in the main window and given its name, size, music
// and start group in the stage settings dialog, its ground painted with the chip palette (a
// fill, a line, a line taken back with Ctrl+Z), three enemies made in the enemy palette with a
// move-AI entry each and placed on the map with the mouse, the friends' start cells clicked into
// group 1 in the group editor, an event put on the map from the event palette and given a stage
// clear after a message in the event editor, a class and an enemy of it added and a skill's power
// raised in the database sheet, the stage saved under a new name, a world event leading to it
// placed and saved in the world-map editor, the project closed and opened again and all of it
// found as made. The play is a list of steps,
// each saying what the designer does and what it waits for. Afterwards the new stage file, the
// class and enemy lists and the world map read with the loaders the Game uses, and every sample
// file the designer did not touch is byte for byte the sample's. Then a test play: the main
// window starts this build's Game on the saved project with a key script (designer_play.keys),
// the Editor hears it come up, the Game walks to the new stage, fights it to its clear and goes
// back to the world map, the designer closes it, the Editor hears it end, and the Game's report
// shows the stage entered and cleared and holds no failure.
// Pictures: build/test_output/designer_*.png.

#include "editor/database/DLG_DBPAGE.h"
#include "editor/database/DLG_DBSKILL.h"
#include "editor/database/DLG_DBSKILLLIST.h"
#include "editor/database/PROP_DBSKILL.h"
#include "editor/database/PROP_DATABASE.h"
#include "editor/framework/DIB_CLASS.h"
#include "editor/shell/TestPlayLauncher.h"
#include "editor/shell/TestPlayNoticeReceiver.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_state.h"
#include "editor/shell/project_load.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/stage/DLG_ENEMY.h"
#include "editor/stage/DLG_GROUPPOS_SET.h"
#include "editor/stage/DLG_MAIN.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/worldmap/DLG_WORLDMAP.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/property_sheet.h"
#include "resources/character_dialogs.h"
#include "resources/database_dialogs.h"
#include "resources/enemy_dialogs.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_dialogs.h"
#include "resources/event_stage_action_dialogs.h"
#include "resources/skill_dialogs.h"
#include "resources/skill_sheet_dialog.h"
#include "resources/group_dialogs.h"
#include "resources/stage_resources.h"
#include "resources/stage_settings_dialogs.h"
#include "resources/worldmap_dialogs.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/child_processes.h"
#include "tests/support/private_runtime_folder.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kNewStage = "data\\stg\\StageNew.stg2";
// Chips of the sample's terrains: forest, river and road.
constexpr int kGround = 1, kWater = 3, kRoad = 4;

struct Step {
  std::string what;               // what the designer does
  std::function<void()> act;
  std::string waitsFor;           // what the step waits for
  std::function<bool()> reached;
  int seconds = 10;               // how long it may take
};

// An enemy the designer makes: the enemy chosen in the placed-enemy dialog, the cell it is put
// on, and the action of its one move-AI entry.
struct MadeEnemy {
  int enemy;
  MapPos cell;
  int moveAction;
};
// The event the designer puts on the map: a copy of the palette's first template, named, its
// first page run after a friend's action when no enemy is left on the map, with a message and a
// stage clear added at the end of its actions.
const MapPos kEventCell{16, 12};
constexpr const char* kEventName = "制圧";
constexpr int kMessageKind = 1, kStageClearKind = 24;
constexpr const char* kClearMessage = "北の砦を制圧した！";
// The page's choices: 味方の行動終了後, マップ全範囲内, 敵, いないなら.
constexpr int kAfterFriendAction = 2, kWholeMap = 1, kEnemyTarget = 2, kNoneLeft = 1;

// The class the designer adds in the database sheet (UTF-8, as the input method gives it).
constexpr const char* kNewClassName = u8"槍騎士";
constexpr const char* kNewClass = "槍騎士";  // as the record holds it
// The enemy of the new class the designer adds on the enemy page.
constexpr const char* kNewEnemyName = u8"槍兵";
constexpr const char* kNewEnemy = "槍兵";

// The skill the designer makes stronger in the skill editor sheet: the first skill of the first
// skill group (the record after the group's empty first), its power (効果値) typed.
constexpr int kSkillGroup = 0, kSkillRow = 0;
constexpr int kSkillPower = 60;

// The stage settings the designer gives the new stage: its name, 20 x 15 cells and the first
// music of the database.
constexpr const char* kStageName = "北の砦";
constexpr int kStageWidth = 20, kStageHeight = 15, kStageBgm = 1;
// The friends' start cells: the cells of group 1, the stage's start group.
const MapPos kStartCells[] = {{2, 12}, {3, 12}, {2, 13}};

// The world event the designer places: its name and the name the stage is shown by.
constexpr const char* kWorldEventName = "北の砦へ";
constexpr const char* kWorldStageName = "北の砦";

// Each fights (action 戦闘) whoever it finds on the whole map (range マップ全範囲内).
const MadeEnemy kEnemies[] = {{1, {5, 12}, 1}, {2, {4, 13}, 1}, {1, {3, 14}, 1}};
constexpr int kWholeMapRange = 0;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
  std::int32_t value = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

// Whether `after` differs from `before` only within one 32-bit field that held `from` and now
// holds `to`.
::testing::AssertionResult OnlyOneFieldChanged(const std::string& before, const std::string& after, int from,
                                               int to) {
  if (before.size() != after.size())
    return ::testing::AssertionFailure() << "sizes " << before.size() << " and " << after.size();
  std::vector<std::size_t> differing;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) differing.push_back(i);
  if (differing.empty()) return ::testing::AssertionFailure() << "no byte changed";
  if (differing.back() - differing.front() > 3)
    return ::testing::AssertionFailure() << "bytes " << differing.front() << " to " << differing.back() << " changed";
  for (std::size_t at = differing.back() >= 3 ? differing.back() - 3 : 0; at <= differing.front(); ++at)
    if (Int32At(before, at) == from && Int32At(after, at) == to) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "byte " << differing.front() << " changed, but not from " << from << " to " << to;
}

// The Game's test-play notices as the Editor's frame hears them.
std::vector<long> gNotices;

LRESULT FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    gNotices.push_back(static_cast<long>(reinterpret_cast<const COPYDATASTRUCT*>(lParam)->dwData));
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The Game started by this process; 0 when none runs.
pid_t GameChild() { return ChildRunning(getpid(), "dravenfold-game", true); }

// The key script's play takes about 3 100 frames; the Game draws them as fast as it can.
constexpr int kPlaySeconds = 300;

std::string OutputPath(const char* name) {
  fs::path folder = fs::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  fs::create_directories(folder);
  return (folder / name).string();
}

class DesignerMakesAStage : public EditorProjectTest {
 protected:
  void SetUp() override {
    EditorProjectTest::SetUp();
    if (HasFatalFailure()) return;
    EnsureUiLayer();
    InstallWindowSurfaces();
    DLG_CLASS::SetScrollBarIds(1196, 1197);
    RegisterWorldMapDialogs();
    SetFileDialogResponder([this](const FileDialogRequest&) {
      FileDialogAnswer answer;
      answer.hostPaths = {HostPath(kNewStage)};
      return answer;
    });
  }
  void TearDown() override {
    if (pid_t game = GameChild()) kill(game, SIGKILL);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (TestPlayProcessRunning() && std::chrono::steady_clock::now() < end) {
      WaitMessageTimeout(20);
      PumpMessages();
    }
    delete sheet;
    sheet = nullptr;
    receiver.Close();
    if (frame) DestroyWindow(frame);
    CloseMainWindow();
    SetFileDialogResponder(nullptr);
    EditorProjectTest::TearDown();
  }

  // Runs the steps in order; answers false at the first one whose wait is not met, after
  // naming it.
  bool Play(const std::vector<Step>& steps) {
    for (std::size_t n = 0; n < steps.size(); ++n) {
      const Step& step = steps[n];
      step.act();
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(step.seconds);
      while (!step.reached() && std::chrono::steady_clock::now() < end) {
        WaitMessageTimeout(20);
        PumpMessages();
      }
      if (!step.reached() || HasFailure()) {
        ADD_FAILURE() << "step " << n + 1 << ": " << step.what << "; waited for " << step.waitsFor;
        return false;
      }
    }
    return true;
  }

  // ---- The Editor's windows ----
  void OpenMainWindow() {
    StageEdit() = STAGE_EDIT();
    main = new DLG_MAIN(nullptr, &registry, EventPalette());
    ASSERT_EQ(main->CreateModeless(0, true), 1);
    PumpMessages();
    SetActiveWindow(main->m_hWnd);
  }
  void CloseMainWindow() {
    delete main;
    main = nullptr;
    PumpMessages();
  }
  void Command(WORD id) { SendMessageA(main->m_hWnd, WM_COMMAND, id, 0); }
  // A key pressed on the main window and served as the Editor's loop serves it.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(NativeWidget(main->m_hWnd), key, modifiers);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (registry.PreTranslate(&message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  LPARAM CellPoint(MapPos cell) const {
    return MAKELPARAM((cell.x - main->m_nScrollX) * 32 + 16 + main->m_nViewX,
                      (cell.y - main->m_nScrollY) * 32 + 16 + main->m_nViewY);
  }
  void Drag(MapPos from, MapPos to) {
    SetActiveWindow(main->m_hWnd);
    SendMessageA(main->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(from));
    SendMessageA(main->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, CellPoint(to));
    SendMessageA(main->m_hWnd, WM_LBUTTONUP, 0, CellPoint(to));
  }
  // A click on chip `chip` of the chip palette's first row, then on a pen button.
  void PickChip(int chip) {
    SendMessageA(main->m_pChip->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(chip * 32 + 5 + main->m_pChip->m_nViewX, 5 + main->m_pChip->m_nViewY));
    SendMessageA(main->m_pChip->m_hWnd, WM_LBUTTONUP, 0,
                 MAKELPARAM(chip * 32 + 5 + main->m_pChip->m_nViewX, 5 + main->m_pChip->m_nViewY));
  }
  void Pen(WORD tool) { SendMessageA(main->m_pChip->m_hWnd, WM_COMMAND, tool, 0); }
  HWND EnemyList() const { return GetDlgItem(main->m_pEnemy->m_hWnd, IDC_ENP_LIST); }
  void SelectEnemyRow(int row) {
    SendMessageA(EnemyList(), LB_SETSEL, FALSE, -1);
    SendMessageA(EnemyList(), LB_SETSEL, TRUE, row);
    SendMessageA(EnemyList(), LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(main->m_pEnemy->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ENP_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(EnemyList()));
  }
  static void Choose(HWND dialog, WORD combo, int item) {
    HWND control = GetDlgItem(dialog, combo);
    SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
  }
  static void Type(HWND dialog, WORD id, const char* text) {
    SetWindowTextA(GetDlgItem(dialog, id), text);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
  static void Ok(HWND dialog) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_OK, BN_CLICKED), 0); }
  // Insert on the palette's end row: the placed-enemy dialog with the enemy chosen and one
  // move-AI entry added through the entry dialog.
  void MakeEnemy(const MadeEnemy& made) {
    SelectEnemyRow(ProjectStage().m_PutEnemy.count());
    Later([made] {
      HWND dialog = GetActiveWindow();
      Choose(dialog, IDC_ENS_ENEMY, made.enemy);
      Later([made] {
        HWND entry = GetActiveWindow();
        Choose(entry, IDC_MAI_RANGE, kWholeMapRange);
        Choose(entry, IDC_MAI_ACTION, made.moveAction);
        Ok(entry);
      });
      SendMessageA(GetDlgItem(dialog, IDC_ENS_INSERT), BM_CLICK, 0, 0);
      Ok(dialog);
    });
    SendMessageA(GetDlgItem(main->m_pEnemy->m_hWnd, IDC_ENP_INSERT), BM_CLICK, 0, 0);
  }
  // Focuses an item of a database page and gives it a finished input-method text.
  static void Compose(DLG_CLASS& page, WORD id, const char* utf8) {
    HWND item = GetDlgItem(page.m_hWnd, id);
    SetFocus(item);
    SendMessageA(item, EM_SETSEL, 0, -1);
    QInputMethodEvent event(QString(), {});
    event.setCommitString(QString::fromUtf8(utf8));
    QCoreApplication::sendEvent(NativeWidget(item), &event);
    PumpMessages();
  }
  void SheetButton(int id) {
    SendMessageA(sheet->m_hSheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(sheet->m_hSheet, id)));
    PumpMessages();
    MSG message{nullptr, WM_NULL, 0, 0, 0, {0, 0}};
    registry.PreTranslate(&message);  // the Editor's loop ends a finished sheet
  }
  static void Click(HWND dialog, WORD id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // The event editor that opens on the put event: its name typed, a stage clear inserted
  // through the action chooser, a picture taken, OK.
  void EditPutEvent() {
    Later([this] {
      HWND editor = GetActiveWindow();
      SetWindowTextA(GetDlgItem(editor, IDC_EVS_NAME), kEventName);
      SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDC_EVS_NAME, EN_CHANGE),
                   reinterpret_cast<LPARAM>(GetDlgItem(editor, IDC_EVS_NAME)));
      Choose(editor, IDC_EVS_TIMING, kAfterFriendAction);
      Choose(editor, IDC_EVS_AREA, kWholeMap);
      Choose(editor, IDC_EVS_WHO, kEnemyTarget);
      Choose(editor, IDC_EVS_PRESENCE, kNoneLeft);
      Later([] {
        HWND chooser = GetActiveWindow();
        Later([] {
          HWND message = GetActiveWindow();
          Type(message, IDC_MSG_TEXT, kClearMessage);
          Click(message, IDC_EACT_OK);
        });
        Click(chooser, IDC_EVENTACT_FIRST_BUTTON + kMessageKind - 1);
      });
      Click(editor, IDC_EVS_ACT_INSERT);
      Later([] { Click(GetActiveWindow(), IDC_EVENTACT_FIRST_BUTTON + kStageClearKind - 1); });
      Click(editor, IDC_EVS_ACT_INSERT);
      PumpMessages();
      Picture(editor, "designer_event_editor.png");
      Click(editor, IDC_EVS_OK);
    });
  }
  void Picture(HWND window, const char* name) {
    if (main->m_pChip) main->m_pChip->OnPaint();
    main->OnPaint();
    PumpMessages();
    QImage shot = NativeWidget(window)->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(OutputPath(name))));
  }

  // The stage settings dialog from the stage menu: name, size, music and group 1 as the start
  // group typed and chosen, OK.
  void EditSettings() {
    Later([] {
      HWND dialog = GetActiveWindow();
      Type(dialog, IDC_STG_NAME, kStageName);
      Type(dialog, IDC_STG_WIDTH, std::to_string(kStageWidth).c_str());
      Type(dialog, IDC_STG_HEIGHT, std::to_string(kStageHeight).c_str());
      Choose(dialog, IDC_STG_BGM, kStageBgm);
      Choose(dialog, IDC_STG_START_GROUP, 0);  // group 1
      Click(dialog, IDC_STG_OK);
    });
    Command(ID_STAGE_SETTINGS);
  }
  // The position-group list from the stage menu: group 1 opened in the group editor, the start
  // cells clicked on its map, OK in both.
  void MarkStartCells() {
    Later([this] {
      HWND list = GetActiveWindow();
      Later([this] {
        HWND editor = GetActiveWindow();
        auto* dialog = static_cast<DLG_GROUPPOS_SET*>(DLG_INSTANCE<DLG_GROUPPOS_SET>::s_pCurrent);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->m_hWnd, editor);
        for (const MapPos& cell : kStartCells) {
          LPARAM point = MAKELPARAM(dialog->m_nViewX + (cell.x - dialog->m_nScrollX) * 32 + 16,
                                    dialog->m_nViewY + (cell.y - dialog->m_nScrollY) * 32 + 16);
          SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, point);
          SendMessageA(editor, WM_LBUTTONUP, 0, point);
        }
        PumpMessages();
        Picture(editor, "designer_start_cells.png");
        Click(editor, IDC_GP_OK);
      });
      HWND rows = GetDlgItem(list, IDC_GP_LIST);
      SendMessageA(rows, LB_SETSEL, FALSE, -1);
      SendMessageA(rows, LB_SETSEL, TRUE, 0);
      SendMessageA(rows, LB_SETCARETINDEX, 0, 0);
      SendMessageA(list, WM_COMMAND, MAKEWPARAM(IDC_GP_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(rows));
      Click(list, IDC_GP_EDIT);
      Click(list, IDC_GP_OK);
    });
    Command(ID_GROUP_POSITIONS);
  }

  // ---- The stage ----
  static bool SettingsAsMade() {
    const cStage& stage = ProjectStage();
    return stage.m_strName == kStageName && stage.m_nWidth == kStageWidth && stage.m_nHeight == kStageHeight &&
           stage.m_nBgm == kStageBgm && stage.m_nStartGroup == 1;
  }
  // Group 1 holds exactly the start cells, in the order clicked.
  static bool StartAsMade() {
    const cStage& stage = ProjectStage();
    if (stage.m_nStartGroup != 1 || stage.m_GroupPos.count() < 2) return false;
    const auto& cells = stage.m_GroupPos[1].m_Cells;
    if (cells.count() != static_cast<int>(std::size(kStartCells))) return false;
    for (int i = 0; i < cells.count(); ++i)
      if (!(cells[i] == kStartCells[i])) return false;
    return true;
  }
  static int Chip(MapPos cell) {
    const cStage& stage = ProjectStage();
    return stage.m_Chips[static_cast<std::size_t>(cell.x + (cell.y << stage.m_nShift))];
  }
  static bool Every(int chip) {
    const cStage& stage = ProjectStage();
    for (int y = 0; y < stage.m_nHeight; ++y)
      for (int x = 0; x < stage.m_nWidth; ++x)
        if (Chip({x, y}) != chip) return false;
    return true;
  }
  // The ground as the designer left it: all kGround with a road on row 2 from x 1 to 8.
  static bool GroundAsMade() {
    const cStage& stage = ProjectStage();
    for (int y = 0; y < stage.m_nHeight; ++y)
      for (int x = 0; x < stage.m_nWidth; ++x)
        if (Chip({x, y}) != (y == 2 && x >= 1 && x <= 8 ? kRoad : kGround)) return false;
    return true;
  }
  static bool EnemiesAsMade() {
    const auto& placed = ProjectStage().m_PutEnemy;
    if (placed.count() != static_cast<int>(std::size(kEnemies))) return false;
    for (int i = 0; i < placed.count(); ++i) {
      const MadeEnemy& made = kEnemies[i];
      if (placed[i].m_nEnemy != made.enemy || placed[i].m_nX != made.cell.x || placed[i].m_nY != made.cell.y ||
          placed[i].m_MoveAI.count() != 1 || placed[i].m_MoveAI[0].m_nAction != made.moveAction ||
          placed[i].m_MoveAI[0].m_nRange != kWholeMapRange)
        return false;
    }
    return true;
  }

  static bool EventAsMade() {
    const cStage& stage = ProjectStage();
    if (stage.m_Events.count() != 1) return false;
    const cEvent& event = stage.m_Events[0];
    if (event.m_nX != kEventCell.x || event.m_nY != kEventCell.y || event.m_strName != kEventName ||
        event.m_Pages.count() < 1)
      return false;
    const cEventPage& page = event.m_Pages[0];
    const int acts = page.m_Acts.count();
    return page.m_nTiming == kAfterFriendAction && page.m_nArea == kWholeMap && page.m_nTarget == kEnemyTarget &&
           page.m_nPresence == kNoneLeft && acts >= 2 && page.m_Acts[acts - 2].m_nKind == kMessageKind &&
           !page.m_Acts[acts - 2].m_Texts.empty() && page.m_Acts[acts - 2].m_Texts[0] == kClearMessage &&
           page.m_Acts[acts - 1].m_nKind == kStageClearKind;
  }

  // ---- The designer's steps ----
  std::vector<Step> NewStage() {
    return {
        {"opens the main window of the project", [this] { OpenMainWindow(); }, "no stage open",
         [] { return !StageEdit().m_bStageOpen; }},
        {"chooses 新規作成", [this] { Command(ID_STAGE_NEW); }, "a blank stage of one chip, not yet named",
         [] {
           return StageEdit().m_bStageOpen && StageEdit().m_strStagePath.empty() && ProjectStage().m_nWidth >= 16 &&
                  ProjectStage().m_nHeight >= 10 && Every(Chip({0, 0})) && ProjectStage().m_PutEnemy.count() == 0;
         }},
        {"chooses ステージ > ステージの設定; types the name and the size 20 x 15, chooses the first music and "
         "group 1 as the start group, and presses OK",
         [this] { EditSettings(); }, "the stage named, 20 x 15, with its music, and marked changed",
         [] { return SettingsAsMade() && StageEdit().m_bStageModified; }},
    };
  }
  std::vector<Step> PaintTheGround() {
    return {
        {"opens the chip palette", [this] { Command(ID_CHIP_PALETTE); }, "the chip palette",
         [this] { return main->m_pChip != nullptr; }},
        {"picks the ground chip, the fill pen, and clicks the map",
         [this] {
           PickChip(kGround);
           Pen(ID_PEN_FILL);
           Drag({3, 3}, {3, 3});
         },
         "every cell ground", [] { return Every(kGround); }},
        {"picks the road chip and the line pen, and draws a road on row 2",
         [this] {
           PickChip(kRoad);
           Pen(ID_PEN_LINE);
           Drag({1, 2}, {8, 2});
         },
         "the road", [] { return GroundAsMade(); }},
        {"draws water on row 5 by mistake", [this] {
           PickChip(kWater);
           Drag({0, 5}, {6, 5});
         },
         "the water", [] { return Chip({0, 5}) == kWater && Chip({6, 5}) == kWater && Chip({7, 5}) == kGround; }},
        {"takes it back with Ctrl+Z", [this] { Key(Qt::Key_Z, Qt::ControlModifier); }, "the ground and road again",
         [] { return GroundAsMade() && StageEdit().m_bStageModified; }},
    };
  }
  std::vector<Step> PlaceEnemies() {
    std::vector<Step> steps = {{"opens the enemy palette", [this] { Command(ID_ENEMY_PALETTE); }, "the enemy palette",
                                [this] { return main->m_pEnemy != nullptr; }}};
    for (int i = 0; i < static_cast<int>(std::size(kEnemies)); ++i) {
      const MadeEnemy made = kEnemies[i];
      steps.push_back({"inserts enemy " + std::to_string(made.enemy) + " with a move-AI entry",
                       [this, made] { MakeEnemy(made); }, "a new unplaced row",
                       [i] {
                         const auto& placed = ProjectStage().m_PutEnemy;
                         return placed.count() == i + 1 && placed[i].m_nX == -1 && placed[i].m_MoveAI.count() == 1;
                       }});
      steps.push_back({"clicks its cell on the map", [this, i, made] {
                         SelectEnemyRow(i);
                         Drag(made.cell, made.cell);
                       },
                       "the enemy on its cell", [i, made] {
                         const cPutEnemy& put = ProjectStage().m_PutEnemy[i];
                         return put.m_nX == made.cell.x && put.m_nY == made.cell.y;
                       }});
    }
    steps.push_back({"looks at the enemy palette", [this] { Picture(main->m_pEnemy->m_hWnd, "designer_enemy_palette.png"); },
                     "the enemies as made", [] { return EnemiesAsMade() && GroundAsMade(); }});
    return steps;
  }
  std::vector<Step> SetTheStartCells() {
    return {
        {"chooses ステージ > 位置グループの設定; opens group 1, the start group, clicks three cells at the bottom left and "
         "presses OK in the editor and the list",
         [this] { MarkStartCells(); }, "group 1 with the three cells", [] { return StartAsMade(); }},
    };
  }
  std::vector<Step> AddTheClearEvent() {
    return {
        {"opens the event palette", [this] { Command(ID_EVENT_PALETTE); }, "the event palette",
         [this] { return main->m_pEvent != nullptr; }},
        {"clicks a cell with the palette's first template; in the event editor that opens, names it, has its page "
         "run after a friend's action when no enemy is left on the map, inserts a message (its text typed in the "
         "message dialog) and ステージクリア from the action chooser and presses OK",
         [this] {
           EditPutEvent();
           Drag(kEventCell, kEventCell);
         },
         "the event on its cell with the stage clear", [] { return EventAsMade(); }},
    };
  }
  std::vector<Step> AddAClass() {
    return {
        {"opens the database sheet", [this] {
           ASSERT_NE(OpenDatabaseSheet(main, &registry, &sheet), nullptr);
           PumpMessages();
         },
         "the sheet on the class page", [this] { return sheet != nullptr && sheet->m_pPages[0] != nullptr; }},
        {"presses 新規 on the class page, types the new class's name and presses OK", [this] {
           DLG_CLASS& page = *sheet->m_pPages[0];
           SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DB_NEW, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(page.m_hWnd, IDC_DB_NEW)));
           PumpMessages();
           Compose(page, IDC_CLASS_NAME, kNewClassName);
           Picture(sheet->m_hSheet, "designer_database.png");
           SheetButton(IDOK);
         },
         "the sheet closed and the class in the project's list", [this] { return sheet == nullptr && ClassAsMade(); }},
    };
  }
  std::vector<Step> AddAnEnemyOfTheClass() {
    return {
        {"opens the database sheet again and clicks the enemy page's tab", [this] { OpenSheetOnTab(2); },
         "the enemy page", [this] { return sheet != nullptr && sheet->m_pPages[2] != nullptr; }},
        {"presses 新規 on the enemy page, types the enemy's name, chooses the new class (the class list's last) "
         "and presses OK",
         [this] {
           DLG_CLASS& page = *sheet->m_pPages[2];
           SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_DB_NEW, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(page.m_hWnd, IDC_DB_NEW)));
           PumpMessages();
           Compose(page, IDC_CHARA_NAME, kNewEnemyName);
           HWND classes = GetDlgItem(page.m_hWnd, IDC_CHARA_CLASS);
           Choose(page.m_hWnd, IDC_CHARA_CLASS, static_cast<int>(SendMessageA(classes, CB_GETCOUNT, 0, 0)) - 1);
           PumpMessages();
           Picture(sheet->m_hSheet, "designer_enemy_page.png");
           SheetButton(IDOK);
         },
         "the sheet closed and the enemy of the new class in the project's list",
         [this] { return sheet == nullptr && EnemyAsMade(); }},
    };
  }
  // The database sheet from the main window, turned to page `tab` by a click on its tab.
  void OpenSheetOnTab(int tab) {
    ASSERT_NE(OpenDatabaseSheet(main, &registry, &sheet), nullptr);
    PumpMessages();
    auto tabs = reinterpret_cast<HWND>(SendMessageA(sheet->m_hSheet, PSM_GETTABCONTROL, 0, 0));
    auto* bar = qobject_cast<QTabBar*>(NativeWidget(tabs));
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
    PumpMessages();
  }
  // The skill-group page's スキル編集 opens the skill editor sheet; the first skill is picked,
  // its power typed, a picture taken, OK in the skill sheet.
  void ChangeTheSkillsPower() {
    auto* groups = static_cast<DLG_DBSKILLLIST*>(sheet->m_pPages[3]);
    Click(groups->m_hWnd, IDC_SKL_OPEN_SKILLS);
    PumpMessages();
    ASSERT_NE(groups->m_pSkillSheet, nullptr);
    DLG_DBSKILL* skills = groups->m_pSkillSheet->m_pPage;
    ASSERT_NE(skills, nullptr);
    skills->m_List.SelectSingle(kSkillRow, 0);
    SendMessageA(skills->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SK_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(skills->m_hWnd, IDC_SK_LIST)));
    PumpMessages();
    SetFocus(GetDlgItem(skills->m_hWnd, IDC_SK_EFFECT_VALUE));
    Type(skills->m_hWnd, IDC_SK_EFFECT_VALUE, std::to_string(kSkillPower).c_str());
    PumpMessages();
    HWND skillSheet = groups->m_pSkillSheet->m_hSheet;
    Picture(skillSheet, "designer_skill_sheet.png");
    SendMessageA(skillSheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(skillSheet, IDOK)));
    PumpMessages();
    MSG message{nullptr, WM_NULL, 0, 0, 0, {0, 0}};
    registry.PreTranslate(&message);  // the Editor's loop ends a finished sheet
  }
  std::vector<Step> ChangeASkillsPower() {
    return {
        {"opens the database sheet and clicks the skill-group page's tab", [this] { OpenSheetOnTab(3); },
         "the skill-group page", [this] { return sheet != nullptr && sheet->m_pPages[3] != nullptr; }},
        {"presses スキル編集, picks the group's first skill in the skill editor sheet, types its power and presses "
         "OK there and in the database sheet",
         [this] {
           skillPowerBefore = SkillAt().m_nEffectValue;
           ChangeTheSkillsPower();
           SheetButton(IDOK);
         },
         "the sheets closed and the skill's new power in the project",
         [this] { return sheet == nullptr && SkillAsMade(); }},
    };
  }
  static cSkill& SkillAt() { return SkillLists()[kSkillGroup].m_Skills[kSkillRow + 1]; }
  static bool SkillAsMade() { return SkillAt().m_nEffectValue == kSkillPower; }
  // The last enemy of the project's list is the one added, and its class is the new class.
  static bool EnemyAsMade() {
    const auto& enemies = ::EnemyList();
    const auto& classes = ClassList();
    if (enemies.count() == 0) return false;
    const cEnemy& enemy = enemies[enemies.count() - 1];
    return enemy.m_strName == kNewEnemy && enemy.m_nClass >= 0 && enemy.m_nClass < classes.count() &&
           classes[enemy.m_nClass].m_strName == kNewClass;
  }
  // The world-map editor from the main window: the event palette, a click on a free cell, and in
  // the world-event editor that opens, the event's name, the stage's name and its file chosen
  // with the browse button; OK, then save and close.
  std::vector<Step> PlaceAWorldEvent() {
    return {
        {"chooses プロジェクト > ワールドマップ", [this] { Command(ID_WORLD_MAP); }, "the world-map editor",
         [this] { return main->m_pWorldMap != nullptr && IsWindowVisible(main->m_pWorldMap->m_hWnd); }},
        {"switches to the world-event palette, clicks a free cell; in the world-event editor types the names, "
         "picks StageNew.stg2 with the browse button and presses OK",
         [this] {
           DLG_WORLDMAP* world = main->m_pWorldMap;
           SendMessageA(world->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_WM_PALETTE_EVENTS, 0), 0);
           PumpMessages();
           worldCell = FreeWorldCell(world->m_Scroll);
           Later([] {
             HWND editor = GetActiveWindow();
             Type(editor, IDC_WE_NAME, kWorldEventName);
             Choose(editor, IDC_WE_KIND, 0);  // stage
             Type(editor, IDC_WE_STAGE_NAME, kWorldStageName);
             Click(editor, IDC_WE_STAGE_BROWSE);
             PumpMessages();
             Click(editor, IDC_WM_OK);
           });
           LPARAM at = MAKELPARAM(world->m_nViewX + (worldCell.x - world->m_Scroll.x) * 32 + 16,
                                  world->m_nViewY + (worldCell.y - world->m_Scroll.y) * 32 + 16);
           SendMessageA(world->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
           SendMessageA(world->m_hWnd, WM_LBUTTONUP, 0, at);
           world->OnPaint();
           Picture(world->m_hWnd, "designer_world_map.png");
         },
         "the world event on its cell leading to the new stage", [this] { return WorldEventAsMade(); }},
        {"chooses ファイル > 上書き保存して終了 in the world-map editor",
         [this] {
           worldWindow = main->m_pWorldMap->m_hWnd;
           SendMessageA(worldWindow, WM_COMMAND, MAKEWPARAM(ID_WM_SAVE_CLOSE, 0), 0);
         },
         "the editor gone, the main window back and the world map saved",
         [this] {
           return !IsWindow(worldWindow) && IsWindowVisible(main->m_hWnd) && IsWindowEnabled(main->m_hWnd) &&
                  FileBytes(HostPath("data\\database\\WorldMap.dat")) !=
                      FileBytes(fs::path(DRAVENFOLD_SAMPLE_FOLDER) / "data/database/WorldMap.dat");
         }},
    };
  }
  // The first cell of the view's first rows that holds no world event.
  static MapPos FreeWorldCell(MapPos scroll) {
    cWorldMap& world = ProjectWorldMap();
    for (int y = scroll.y + 2; y < scroll.y + 12; ++y)
      for (int x = scroll.x + 2; x < scroll.x + 16; ++x)
        if (!world.FindEventAt(x, y)) return {x, y};
    return {-1, -1};
  }
  bool WorldEventAsMade() const {
    const cWorldEvent* event = ProjectWorldMap().FindEventAt(worldCell.x, worldCell.y);
    return event && event->m_strName == kWorldEventName && event->m_Pages.count() >= 1 &&
           event->m_Pages[0].m_nType == 0 && event->m_Pages[0].m_strStageName == kWorldStageName &&
           event->m_Pages[0].m_strStageFile == kNewStage;
  }
  // The last class of the project's list is the one added.
  static bool ClassAsMade() {
    const auto& classes = ClassList();
    return classes.count() > 0 && classes[classes.count() - 1].m_strName == kNewClass;
  }
  std::vector<Step> SaveTheStage() {
    return {
        {"saves the stage as StageNew.stg2", [this] { Command(ID_STAGE_SAVE); }, "the file, nothing left unsaved",
         [this] {
           return fs::exists(HostPath(kNewStage)) && !StageEdit().m_bStageModified &&
                  StageEdit().m_strStagePath == kNewStage;
         }},
    };
  }
  std::vector<Step> CloseAndReopen() {
    return {
        {"closes the stage and the project", [this] {
           Command(ID_STAGE_CLOSE);
           CloseMainWindow();
           ProjectStage().ResetToDefault();
           ProjectWorldMap().ResetToDefault();
         },
         "no stage and no world event on the cell",
         [this] { return ProjectStage().m_PutEnemy.count() == 0 && !WorldEventAsMade(); }},
        {"opens the project again", [this] {
           ASSERT_TRUE(LoadEditorProject());
           OpenMainWindow();
         },
         "the main window", [this] { return main != nullptr && !StageEdit().m_bStageOpen; }},
        {"opens StageNew.stg2", [this] { Command(ID_STAGE_OPEN); },
         "the stage, its settings, start cells, ground, enemies and event, the class, the enemy and the world "
         "event as made",
         [this] {
           return StageEdit().m_bStageOpen && SettingsAsMade() && StartAsMade() && GroundAsMade() &&
                  EnemiesAsMade() && EventAsMade() && ClassAsMade() && EnemyAsMade() && SkillAsMade() &&
                  WorldEventAsMade();
         }},
        {"looks at the stage in the main window", [this] { Picture(main->m_hWnd, "designer_new_stage.png"); },
         "the picture", [] { return fs::exists(OutputPath("designer_new_stage.png")); }},
    };
  }

  // The test play: the Game started by F5 plays the key script (designer_play.keys, written into
  // the project folder) from the title to the new stage's clear and back on the world map.
  std::vector<Step> TestPlay() {
    return {
        {"presses F5 for a test play; the Game plays the key script",
         [this] {
           gNotices.clear();
           bTestPlay = 0;
           const std::string script = HostPath("designer_play.keys");
           fs::copy_file(fs::path(DRAVENFOLD_DESIGNER_FOLDER) / "designer_play.keys", script);
           setenv("DRAVENFOLD_KEY_SCRIPT", script.c_str(), 1);
           frame = CreateTopWindow("DravenfoldWorkbench2_Editor", FrameProc, WS_OVERLAPPED, 1, 1);
           ASSERT_TRUE(receiver.Open(frame));
           Command(ID_TEST_PLAY_KEY);
           unsetenv("DRAVENFOLD_KEY_SCRIPT");
         },
         "the Game's notice that it is up", [] { return bTestPlay == 1 && !gNotices.empty() && gNotices[0] == 1; }},
        {"watches the Game walk to the new stage, fight it and clear it",
         [] {},
         "the stage cleared and the world map again in the Game's report",
         [this] { return PlayedToTheClear(GameReport()); }, kPlaySeconds},
        {"closes the Game's window",
         [] {
           pid_t game = GameChild();
           ASSERT_NE(game, 0);
           kill(game, SIGTERM);
         },
         "the end notice and the test play over",
         [] { return gNotices.size() >= 2 && gNotices[1] == 0 && bTestPlay == 0 && !TestPlayProcessRunning(); }},
    };
  }
  // The play lines of the report: the new stage entered, cleared, then the world map.
  static bool PlayedToTheClear(const std::vector<std::string>& report) {
    const std::string entered = std::string("stage map \"") + kStageName + "\"";
    const std::string cleared = std::string("stage cleared \"") + kStageName + "\"";
    int reached = 0;
    for (const std::string& line : report) {
      if (line.rfind("play: ", 0) != 0) continue;
      if (reached == 0 && line.find(entered) != std::string::npos) reached = 1;
      if (reached == 1 && line.find(cleared) != std::string::npos) reached = 2;
      if (reached == 2 && line.find(": world map") != std::string::npos) return true;
    }
    return false;
  }
  // The report the Game wrote into the project folder, line by line.
  std::vector<std::string> GameReport() const {
    std::ifstream in(HostPath("Report_Game.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  PrivateRuntimeFolder runtime;
  WND_MANAGER registry;
  TestPlayNoticeReceiver receiver;
  HWND frame = nullptr;
  MapPos worldCell{-1, -1};
  int skillPowerBefore = 0;
  HWND worldWindow = nullptr;
  DLG_MAIN* main = nullptr;
  PROP_DATABASE* sheet = nullptr;
};

TEST_F(DesignerMakesAStage, PaintsPlacesSavesAndFindsItAgain) {
  ASSERT_TRUE(Play(NewStage()));
  ASSERT_TRUE(Play(PaintTheGround()));
  ASSERT_TRUE(Play(PlaceEnemies()));
  ASSERT_TRUE(Play(SetTheStartCells()));
  ASSERT_TRUE(Play(AddTheClearEvent()));
  ASSERT_TRUE(Play(AddAClass()));
  ASSERT_TRUE(Play(AddAnEnemyOfTheClass()));
  ASSERT_TRUE(Play(ChangeASkillsPower()));
  ASSERT_TRUE(Play(SaveTheStage()));
  ASSERT_TRUE(Play(PlaceAWorldEvent()));
  ASSERT_TRUE(Play(CloseAndReopen()));
  EXPECT_TRUE(boxes->texts.empty()) << boxes->texts.front();

  // The new stage reads with the loader the Game uses for a stage it enters.
  cStage played;
  ASSERT_EQ(LoadFresh(played, kNewStage), 1);
  EXPECT_EQ(played.m_PutEnemy.count(), 3);
  EXPECT_EQ(played.m_Events.count(), 1);
  EXPECT_EQ(played.m_Chips, ProjectStage().m_Chips);
  EXPECT_EQ(played.m_strName, kStageName);
  EXPECT_EQ(played.m_nWidth, kStageWidth);
  EXPECT_EQ(played.m_nHeight, kStageHeight);
  EXPECT_EQ(played.m_nBgm, kStageBgm);
  ASSERT_GE(played.m_GroupPos.count(), 2);
  EXPECT_EQ(played.m_GroupPos[1].m_Cells.count(), static_cast<int>(std::size(kStartCells)));
  VECTOR_CLASS<cClass> classes;
  ASSERT_EQ(LoadFreshList(classes, ProjectPaths[kPathClass]), 1);
  ASSERT_GT(classes.count(), 0);
  EXPECT_EQ(classes[classes.count() - 1].m_strName, kNewClass);

  VECTOR_CLASS<cEnemy> enemies;
  ASSERT_EQ(LoadFreshList(enemies, ProjectPaths[kPathEnemy]), 1);
  ASSERT_GT(enemies.count(), 0);
  EXPECT_EQ(enemies[enemies.count() - 1].m_strName, kNewEnemy);
  EXPECT_EQ(enemies[enemies.count() - 1].m_nClass, classes.count() - 1);

  cWorldMap world;
  ASSERT_EQ(LoadFresh(world, ProjectPaths[kPathWorldMap]), 1);
  const cWorldEvent* placed = world.FindEventAt(worldCell.x, worldCell.y);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->m_Pages[0].m_strStageFile, kNewStage);

  // The skill list file differs only in the power of the skill the designer changed.
  EXPECT_TRUE(OnlyOneFieldChanged(FileBytes(fs::path(DRAVENFOLD_SAMPLE_FOLDER) / "data/database/Skill.dat"),
                                  FileBytes(HostPath("data\\database\\Skill.dat")), skillPowerBefore, kSkillPower));

  // Every file of the sample is as the sample has it but the class and enemy lists, which
  // gained a record each, the world map, which gained an event, and the skill list.
  const std::set<std::string> written = {"data/database/Class.dat", "data/database/Enemy.dat",
                                         "data/database/WorldMap.dat", "data/database/Skill.dat"};
  std::vector<std::string> changed;
  for (const auto& entry : fs::recursive_directory_iterator(DRAVENFOLD_SAMPLE_FOLDER)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), DRAVENFOLD_SAMPLE_FOLDER).generic_string();
    if (written.count(relative)) continue;
    if (relative.rfind("e_data/", 0) == 0) continue;  // the Editor's own settings, not copied
    if (FileBytes(entry.path()) != FileBytes(fs::path(folder->path()) / relative)) changed.push_back(relative);
  }
  EXPECT_EQ(changed, std::vector<std::string>());

  ASSERT_TRUE(Play(TestPlay()));

  // The Game loaded the project the Editor saved and ended normally, with no failure reported.
  const std::vector<std::string> report = GameReport();
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "App : end");
  EXPECT_TRUE(PlayedToTheClear(report));
  for (const std::string& line : report) {
    EXPECT_EQ(line.find("失敗"), std::string::npos) << line;
    EXPECT_EQ(line.find("読み込めません"), std::string::npos) << line;
    EXPECT_NE(line.rfind("key script", 0), 0u) << line;
  }
}

}  // namespace
