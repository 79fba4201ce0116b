// The enemy palette over the open stage's placements, the placed-enemy dialog and the move-AI
// entry dialog, driven through the window layer; their list lines and rules without a window.

#include "editor/shell/editor_data.h"
#include "editor/stage/DLG_ENEMY.h"
#include "editor/stage/DLG_ENEMY_SET.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/enemy_texts.h"
#include "editor/stage/moveai_rules.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/enemy_dialogs.h"
#include "resources/list_commands.h"
#include "resources/stage_resources.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cMoveAITemplate.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"
#include "platform/ui/QtWindowBackend.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the enemy palette and the dialogs behind it with window messages, then checks the stage's
// placements, the undo history, the message boxes and the template file; the first tests compare
// list lines and rules on plain records. The windowed tests share the open stage, STAGE_EDIT and
// the global template list, which the fixtures fill and reset. A click that opens a modal dialog
// returns only once it is closed, so the steps for it are queued with Later before the click, and
// they must close it. A second dialog nests the same way. Placement builds one placed enemy; -1,-1
// means no cell.
cPutEnemy Placement(int enemy, int x, int y) {
  cPutEnemy placed;
  placed.m_nEnemy = enemy;
  placed.m_nX = x;
  placed.m_nY = y;
  return placed;
}

// The line has a group part, a cell and an enemy. Enemy 0 reads as 未設定 without a group part, a
// cell of -1,-1 prints as (--,--), and a placement without a group shows グ-. The database holds
// records 0 to 2, so enemy 9 lies past its end.
TEST(EnemyTexts, PlacementLines) {
  VECTOR_CLASS<cEnemy> enemies(3);
  enemies[1].m_strName = "スライム";
  enemies[1].m_nLevel = 5;
  cPutEnemy grouped = Placement(1, 3, 4);
  grouped.m_bGroup = 1;
  grouped.m_nGroup = 7;
  struct Case {
    cPutEnemy placed;
    const char* text;
  } cases[] = {
      {Placement(0, -1, -1), "(--,--) 未設定"},
      {Placement(0, 2, 1), "(2,1) 未設定"},
      {Placement(1, -1, -1), "グ- (--,--) 1-スライム LV5 "},
      {grouped, "グ7 (3,4) 1-スライム LV5 "},
      // An enemy number the database does not hold shows a placeholder, not foreign memory.
      {Placement(9, 0, 0), "グ- (0,0) 9-？？？   LV-- "},
  };
  // The comparison is exact, down to the blank after the level.
  for (const Case& test : cases) EXPECT_EQ(PutEnemyText(test.placed, enemies), test.text) << test.text;
}

// Range, target and action each pick one piece of the sentence. For `heal`, range 1 gives 行動範囲内,
// target 4 gives 最もHPが低い味方 and action 2 gives 回復, with the name of skill 2 in brackets.
TEST(EnemyTexts, MoveAILines) {
  // The skill number is looked up in list 0, the only one here; index 2 holds ヒール.
  VECTOR_CLASS<cSkillList> skills(1);
  skills[0].m_Skills.resize(3);
  skills[0].m_Skills[2].m_strName = "ヒール";
  // Left at its defaults: range 0, target 0 and action 0 read as the whole map, the nearest ally
  // and waiting.
  cMoveAI wait;
  cMoveAI heal;
  heal.m_nRange = 1;
  heal.m_nTarget = 4;
  heal.m_nAction = 2;
  heal.m_nSkill = 2;
  cMoveAI conditioned;  // the status tick counts even with the switch off
  conditioned.m_nAction = 1;
  conditioned.m_bCondStatus = 1;
  EXPECT_EQ(MoveAIText(wait, skills), "マップ全範囲内 で 最も近い味方 に 待機");
  EXPECT_EQ(MoveAIText(heal, skills), "行動範囲内 で 最もHPが低い味方 に 回復(ヒール)");
  EXPECT_EQ(MoveAIText(conditioned, skills), "マップ全範囲内 で 最も近い味方 に 戦闘   ※条件あり");
}

// Group 1 with four cells is offered, group 2 with five is not. Texts and values run in parallel
// and the value keeps the group number, because skipped groups shift the rows: row 0 stands for
// group 1 here.
TEST(MoveAIRules, DestinationsSkipGroupZeroAndGroupsOfFiveCells) {
  VECTOR_CLASS<cGroupPos> groups(3);
  groups[1].m_strName = "砦";
  groups[1].m_Cells.resize(4);
  groups[2].m_Cells.resize(5);
  MoveAIChoices choices = DestinationChoices(groups);
  EXPECT_EQ(choices.texts, std::vector<std::string>({"1 砦"}));
  EXPECT_EQ(choices.values, std::vector<int>({1}));
}

// Kind 2 marks the skills on offer. Skill 0 has that kind but is skipped, skill 1 has another
// kind, skill 2 keeps its default, so row 0 of the choices stands for skill 3.
TEST(MoveAIRules, RecoverySkillsOnly) {
  cSkillList group;
  group.m_Skills.resize(4);
  group.m_Skills[0].m_nKind = 2;  // skill 0 is never offered
  group.m_Skills[1].m_nKind = 1;
  group.m_Skills[3].m_nKind = 2;
  group.m_Skills[3].m_strName = "回復";
  MoveAIChoices choices = RecoverySkillChoices(group);
  EXPECT_EQ(choices.texts, std::vector<std::string>({"3 回復"}));
  EXPECT_EQ(choices.values, std::vector<int>({3}));
}

// Target 10 enables the destination and action 2 the skill. The status and variable parts need
// their own tick and the conditions switch together: the first case has both ticks with the switch
// off and enables neither, although the list line counts the status tick even then.
TEST(MoveAIRules, Enabling) {
  struct Case {
    int target, action, conds, status, variable;
    bool destination, skill, conditions, statusOn, variableOn;
  } cases[] = {
      {10, 0, 0, 1, 1, true, false, false, false, false},
      {9, 2, 0, 0, 0, false, true, false, false, false},
      {0, 1, 1, 1, 0, false, false, true, true, false},
      {0, 1, 1, 0, 1, false, false, true, false, true},
  };
  // Each row holds five input fields followed by the five expected states in the order in which
  // they are checked below.
  for (const Case& test : cases) {
    cMoveAI entry;
    entry.m_nTarget = test.target;
    entry.m_nAction = test.action;
    entry.m_bHasConds = test.conds;
    entry.m_bCondStatus = test.status;
    entry.m_bCondVariable = test.variable;
    MoveAIEnabling on = MoveAIEnablingOf(entry);
    EXPECT_EQ(on.destination, test.destination);
    EXPECT_EQ(on.skill, test.skill);
    EXPECT_EQ(on.conditions, test.conditions);
    EXPECT_EQ(on.status, test.statusOn);
    EXPECT_EQ(on.variable, test.variableOn);
  }
}

// Opens the palette over two placements and offers helpers that act on its controls. Where a
// control message alone does not tell the parent window, the helper sends the notification as
// well.
class EnemyPaletteWindow : public StageWindow {
 protected:
  // List row 0 becomes enemy 1 at (2,2), row 1 an unset enemy without a cell, and row 2 the end
  // row, which belongs to no placement. The placements are set before the palette opens, so its
  // list is filled from them.
  void SetUp() override {
    StageWindow::SetUp();
    EnemyList()[1].m_strName = "ゴブリン";
    EnemyList()[1].m_nLevel = 3;
    ProjectStage().m_PutEnemy.assign({Placement(1, 2, 2), Placement(0, -1, -1)});
    Command(ID_ENEMY_PALETTE);
    PumpMessages();
    // The helpers below go through m_pEnemy, so a test must not run on without a palette.
    ASSERT_NE(main->m_pEnemy, nullptr);
    // Cleared after the palette has opened, so that the tests count their own undo steps and
    // changes from zero.
    StageEdit().ClearUndo();
    StageEdit().m_bStageModified = 0;
    CommonVariableList().resize(1000);
  }
  // Read from the main window on every call, because a test may close the palette and open it
  // again.
  HWND Palette() const { return main->m_pEnemy->m_hWnd; }
  HWND List() const { return GetDlgItem(Palette(), IDC_ENP_LIST); }
  // The list allows several selected rows, so the old selection is cleared first (-1 addresses all
  // rows), then one row is selected and the caret set on it. LB_SETSEL sends no LBN_SELCHANGE;
  // without the last message the palette would not learn of the new row and the pen would keep the
  // old one.
  void Select(int row) {
    SendMessageA(List(), LB_SETSEL, FALSE, -1);
    SendMessageA(List(), LB_SETSEL, TRUE, row);
    SendMessageA(List(), LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(Palette(), WM_COMMAND, MAKEWPARAM(IDC_ENP_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(List()));
  }
  void Click(WORD id) { SendMessageA(GetDlgItem(Palette(), id), BM_CLICK, 0, 0); }
  // Sends the command with the focus in the list, as a shortcut key pressed there would.
  void PaletteCommand(WORD id) {
    SetFocus(List());
    SendMessageA(Palette(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  }
  // LB_GETTEXT takes no buffer size, so the buffer must be larger than the longest line a test
  // expects.
  std::string Line(int row) {
    char text[256] = {};
    SendMessageA(List(), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog is told of the choice by hand.
  static void Choose(HWND dialog, WORD combo, int item) {
    HWND control = GetDlgItem(dialog, combo);
    SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
  }
  // A click toggles the box: used on a ticked one, this clears it.
  static void Tick(HWND dialog, WORD id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
  // Replaces the whole text at once instead of key by key, then notifies the dialog so that it
  // takes the new text over.
  static void Type(HWND dialog, WORD id, const char* text) {
    SetWindowTextA(GetDlgItem(dialog, id), text);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
};

// The pen holds a block of indexes into m_PutEnemy, so 0 is a real placement. Rows 0 and 1 give a
// block one cell wide; the end row has no placement behind it and leaves the pen empty, with -1 as
// selection and width 0.
TEST_F(EnemyPaletteWindow, SelectionDrivesTheEnemyPen) {
  Select(0);
  EXPECT_EQ(StageEdit().m_nSelected, 0);
  EXPECT_EQ(StageEdit().EnemyBlock(0, 0), 0);
  EXPECT_EQ(StageEdit().m_nBlockWidth, 1);
  Select(2);  // the end row
  EXPECT_EQ(StageEdit().m_nSelected, -1);
  EXPECT_EQ(StageEdit().m_nBlockWidth, 0);
  // The pen puts the chosen placement where the designer clicks.
  Select(1);
  SetActiveWindow(main->m_hWnd);  // a click on the map activates the main window
  // Pressed and released on one cell, the drag is a plain click. Placement 1 had no cell before
  // and now lies on (5,3).
  LeftDrag(MapPos(5, 3), MapPos(5, 3));
  EXPECT_EQ(ProjectStage().m_PutEnemy[1].m_nX, 5);
  EXPECT_EQ(ProjectStage().m_PutEnemy[1].m_nY, 3);
}

// A right-button range over two placed enemies takes both as the pen's block; the palette's
// refresh after it keeps the block (it used to write its own row back as a 1 x 1 block), and
// the next left click moves both.
TEST_F(EnemyPaletteWindow, ARightButtonRangeOverEnemiesKeepsTheBlock) {
  // These placements replace those of SetUp behind the palette's back, so the list has to be
  // refreshed before a row is selected. Row 2 is the enemy without a cell.
  ProjectStage().m_PutEnemy.assign({Placement(1, 2, 2), Placement(1, 3, 2), Placement(0, -1, -1)});
  main->RefreshPalette();
  Select(2);
  SetActiveWindow(main->m_hWnd);
  RightDrag(MapPos(2, 2), MapPos(3, 2));
  const STAGE_EDIT& edit = StageEdit();
  EXPECT_EQ(edit.m_nBlockWidth, 2);
  EXPECT_EQ(edit.m_nBlockHeight, 1);
  EXPECT_EQ(StageEdit().EnemyBlock(0, 0), 0);
  // The block is addressed by row, then column: (0,1) is the second cell of the only row, where
  // placement 1 lies.
  EXPECT_EQ(StageEdit().EnemyBlock(0, 1), 1);
  // Lets anything the drag has queued run first, so that the left click below also shows that the
  // block outlived it.
  PumpMessages();
  const QImage picture = SaveWindowPicture(Palette(), "enemy_palette_after_right_range.png");
  EXPECT_TRUE(ShowsTextIn(picture, Palette(), List()));
  // The block's top left cell goes to the clicked cell: placement 0 lands on (5,4) and placement
  // 1, one column further right, on (6,4).
  LeftDrag(MapPos(5, 4), MapPos(5, 4));
  const auto& placed = ProjectStage().m_PutEnemy;
  EXPECT_EQ((std::vector<int>{placed[0].m_nX, placed[0].m_nY, placed[1].m_nX, placed[1].m_nY}),
            (std::vector<int>{5, 4, 6, 4}));
  // The enemy chosen in the list before the range was drawn is not part of the block and stays off
  // the map.
  EXPECT_EQ(placed[2].m_nX, -1);
}

// After a right-button range the list names what the pen puts down: the row of the one enemy in
// the range, and no row for a range over two enemies or over an empty cell (the first row, chosen
// before, used to stay selected).
TEST_F(EnemyPaletteWindow, TheListFollowsARightButtonRange) {
  // Three placements and the end row make the four list rows that each case names.
  ProjectStage().m_PutEnemy.assign({Placement(1, 2, 2), Placement(1, 3, 2), Placement(1, 5, 5)});
  main->RefreshPalette();
  struct Case {
    const char* what;
    MapPos from, to;
    std::vector<int> selected;  // per row of the list, its end row included
  };
  const Case cases[] = {{"the second enemy", MapPos(3, 2), MapPos(3, 2), {0, 1, 0, 0}},
                        {"the third enemy", MapPos(5, 5), MapPos(5, 5), {0, 0, 1, 0}},
                        {"two enemies", MapPos(2, 2), MapPos(3, 2), {0, 0, 0, 0}},
                        {"an empty cell", MapPos(6, 4), MapPos(6, 4), {0, 0, 0, 0}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Every case starts from the first row, so a selection left over from before would show up in
    // the result.
    Select(0);
    SetActiveWindow(main->m_hWnd);
    RightDrag(test.from, test.to);
    PumpMessages();
    std::vector<int> selected;
    // LB_GETSEL gives a positive value for a selected row, 0 for others and a negative one on
    // error, so an error counts as not selected.
    for (int row = 0; row < 4; ++row) selected.push_back(SendMessageA(List(), LB_GETSEL, static_cast<WPARAM>(row), 0) > 0);
    EXPECT_EQ(selected, test.selected);
  }
}

// A right double click on a placed enemy chooses its row in the palette and opens its settings,
// as the palette's 編集 does; on an empty cell it does nothing.
TEST_F(EnemyPaletteWindow, ARightDoubleClickOnAPlacedEnemyOpensItsSettings) {
  ProjectStage().m_PutEnemy.assign({Placement(1, 2, 2), Placement(1, 4, 3)});
  main->RefreshPalette();
  Select(0);
  SetActiveWindow(main->m_hWnd);
  // The enemy's cell must come first: it moves the caret from row 0 to row 1, and the empty cell
  // is then expected to leave it there.
  for (MapPos cell : {MapPos(4, 3), MapPos(3, 3)}) {
    bool onEnemy = cell.x == 4;
    SCOPED_TRACE(onEnemy ? "on an enemy" : "on an empty cell");
    bool opened = false;
    DLG_ENEMY* palette = main->m_pEnemy;
    // On the empty cell no settings dialog exists, so the step looks for one when it runs and
    // closes it only if it is visible. It writes to `opened` by reference, and the PumpMessages
    // below gives it the chance to run before this round ends.
    Later([&opened, palette] {
      DLG_ENEMY_SET* settings = palette->m_pEnemySet;
      opened = settings && settings->m_hWnd && IsWindowVisible(settings->m_hWnd);
      if (opened) SendMessageA(settings->m_hWnd, WM_CLOSE, 0, 0);
    });
    // Windows reports a double click as down, up, double click, up; the first press already acts
    // as a single right click on the cell.
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, cell.x, cell.y);
    Mouse(WM_RBUTTONUP, 0, cell.x, cell.y);
    Mouse(WM_RBUTTONDBLCLK, MK_RBUTTON, cell.x, cell.y);
    Mouse(WM_RBUTTONUP, 0, cell.x, cell.y);
    PumpMessages();
    EXPECT_EQ(opened, onEnemy);
    EXPECT_EQ(SendMessageA(List(), LB_GETCARETINDEX, 0, 0), 1);  // the row stays on an empty cell
    SetActiveWindow(main->m_hWnd);
  }
  // The two presses opened the settings without moving the enemy from its column.
  EXPECT_EQ(ProjectStage().m_PutEnemy[1].m_nX, 4);
}

// Inserting at row 1 pushes the unset enemy down to index 2. The new line is numbered from 1, so
// index 1 reads 2, and it has no cell until the pen places it. All the choices made in the dialog
// count as one undo step; after it the unset enemy is back at index 1.
TEST_F(EnemyPaletteWindow, InsertEditOkShowsTheRowAndOneUndoRemovesIt) {
  EXPECT_EQ(Line(0), "1 グ- (2,2) 1-ゴブリン LV3 ");
  Select(1);
  // Queued before the insert click, because that click stays inside the dialog until OK is sent.
  Later([] {
    HWND dialog = GetActiveWindow();
    Choose(dialog, IDC_ENS_ENEMY, 1);
    Tick(dialog, IDC_ENS_GROUP);
    Type(dialog, IDC_ENS_GROUP_NUMBER, "4");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_OK, BN_CLICKED), 0);
  });
  Click(IDC_ENP_INSERT);
  ASSERT_EQ(ProjectStage().m_PutEnemy.count(), 3);
  EXPECT_EQ(Line(1), "2 グ4 (--,--) 1-ゴブリン LV3 ");
  EXPECT_EQ(StageEdit().m_bStageModified, 1);
  EXPECT_EQ(StageEdit().UndoCount(), 1);
  Command(ID_UNDO);
  EXPECT_EQ(ProjectStage().m_PutEnemy.count(), 2);
  EXPECT_EQ(ProjectStage().m_PutEnemy[1].m_nEnemy, 0);
}

// A click on a check box as the mouse gives it, and keys typed into an edit over its text.
void ClickBox(HWND dialog, WORD id) {
  QWidget* box = NativeWidget(GetDlgItem(dialog, id));
  ASSERT_NE(box, nullptr);
  // Aims near the left edge at half height, where the box itself is drawn.
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
  // Handles what the click has queued, so that the caller sees the edits in their new state.
  PumpMessages(dialog);
}
// Selects the old text so that the first key replaces it, then sends real key events. Any rule the
// edit applies while typing takes part, which Type with its whole text would pass by.
void TypeKeys(HWND dialog, WORD id, const char* keys) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  QTest::keyClicks(NativeWidget(edit), QString::fromLatin1(keys));
  PumpMessages(dialog);
}
bool ItemEnabled(HWND dialog, WORD id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// The group number and ID edits are enabled exactly while their check boxes are ticked: as the
// dialog opens on each pair of ticks, and after a click on either box.
TEST_F(EnemyPaletteWindow, GroupNumberAndIdEditsAreEnabledExactlyWhileTheirBoxesAreTicked) {
  // Each pair is the group tick, then the ID tick.
  const int ticks[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& tick : ticks) {
    const bool group = tick[0] != 0, id = tick[1] != 0;
    SCOPED_TRACE(testing::Message() << "group " << group << " id " << id);
    ProjectStage().m_PutEnemy[0].m_bGroup = tick[0];
    ProjectStage().m_PutEnemy[0].m_bHasID = tick[1];
    Select(0);
    bool opened = false;
    // Capturing by reference works here because the edit click below returns only after the dialog
    // has closed.
    Later([&] {
      HWND dialog = GetActiveWindow();
      // Looks for a control of the placed-enemy dialog first; if some other window is active,
      // nothing is sent to it and the check after the click fails instead.
      opened = GetDlgItem(dialog, IDC_ENS_GROUP_NUMBER) != nullptr;
      if (!opened) return;
      EXPECT_EQ(ItemEnabled(dialog, IDC_ENS_GROUP_NUMBER), group);
      EXPECT_EQ(ItemEnabled(dialog, IDC_ENS_ID), id);
      // For the pair 1, 0 the edits start as on and off, become off and off after this click, and
      // off and on after the next. Each box must leave the other's edit alone.
      ClickBox(dialog, IDC_ENS_GROUP);
      EXPECT_EQ(ItemEnabled(dialog, IDC_ENS_GROUP_NUMBER), !group);
      EXPECT_EQ(ItemEnabled(dialog, IDC_ENS_ID), id);
      ClickBox(dialog, IDC_ENS_HAS_ID);
      EXPECT_EQ(ItemEnabled(dialog, IDC_ENS_GROUP_NUMBER), !group);
      EXPECT_EQ(ItemEnabled(dialog, IDC_ENS_ID), !id);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_CANCEL, BN_CLICKED), 0);
    });
    Click(IDC_ENP_EDIT);
    EXPECT_TRUE(opened);
  }
}

// Typed one past their maxima, the group number and the ID keep the maxima (100 and 999).
TEST_F(EnemyPaletteWindow, GroupNumberAndIdTypedPastTheirMaximaKeepTheMaxima) {
  // Both boxes are ticked beforehand, since their edits take keys only while enabled.
  ProjectStage().m_PutEnemy[0].m_bGroup = 1;
  ProjectStage().m_PutEnemy[0].m_bHasID = 1;
  Select(0);
  Later([] {
    HWND dialog = GetActiveWindow();
    TypeKeys(dialog, IDC_ENS_GROUP_NUMBER, "101");
    TypeKeys(dialog, IDC_ENS_ID, "1000");
    // Takes the focus out of the ID edit, so that the text read next is what remains once editing
    // there has ended.
    SetFocus(GetDlgItem(dialog, IDC_ENS_GROUP_NUMBER));
    PumpMessages(dialog);
    char text[16] = {};
    GetWindowTextA(GetDlgItem(dialog, IDC_ENS_ID), text, sizeof text);
    EXPECT_STREQ(text, "999");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_OK, BN_CLICKED), 0);
  });
  Click(IDC_ENP_EDIT);
  // The stored values are checked too: 101 has become 100 and 1000 has become 999.
  EXPECT_EQ(ProjectStage().m_PutEnemy[0].m_nGroup, 100);
  EXPECT_EQ(ProjectStage().m_PutEnemy[0].m_nID, 999);
}

// Cancel must leave no trace: index 0 is still the enemy at column 2, with no undo step and no
// modified mark.
TEST_F(EnemyPaletteWindow, CancelledInsertLeavesListAndHistoryAsTheyWere) {
  Select(0);
  Later([] { SendMessageA(GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDC_ENEMY_CANCEL, BN_CLICKED), 0); });
  Click(IDC_ENP_INSERT);
  EXPECT_EQ(ProjectStage().m_PutEnemy.count(), 2);
  EXPECT_EQ(ProjectStage().m_PutEnemy[0].m_nX, 2);
  EXPECT_EQ(StageEdit().UndoCount(), 0);
  EXPECT_EQ(StageEdit().m_bStageModified, 0);
}

// Copying changes nothing on the stage and so adds no undo step. Pasting on the end row appends:
// the copy takes index 2 with the enemy of row 0 but no cell, so two enemies never end up sharing
// (2,2) this way.
TEST_F(EnemyPaletteWindow, PasteGivesUnplacedCopies) {
  Select(0);
  PaletteCommand(ID_LIST_KEY_COPY);
  EXPECT_EQ(StageEdit().UndoCount(), 0);
  Select(2);
  PaletteCommand(ID_LIST_KEY_PASTE);
  ASSERT_EQ(ProjectStage().m_PutEnemy.count(), 3);
  EXPECT_EQ(Line(2), "3 グ- (--,--) 1-ゴブリン LV3 ");
  EXPECT_EQ(ProjectStage().m_PutEnemy[0].m_nX, 2);  // the original keeps its cell
  EXPECT_EQ(StageEdit().UndoCount(), 1);
}

// The end row has no placement to delete, so not even an undo step may appear. The delete on row 0
// afterwards shows that the same button does work on a real row.
TEST_F(EnemyPaletteWindow, DeleteOnTheEndRowDoesNothing) {
  Select(2);
  Click(IDC_ENP_DELETE);
  EXPECT_EQ(ProjectStage().m_PutEnemy.count(), 2);
  EXPECT_EQ(StageEdit().UndoCount(), 0);
  Select(0);
  Click(IDC_ENP_DELETE);
  EXPECT_EQ(ProjectStage().m_PutEnemy.count(), 1);
  EXPECT_EQ(StageEdit().UndoCount(), 1);
}

// Another palette is shown in between; row 1 must come back both in the list and as the pen's
// selection.
TEST_F(EnemyPaletteWindow, ReopenedPaletteSelectsTheSameRow) {
  Select(1);
  Command(ID_CHIP_PALETTE);
  Command(ID_ENEMY_PALETTE);
  ASSERT_NE(main->m_pEnemy, nullptr);
  EXPECT_EQ(main->m_pEnemy->m_List.GetCurSel(), 1);
  EXPECT_EQ(StageEdit().m_nSelected, 1);
}

// Edits the move AI of placement 0 through the placed-enemy dialog; `steps` runs in it.
class MoveAIWindow : public EnemyPaletteWindow {
 protected:
  // The steps are copied into the queued call and receive the placed-enemy dialog, which is the
  // active window by then. They have to end with OK or Cancel, or the edit click never returns.
  void EditFirst(std::function<void(HWND)> steps) {
    Select(0);
    Later([steps] { steps(GetActiveWindow()); });
    Click(IDC_ENP_EDIT);
  }
};

// Two dialogs are nested and each needs its own OK: the first hands the entry to the placed-enemy
// dialog, the second writes the list to the stage. Undo then takes the entry off in one step.
TEST_F(MoveAIWindow, EntryEditedAndUndoable) {
  EditFirst([](HWND dialog) {
    Later([] {
      HWND entry = GetActiveWindow();
      Choose(entry, IDC_MAI_ACTION, 1);
      Tick(entry, IDC_MAI_HAS_CONDS);
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(entry, IDC_MAI_STATUS)));
      // The conditions switch enables the status box only; the kind beside it waits until that box
      // is ticked as well.
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(entry, IDC_MAI_STATUS_KIND)));
      Tick(entry, IDC_MAI_STATUS);
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(entry, IDC_MAI_STATUS_KIND)));
      SendMessageA(entry, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_OK, BN_CLICKED), 0);
    });
    SendMessageA(GetDlgItem(dialog, IDC_ENS_INSERT), BM_CLICK, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_OK, BN_CLICKED), 0);
  });
  ASSERT_EQ(ProjectStage().m_PutEnemy[0].m_MoveAI.count(), 1);
  // This reference must not be used after the undo, which removes the entry from the list.
  const cMoveAI& entry = ProjectStage().m_PutEnemy[0].m_MoveAI[0];
  EXPECT_EQ(entry.m_nAction, 1);
  EXPECT_EQ(entry.m_bCondStatus, 1);
  // Not chosen in the dialog: a new entry starts with common variable 1.
  EXPECT_EQ(entry.m_nVariable, 1);
  Command(ID_UNDO);
  EXPECT_EQ(ProjectStage().m_PutEnemy[0].m_MoveAI.count(), 0);
}

// The placement already holds kMaxMoveAI entries. No steps are queued for an entry dialog, so one
// that opened here would stay open and hold up the test.
TEST_F(MoveAIWindow, EleventhEntryIsRefused) {
  ProjectStage().m_PutEnemy[0].m_MoveAI.resize(kMaxMoveAI);
  int shown = 0;
  EditFirst([&shown](HWND dialog) {
    // A full list opens no entry dialog: the click returns straight away.
    SendMessageA(GetDlgItem(dialog, IDC_ENS_INSERT), BM_CLICK, 0, 0);
    shown = static_cast<int>(SendMessageA(GetDlgItem(dialog, IDC_ENS_MOVEAI), LB_GETCOUNT, 0, 0));
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_OK, BN_CLICKED), 0);
  });
  EXPECT_EQ(shown, kMaxMoveAI + 1);  // ten entries and the end row
  EXPECT_EQ(ProjectStage().m_PutEnemy[0].m_MoveAI.count(), kMaxMoveAI);
}

// Enemy 0 is chosen in the dialog and then dropped by Cancel, so the placement keeps enemy 1.
TEST_F(MoveAIWindow, CancelLeavesThePlacementAndHistory) {
  EditFirst([](HWND dialog) {
    Choose(dialog, IDC_ENS_ENEMY, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_CANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(ProjectStage().m_PutEnemy[0].m_nEnemy, 1);
  EXPECT_EQ(StageEdit().UndoCount(), 0);
}

// Appends each value as its four bytes in the machine's own order, to be compared with the raw
// bytes of the file; on a little-endian machine 1 becomes 01 00 00 00.
std::string Ints(std::initializer_list<std::int32_t> values) {
  std::string bytes;
  for (std::int32_t v : values) bytes.append(reinterpret_cast<const char*>(&v), 4);
  return bytes;
}

// Overwriting keeps the template's name and replaces its entries, here none, by those in the
// dialog. The file is written at once, so the Cancel that follows does not take it back.
TEST_F(MoveAIWindow, OverwriteWritesTheTemplateFile) {
  cMoveAITemplate old;
  old.m_strName = "A";
  MoveAITemplates().assign({old});
  cMoveAI entry;
  entry.m_nAction = 2;
  entry.m_nSkill = 0;
  ProjectStage().m_PutEnemy[0].m_MoveAI.assign({entry});
  // Answers the question that is asked before a template is overwritten.
  boxes.answer = IDYES;
  EditFirst([](HWND dialog) {
    Choose(dialog, IDC_ENS_TEMPLATE, 0);
    SendMessageA(GetDlgItem(dialog, IDC_ENS_OVERWRITE), BM_CLICK, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_CANCEL, BN_CLICKED), 0);
  });
  // Version, count; name "A" with its zero, an empty description (length 1, no bytes); one entry of 21
  // integers: action 2, variable 1, the rest 0.
  std::string expected = Ints({240, 1, 2}) + std::string("A\0", 2) + Ints({1}) +
                         Ints({1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  EXPECT_EQ(folder.ReadBytes("data/MoveAITemplate.dat"), expected);
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_NE(boxes.texts.back().find("上書きします"), std::string::npos);
  // The template list is global and would otherwise reach the next test.
  MoveAITemplates().clear();
}

TEST_F(MoveAIWindow, FailedTemplateWriteIsReported) {
  MoveAITemplates().assign({cMoveAITemplate()});
  // A directory under the file's own name makes opening it for writing fail.
  std::filesystem::create_directories(std::filesystem::path(folder.path()) / "data" / "MoveAITemplate.dat");
  boxes.answer = IDYES;
  EditFirst([](HWND dialog) {
    Choose(dialog, IDC_ENS_TEMPLATE, 0);
    SendMessageA(GetDlgItem(dialog, IDC_ENS_OVERWRITE), BM_CLICK, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_CANCEL, BN_CLICKED), 0);
  });
  ASSERT_FALSE(boxes.texts.empty());
  // The question about overwriting is a box too, so the failure has to be the last one.
  EXPECT_NE(boxes.texts.back().find("保存に失敗"), std::string::npos);
  MoveAITemplates().clear();
}

// With no templates there is nothing to choose, and loading answers with a message instead of
// changing the list.
TEST_F(MoveAIWindow, LoadingWithoutAChosenTemplateIsAnError) {
  MoveAITemplates().clear();
  EditFirst([](HWND dialog) {
    SendMessageA(GetDlgItem(dialog, IDC_ENS_LOAD), BM_CLICK, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_CANCEL, BN_CLICKED), 0);
  });
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(boxes.texts.back(), "テンプレートが選択されていません！");
}

// The placement starts without entries, so loading has nothing to replace and must not show a box.
// The template's two entries reach the stage through OK.
TEST_F(MoveAIWindow, LoadingIntoAnEmptyListAsksNothing) {
  cMoveAITemplate stored;
  stored.m_MoveAI.resize(2);
  MoveAITemplates().assign({stored});
  EditFirst([](HWND dialog) {
    Choose(dialog, IDC_ENS_TEMPLATE, 0);
    SendMessageA(GetDlgItem(dialog, IDC_ENS_LOAD), BM_CLICK, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_OK, BN_CLICKED), 0);
  });
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(ProjectStage().m_PutEnemy[0].m_MoveAI.count(), 2);
  MoveAITemplates().clear();
}

// The template list opened from the placed-enemy dialog of placement 0: `listSteps` runs in it.
class TemplateWindow : public MoveAIWindow {
 protected:
  // Clears the global templates even when a test stops early at a failed ASSERT, which a clear at
  // the end of the test body would not.
  void TearDown() override {
    MoveAITemplates().clear();
    MoveAIWindow::TearDown();
  }
  static cMoveAITemplate Named(const char* name) {
    cMoveAITemplate entry;
    entry.m_strName = name;
    return entry;
  }
  // `button` opens the template list from the placed-enemy dialog. Its click returns when the list
  // closes, and only then are the template choices counted, while the outer dialog is still open.
  // That dialog is always cancelled, so the changes a test sees come from the template list alone.
  // `choices` may be null.
  void OpenTemplates(WORD button, std::function<void(HWND)> listSteps, int* choices = nullptr) {
    EditFirst([button, listSteps, choices](HWND dialog) {
      Later([listSteps] { listSteps(GetActiveWindow()); });
      SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
      if (choices) *choices = static_cast<int>(SendMessageA(GetDlgItem(dialog, IDC_ENS_TEMPLATE), CB_GETCOUNT, 0, 0));
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_CANCEL, BN_CLICKED), 0);
    });
  }
  static std::string Row(HWND list, int row) {
    char text[300] = {};
    SendMessageA(GetDlgItem(list, IDC_MAT_LIST), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Does for the template list what Select does for the palette, including the notification that
  // makes the dialog load the row's name and description.
  static void SelectTemplate(HWND list, int row) {
    HWND box = GetDlgItem(list, IDC_MAT_LIST);
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(list, WM_COMMAND, MAKEWPARAM(IDC_MAT_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  }
  // Sends the command straight to the dialog without going through the button, so it arrives even
  // if the button is disabled.
  static void Press(HWND dialog, WORD id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Gives the names in stored order, which lets the tests check order and count in one comparison.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const cMoveAITemplate& entry : MoveAITemplates()) names.push_back(entry.m_strName);
    return names;
  }
};

TEST_F(TemplateWindow, SaveAsNewWritesTheTemplateFile) {
  MoveAITemplates().assign({Named("A")});
  cMoveAI entry;
  entry.m_nAction = 2;
  entry.m_nRange = 1;
  // The entry to be saved comes from the placement, by way of the open placed-enemy dialog.
  ProjectStage().m_PutEnemy[0].m_MoveAI.assign({entry});
  int choices = 0;
  std::string selected;
  OpenTemplates(
      IDC_ENS_SAVE_NEW,
      [&selected](HWND list) {
        selected = Row(list, 1);  // the new template is selected for naming
        Type(list, IDC_MAT_NAME, "B");
        Type(list, IDC_MAT_DESCRIPTION, "説明");
        Press(list, IDC_ENEMY_OK);
      },
      &choices);
  // The new template has no name yet, so its line is just the number and a blank.
  EXPECT_EQ(selected, "2 ");
  EXPECT_EQ(choices, 2);  // the choice lists the new template at once
  // Version 240, two templates. "A": name with its zero, an empty description (length 1), no
  // entries. "B": name, the description's CP932 bytes and zero, one entry of 21 integers: range 1,
  // action 2, common variable 1, the rest 0.
  const std::string help = "説明";
  // Text lengths in the file count the closing zero: the two characters of the description take
  // four bytes in CP932, so 5 is written before them.
  std::string expected = Ints({240, 2, 2}) + std::string("A\0", 2) + Ints({1, 0}) + Ints({2}) +
                         std::string("B\0", 2) + Ints({static_cast<std::int32_t>(help.size() + 1)}) + help +
                         std::string(1, '\0') + Ints({1}) +
                         Ints({1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  EXPECT_EQ(folder.ReadBytes("data/MoveAITemplate.dat"), expected);
  ASSERT_EQ(MoveAITemplates().count(), 2);
  EXPECT_EQ(MoveAITemplates()[1].m_strHelp, "説明");
  EXPECT_EQ(MoveAITemplates()[1].m_MoveAI.count(), 1);
}

// The new template exists only inside the list dialog until OK: Cancel drops B and no file is
// written.
TEST_F(TemplateWindow, CancelAfterSaveAsNewChangesNothing) {
  MoveAITemplates().assign({Named("A")});
  OpenTemplates(IDC_ENS_SAVE_NEW, [](HWND list) {
    Type(list, IDC_MAT_NAME, "B");
    Press(list, IDC_ENEMY_CANCEL);
  });
  EXPECT_EQ(Names(), std::vector<std::string>({"A"}));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path()) / "data" / "MoveAITemplate.dat"));
}

// The order runs A B C, then B A C after moving B up, and A B C again after moving it down. C
// cannot go down from the last row, and moving it up gives A C B, which OK stores and writes.
TEST_F(TemplateWindow, ReorderMovesTheSelectionWithItsTemplate) {
  MoveAITemplates().assign({Named("A"), Named("B"), Named("C")});
  OpenTemplates(IDC_ENS_REORDER, [](HWND list) {
    EXPECT_EQ(Row(list, 0), "1 A");
    Press(list, IDC_MAT_UP);  // the first template does not move
    EXPECT_EQ(Row(list, 0), "1 A");
    SelectTemplate(list, 1);
    Press(list, IDC_MAT_UP);
    EXPECT_EQ(Row(list, 0), "1 B");
    Press(list, IDC_MAT_DOWN);  // the selection moved up with B: B goes back down
    EXPECT_EQ(Row(list, 1), "2 B");
    SelectTemplate(list, 2);
    Press(list, IDC_MAT_DOWN);  // the last does not move
    EXPECT_EQ(Row(list, 2), "3 C");
    Press(list, IDC_MAT_UP);
    Press(list, IDC_ENEMY_OK);
  });
  EXPECT_EQ(Names(), std::vector<std::string>({"A", "C", "B"}));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.path()) / "data" / "MoveAITemplate.dat"));
}

// The first template is selected when the list opens, so typing renames A without a selection
// first. Deleting B leaves two rows: the renamed template and the end row.
TEST_F(TemplateWindow, TypedNameShowsInTheListAndDeleteRemoves) {
  MoveAITemplates().assign({Named("A"), Named("B")});
  OpenTemplates(IDC_ENS_REORDER, [](HWND list) {
    Type(list, IDC_MAT_NAME, "突撃");
    EXPECT_EQ(Row(list, 0), "1 突撃");
    SelectTemplate(list, 1);
    char name[80] = {};
    GetWindowTextA(GetDlgItem(list, IDC_MAT_NAME), name, sizeof name);
    EXPECT_STREQ(name, "B");
    SendMessageA(GetDlgItem(list, IDC_MAT_DELETE), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(GetDlgItem(list, IDC_MAT_LIST), LB_GETCOUNT, 0, 0), 2);
    Press(list, IDC_ENEMY_OK);
  });
  EXPECT_EQ(Names(), std::vector<std::string>({"突撃"}));
}

TEST_F(TemplateWindow, SaveAsNewIsRefusedAtTheLimit) {
  MoveAITemplates().resize(kMaxMoveAITemplates);
  std::string opened;
  EditFirst([&opened](HWND dialog) {
    // Runs in whichever window is modal next: a template list would be closed again here.
    Later([&opened] {
      char caption[64] = {};
      GetWindowTextA(GetActiveWindow(), caption, sizeof caption);
      opened = caption;
      // Only a template list is closed here. Without one the active window may be the placed-enemy
      // dialog, which the steps below still need.
      if (opened == "移動AIテンプレート") Press(GetActiveWindow(), IDC_ENEMY_CANCEL);
    });
    SendMessageA(GetDlgItem(dialog, IDC_ENS_SAVE_NEW), BM_CLICK, 0, 0);
    // With the save refused, the queued step may still be waiting; it is given the chance to run
    // now, while `opened` and the dialog exist.
    PumpMessages();
    Press(dialog, IDC_ENEMY_CANCEL);
  });
  EXPECT_NE(opened, "移動AIテンプレート");
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(boxes.texts.back(), "999個までしか保存できません！");
  EXPECT_EQ(MoveAITemplates().count(), kMaxMoveAITemplates);
}

TEST_F(TemplateWindow, ScreenshotOfTheTemplateList) {
  MoveAITemplates().assign({Named("前進して攻撃"), Named("待機"), Named("")});
  MoveAITemplates()[0].m_strHelp = "近くの敵に向かう";
  std::filesystem::path out = std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  // QImage does not create missing directories when it saves.
  std::filesystem::create_directories(out);
  QImage shot;
  OpenTemplates(IDC_ENS_REORDER, [&shot](HWND list) {
    // Handles pending messages so that the controls are drawn before the picture is taken. It has
    // to be taken in here, because the window is gone once the list is closed.
    PumpMessages();
    shot = NativeWidget(list)->grab().toImage();
    EXPECT_TRUE(ShowsTextIn(shot, list, GetDlgItem(list, IDC_MAT_LIST)));
    EXPECT_TRUE(ShowsTextIn(shot, list, GetDlgItem(list, IDC_MAT_NAME)));
    Press(list, IDC_ENEMY_CANCEL);
  });
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString((out / "editor_moveai_templates.png").string())));
}

TEST_F(MoveAIWindow, ScreenshotsOfThePaletteAndThePlacedEnemyDialog) {
  cMoveAI entry;
  entry.m_nAction = 1;
  entry.m_bCondStatus = 1;
  ProjectStage().m_PutEnemy[0].m_MoveAI.assign({entry, cMoveAI()});
  std::filesystem::path out = std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  std::filesystem::create_directories(out);
  // The move AI was changed directly in the record, so the list is filled again before its picture
  // is taken.
  main->m_pEnemy->m_List.FillList();
  PumpMessages();
  QImage palette = NativeWidget(Palette())->grab().toImage();
  EXPECT_TRUE(palette.save(QString::fromStdString((out / "editor_enemy_palette.png").string())));
  EXPECT_TRUE(ShowsTextIn(palette, Palette(), List()));
  // Declared outside the steps so that the picture outlives the dialog and can be saved
  // afterwards.
  QImage dialogShot;
  EditFirst([&dialogShot](HWND dialog) {
    PumpMessages();
    dialogShot = NativeWidget(dialog)->grab().toImage();
    EXPECT_TRUE(ShowsTextIn(dialogShot, dialog, GetDlgItem(dialog, IDC_ENS_MOVEAI)));
    EXPECT_TRUE(ShowsTextIn(dialogShot, dialog, GetDlgItem(dialog, IDC_ENEMY_CANCEL)));
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ENEMY_CANCEL, BN_CLICKED), 0);
  });
  ASSERT_FALSE(dialogShot.isNull());
  EXPECT_TRUE(dialogShot.save(QString::fromStdString((out / "editor_enemy_set.png").string())));
}

}  // namespace
