// The main window driven through the window layer: the pens with a block taken by the right
// button, the undo history and its buttons, the stage and event palette files with scripted
// dialogs, the save questions, and the chip palette beside it.

#include "editor/shell/TestPlayLauncher.h"
#include "editor/shell/editor_state.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/stage/DLG_GAME_EXPORT.h"
#include "editor/stage/DLG_ENEMY.h"
#include "editor/event/DLG_EVENT.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/file_rules.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/game_program.h"
#include "editor/stage/stage_files.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "resources/game_export_dialog.h"
#include "platform/ui/toolbar.h"
#include "resources/stage_resources.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"
#include "shared/records/cTestPlay.h"
#include "shared/records/project_objects.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <functional>

namespace {

constexpr int kA = 1, kB = 2;

void Int32(std::string& bytes, int value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF);
}

bool ButtonEnabled(HWND toolbar, int id) {
  return (SendMessageA(toolbar, TB_GETSTATE, static_cast<WPARAM>(id), 0) & TBSTATE_ENABLED) != 0;
}

class MainWindow : public StageWindow {
 protected:
  // Puts chips a and b into (0, 0) and (1, 0) and takes them as the block with the right button.
  void TakeTwoChipBlock() {
    SetChip(0, 0, kA);
    SetChip(1, 0, kB);
    RightDrag({0, 0}, {1, 0});
  }
  void PenTool(WORD command) { SendMessageA(main->m_pChip->m_hWnd, WM_COMMAND, command, 0); }
};

TEST_F(MainWindow, RightButtonTakesTheBlockAndALineOfFivePaintsABABA) {
  TakeTwoChipBlock();
  const STAGE_EDIT& edit = StageEdit();
  EXPECT_EQ(edit.m_nBlockWidth, 2);
  EXPECT_EQ(edit.m_nBlockHeight, 1);
  EXPECT_EQ(edit.m_nCursorMode, kPenNormal);
  EXPECT_EQ(edit.m_bStageModified, 0);

  PenTool(ID_PEN_LINE);
  EXPECT_EQ(edit.m_nPenTool, kPenLine);
  LeftDrag({0, 2}, {4, 2});
  EXPECT_EQ(Row(2, 0, 5), (std::vector<int>{kA, kB, kA, kB, kA, 0}));
  EXPECT_EQ(edit.m_bStageModified, 1);
  EXPECT_EQ(edit.UndoCount(), 1);
}

TEST_F(MainWindow, RectangleOfThreeByTwoPaintsABAOverBAB) {
  TakeTwoChipBlock();
  PenTool(ID_PEN_RECT);
  LeftDrag({3, 4}, {1, 3});
  EXPECT_EQ(Row(3, 0, 4), (std::vector<int>{0, kA, kB, kA, 0}));
  EXPECT_EQ(Row(4, 0, 4), (std::vector<int>{0, kB, kA, kB, 0}));
}

TEST_F(MainWindow, FillTakesTheConnectedAreaOfTheClickedChip) {
  for (int y = 0; y < 6; ++y) SetChip(4, y, 5);  // a wall
  // Chip 3 from the palette, then the fill tool.
  SendMessageA(main->m_pChip->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
               MAKELPARAM(3 * 32 + 5 + main->m_pChip->m_nViewX, 5 + main->m_pChip->m_nViewY));
  EXPECT_EQ(StageEdit().m_nSelected, 3);
  PenTool(ID_PEN_FILL);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 1, 1);
  Mouse(WM_LBUTTONUP, 0, 1, 1);
  for (int y = 0; y < 6; ++y) {
    EXPECT_EQ(Row(y, 0, 3), (std::vector<int>{3, 3, 3, 3})) << y;
    EXPECT_EQ(Row(y, 4, 7), (std::vector<int>{5, 0, 0, 0})) << y;
  }
}

TEST_F(MainWindow, APressThatChangesNothingLeavesTheStageUnmodified) {
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 2, 2);  // chip 0 onto chip 0
  Mouse(WM_LBUTTONUP, 0, 2, 2);
  EXPECT_EQ(StageEdit().m_bStageModified, 0);
  EXPECT_EQ(StageEdit().UndoCount(), 0);
  EXPECT_FALSE(ButtonEnabled(main->m_hToolBar, ID_UNDO));
}

// The title marks a stage with unsaved changes with "*" before its path, from the stroke that
// changed a cell until the save; a press that changes nothing sets no mark.
TEST_F(MainWindow, TheTitleMarksUnsavedChangesUntilTheSave) {
  auto title = [this] {
    char text[256] = {};
    GetWindowTextA(main->m_hWnd, text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(title(), "ドラベンフォルド2");
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 2, 2);  // chip 0 onto chip 0
  Mouse(WM_LBUTTONUP, 0, 2, 2);
  EXPECT_EQ(title(), "ドラベンフォルド2");
  StageEdit().SelectSingle(kB);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 1, 1);
  Mouse(WM_LBUTTONUP, 0, 1, 1);
  EXPECT_EQ(title(), "ドラベンフォルド2  *");
  dialogAnswer = {"data/stg/marked.stg2"};
  Key(Qt::Key_S, true);
  EXPECT_EQ(title(), "ドラベンフォルド2  data\\stg\\marked.stg2");
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 3, 1);
  Mouse(WM_LBUTTONUP, 0, 3, 1);
  EXPECT_EQ(title(), "ドラベンフォルド2  *data\\stg\\marked.stg2");
  Key(Qt::Key_Z, true);  // the stroke taken back: the stage is as the file holds it
  EXPECT_EQ(title(), "ドラベンフォルド2  data\\stg\\marked.stg2");
  Key(Qt::Key_S, true);
  EXPECT_EQ(title(), "ドラベンフォルド2  data\\stg\\marked.stg2");
}

// Ctrl+Z back to the state the file holds takes the "*" away, one step further sets it, and
// Ctrl+Y past the saved state sets it again.
TEST_F(MainWindow, UndoBackToTheSavedStateClearsTheMarkAndRedoPastItSetsItAgain) {
  auto title = [this] {
    char text[256] = {};
    GetWindowTextA(main->m_hWnd, text, sizeof text);
    return std::string(text);
  };
  const std::string clean = "ドラベンフォルド2  data\\stg\\marked.stg2";
  const std::string marked = "ドラベンフォルド2  *data\\stg\\marked.stg2";
  StageEdit().SelectSingle(kB);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 1, 1);
  Mouse(WM_LBUTTONUP, 0, 1, 1);
  dialogAnswer = {"data/stg/marked.stg2"};
  Key(Qt::Key_S, true);
  ASSERT_EQ(title(), clean);
  for (int x : {3, 4}) {
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x, 1);
    Mouse(WM_LBUTTONUP, 0, x, 1);
  }
  EXPECT_EQ(title(), marked);
  Key(Qt::Key_Z, true);
  EXPECT_EQ(title(), marked);
  Key(Qt::Key_Z, true);
  EXPECT_EQ(title(), clean);
  EXPECT_EQ(StageEdit().m_bStageModified, 0);
  Key(Qt::Key_Z, true);  // before the save: the file holds the stroke this takes back
  EXPECT_EQ(Chip(1, 1), 0);
  EXPECT_EQ(title(), marked);
  Key(Qt::Key_Y, true);
  EXPECT_EQ(title(), clean);
  Key(Qt::Key_Y, true);
  EXPECT_EQ(title(), marked);
  // A closing question is asked only while the mark stands.
  Key(Qt::Key_Z, true);
  boxes.texts.clear();
  boxes.answer = IDCANCEL;
  Command(ID_STAGE_CLOSE);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(MainWindow, ChipPastTheLastTerrainIsFramedButNeverPainted) {
  HWND chip = main->m_pChip->m_hWnd;
  SendMessageA(chip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7 * 32 + 5 + main->m_pChip->m_nViewX, 5 + main->m_pChip->m_nViewY));
  EXPECT_EQ(StageEdit().m_nSelected, 7);
  EXPECT_EQ(DLG_CHIP::StatusText(7), "");
  EXPECT_EQ(DLG_CHIP::StatusText(2), "3 : 地形2");
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 0, 0);
  Mouse(WM_LBUTTONUP, 0, 0, 0);
  EXPECT_EQ(Chip(0, 0), 0);
  EXPECT_EQ(StageEdit().m_bStageModified, 0);
}

TEST_F(MainWindow, DepthThreeKeepsThreeUndoStepsOfFourEditsAndTheButtonsFollow) {
  EXPECT_FALSE(ButtonEnabled(main->m_hToolBar, ID_UNDO));
  StageEdit().SelectSingle(kB);
  for (int x = 0; x < 4; ++x) {
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x, 0);
    Mouse(WM_LBUTTONUP, 0, x, 0);
  }
  EXPECT_EQ(StageEdit().UndoCount(), 3);
  EXPECT_TRUE(ButtonEnabled(main->m_hToolBar, ID_UNDO));
  EXPECT_FALSE(ButtonEnabled(main->m_hToolBar, ID_REDO));
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Z, true);
  // The first edit can no longer be undone.
  EXPECT_EQ(Row(0, 0, 3), (std::vector<int>{kB, 0, 0, 0}));
  EXPECT_FALSE(ButtonEnabled(main->m_hToolBar, ID_UNDO));
  EXPECT_TRUE(ButtonEnabled(main->m_hToolBar, ID_REDO));
  Command(ID_REDO_KEY);
  EXPECT_EQ(Row(0, 0, 3), (std::vector<int>{kB, kB, 0, 0}));
}

TEST_F(MainWindow, ClearingAllChipsAsksAndCanBeUndone) {
  SetChip(3, 3, kB);
  boxes.answer = IDNO;
  Command(ID_CLEAR_CHIPS);
  EXPECT_EQ(Chip(3, 3), kB);
  boxes.answer = IDYES;
  Command(ID_CLEAR_CHIPS);
  EXPECT_EQ(Chip(3, 3), 0);
  EXPECT_EQ(boxes.texts.back(), "全てのマップチップをクリアしますか？");
  Command(ID_UNDO);
  EXPECT_EQ(Chip(3, 3), kB);
}

// Ctrl+S on a stage made with "new": the save dialog, then the stage file and the
// event palette file.
TEST_F(MainWindow, SavingANewStageAsksForANameAndWritesBothFiles) {
  boxes.answer = IDYES;
  Command(ID_STAGE_NEW);
  ASSERT_EQ(boxes.texts.size(), 2u);  // the discard question, the missing default stage
  EXPECT_EQ(boxes.texts[1], "デフォルトステージ data\\stg\\Default.stg2 の読み込みに失敗しました！");
  EXPECT_EQ(StageEdit().m_strStagePath, "");
  SetChip(0, 0, kB);
  StageEdit().m_bStageModified = 1;

  palette.resize(1);
  palette[0].m_strName = "A";
  dialogAnswer = {"data/stg/new.stg2"};
  Key(Qt::Key_S, true);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].save);
  EXPECT_EQ(dialogs[0].title, u8"保存先のファイルの選択");  // the request is in UTF-8
  EXPECT_EQ(StageEdit().m_strStagePath, "data\\stg\\new.stg2");
  EXPECT_EQ(StageEdit().m_bStageModified, 0);
  char title[128] = {};
  GetWindowTextA(main->m_hWnd, title, sizeof title);
  EXPECT_EQ(std::string(title), "ドラベンフォルド2  data\\stg\\new.stg2");

  std::string stage = folder.ReadBytes("data/stg/new.stg2");
  std::string head;
  for (int v : {240, 20, 15}) Int32(head, v);  // version, then the blank stage's width and height
  EXPECT_EQ(stage.substr(0, 12), head);
  cStage reread;
  ASSERT_EQ(LoadStageFile(reread, "data\\stg\\new.stg2"), 1);
  EXPECT_EQ(reread.m_Chips[0], kB);

  // The palette: version, one event at (0, 0) named "A" with one default page.
  std::string plt = folder.ReadBytes("data/EventPlt.dat");
  std::string expected;
  for (int v : {240, 1, 0, 0, 0, 0, 0, 0, 2}) Int32(expected, v);
  expected += std::string("A\0", 2);
  Int32(expected, 1);
  ASSERT_GE(plt.size(), expected.size());
  EXPECT_EQ(plt.substr(0, expected.size()), expected);
}

// The stage and the event palette are saved together: a cancelled save dialog writes neither.
TEST_F(MainWindow, CancelledSaveDialogKeepsTheStageModifiedAndWritesNothing) {
  StageEdit().m_bStageModified = 1;
  dialogAnswer.clear();
  Command(ID_STAGE_SAVE);
  EXPECT_EQ(StageEdit().m_bStageModified, 1);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path()) / "data" / "EventPlt.dat"));
}

TEST_F(MainWindow, AStageFileOutsideTheProjectIsRefused) {
  std::filesystem::path outside = std::filesystem::path(folder.path()).parent_path() / "outside.stg2";
  dialogAnswer = {outside.string()};
  Command(ID_STAGE_SAVE_AS);
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(boxes.texts.back(), kOutsideProjectMessage);
  EXPECT_EQ(StageEdit().m_strStagePath, "");
  EXPECT_FALSE(std::filesystem::exists(outside));
}

// A stage that cannot be opened is named with the reason; the open stage stays as it was.
TEST_F(MainWindow, OpeningADamagedStageSaysWhichFileAndWhy) {
  cStage other;
  other.ResizeMap(10, 9);
  ASSERT_EQ(SaveStageFile(other, "data\\stg\\other.stg2"), 1);
  const std::string intact = folder.ReadBytes("data/stg/other.stg2");
  std::string newer = intact;
  newer[0] = static_cast<char>(0xF1);  // version 241
  const char* const kDamaged = "ファイルが壊れているか、途中で切れています。";
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"cut in half", intact.substr(0, intact.size() / 2), kDamaged},
      {"empty", "", kDamaged},
      {"newer version", newer, "ソフトより上位のバージョンのファイルは使用できません。"},
      {"bytes after the stage", intact + std::string(16, '\0'), kDamaged},
  };
  InstallEditorFileRules();
  for (const Case& test : cases) {
    folder.WriteBytes("data/stg/bad.stg2", test.bytes);
    dialogAnswer = {"data/stg/bad.stg2"};
    boxes.texts.clear();
    Command(ID_STAGE_OPEN);
    ASSERT_EQ(boxes.texts.size(), 1u) << test.what;
    EXPECT_EQ(boxes.texts[0], "data\\stg\\bad.stg2 を開けませんでした！\n" + test.reason) << test.what;
    EXPECT_EQ(ProjectStage().m_nWidth, 8) << test.what;
    EXPECT_EQ(StageEdit().m_strStagePath, "") << test.what;
  }
  RemoveEditorFileRules();
}

// A name inside data\stg that links to a stage outside the project is refused like a path
// outside it: nothing is opened through the link.
TEST_F(MainWindow, AStageLinkedOutsideTheProjectIsNotOpened) {
  std::filesystem::path outside = std::filesystem::path(folder.path()).parent_path() / "outside_linked.stg2";
  cStage other;
  other.ResizeMap(10, 9);
  ASSERT_EQ(SaveStageFile(other, "data\\stg\\other.stg2"), 1);
  std::filesystem::copy_file(std::filesystem::path(folder.path()) / "data/stg/other.stg2", outside,
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::create_symlink(outside, std::filesystem::path(folder.path()) / "data/stg/link.stg2");
  dialogAnswer = {"data/stg/link.stg2"};
  Command(ID_STAGE_OPEN);
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(boxes.texts.back(), kOutsideProjectMessage);
  EXPECT_EQ(ProjectStage().m_nWidth, 8);
  EXPECT_EQ(StageEdit().m_strStagePath, "");
  std::filesystem::remove(outside);
}

TEST_F(MainWindow, OpeningOverUnsavedChangesAsksFirst) {
  cStage other;
  other.ResizeMap(10, 9);
  ASSERT_EQ(SaveStageFile(other, "data\\stg\\other.stg2"), 1);
  SetChip(1, 1, kB);
  StageEdit().m_bStageModified = 1;
  dialogAnswer = {"data/stg/other.stg2"};

  boxes.answer = IDCANCEL;
  Command(ID_STAGE_OPEN);
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(Chip(1, 1), kB);

  boxes.answer = IDNO;
  Command(ID_STAGE_OPEN);
  EXPECT_EQ(boxes.texts.back(), "ステージが変更された可能性があります。\n保存しますか？");
  EXPECT_EQ(ProjectStage().m_nWidth, 10);
  EXPECT_EQ(StageEdit().m_strStagePath, "data\\stg\\other.stg2");
  EXPECT_EQ(StageEdit().m_bStageModified, 0);
  EXPECT_EQ(StageEdit().UndoCount(), 0);
}

TEST_F(MainWindow, ClosingTheStageWithUnsavedChangesAsksAndKeepsItOnCancel) {
  StageEdit().m_bStageModified = 1;
  boxes.answer = IDCANCEL;
  Command(ID_STAGE_CLOSE);
  EXPECT_EQ(StageEdit().m_bStageOpen, 1);
  boxes.answer = IDNO;
  Command(ID_STAGE_CLOSE);
  EXPECT_EQ(StageEdit().m_bStageOpen, 0);
  EXPECT_EQ(main->m_pChip, nullptr);
  EXPECT_FALSE(ButtonEnabled(main->m_hToolBar, ID_STAGE_SAVE));
  EXPECT_TRUE(ButtonEnabled(main->m_hToolBar, ID_STAGE_OPEN));
}

// Cancel on the event palette's save question stops the command that asked: the stage, its
// file name and the palette's edits stay, and nothing is written or chosen.
TEST_F(MainWindow, CancelOnThePaletteQuestionKeepsTheStageAndThePaletteEdits) {
  cStage other;
  other.ResizeMap(10, 9);
  ASSERT_EQ(SaveStageFile(other, "data\\stg\\other.stg2"), 1);
  const std::string paletteQuestion = "イベントパレットが変更された可能性があります。\n保存しますか？";
  struct Case {
    const char* name;
    std::function<void()> run;
    bool stageChanged;
    std::vector<int> answers;  // the questions before the palette's, then Cancel
  };
  const Case cases[] = {
      {"close", [this] { Command(ID_STAGE_CLOSE); }, false, {IDCANCEL}},
      {"close a changed stage unsaved", [this] { Command(ID_STAGE_CLOSE); }, true, {IDNO, IDCANCEL}},
      {"open", [this] { Command(ID_STAGE_OPEN); }, false, {IDCANCEL}},
      {"new", [this] { Command(ID_STAGE_NEW); }, false, {IDYES, IDCANCEL}},
      {"quit", [this] { SendMessageA(main->m_hWnd, WM_CLOSE, 0, 0); }, false, {IDCANCEL}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageEdit().m_strStagePath = "data\\stg\\mine.stg2";
    SetChip(2, 2, kB);
    StageEdit().m_bStageModified = c.stageChanged ? 1 : 0;
    palette.resize(1);
    palette[0].m_strName = "編集中";
    StageEdit().m_bPaletteModified = 1;
    boxes.texts.clear();
    boxes.answers = c.answers;
    dialogs.clear();
    dialogAnswer = {"data/stg/other.stg2"};
    c.run();
    PumpMessages();
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), paletteQuestion);
    EXPECT_TRUE(boxes.answers.empty());
    ASSERT_TRUE(IsWindow(main->m_hWnd));
    EXPECT_EQ(StageEdit().m_bStageOpen, 1);
    EXPECT_EQ(StageEdit().m_strStagePath, "data\\stg\\mine.stg2");
    EXPECT_EQ(ProjectStage().m_nWidth, 8);
    EXPECT_EQ(Chip(2, 2), kB);
    EXPECT_EQ(StageEdit().m_bStageModified, c.stageChanged ? 1 : 0);
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(palette.count(), 1);
    EXPECT_EQ(palette[0].m_strName, "編集中");
    EXPECT_EQ(StageEdit().m_bPaletteModified, 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path()) / "data" / "EventPlt.dat"));
  }
}

// The save questions before a close answered はい twice save the stage and the palette as one
// set: when the palette cannot be written (its name taken by a folder), the stage file keeps
// its old bytes too, and the window stays open with both changes.
TEST_F(MainWindow, TheSaveQuestionsSaveTheStageAndThePaletteAsOneSet) {
  cStage saved;
  saved.ResizeMap(10, 9);
  ASSERT_EQ(SaveStageFile(saved, "data\\stg\\mine.stg2"), 1);
  const std::string before = folder.ReadBytes("data/stg/mine.stg2");
  std::filesystem::create_directories(std::filesystem::path(folder.path()) / "data" / "EventPlt.dat");
  StageEdit().m_strStagePath = "data\\stg\\mine.stg2";
  SetChip(2, 2, kB);
  StageEdit().m_bStageModified = 1;
  palette.resize(1);
  palette[0].m_strName = "編集中";
  StageEdit().m_bPaletteModified = 1;
  boxes.texts.clear();
  boxes.answers = {IDYES, IDYES, IDOK};
  Command(ID_STAGE_CLOSE);
  PumpMessages();
  ASSERT_EQ(boxes.texts.size(), 3u);
  EXPECT_NE(boxes.texts[2].find("の保存に失敗しました"), std::string::npos) << boxes.texts[2];
  EXPECT_EQ(folder.ReadBytes("data/stg/mine.stg2"), before) << "the stage was saved without its palette";
  EXPECT_EQ(StageEdit().m_bStageOpen, 1);
  EXPECT_EQ(StageEdit().m_bStageModified, 1);
  EXPECT_EQ(StageEdit().m_bPaletteModified, 1);
}

// An undo after a save changes the stage from what was written: closing asks again.
TEST_F(MainWindow, UndoAfterASaveMarksTheStageChangedAndClosingAsks) {
  StageEdit().m_strStagePath = "data\\stg\\mine.stg2";
  SetChip(3, 3, kB);
  boxes.answer = IDYES;
  Command(ID_CLEAR_CHIPS);
  ASSERT_EQ(Chip(3, 3), 0);
  Key(Qt::Key_S, true);
  ASSERT_EQ(StageEdit().m_bStageModified, 0);
  Key(Qt::Key_Z, true);
  EXPECT_EQ(Chip(3, 3), kB);
  EXPECT_EQ(StageEdit().m_bStageModified, 1);
  boxes.texts.clear();
  boxes.answer = IDCANCEL;
  Command(ID_STAGE_CLOSE);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "ステージが変更された可能性があります。\n保存しますか？");
  EXPECT_EQ(StageEdit().m_bStageOpen, 1);
  EXPECT_EQ(Chip(3, 3), kB);
}

TEST_F(MainWindow, SpaceCyclesThroughTheThreePalettes) {
  SendMessageA(main->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(StageEdit().m_nPaletteMode, kPaletteEnemies);
  EXPECT_EQ(main->m_pChip, nullptr);
  EXPECT_NE(main->m_pEnemy, nullptr);
  EXPECT_TRUE(ButtonEnabled(main->m_hToolBar, ID_ENEMY_PALETTE_BUTTON));
  SendMessageA(main->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(StageEdit().m_nPaletteMode, kPaletteEvents);
  EXPECT_EQ(main->m_pEnemy, nullptr);
  EXPECT_NE(main->m_pEvent, nullptr);
  EXPECT_TRUE(ButtonEnabled(main->m_hToolBar, ID_EVENT_PALETTE_BUTTON));
  EXPECT_TRUE(ButtonEnabled(main->m_hToolBar, ID_CHIP_PALETTE_BUTTON));
  SendMessageA(main->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(StageEdit().m_nPaletteMode, kPaletteChips);
  EXPECT_NE(main->m_pChip, nullptr);
  EXPECT_EQ(main->m_pEvent, nullptr);
}

}  // namespace

namespace {

// Each palette, moved by the designer and closed (Space moves on to the next one), leaves where it
// stood in the configuration, for the next start.
TEST_F(MainWindow, EachPaletteStoresWhereItStoodWhenItCloses) {
  struct Case {
    const char* name;
    int slot;
    std::function<HWND()> window;
  };
  const Case cases[] = {
      {"chips", cEditConfig::kChipPalette, [this] { return main->m_pChip ? main->m_pChip->m_hWnd : nullptr; }},
      {"enemies", cEditConfig::kEnemyPalette, [this] { return main->m_pEnemy ? main->m_pEnemy->m_hWnd : nullptr; }},
      {"events", cEditConfig::kEventPalette, [this] { return main->m_pEvent ? main->m_pEvent->m_hWnd : nullptr; }},
  };
  int x = 300;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HWND palette = test.window();
    ASSERT_NE(palette, nullptr);
    RECT before{};
    GetWindowRect(palette, &before);
    MoveWindow(palette, x, 210, before.right - before.left, before.bottom - before.top, TRUE);
    SendMessageA(main->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_FALSE(IsWindow(palette));
    const cWndPosInfo& stored = EditorConfig().m_WndPos[test.slot];
    EXPECT_TRUE(stored.m_bValid);
    EXPECT_EQ(stored.m_nX, x);
    EXPECT_EQ(stored.m_nY, 210);
    EXPECT_EQ(stored.m_nWidth, before.right - before.left);
    x += 40;
  }
}

// Space typed in a palette hands the key to the main window, which closes that palette from
// inside the palette's own procedure: it still stores where it stood, and once Space has come
// round to it again it reopens there.
TEST_F(MainWindow, APaletteClosedBySpaceInItsOwnWindowReopensWhereItWasMoved) {
  const std::function<HWND()> palettes[] = {
      [this] { return main->m_pChip ? main->m_pChip->m_hWnd : nullptr; },
      [this] { return main->m_pEnemy ? main->m_pEnemy->m_hWnd : nullptr; },
      [this] { return main->m_pEvent ? main->m_pEvent->m_hWnd : nullptr; },
  };
  const char* names[] = {"chips", "enemies", "events"};
  for (int slot : {cEditConfig::kChipPalette, cEditConfig::kEnemyPalette, cEditConfig::kEventPalette})
    EditorConfig().m_WndPos[slot].m_bValid = 0;
  RECT moved[3]{};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    HWND palette = palettes[k]();
    ASSERT_NE(palette, nullptr);
    RECT before{};
    GetWindowRect(palette, &before);
    MoveWindow(palette, 420 + 30 * k, 170, before.right - before.left, before.bottom - before.top, TRUE);
    GetWindowRect(palette, &moved[k]);
    SetActiveWindow(palette);
    SetFocus(palette);
    QTest::keyClick(NativeWidget(palette), Qt::Key_Space);
    PumpMessages();
    ASSERT_FALSE(IsWindow(palette)) << "Space in the palette switched palettes";
    ASSERT_NE(palettes[(k + 1) % 3](), nullptr);
  }
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    HWND palette = palettes[k]();
    ASSERT_NE(palette, nullptr);
    RECT now{};
    GetWindowRect(palette, &now);
    EXPECT_EQ(now.left, moved[k].left);
    EXPECT_EQ(now.top, moved[k].top);
    SendMessageA(main->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
  }
}

// The main window's minimise (its title bar) hides it with whichever palette is open, and the
// frame's restore shows them all again.
TEST_F(MainWindow, MinimisingHidesEveryOpenPaletteAndRestoreShowsThem) {
  for (int mode : {kPaletteChips, kPaletteEnemies, kPaletteEvents}) {
    SCOPED_TRACE(mode);
    main->SetPaletteMode(mode);
    WND_CLASS* palette = mode == kPaletteChips     ? static_cast<WND_CLASS*>(main->m_pChip)
                         : mode == kPaletteEnemies ? static_cast<WND_CLASS*>(main->m_pEnemy)
                                                   : static_cast<WND_CLASS*>(main->m_pEvent);
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(IsWindowVisible(palette->m_hWnd));
    SendMessageA(main->m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(main->m_bMinimised, 1);
    EXPECT_FALSE(IsWindowVisible(main->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(palette->m_hWnd));
    main->ShowAll(true);
    main->m_bMinimised = 0;
    EXPECT_TRUE(IsWindowVisible(main->m_hWnd));
    EXPECT_TRUE(IsWindowVisible(palette->m_hWnd));
  }
}

// A palette's close box (a window manager may show one on any window) hides the palette, and the
// main window keeps the stage; choosing the palette again from the menu shows the same window.
TEST_F(MainWindow, APaletteClosedByItsCloseBoxComesBackFromThePaletteMenu) {
  struct Case {
    int mode;
    WORD command;
  };
  for (const Case& c : {Case{kPaletteChips, ID_CHIP_PALETTE}, Case{kPaletteEnemies, ID_ENEMY_PALETTE},
                        Case{kPaletteEvents, ID_EVENT_PALETTE}}) {
    SCOPED_TRACE(c.mode);
    main->SetPaletteMode(c.mode);
    auto palette = [&]() -> HWND {
      WND_CLASS* open = c.mode == kPaletteChips     ? static_cast<WND_CLASS*>(main->m_pChip)
                        : c.mode == kPaletteEnemies ? static_cast<WND_CLASS*>(main->m_pEnemy)
                                                    : static_cast<WND_CLASS*>(main->m_pEvent);
      return open ? open->m_hWnd : nullptr;
    };
    HWND window = palette();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(IsWindowVisible(window));
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindowVisible(main->m_hWnd));
    EXPECT_EQ(StageEdit().m_bStageOpen, 1);
    SendMessageA(main->m_hWnd, WM_COMMAND, c.command, 0);
    EXPECT_EQ(palette(), window);
    EXPECT_TRUE(IsWindowVisible(window));
  }
}

TEST_F(MainWindow, ChipPaletteIsNoTallerThanItsRowsAndShowsTheChosenTerrain) {
  DLG_CHIP& chip = *main->m_pChip;
  EXPECT_EQ(DLG_CHIP::ChipRows(kFixtureLands), 1);
  EXPECT_EQ(DLG_CHIP::ChipRows(16), 2);
  EXPECT_EQ(DLG_CHIP::ChipRows(17), 3);
  EXPECT_EQ(chip.m_nViewH, 32);
  SendMessageA(chip.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 * 32 + 5 + chip.m_nViewX, 5 + chip.m_nViewY));
  char status[64] = {};
  SendMessageA(chip.m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
  EXPECT_EQ(std::string(status), "3 : 地形2");
}

// More terrains than the palette has room for: scrolled by its bar, a click picks the chip under
// the mouse, not the one that row held before the scroll.
TEST_F(MainWindow, ScrolledChipPalettePicksTheChipUnderTheClick) {
  LandList().resize(8 * 60);
  for (int i = kFixtureLands; i < LandList().count(); ++i) {
    LandList()[static_cast<std::size_t>(i)].m_nChip = i % kFixtureLands;
    LandList()[static_cast<std::size_t>(i)].m_strName = "地形" + std::to_string(i);
  }
  RefreshProjectContext();
  main->SetPaletteMode(kPaletteEnemies);
  main->SetPaletteMode(kPaletteChips);
  PumpMessages();
  ASSERT_NE(main->m_pChip, nullptr);
  DLG_CHIP& chip = *main->m_pChip;
  ASSERT_LT(chip.m_nViewH, DLG_CHIP::ChipRows(LandList().count()) * 32);  // shorter than its sheet
  QWidget* window = NativeWidget(chip.m_hWnd);
  QScrollBar* bar = nullptr;
  for (QScrollBar* candidate : window->findChildren<QScrollBar*>())
    if (candidate->orientation() == Qt::Vertical && candidate->isVisible()) bar = candidate;
  ASSERT_NE(bar, nullptr);
  for (int step = 0; step < 3; ++step) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  PumpMessages();
  ASSERT_EQ(chip.m_nTopRow, 3);
  // The palette keeps the one-row height it was closed with, so the click is on its first row.
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(chip.m_nViewX + 2 * 32 + 5, chip.m_nViewY + 5));
  PumpMessages();
  char status[64] = {};
  SendMessageA(chip.m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
  EXPECT_EQ(std::string(status), "27 : 地形26");  // row 3, column 2
}

}  // namespace

namespace {

// Test play with a program that ends at once in place of the Game: the stage is saved first, a
// repeated command within three seconds does nothing, and the end of the process ends the test
// play although no end notice came.
class MainWindowTestPlay : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    ProjectTestPlay() = cTestPlay();  // auto-detection: no marked program here, so the stand-in
    SetTestPlayProgram("/bin/true");
  }
  void TearDown() override {
    for (int i = 0; i < 200 && bTestPlay; ++i) {
      PumpMessages();
      QTest::qWait(10);
    }
    SetTestPlayProgram("");
    MainWindow::TearDown();
  }
};

TEST_F(MainWindowTestPlay, ANeverSavedStageIsNotPlayed) {
  Command(ID_TEST_PLAY_KEY);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！");
  EXPECT_EQ(bTestPlay, 0);
  EXPECT_FALSE(TestPlayProcessRunning());
}

TEST_F(MainWindowTestPlay, AMissingProgramIsReported) {
  SetTestPlayProgram("/nonexistent/dravenfold-game");
  Command(ID_TEST_PLAY);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "ゲームプログラムが見つかりません！");
  EXPECT_EQ(bTestPlay, 0);
}

TEST_F(MainWindowTestPlay, SavesStartsOnceAndEndsWithTheProcess) {
  StageEdit().m_strStagePath = "data\\stg\\play.stg2";
  SetChip(2, 2, kB);
  StageEdit().m_bStageModified = 1;
  Command(ID_TEST_PLAY_KEY);
  EXPECT_EQ(bTestPlay, 1);
  EXPECT_EQ(StageEdit().m_bStageModified, 0);
  cStage saved;
  ASSERT_EQ(LoadStageFile(saved, "data\\stg\\play.stg2"), 1);
  EXPECT_EQ(saved.m_Chips[static_cast<std::size_t>(2 + (2 << saved.m_nShift))], kB);
  Command(ID_TEST_PLAY_KEY);  // within three seconds: nothing
  EXPECT_TRUE(boxes.texts.empty());
  for (int i = 0; i < 500 && bTestPlay; ++i) {
    PumpMessages();
    QTest::qWait(10);
  }
  EXPECT_EQ(bTestPlay, 0);
}

}  // namespace

namespace {

// The event mode's context menu: a right click keeps the clicked cell while the menu is open;
// its commands copy, paste, cut and delete the cell's event with undo steps.
class MainWindowContextMenu : public MainWindow {
 protected:
  void RightClickDismissed(int x, int y) {
    Later([] {
      if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    });
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
    Mouse(WM_RBUTTONUP, 0, x, y);
    PumpMessages();
  }
  const cEvent* EventAt(int x, int y) { return ProjectStage().FindEventAt(x, y); }
};

TEST_F(MainWindowContextMenu, CopyPasteCutAndDeleteWorkOnTheClickedCell) {
  cEvent event;
  event.m_strName = "E";
  ProjectStage().PutEvent(event, 2, 2);
  main->SetPaletteMode(kPaletteEvents);
  SetActiveWindow(main->m_hWnd);

  RightClickDismissed(2, 2);
  EXPECT_EQ(StageEdit().m_nCursorMode, kPenNormal);  // no range selection in this mode
  Command(ID_EVENT_COPY);
  EXPECT_EQ(StageEdit().m_bClipboardValid, 1);
  EXPECT_EQ(StageEdit().m_bStageModified, 0);

  RightClickDismissed(5, 1);
  Command(ID_EVENT_PASTE);
  ASSERT_NE(EventAt(5, 1), nullptr);
  EXPECT_EQ(EventAt(5, 1)->m_strName, "E");
  EXPECT_EQ(StageEdit().m_bStageModified, 1);
  EXPECT_EQ(StageEdit().UndoCount(), 1);

  RightClickDismissed(2, 2);
  Command(ID_EVENT_DELETE);
  EXPECT_EQ(EventAt(2, 2), nullptr);
  RightClickDismissed(5, 1);
  Command(ID_EVENT_CUT);
  EXPECT_EQ(EventAt(5, 1), nullptr);
  EXPECT_EQ(ProjectStage().m_Events.count(), 0);

  Command(ID_UNDO);
  Command(ID_UNDO);
  ASSERT_NE(EventAt(2, 2), nullptr);
  ASSERT_NE(EventAt(5, 1), nullptr);
  // Nothing on the clicked cell: cut and delete change nothing.
  RightClickDismissed(7, 5);
  Command(ID_EVENT_DELETE);
  Command(ID_EVENT_CUT);
  EXPECT_EQ(ProjectStage().m_Events.count(), 2);
}

}  // namespace

namespace {

// File > ゲームの書き出し... is the File menu's last item, usable with or without a stage, and
// opens the export dialog.
TEST_F(MainWindow, FileMenuEndsWithTheGameExportWhichOpensItsDialog) {
  HMENU file = GetSubMenu(main->m_hMenu, 0);
  const int count = GetMenuItemCount(file);
  ASSERT_GT(count, 0);
  EXPECT_EQ(GetMenuItemID(file, count - 1), ID_GAME_EXPORT);
  EXPECT_EQ(MenuItemText(file, ID_GAME_EXPORT, MF_BYCOMMAND), "ゲームの書き出し...");
  EXPECT_EQ(GetMenuState(file, ID_GAME_EXPORT, MF_BYCOMMAND) & MF_GRAYED, 0u);
  bool opened = false;
  Later([&opened] {
    auto* dialog = static_cast<DLG_GAME_EXPORT*>(DLG_INSTANCE<DLG_GAME_EXPORT>::s_pCurrent);
    opened = dialog != nullptr;
    if (!dialog) return;
    SendMessageA(GetDlgItem(dialog->m_hWnd, IDC_GE_CANCEL), BM_CLICK, 0, 0);
    PostMessageA(dialog->m_hWnd, WM_NULL, 0, 0);
  });
  SendMessageA(main->m_hWnd, WM_COMMAND, ID_GAME_EXPORT, 0);
  PumpMessages();
  EXPECT_TRUE(opened);
}

}  // namespace
