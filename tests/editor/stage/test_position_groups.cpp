// The position-group list and the group editor, driven through the window layer from the main
// window's command; the list line, the hit test and the cell toggle without a window.

#include "editor/stage/DLG_GROUPPOS.h"
#include "editor/stage/DLG_GROUPPOS_SET.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/group_rules.h"
#include "editor/stage/stage_files.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "resources/group_dialogs.h"
#include "resources/input_dialogs.h"
#include "resources/list_commands.h"
#include "resources/stage_resources.h"
#include "shared/records/cEndCond.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// The cells keep the order given, which the tests compare by index; without a list the group has
// none.
cGroupPos Group(const char* name, int cx, int cy, std::initializer_list<MapPos> cells = {}) {
  cGroupPos group;
  group.m_strName = name;
  group.m_nCenterX = cx;
  group.m_nCenterY = cy;
  group.m_Cells.assign(cells);
  return group;
}

// The name fills a field of nine columns in which a kanji takes two: 砦 is followed by seven
// spaces, an empty name leaves nine.
TEST(GroupRules, ListLine) {
  EXPECT_EQ(GroupLine(Group("砦", 3, 12)), "砦       中心座標(3,12)");
  EXPECT_EQ(GroupLine(Group("", 0, 0)), "         中心座標(0,0)");
}

TEST(GroupRules, FillsToTwoGroups) {
  for (int start : {0, 1, 2, 3}) {
    VECTOR_CLASS<cGroupPos> groups(static_cast<std::size_t>(start));
    FillGroupsToTwo(groups);
    // Index 0 is not shown in the list, so two entries are the least that give it a group 1.
    // Starts of 0 and 1 grow to 2; 2 and 3 stay.
    EXPECT_EQ(groups.count(), std::max(start, 2)) << start;
  }
}

TEST(GroupRules, HitTestIgnoresTheStripAndCellsPastTheMap) {
  GroupViewHit view;
  view.viewWidth = 640;
  // Fifteen rows of 32 pixels take 480; the 30 pixels below them are the strip, which belongs to
  // no cell.
  view.viewHeight = 510;
  view.firstColumn = 2;
  view.firstRow = 1;
  view.mapWidth = 30;
  view.mapHeight = 30;
  struct Case {
    int x, y;
    bool hit;
    MapPos cell;
  } cases[] = {
      {0, 0, true, MapPos(2, 1)},      {639, 479, true, MapPos(21, 15)}, {31, 32, true, MapPos(2, 2)},
      {10, 480, false, MapPos()},      {10, 509, false, MapPos()},       {640, 10, false, MapPos()},
      {-1, 10, false, MapPos()},       {10, -1, false, MapPos()},
  };
  // The cell is the pixel divided by 32 plus the first column or row shown: (639, 479) is view
  // cell (19, 14), and with 2 and 1 added map cell (21, 15).
  for (const Case& test : cases) {
    // A value no case expects, so a hit that reports true without writing the cell fails. After a
    // miss the cell is not looked at.
    MapPos cell(-9, -9);
    EXPECT_EQ(GroupCellAt(view, test.x, test.y, &cell), test.hit) << test.x << "," << test.y;
    if (test.hit) {
      EXPECT_EQ(cell, test.cell) << test.x << "," << test.y;
    }
  }
  // A map smaller than the view: the cells past its edge are not offered.
  view.firstColumn = view.firstRow = 0;
  view.mapWidth = 8;
  view.mapHeight = 6;
  MapPos cell;
  // The first pixel of the last cell (7, 5) still hits; one cell further, at x 256 or y 192, the
  // map has ended although the view goes on.
  EXPECT_TRUE(GroupCellAt(view, 7 * 32, 5 * 32, &cell));
  EXPECT_FALSE(GroupCellAt(view, 8 * 32, 0, &cell));
  EXPECT_FALSE(GroupCellAt(view, 0, 6 * 32, &cell));
}

TEST(GroupRules, ToggleAddsAtTheEndAndRemoves) {
  VECTOR_CLASS<MapPos> cells;
  cells.assign({MapPos(1, 1), MapPos(2, 2)});
  ToggleGroupCell(cells, MapPos(3, 0));
  EXPECT_EQ(cells.count(), 3);
  EXPECT_EQ(cells[2], MapPos(3, 0));
  ToggleGroupCell(cells, MapPos(1, 1));
  ASSERT_EQ(cells.count(), 2);
  // Removing closes the gap and keeps the order of the rest, so (2, 2) moves from index 1 to 0.
  EXPECT_EQ(cells[0], MapPos(2, 2));
}

// Opens the group list, and from it the group editor, by messages. Row n of the list is
// m_GroupPos[n + 1], because index 0 is not listed, and an end row follows the last group. Both
// dialogs close by IDC_GP_OK and IDC_GP_CANCEL, so the window passed to Press decides which one is
// meant.
class GroupWindow : public StageWindow {
 protected:
  void SetUp() override {
    StageWindow::SetUp();
    // Cleared so that a test can tell whether the dialogs set it.
    StageEdit().m_bStageModified = 0;
  }
  // The active window is asked for when the steps run, by which time the list dialog is in front.
  // The steps have to end with its OK or Cancel, since Command() returns only when the dialog has
  // closed.
  void RunGroups(std::function<void(HWND)> steps) {
    Later([steps] { steps(GetActiveWindow()); });
    Command(ID_GROUP_POSITIONS);
  }
  // Two calls compare the stage by all that its file stores, not just by the fields a test thinks
  // of. Each call overwrites the same probe file.
  std::string StageBytes() {
    EXPECT_TRUE(SaveStageFile(ProjectStage(), "data\\stg\\probe.stg2"));
    return folder.ReadBytes("data/stg/probe.stg2");
  }
  static HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_GP_LIST); }
  static int Rows(HWND dialog) { return static_cast<int>(SendMessageA(List(dialog), LB_GETCOUNT, 0, 0)); }
  static std::string Row(HWND dialog, int row) {
    // LB_GETTEXT takes no buffer size, so a row has to fit here with its terminating zero.
    char text[256] = {};
    SendMessageA(List(dialog), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static void SelectRow(HWND dialog, int row) {
    // Index -1 clears the whole selection, so that just the wanted row is selected afterwards. A
    // list box sends no LBN_SELCHANGE for a selection made by message, hence the notification sent
    // by hand at the end.
    SendMessageA(List(dialog), LB_SETSEL, FALSE, -1);
    SendMessageA(List(dialog), LB_SETSEL, TRUE, row);
    SendMessageA(List(dialog), LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_GP_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(List(dialog)));
  }
  static void Press(HWND dialog, WORD id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static void ListCommand(HWND dialog, WORD id) {
    SetFocus(List(dialog));
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  }
  // EN_CHANGE is sent explicitly, so the dialog takes over the new text as it does after typing.
  static void Type(HWND dialog, WORD id, const char* text) {
    SetWindowTextA(GetDlgItem(dialog, id), text);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
  // A left click at view pixel (x, y) of the open group editor.
  static void ClickView(HWND editor, int x, int y) {
    auto* dialog = static_cast<DLG_GROUPPOS_SET*>(DLG_INSTANCE<DLG_GROUPPOS_SET>::s_pCurrent);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->m_hWnd, editor);
    // Tests count pixels from the view's corner; the mouse messages carry positions in the
    // editor's window, so the view's offset is added. Down and up at one point make a single
    // toggle.
    LPARAM point = MAKELPARAM(dialog->m_nViewX + x, dialog->m_nViewY + y);
    SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(editor, WM_LBUTTONUP, 0, point);
  }
};

TEST_F(GroupWindow, AStageWithOneGroupShowsGroupOne) {
  // Leaves index 0 alone. The list still offers a group 1, but the entry added for it must not
  // reach the stage when the list is cancelled, which the comparison of the file bytes checks.
  ProjectStage().m_GroupPos.resize(1);
  std::string before = StageBytes();
  RunGroups([this](HWND dialog) {
    EXPECT_EQ(Rows(dialog), 2);  // group 1 and the end row
    EXPECT_EQ(Row(dialog, 0), "1          中心座標(0,0)");
    Press(dialog, IDC_GP_CANCEL);
  });
  EXPECT_EQ(StageBytes(), before);
  EXPECT_EQ(StageEdit().m_bStageModified, 0);
}

TEST_F(GroupWindow, ClearKeepsIndexesAndCutMovesThemUp) {
  cStage& stage = ProjectStage();
  stage.m_GroupPos.assign({Group("", 0, 0), Group("一", 1, 1), Group("二", 2, 2), Group("三", 3, 3),
                           Group("四", 4, 4), Group("五", 5, 5)});
  RunGroups([](HWND dialog) {
    SelectRow(dialog, 2);  // group 3
    Press(dialog, IDC_GP_CLEAR);
    Press(dialog, IDC_GP_OK);
  });
  // Clear empties the entry and keeps its place: the count stays 6 and 四 keeps index 4. The stage
  // counts as modified, yet the change leaves no undo step.
  ASSERT_EQ(stage.m_GroupPos.count(), 6);
  EXPECT_EQ(stage.m_GroupPos[3].m_strName, "");
  EXPECT_EQ(stage.m_GroupPos[4].m_strName, "四");
  EXPECT_EQ(StageEdit().m_bStageModified, 1);
  EXPECT_EQ(StageEdit().UndoCount(), 0);

  stage.m_GroupPos[3] = Group("三", 3, 3);
  cEndCond line;
  // 5 is the last index of the six entries. Cutting group 3 leaves indexes 0 to 4, so this
  // reference no longer names a group and becomes 0.
  line.m_nShowGroupPosNum = 5;
  stage.m_WinTexts.assign({line});
  RunGroups([](HWND dialog) {
    SelectRow(dialog, 2);
    ListCommand(dialog, ID_LIST_KEY_CUT);
    Press(dialog, IDC_GP_OK);
  });
  ASSERT_EQ(stage.m_GroupPos.count(), 5);
  EXPECT_EQ(stage.m_GroupPos[3].m_strName, "四");
  EXPECT_EQ(stage.m_GroupPos[4].m_strName, "五");
  // The reference past the end is brought back into range.
  EXPECT_EQ(stage.m_WinTexts[0].m_nShowGroupPosNum, 0);
}

TEST_F(GroupWindow, NewAppendsAndTheCountStaysWithinOneToNinetyNine) {
  ProjectStage().m_GroupPos.assign({Group("", 0, 0), Group("一", 1, 1)});
  RunGroups([this](HWND dialog) {
    Press(dialog, IDC_GP_NEW);
    EXPECT_EQ(Rows(dialog), 3);
    // More presses than there is room for, so the list is certainly full afterwards; the next
    // press is refused with one beep.
    for (int i = 0; i < 120; ++i) Press(dialog, IDC_GP_NEW);
    EXPECT_EQ(Rows(dialog), kMaxGroups + 1);
    int beeps = MessageBeepCount();
    Press(dialog, IDC_GP_NEW);
    EXPECT_EQ(MessageBeepCount(), beeps + 1);
    Press(dialog, IDC_GP_OK);
  });
  // The extra one is index 0 here, whereas in the row count above it is the end row.
  EXPECT_EQ(ProjectStage().m_GroupPos.count(), kMaxGroups + 1);
}

TEST_F(GroupWindow, EditorTogglesCellsAndIgnoresTheBottomStrip) {
  cStage& stage = ProjectStage();
  // With 30 rows, map row 15 exists below the fifteen visible ones. The clicks at y 480 and 509
  // therefore must be refused because of the strip, not because the map has ended.
  stage.ResizeMap(30, 30);
  stage.m_GroupPos.assign({Group("", 0, 0), Group("砦", 1, 1, {MapPos(4, 4)})});
  RunGroups([](HWND dialog) {
    Later([] {
      HWND editor = GetActiveWindow();
      ClickView(editor, 2 * 32 + 5, 3 * 32 + 5);    // (2, 3) added
      ClickView(editor, 4 * 32 + 1, 4 * 32 + 1);    // (4, 4) removed
      ClickView(editor, 5 * 32, 14 * 32 + 31);      // (5, 14): the last map row
      ClickView(editor, 6 * 32, 480);               // the strip: nothing
      ClickView(editor, 7 * 32, 509);               // the strip: nothing
      ClickView(editor, 9 * 32, 9 * 32);            // added and
      ClickView(editor, 9 * 32 + 3, 9 * 32 + 3);    // removed again
      // What the designer sees: the marked cell in the mark's colour, the removed one without.
      PumpMessages();
      auto* dialog = static_cast<DLG_GROUPPOS_SET*>(DLG_INSTANCE<DLG_GROUPPOS_SET>::s_pCurrent);
      // Grabs the editor as drawn. Each cell is sampled at its centre, 16 pixels in from its
      // corner, and the mask drops the alpha byte before the colours are compared.
      QImage view = NativeWidget(editor)->grab().toImage();
      auto shown = [&](int x, int y) {
        return view.pixel(dialog->m_nViewX + x * 32 + 16, dialog->m_nViewY + y * 32 + 16) & 0xFFFFFFu;
      };
      EXPECT_EQ(shown(2, 3), kGroupMarkColour);
      EXPECT_NE(shown(4, 4), kGroupMarkColour);
      EXPECT_NE(shown(9, 9), kGroupMarkColour);
      Type(editor, IDC_GPS_NAME, "城門");
      Type(editor, IDC_GPS_X, "40");                // clamped to the map
      Press(editor, IDC_GP_OK);
    });
    SelectRow(dialog, 0);
    Press(dialog, IDC_GP_EDIT);
    // The editor's OK already renews the row, before the list's own OK. The typed 40 became 29,
    // the last column of a map 30 wide, and 城門 takes four of the nine name columns.
    EXPECT_EQ(Row(dialog, 0), "1 城門     中心座標(29,1)");
    Press(dialog, IDC_GP_OK);
  });
  const cGroupPos& group = stage.m_GroupPos[1];
  // (2, 3) and (5, 14) remain in the order they were clicked; (4, 4) was removed and (9, 9)
  // toggled twice.
  ASSERT_EQ(group.m_Cells.count(), 2);
  EXPECT_EQ(group.m_Cells[0], MapPos(2, 3));
  EXPECT_EQ(group.m_Cells[1], MapPos(5, 14));
  EXPECT_EQ(group.m_strName, "城門");
  EXPECT_EQ(group.m_nCenterX, 29);
}

TEST_F(GroupWindow, CountIsHeldBetweenOneAndNinetyNine) {
  ProjectStage().m_GroupPos.assign({Group("", 0, 0), Group("一", 1, 1), Group("二", 2, 2)});
  struct Case {
    const char* typed;
    int rows;  // groups shown and the end row
  } cases[] = {{"5", 6}, {"0", 2}, {"150", 100}, {"1", 2}};
  // All cases run in one open list, each starting from the count the one before left. 0 is raised
  // to 1 group and 150 lowered to 99; the end row makes that 2 and 100 rows.
  RunGroups([&cases](HWND dialog) {
    for (const Case& test : cases) {
      // Queued before the click, which returns only after the input box has closed; that also
      // keeps the reference to the current case valid.
      Later([&test] {
        HWND input = GetActiveWindow();
        SetWindowTextA(GetDlgItem(input, IDC_INPUT_EDIT), test.typed);
        SendMessageA(input, WM_COMMAND, MAKEWPARAM(IDC_INPUT_OK, BN_CLICKED), 0);
      });
      SendMessageA(GetDlgItem(dialog, IDC_GP_COUNT), BM_CLICK, 0, 0);
      EXPECT_EQ(Rows(dialog), test.rows) << test.typed;
    }
    Press(dialog, IDC_GP_OK);
  });
  ASSERT_EQ(ProjectStage().m_GroupPos.count(), 2);
  // The count never went below one, so group 1 keeps its name through all the shrinking and
  // growing.
  EXPECT_EQ(ProjectStage().m_GroupPos[1].m_strName, "一");
}

TEST_F(GroupWindow, TheMainWindowIsHiddenWhileTheEditorRuns) {
  // Starts as true, so the test also fails if the editor's steps never run.
  bool mainShownDuring = true;
  HWND mainWindow = main->m_hWnd;
  RunGroups([&](HWND dialog) {
    Later([&] {
      mainShownDuring = IsWindowVisible(mainWindow) != FALSE;
      Press(GetActiveWindow(), IDC_GP_CANCEL);
    });
    SelectRow(dialog, 0);
    Press(dialog, IDC_GP_EDIT);
    Press(dialog, IDC_GP_CANCEL);
  });
  EXPECT_FALSE(mainShownDuring);
  EXPECT_TRUE(IsWindowVisible(mainWindow));
}

TEST_F(GroupWindow, ScrolledEditorAddsTheCellUnderTheMouse) {
  cStage& stage = ProjectStage();
  stage.ResizeMap(40, 30);
  stage.m_GroupPos.assign({Group("", 0, 0), Group("砦", 1, 1)});
  RunGroups([](HWND dialog) {
    Later([] {
      HWND editor = GetActiveWindow();
      auto* set = static_cast<DLG_GROUPPOS_SET*>(DLG_INSTANCE<DLG_GROUPPOS_SET>::s_pCurrent);
      // The bars count in cells and end at the last column and row: 40 - 1 and 30 - 1.
      EXPECT_EQ(set->m_HScroll.GetMax(), 39);
      EXPECT_EQ(set->m_VScroll.GetMax(), 29);
      // Three steps right and two down on the bars, as the arrows of the bars send them.
      for (int i = 0; i < 3; ++i)
        SendMessageA(editor, WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(set->m_HScroll.m_hWnd));
      for (int i = 0; i < 2; ++i)
        SendMessageA(editor, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(set->m_VScroll.m_hWnd));
      EXPECT_EQ(set->m_nScrollX, 3);
      EXPECT_EQ(set->m_nScrollY, 2);
      // View cell (1, 0) plus the scroll of (3, 2) is map cell (4, 2). The move below likewise
      // turns view cell (5, 6) into (8, 8); without a button it only moves the cursor and adds no
      // cell.
      ClickView(editor, 1 * 32 + 4, 0 * 32 + 4);
      SendMessageA(editor, WM_MOUSEMOVE, 0, MAKELPARAM(set->m_nViewX + 5 * 32, set->m_nViewY + 6 * 32));
      EXPECT_EQ(set->m_Cursor, MapPos(8, 8));
      Press(editor, IDC_GP_OK);
    });
    SelectRow(dialog, 0);
    Press(dialog, IDC_GP_EDIT);
    Press(dialog, IDC_GP_OK);
  });
  ASSERT_EQ(stage.m_GroupPos[1].m_Cells.count(), 1);
  EXPECT_EQ(stage.m_GroupPos[1].m_Cells[0], MapPos(4, 2));
}

TEST_F(GroupWindow, CancelOfTheListDropsAnEditorsOk) {
  ProjectStage().m_GroupPos.assign({Group("", 0, 0), Group("砦", 1, 1)});
  std::string before = StageBytes();
  RunGroups([](HWND dialog) {
    Later([] {
      HWND editor = GetActiveWindow();
      ClickView(editor, 0, 0);
      Press(editor, IDC_GP_OK);
    });
    SelectRow(dialog, 0);
    Press(dialog, IDC_GP_EDIT);
    // The editor's OK hands cell (0, 0) to the list dialog only. The stage takes changes over at
    // the list's OK, so Cancel here drops them all.
    Press(dialog, IDC_GP_CANCEL);
  });
  EXPECT_EQ(StageBytes(), before);
}

TEST_F(GroupWindow, ScreenshotOfTheGroupEditor) {
  cStage& stage = ProjectStage();
  for (int x = 0; x < 8; ++x) SetChip(x, 2, 2);
  stage.m_GroupPos.assign({Group("", 0, 0), Group("砦", 3, 2, {MapPos(2, 1), MapPos(3, 2), MapPos(4, 3)})});
  std::filesystem::path out = std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  std::filesystem::create_directories(out);
  QImage listShot, editorShot;
  RunGroups([&](HWND dialog) {
    // Lets the window finish its pending messages, painting among them, before the picture is
    // taken.
    PumpMessages();
    listShot = NativeWidget(dialog)->grab().toImage();
    EXPECT_TRUE(ShowsTextIn(listShot, dialog, GetDlgItem(dialog, IDC_GP_LIST)));
    EXPECT_TRUE(ShowsTextIn(listShot, dialog, GetDlgItem(dialog, IDC_GP_CANCEL)));
    Later([&editorShot] {
      HWND editor = GetActiveWindow();
      PumpMessages();
      editorShot = NativeWidget(editor)->grab().toImage();
      EXPECT_TRUE(ShowsTextIn(editorShot, editor, GetDlgItem(editor, IDC_GPS_NAME)));
      // The map view shows the row of chip 2 and the marks on the group's cells.
      const QRect view = PlaceIn(editor, GetDlgItem(editor, IDC_GPS_VIEW));
      ASSERT_FALSE(view.isEmpty());
      int chip = 0, mark = 0;
      for (int y = view.top(); y <= view.bottom(); ++y)
        for (int x = view.left(); x <= view.right(); ++x) {
          const std::uint32_t colour = editorShot.pixel(x, y) & 0xFFFFFF;
          // Each comparison adds 0 or 1, so these count the pixels of exactly that colour within
          // the view.
          chip += colour == ChipColour(2);
          mark += colour == kGroupMarkColour;
        }
      // The bounds are low on purpose of the check: more than one full cell of the eight painted
      // with chip 2, and more than 16 pixels for each of the three marks, since a mark may cover
      // part of a chip.
      EXPECT_GT(chip, 32 * 32);
      EXPECT_GT(mark, 3 * 16);
      Press(editor, IDC_GP_CANCEL);
    });
    SelectRow(dialog, 0);
    Press(dialog, IDC_GP_EDIT);
    Press(dialog, IDC_GP_CANCEL);
  });
  // A null image means that the steps for that dialog did not get as far as its picture.
  ASSERT_FALSE(listShot.isNull());
  ASSERT_FALSE(editorShot.isNull());
  EXPECT_TRUE(listShot.save(QString::fromStdString((out / "editor_group_list.png").string())));
  EXPECT_TRUE(editorShot.save(QString::fromStdString((out / "editor_group_editor.png").string())));
}

}  // namespace
