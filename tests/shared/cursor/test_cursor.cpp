// The menu cursor's stack and moves, and the command-list operations that map menu rows to
// commands.

#include "shared/boxes/message_box.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/log/report_log.h"
#include "shared/records/cCmd.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Expected values in the same order as the braces of CURSOR_ENTRY: column, row, x, y.
struct Entry {
  int col, row, x, y;
};

void ExpectEntry(const CURSOR_ENTRY* e, Entry want) {
  // A failed ASSERT leaves this helper before the null pointer is read, but the calling test goes
  // on.
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->nColumn, want.col);
  EXPECT_EQ(e->nRow, want.row);
  EXPECT_EQ(e->x, want.x);
  EXPECT_EQ(e->y, want.y);
}

TEST(CursorStack, ResetLeavesOneZeroEntryAndNoPrevious) {
  CURSOR_CLASS c;
  c.PushAt(3, 4);
  c.Push(1);
  c.Reset();
  EXPECT_EQ(c.m_Stack.count(), 1);
  ExpectEntry(c.m_pCurrent, {0, 0, 0, 0});
  EXPECT_EQ(c.m_pPrevious, nullptr);
}

TEST(CursorStack, PushKeepsPointersInsideTheStack) {
  CURSOR_CLASS c;
  *c.m_pCurrent = CURSOR_ENTRY{1, 2, 3, 4};
  // Enough pushes to move the vector's storage: the pointers must follow.
  for (int i = 0; i < 40; ++i) c.Push(1);
  EXPECT_EQ(c.m_pCurrent, &c.m_Stack.back());
  EXPECT_EQ(c.m_pPrevious, &c.m_Stack[c.m_Stack.size() - 2]);
  // Push(1) copies the current entry into the new one, so the values survive all 40 pushes.
  // Push(0) below starts from zeros and leaves the former entry beneath as the previous one.
  ExpectEntry(c.m_pCurrent, {1, 2, 3, 4});
  c.Push(0);
  ExpectEntry(c.m_pCurrent, {0, 0, 0, 0});
  ExpectEntry(c.m_pPrevious, {1, 2, 3, 4});
}

TEST(CursorStack, PopModes) {
  struct Case {
    int mode;
    // What the uncovered entry must hold after the pop: mode 0 zeroes it, mode 1 leaves its own
    // values, and mode 2 gives it the values of the popped entry.
    Entry lower;
  } cases[] = {{0, {0, 0, 0, 0}}, {1, {1, 1, 10, 20}}, {2, {5, 6, 70, 80}}};
  for (const Case& k : cases) {
    CURSOR_CLASS c;
    *c.m_pCurrent = CURSOR_ENTRY{1, 1, 10, 20};
    c.PushAt(5, 6);
    c.m_pCurrent->x = 70;
    c.m_pCurrent->y = 80;
    c.Pop(k.mode);
    SCOPED_TRACE(k.mode);
    EXPECT_EQ(c.m_Stack.count(), 1);
    ExpectEntry(c.m_pCurrent, k.lower);
    EXPECT_EQ(c.m_pPrevious, nullptr);
  }
}

TEST(CursorStack, PopWithOneEntryDoesNothing) {
  CURSOR_CLASS c;
  *c.m_pCurrent = CURSOR_ENTRY{7, 8, 9, 10};
  // Mode 0 would zero the entry if the pop went ahead, so the unchanged values prove that the last
  // entry is left alone.
  c.Pop(0);
  EXPECT_EQ(c.m_Stack.count(), 1);
  ExpectEntry(c.m_pCurrent, {7, 8, 9, 10});
}

TEST(CursorStack, ResetKeepTopKeepsTheCurrentValues) {
  CURSOR_CLASS c;
  c.PushAt(2, 3);
  c.m_pCurrent->x = 11;
  c.ResetKeepTop();
  EXPECT_EQ(c.m_Stack.count(), 1);
  // The values come from the top entry, not from the zero entry at the bottom. Here y is 0 because
  // PushAt takes just a column and a row.
  ExpectEntry(c.m_pCurrent, {2, 3, 11, 0});
}

TEST(CursorStack, CopyPointsIntoItsOwnStack) {
  CURSOR_CLASS a;
  a.PushAt(1, 2);
  CURSOR_CLASS b(a);
  EXPECT_EQ(b.m_pCurrent, &b.m_Stack.back());
  // Had the copy kept the pointers of a, this write would change a's entry instead.
  b.m_pCurrent->nRow = 9;
  EXPECT_EQ(a.m_pCurrent->nRow, 2);
}

TEST(CursorStack, GetMemoryCountsFromTheTopAndReportsBadLevels) {
  TempFolder folder;
  ReportCapture report;
  SetECFile(1, "EC_Test.txt");
  CURSOR_CLASS c;
  c.PushAt(1, 0);
  c.PushAt(2, 0);
  // From bottom to top the columns are 0, 1, 2. Level 0 is the top and level 2 the bottom; level 3
  // equals the count, so it answers null and logs a line.
  EXPECT_EQ(c.GetMemory(0)->nColumn, 2);
  EXPECT_EQ(c.GetMemory(2)->nColumn, 0);
  EXPECT_EQ(c.GetMemory(3), nullptr);
  EXPECT_EQ(folder.ReadBytes("EC_Test.txt"), "CURSOR_CLASS::GetMemory Err 3\r\n");
  SetECFile(0, "");
}

TEST(CursorMove, GridWrapsAround) {
  struct Case {
    int dir, col, row, columns, rows;
    // Position follows from the cell after the move: x = 100 + 30 * column and y = 200 + 20 * row.
    // Left from column 0 of 3 wraps to column 2, giving x = 160.
    Entry want;
  } cases[] = {
      {4, 0, 0, 1, 3, {0, 2, 100, 240}},   // up from row 0
      {8, 0, 2, 1, 3, {0, 0, 100, 200}},   // down from row 2
      {2, 2, 1, 3, 2, {0, 1, 100, 220}},   // right from column 2: x = x0
      {1, 0, 1, 3, 2, {2, 1, 160, 220}},   // left from column 0
      {1 | 2, 1, 0, 3, 2, {0, 0, 100, 200}},  // left wins over right
  };
  for (const Case& k : cases) {
    CURSOR_CLASS c;
    c.m_pCurrent->nColumn = k.col;
    c.m_pCurrent->nRow = k.row;
    c.MoveGrid(k.dir, 100, 200, 30, 20, k.columns, k.rows);
    SCOPED_TRACE(k.dir);
    ExpectEntry(c.m_pCurrent, k.want);
  }
}

TEST(CursorMove, GridWithNegativeSizeDoesNothing) {
  CURSOR_CLASS c;
  c.m_pCurrent->nRow = 1;
  c.MoveGrid(8, 100, 200, 30, 20, 3, -1);
  // Nothing is written at all: even x and y stay 0 instead of being set from the origin.
  ExpectEntry(c.m_pCurrent, {0, 1, 0, 0});
}

TEST(CursorMove, ListScrollsAndPages) {
  // 10 rows, 4 visible, vertical, origin 50, step 16, fixed x 30.
  struct Case {
    const char* name;
    int dir, index, offset, pageKeys;
    // Unlike the grid, a list stops at its ends. A page is one row less than the visible four:
    // from index 5 and offset 4, page left gives 2 and 1. At the end the index stops at 9 and the
    // offset at 10 - 4 = 6.
    int wantIndex, wantOffset;
  } cases[] = {
      {"down at the last visible row", 8, 3, 0, 0, 4, 1},
      {"down inside the page", 8, 1, 0, 0, 2, 0},
      {"up at the first visible row", 4, 2, 2, 0, 1, 1},
      {"up at the top stays", 4, 0, 0, 0, 0, 0},
      {"down at the bottom stays", 8, 9, 6, 0, 9, 6},
      {"page right from the top", 2, 1, 0, 1, 4, 3},
      {"page right at the last page", 2, 7, 6, 1, 9, 6},
      {"page left at the top", 1, 2, 0, 1, 0, 0},
      {"page left further down", 1, 5, 4, 1, 2, 1},
      {"right without page keys", 2, 1, 0, 0, 1, 0},
  };
  for (const Case& k : cases) {
    CURSOR_CLASS c;
    c.m_pCurrent->nRow = k.index;
    // MoveList changes the offset through its argument, so each case works on a copy.
    int offset = k.offset;
    c.MoveList(k.dir, 1, offset, 50, 16, 30, 4, 10, k.pageKeys, nullptr);
    SCOPED_TRACE(k.name);
    EXPECT_EQ(c.m_pCurrent->nRow, k.wantIndex);
    EXPECT_EQ(offset, k.wantOffset);
    EXPECT_EQ(c.m_pCurrent->x, 30);
    // The row on screen is the index less the offset: index 4 with offset 1 is drawn at 50 + 16 *
    // 3 = 98.
    EXPECT_EQ(c.m_pCurrent->y, 50 + 16 * (k.wantIndex - k.wantOffset));
  }
}

TEST(CursorMove, ShortListKeepsOffsetZeroAndHorizontalListMovesColumns) {
  CURSOR_CLASS c;
  int offset = 0;
  // Five moves over three items stop at index 2. The second argument 0 makes the list horizontal,
  // yet direction 8 still moves forward; all three items fit in the six places, so the offset
  // never leaves 0.
  for (int i = 0; i < 5; ++i) c.MoveList(8, 0, offset, 40, 32, 300, 6, 3, 0, nullptr);
  EXPECT_EQ(c.m_pCurrent->nColumn, 2);
  EXPECT_EQ(c.m_pCurrent->nRow, 0);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(c.m_pCurrent->x, 40 + 64);
  EXPECT_EQ(c.m_pCurrent->y, 300);
}

TEST(CursorMove, MarkEntryFollowsTheScrollOrLeavesTheScreen) {
  CURSOR_CLASS c;
  c.m_pCurrent->nRow = 3;
  CURSOR_ENTRY mark{0, 2, 0, 0};
  int offset = 0;
  c.MoveList(8, 1, offset, 50, 16, 30, 4, 10, 0, &mark);  // offset becomes 1
  EXPECT_EQ(mark.x, 30);
  EXPECT_EQ(mark.y, 50 + 16);
  mark.nRow = 0;
  // Direction 0 moves nothing but still places the mark. Row 0 now lies above offset 1, so its y
  // becomes -9999; row 2 was visible at 50 + 16 * (2 - 1).
  c.MoveList(0, 1, offset, 50, 16, 30, 4, 10, 0, &mark);
  EXPECT_EQ(mark.y, -9999);
}

// Captures the boxes that the error-capture variants show.
class BoxRecorder : public MessageBoxBackend {
 public:
  // Answers at once with the default for the box type, so no test waits for a person to press a
  // button.
  int Show(HWND, const std::string& text, const std::string&, UINT type) override {
    texts.push_back(text);
    return DefaultBoxAnswer(type);
  }
  std::vector<std::string> texts;
};

class CommandList : public ::testing::Test {
 protected:
  void SetUp() override {
    SetECFile(1, "EC_Test.txt");
    previous = SetMessageBoxBackend(&boxes);
  }
  void TearDown() override {
    // The backend installed in SetUp is a member of this fixture. It must be taken out before the
    // fixture is destroyed, or the program would keep a pointer to a dead object.
    SetMessageBoxBackend(previous);
    SetECFile(0, "");
  }
  // Builds a command list from pairs of name and shown flag; 0 hides the command.
  static VECTOR_CLASS<cCmd> Make(std::vector<std::pair<const char*, int>> items) {
    VECTOR_CLASS<cCmd> list;
    for (auto& item : items) {
      list.emplace_back(item.first);
      list.back().m_bShow = item.second;
    }
    return list;
  }
  TempFolder folder;
  ReportCapture report;
  BoxRecorder boxes;
  MessageBoxBackend* previous = nullptr;
};

TEST_F(CommandList, RowsMapToShownCommands) {
  auto list = Make({{"A", 0}, {"B", 1}, {"C", 0}, {"D", 1}});
  EXPECT_EQ(cCmd::GetEnableCount(list), 2);
  // Row numbers count just the shown commands, here indexes 1 and 3. GetCursorPos is the inverse,
  // but answers 0 for a hidden command, the same as for the first row.
  EXPECT_EQ(cCmd::GetCmdNum(0, list), 1);
  EXPECT_EQ(cCmd::GetCmdNum(1, list), 3);
  EXPECT_EQ(cCmd::GetCursorPos(1, list), 0);
  EXPECT_EQ(cCmd::GetCursorPos(3, list), 1);
  EXPECT_EQ(cCmd::GetCursorPos(0, list), 0);  // hidden
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CommandList, NoMatchingRowRunsNoCommand) {
  auto allHidden = Make({{"A", 0}, {"B", 0}});
  EXPECT_EQ(cCmd::GetCmdNum(0, allHidden), -1);
  auto list = Make({{"A", 1}});
  EXPECT_EQ(cCmd::GetCmdNum(1, list), -1);
  // One box for each failed call: first every command is hidden, then row 1 lies past the single
  // shown one.
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[0], "cCmd::GetCmdNum 番号が不正です！");
}

TEST_F(CommandList, CursorPosOfABadIndexIsReported) {
  auto list = Make({{"A", 1}, {"B", 1}});
  EXPECT_EQ(cCmd::GetCursorPos(5, list), 0);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "cCmd::GetCursorPos 番号が不正です！");
  // A hidden command answers 0 silently, but index 5 is outside the list: it also answers 0, with
  // a box and a close request.
  EXPECT_EQ(report.closes().size(), 1u);  // the list's own bounds check
}

TEST_F(CommandList, MenuWidthAndLeftCountShownCharacters) {
  // "#P3." counts one character, a double-byte character one; the hidden long text is ignored.
  auto list = Make({{"ア#P3.", 1}, {"ABCD", 1}, {"HIDDENTEXT", 0}});
  // The longest shown text has four characters and the width allows one more, 16 * 5. An empty
  // text therefore still gives 16 below.
  EXPECT_EQ(cCmd::GetMenuWidth(list, 16), 16 * 5);
  // Four characters move the left edge from 320 to 280; with none it stays at 320, so the extra
  // character of the width plays no part here.
  EXPECT_EQ(cCmd::GetMenuLeft(320, list), 280);
  auto empty = Make({{"", 1}, {"XYZ", 0}});
  EXPECT_EQ(cCmd::GetMenuWidth(empty, 16), 16);
  EXPECT_EQ(cCmd::GetMenuLeft(320, empty), 320);
}

}  // namespace
