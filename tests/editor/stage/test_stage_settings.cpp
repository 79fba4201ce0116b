// The stage settings dialog and the description entry dialog, driven through the window layer
// from the main window's command; what their OK writes and which fields an entry uses, without
// a window.

#include "editor/stage/DLG_STAGE.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/end_cond_rules.h"
#include "editor/stage/stage_files.h"
#include "editor/stage/stage_settings.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "resources/stage_resources.h"
#include "resources/stage_settings_dialogs.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

namespace {

// Checks how edited settings reach the stage, first through StageSettings and ApplyStageSettings
// alone, then through the dialogs themselves. RunSettings queues the steps that act inside the
// settings dialog and then sends the command that opens it; a step that opens the entry dialog
// queues that dialog's steps first in the same way. Edits stay in the dialog until its OK, so
// Cancel also drops lines already confirmed in the entry dialog. Once the dialog has closed, the
// tests read the project's stage, the undo count and the modified flag.
cEndCond Line(const char* text) {
  cEndCond line;
  line.m_strText = text;
  return line;
}

// Each case puts one field out of range in settings read from a default stage and looks at what is
// stored. Sides are held to 1 to 64, the reward to at most 999999, the percentage to at most 999,
// a deduction to at least 0, a flag to 0 or 1, and a text list to four lines.
TEST(StageSettingsRules, OkClampsEveryField) {
  struct Case {
    const char* what;
    std::function<void(StageSettings&)> set;
    std::function<bool(const cStage&)> holds;
  } cases[] = {
      {"width 65", [](StageSettings& s) { s.nWidth = 65; }, [](const cStage& st) { return st.m_nWidth == 64; }},
      {"width 0", [](StageSettings& s) { s.nWidth = 0; }, [](const cStage& st) { return st.m_nWidth == 1; }},
      {"height 65", [](StageSettings& s) { s.nHeight = 65; }, [](const cStage& st) { return st.m_nHeight == 64; }},
      {"reward", [](StageSettings& s) { s.nReward = 1000000; },
       [](const cStage& st) { return st.m_nReward == 999999; }},
      {"deduction", [](StageSettings& s) { s.nRewardTurnCut = -1; },
       [](const cStage& st) { return st.m_nRewardTurnCut == 0; }},
      {"percentage", [](StageSettings& s) { s.nMoneyClearedPercent = 1000; },
       [](const cStage& st) { return st.m_nMoneyClearedPercent == 999; }},
      {"flag", [](StageSettings& s) { s.bShowGameOver = 7; }, [](const cStage& st) { return st.m_bShowGameOver == 1; }},
      {"five lines", [](StageSettings& s) { s.LoseTexts.resize(5); },
       [](const cStage& st) { return st.m_LoseTexts.count() == 4; }},
  };
  for (const Case& test : cases) {
    // A new stage per case keeps one case's stored values from helping the next.
    cStage stage;
    stage.ResetToDefault();
    StageSettings settings = StageSettings::From(stage);
    test.set(settings);
    ApplyStageSettings(stage, settings);
    EXPECT_TRUE(test.holds(stage)) << test.what;
  }
}

TEST(StageSettingsRules, ResizeKeepsTheCellsInsideBothSizes) {
  cStage stage;
  stage.ResetToDefault();
  stage.ResizeMap(4, 3);
  // A cell's index is y * m_nStride + x. The stride may change with the width, so the check after
  // the resize works the index out again instead of keeping this one.
  stage.m_Chips[static_cast<std::size_t>(1 * stage.m_nStride + 2)] = 5;  // (2, 1)
  stage.m_Chips[static_cast<std::size_t>(2 * stage.m_nStride + 3)] = 4;  // (3, 2): cut off
  StageSettings settings = StageSettings::From(stage);
  settings.nWidth = 3;
  settings.nHeight = 2;
  settings.strName = "砦";
  settings.WinTexts.assign({Line("敵全滅")});
  ApplyStageSettings(stage, settings);
  EXPECT_EQ(stage.m_nWidth, 3);
  EXPECT_EQ(stage.m_nHeight, 2);
  EXPECT_EQ(stage.m_Chips[static_cast<std::size_t>(1 * stage.m_nStride + 2)], 5);
  EXPECT_EQ(stage.m_strName, "砦");
  ASSERT_EQ(stage.m_WinTexts.count(), 1);
  EXPECT_EQ(stage.m_WinTexts[0].m_strText, "敵全滅");
}

// Enemy uses the character, group uses the group and cell uses the position; none and leader use
// no field. The stray kinds -1 and 5 must also leave all three off.
TEST(EndCondRules, EnablingByTargetKind) {
  struct Case {
    int kind;
    bool chara, group, cell;
  } cases[] = {
      {kEndCondNone, false, false, false},  {kEndCondLeader, false, false, false},
      {kEndCondEnemy, true, false, false},  {kEndCondGroup, false, true, false},
      {kEndCondCell, false, false, true},   {-1, false, false, false},
      {5, false, false, false},
  };
  for (const Case& test : cases) {
    EndCondEnabling on = EndCondEnablingOf(test.kind);
    EXPECT_EQ(on.charaID, test.chara) << test.kind;
    EXPECT_EQ(on.group, test.group) << test.kind;
    EXPECT_EQ(on.cell, test.cell) << test.kind;
  }
}

// The stage settings run from the main window's command; `steps` runs inside the dialog.
class StageSettingsWindow : public StageWindow {
 protected:
  // The stage starts with named start positions 1 and 2, position 1 chosen, and chip 3 in the last
  // cell of the 8 by 6 map. Undo steps and the modified flag are cleared last, after these edits,
  // because tests compare both with 0 afterwards.
  void SetUp() override {
    StageWindow::SetUp();
    cStage& stage = ProjectStage();
    stage.m_strName = "最初";
    stage.m_GroupPos.resize(3);
    stage.m_GroupPos[1].m_strName = "味方";
    stage.m_GroupPos[2].m_strName = "砦";
    stage.m_nStartGroup = 1;
    SetChip(7, 5, 3);
    StageEdit().ClearUndo();
    StageEdit().m_bStageModified = 0;
  }
  // The steps are queued before the command, since the command returns only when the dialog has
  // closed. They run with the dialog active, which is how GetActiveWindow finds it, and what they
  // capture by reference is still alive then.
  void RunSettings(std::function<void(HWND)> steps) {
    Later([steps] { steps(GetActiveWindow()); });
    Command(ID_STAGE_SETTINGS);
  }
  // Goes through the stage file writer, so two results compare whatever the file stores and not
  // just the fields a test thinks of. The same probe file is overwritten each time.
  std::string StageBytes() {
    EXPECT_TRUE(SaveStageFile(ProjectStage(), "data\\stg\\probe.stg2"));
    return folder.ReadBytes("data/stg/probe.stg2");
  }
  // Replaces the whole text and then hands the dialog the EN_CHANGE notice, so its handler sees
  // the new value.
  static void Type(HWND dialog, WORD id, const char* text) {
    SetWindowTextA(GetDlgItem(dialog, id), text);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
  // CB_SETCURSEL sends no notice of its own; without the CBN_SELCHANGE the dialog would not react
  // to the new choice.
  static void Choose(HWND dialog, WORD combo, int item) {
    HWND control = GetDlgItem(dialog, combo);
    SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
  }
  // Goes through the button itself, so a check box toggles before the dialog hears of it.
  static void Click(HWND dialog, WORD id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
  // Sends the command straight to the dialog. It therefore also serves for list keys, which have
  // no control to click.
  static void Press(HWND dialog, WORD id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static bool Enabled(HWND dialog, WORD id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  // The lists end in an empty row for appending, so the count is one more than the number of
  // lines.
  static int Rows(HWND dialog, WORD list) {
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, list), LB_GETCOUNT, 0, 0));
  }
  static std::string Row(HWND dialog, WORD list, int row) {
    // LB_GETTEXT takes no buffer size, so a row must fit in 256 bytes with its closing zero. The
    // zeroed buffer makes a failed read an empty string.
    char text[256] = {};
    SendMessageA(GetDlgItem(dialog, list), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static void SelectRow(HWND dialog, WORD list, int row) {
    HWND box = GetDlgItem(dialog, list);
    // Index -1 addresses all rows, which clears the old selection of this multiple-selection list.
    // The caret is then moved to the same row, and the notice is sent by hand because these
    // messages send none.
    SendMessageA(box, LB_SETSEL, FALSE, -1);
    SendMessageA(box, LB_SETSEL, TRUE, row);
    SendMessageA(box, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
  }
};

TEST_F(StageSettingsWindow, CommandIsEnabledWithAStageOpen) {
  // For an unknown command GetMenuState returns all bits set, so a missing menu entry fails here
  // as well as a grayed one.
  EXPECT_EQ(GetMenuState(main->m_hMenu, ID_STAGE_SETTINGS, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(StageSettingsWindow, CancelLeavesTheStageByteIdentical) {
  ProjectStage().m_LoseTexts.assign({Line("全滅")});
  std::string before = StageBytes();
  RunSettings([](HWND dialog) {
    Type(dialog, IDC_STG_NAME, "別の名前");
    Type(dialog, IDC_STG_WIDTH, "3");
    Click(dialog, IDC_STG_SHOW_CLEAR);
    SelectRow(dialog, IDC_STG_LOSE_LIST, 0);
    Click(dialog, IDC_STG_LOSE_DELETE);
    // Queued before the click on insert, because that click does not return until the entry dialog
    // closes.
    Later([] {
      HWND entry = GetActiveWindow();
      Type(entry, IDC_EC_TEXT, "新しい行");
      Press(entry, IDC_STG_OK);
    });
    Click(dialog, IDC_STG_WIN_INSERT);
    // The new line and the end row: the insertion did take place in the dialog, so the byte
    // comparison below shows that Cancel undid it.
    EXPECT_EQ(Rows(dialog, IDC_STG_WIN_LIST), 2);
    Press(dialog, IDC_STG_CANCEL);
  });
  EXPECT_EQ(StageBytes(), before);
  EXPECT_EQ(StageEdit().m_bStageModified, 0);
}

TEST_F(StageSettingsWindow, OkStoresTheValuesAndClampsTheWidth) {
  cStage& stage = ProjectStage();
  // Makes one undo step, so that the count of 0 at the end shows that OK dropped it.
  main->EditWithUndo();
  ASSERT_EQ(StageEdit().UndoCount(), 1);
  RunSettings([](HWND dialog) {
    Type(dialog, IDC_STG_NAME, "北の砦");
    // One above the largest side, so 64 is stored; the height is not touched and stays 6.
    Type(dialog, IDC_STG_WIDTH, "65");
    Type(dialog, IDC_STG_EXP, "120");
    Choose(dialog, IDC_STG_START_GROUP, 1);  // group 2
    Click(dialog, IDC_STG_ALL_GROUPS);
    Press(dialog, IDC_STG_OK);
  });
  EXPECT_EQ(stage.m_nWidth, 64);
  EXPECT_EQ(stage.m_nHeight, 6);
  EXPECT_EQ(stage.m_strName, "北の砦");
  EXPECT_EQ(stage.m_nExpPercent, 120);
  EXPECT_EQ(stage.m_nStartGroup, 2);
  EXPECT_EQ(stage.m_bAllGroupsAppear, 0);
  EXPECT_EQ(Chip(7, 5), 3);  // cells inside both sizes keep their chips
  // The last column of 64 is number 63.
  EXPECT_EQ(main->m_HScroll.GetMax(), 63);  // the view scrolls over the new width
  // Its bar's arrow brings the new columns into view.
  SendMessageA(main->m_hWnd, WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(main->m_HScroll.m_hWnd));
  EXPECT_EQ(main->m_nScrollX, 1);
  EXPECT_EQ(StageEdit().m_bStageModified, 1);
  EXPECT_EQ(StageEdit().UndoCount(), 0);
}

// The name is one line of at most 30 characters: typing goes on past them, the edit keeps 30.
TEST_F(StageSettingsWindow, TheNameTakesThirtyCharacters) {
  RunSettings([](HWND dialog) {
    Type(dialog, IDC_STG_NAME, "");
    HWND edit = GetDlgItem(dialog, IDC_STG_NAME);
    SetFocus(edit);
    // Typed as keys, since an edit's length limit holds for typing and not for text set by
    // SetWindowTextA. Of the 46 characters the first 30 stay.
    QTest::keyClicks(NativeWidget(edit), QString(46, QChar('a')));
    PumpMessages();
    Press(dialog, IDC_STG_OK);
  });
  EXPECT_EQ(ProjectStage().m_strName, std::string(30, 'a'));
}

TEST_F(StageSettingsWindow, InsertedLineStoresItsClampedCellAndACharacterId) {
  RunSettings([](HWND dialog) {
    Later([] {
      HWND entry = GetActiveWindow();
      Type(entry, IDC_EC_TEXT, "城に到達");
      Choose(entry, IDC_EC_TARGET, kEndCondCell);
      // 65 is first held to 63, the last cell of the largest map, and then to 7, the last column
      // of this stage.
      Type(entry, IDC_EC_X, "65");
      Type(entry, IDC_EC_Y, "2");
      // Item 2 is group 2 here, while in the start group's list group 2 is item 1.
      Choose(entry, IDC_EC_SHOW_GROUP, 2);
      Press(entry, IDC_STG_OK);
    });
    Click(dialog, IDC_STG_OTHER_INSERT);
    // A row shows the line's number, counted from 1, before its text.
    EXPECT_EQ(Row(dialog, IDC_STG_OTHER_LIST, 0), "1 城に到達");
    Press(dialog, IDC_STG_OK);
  });
  ASSERT_EQ(ProjectStage().m_OtherTexts.count(), 1);
  const cEndCond& line = ProjectStage().m_OtherTexts[0];
  EXPECT_EQ(line.m_strText, "城に到達");
  EXPECT_EQ(line.m_nTarget, kEndCondCell);
  // The cell stays inside the largest map; the reference check then pulls it into this one.
  EXPECT_EQ(line.m_Pos.x, 7);
  EXPECT_EQ(line.m_Pos.y, 2);
  EXPECT_EQ(line.m_nShowGroupPosNum, 2);
  // A cell target does not use the character, yet the stored number must still be at least 1.
  EXPECT_GE(line.m_nCharaID, 1);
}

TEST_F(StageSettingsWindow, CellIsClampedBelowTheLargestMapSide) {
  // On the largest map the stage's own size pulls nothing further in, so 65 and 64 both ending as
  // 63 shows the entry dialog's limit by itself.
  ProjectStage().ResizeMap(64, 64);
  ProjectStage().m_WinTexts.assign({Line("a")});
  RunSettings([](HWND dialog) {
    Later([] {
      HWND entry = GetActiveWindow();
      Choose(entry, IDC_EC_TARGET, kEndCondCell);
      Type(entry, IDC_EC_X, "65");
      Type(entry, IDC_EC_Y, "64");
      Press(entry, IDC_STG_OK);
    });
    SelectRow(dialog, IDC_STG_WIN_LIST, 0);
    Click(dialog, IDC_STG_WIN_EDIT);
    Press(dialog, IDC_STG_OK);
  });
  EXPECT_EQ(ProjectStage().m_WinTexts[0].m_Pos.x, 63);
  EXPECT_EQ(ProjectStage().m_WinTexts[0].m_Pos.y, 63);
}

// The kinds are switched inside one open dialog and end on the cell kind again, so fields must
// come back on as well as go off. A spin button follows its edit, while the text and the shown
// group stay enabled throughout.
TEST_F(StageSettingsWindow, TargetKindEnablesItsFieldsAndKeepsTheOthers) {
  cEndCond line = Line("a");
  line.m_nTarget = kEndCondCell;
  line.m_Pos = MapPos(3, 4);
  ProjectStage().m_WinTexts.assign({line});
  RunSettings([](HWND dialog) {
    Later([] {
      HWND entry = GetActiveWindow();
      struct Case {
        int kind;
        bool chara, group, cell;
      } cases[] = {{kEndCondCell, false, false, true},   {kEndCondEnemy, true, false, false},
                   {kEndCondGroup, false, true, false},  {kEndCondNone, false, false, false},
                   {kEndCondLeader, false, false, false}, {kEndCondCell, false, false, true}};
      for (const Case& test : cases) {
        Choose(entry, IDC_EC_TARGET, test.kind);
        EXPECT_EQ(Enabled(entry, IDC_EC_CHARA), test.chara) << test.kind;
        EXPECT_EQ(Enabled(entry, IDC_EC_CHARA_SPIN), test.chara) << test.kind;
        EXPECT_EQ(Enabled(entry, IDC_EC_GROUP), test.group) << test.kind;
        EXPECT_EQ(Enabled(entry, IDC_EC_X), test.cell) << test.kind;
        EXPECT_EQ(Enabled(entry, IDC_EC_Y_SPIN), test.cell) << test.kind;
        EXPECT_TRUE(Enabled(entry, IDC_EC_SHOW_GROUP));
        EXPECT_TRUE(Enabled(entry, IDC_EC_TEXT));
      }
      // Leaves the position fields disabled when OK is pressed; the (3, 4) set before must still
      // be stored.
      Choose(entry, IDC_EC_TARGET, kEndCondEnemy);
      Press(entry, IDC_STG_OK);
    });
    SelectRow(dialog, IDC_STG_WIN_LIST, 0);
    Click(dialog, IDC_STG_WIN_EDIT);
    Press(dialog, IDC_STG_OK);
  });
  const cEndCond& stored = ProjectStage().m_WinTexts[0];
  EXPECT_EQ(stored.m_nTarget, kEndCondEnemy);
  EXPECT_EQ(stored.m_Pos, MapPos(3, 4));  // disabled fields keep their values
}

TEST_F(StageSettingsWindow, CancelledInsertAndFullListChangeNothing) {
  // Four lines is the most a list holds.
  ProjectStage().m_LoseTexts.assign({Line("1"), Line("2"), Line("3"), Line("4")});
  ProjectStage().m_WinTexts.assign({Line("a")});
  RunSettings([](HWND dialog) {
    Later([] { Press(GetActiveWindow(), IDC_STG_CANCEL); });
    SelectRow(dialog, IDC_STG_WIN_LIST, 1);  // the end row: appended
    Click(dialog, IDC_STG_WIN_INSERT);
    EXPECT_EQ(Rows(dialog, IDC_STG_WIN_LIST), 2);
    int beeps = MessageBeepCount();
    // No steps are queued for an entry dialog here, so one that opened by mistake would have
    // nobody to close it.
    Click(dialog, IDC_STG_LOSE_INSERT);  // a full list beeps and opens no editor
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    // Four lines and the end row.
    EXPECT_EQ(Rows(dialog, IDC_STG_LOSE_LIST), 5);
    Press(dialog, IDC_STG_OK);
  });
  EXPECT_EQ(ProjectStage().m_WinTexts.count(), 1);
  EXPECT_EQ(ProjectStage().m_LoseTexts.count(), 4);
}

// Each list has its own keys and its own clipboard: lines copied in the defeat list paste there
// and not into the victory list.
TEST_F(StageSettingsWindow, ListKeysActOnTheirOwnListOnly) {
  ProjectStage().m_LoseTexts.assign({Line("全滅"), Line("城が落ちる")});
  RunSettings([](HWND dialog) {
    HWND lose = GetDlgItem(dialog, IDC_STG_LOSE_LIST);
    HWND win = GetDlgItem(dialog, IDC_STG_WIN_LIST);
    SelectRow(dialog, IDC_STG_LOSE_LIST, 1);
    // The key commands act for the list that has the focus, so the focus is set before each of
    // them.
    SetFocus(lose);
    Press(dialog, ID_ENTRY_KEY_COPY);
    SelectRow(dialog, IDC_STG_LOSE_LIST, 2);  // the end row: pasted at the end
    SetFocus(lose);
    Press(dialog, ID_ENTRY_KEY_PASTE);
    // The copied line is now third, and the end row makes four.
    EXPECT_EQ(Rows(dialog, IDC_STG_LOSE_LIST), 4);
    SetFocus(win);
    // The victory list's own key finds its own clipboard empty, so just the end row remains.
    Press(dialog, ID_LIST_KEY_PASTE);
    Press(dialog, ID_ENTRY_KEY_PASTE);  // the defeat list's key does nothing while the victory list has the focus
    EXPECT_EQ(Rows(dialog, IDC_STG_WIN_LIST), 1);
    SelectRow(dialog, IDC_STG_LOSE_LIST, 0);
    SetFocus(lose);
    // Removes the first line, which leaves the second and its pasted copy with the same text.
    Press(dialog, ID_ENTRY_KEY_DELETE);
    Press(dialog, IDC_STG_OK);
  });
  const VECTOR_CLASS<cEndCond>& lose = ProjectStage().m_LoseTexts;
  ASSERT_EQ(lose.count(), 2);
  EXPECT_EQ(lose[0].m_strText, "城が落ちる");
  EXPECT_EQ(lose[1].m_strText, "城が落ちる");
  EXPECT_EQ(ProjectStage().m_WinTexts.count(), 0);
}

// A right click released over a row of the defeat list selects that row and opens the list's
// own menu; its "削除" removes that line, not the one selected before.
TEST_F(StageSettingsWindow, RightClickOpensTheListsMenuForThatRow) {
  ProjectStage().m_LoseTexts.assign({Line("全滅"), Line("城が落ちる"), Line("時間切れ")});
  bool shown = false;
  RunSettings([&shown](HWND dialog) {
    HWND lose = GetDlgItem(dialog, IDC_STG_LOSE_LIST);
    // Row 0 is selected on purpose: if the right click did not move the selection, \"削除\" would
    // take the first line and not the second.
    SelectRow(dialog, IDC_STG_LOSE_LIST, 0);
    RECT own{};
    GetWindowRect(lose, &own);
    int rowY = -1;  // a point of row 1, as the list box places its rows
    // Walks down the list until LB_ITEMFROMPOINT names row 1. The high word is nonzero for a point
    // outside the list, and the 3 added pixels move the click off the row's upper edge.
    for (int y = 0; y < own.bottom - own.top && rowY < 0; ++y) {
      LRESULT hit = SendMessageA(lose, LB_ITEMFROMPOINT, 0, MAKELPARAM(12, y));
      if (HIWORD(static_cast<std::uintptr_t>(hit)) == 0 && LOWORD(static_cast<std::uintptr_t>(hit)) == 1) rowY = y + 3;
    }
    ASSERT_GE(rowY, 0);
    SetActiveWindow(dialog);
    UpdateCursorPos(own.left + 12, own.top + rowY);
    // Queued before the click, because the menu takes over until it is closed.
    Later([&shown] {
      QWidget* popup = QApplication::activePopupWidget();
      shown = popup != nullptr;
      if (!popup) return;
      // The first press marks the first entry, so the fifth lands on the fifth one; the number
      // depends on the menu's order.
      for (int i = 0; i < 5; ++i) QTest::keyClick(popup, Qt::Key_Down);  // to "削除"
      QTest::keyClick(popup, Qt::Key_Return);
    });
    // WM_NULL asks for nothing, but it gives the dialog a message in each state of the button: up,
    // down, and up again. The last change is the release that opens the menu.
    auto poke = [dialog] { SendMessageA(dialog, WM_NULL, 0, 0); };
    poke();
    UpdateKeyState(VK_RBUTTON, true);
    poke();
    UpdateKeyState(VK_RBUTTON, false);
    poke();
    PumpMessages();
    Press(dialog, IDC_STG_OK);
  });
  EXPECT_TRUE(shown);
  const VECTOR_CLASS<cEndCond>& lose = ProjectStage().m_LoseTexts;
  ASSERT_EQ(lose.count(), 2);
  EXPECT_EQ(lose[0].m_strText, "全滅");
  EXPECT_EQ(lose[1].m_strText, "時間切れ");
}

TEST_F(StageSettingsWindow, ScreenshotsOfTheSettingsAndAnEntry) {
  ProjectStage().m_WinTexts.assign({Line("敵を全滅させる"), Line("ボスを倒す")});
  ProjectStage().m_LoseTexts.assign({Line("リーダーが倒れる")});
  std::filesystem::path out = std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  std::filesystem::create_directories(out);
  // Filled by the steps inside the dialogs. A picture still null after the run means its steps
  // never ran, which the asserts below report.
  QImage settingsShot, entryShot;
  RunSettings([&](HWND dialog) {
    // Lets waiting paints finish before the dialog is grabbed.
    PumpMessages();
    settingsShot = NativeWidget(dialog)->grab().toImage();
    EXPECT_TRUE(ShowsTextIn(settingsShot, dialog, GetDlgItem(dialog, IDC_STG_WIN_LIST)));
    EXPECT_TRUE(ShowsTextIn(settingsShot, dialog, GetDlgItem(dialog, IDC_STG_CANCEL)));
    // A count above 0 makes sure that edits with text were really looked at.
    EXPECT_GT(ExpectEditTextsShown(settingsShot, dialog), 0);
    Later([&entryShot] {
      HWND entry = GetActiveWindow();
      // The group kind turns on the entry's group field for the picture; both dialogs are then
      // cancelled.
      Choose(entry, IDC_EC_TARGET, kEndCondGroup);
      PumpMessages();
      entryShot = NativeWidget(entry)->grab().toImage();
      EXPECT_TRUE(ShowsTextIn(entryShot, entry, GetDlgItem(entry, IDC_STG_CANCEL)));
      EXPECT_GT(ExpectEditTextsShown(entryShot, entry), 0);
      Press(entry, IDC_STG_CANCEL);
    });
    SelectRow(dialog, IDC_STG_WIN_LIST, 0);
    Click(dialog, IDC_STG_WIN_EDIT);
    Press(dialog, IDC_STG_CANCEL);
  });
  ASSERT_FALSE(settingsShot.isNull());
  ASSERT_FALSE(entryShot.isNull());
  EXPECT_TRUE(settingsShot.save(QString::fromStdString((out / "editor_stage_settings.png").string())));
  EXPECT_TRUE(entryShot.save(QString::fromStdString((out / "editor_end_condition.png").string())));
}

}  // namespace
