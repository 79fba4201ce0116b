// The pens over a small stage: what the normal pen, the line, the rectangle and the fill put into
// the map from the selected block, and what a right-button range takes from it.

#include "editor/stage/stage_pens.h"

#include "shared/records/cStage.h"

#include <gtest/gtest.h>

namespace {

// Lays a small block of chips into an 8 by 6 map with one pen at a time, then compares the
// returned count and the chips left behind. A pen reads its block from STAGE_EDIT and writes to
// the cStage; TakeRange goes the other way and fills the block from the map. SetUp gives each test
// a cleared map and a block one row high holding 1 and 2, which UseBlock replaces where another
// shape is needed. kLands is the bound handed to the chip pens.
constexpr int kLands = 10;
constexpr int kA = 1, kB = 2;

class StagePens : public ::testing::Test {
 protected:
  void SetUp() override {
    stage.ResizeMap(8, 6);
    stage.ClearChips();
    UseBlock(2, 1, {kA, kB});
  }
  // The chips are given row by row and must number width * height, since the index is not checked.
  // Block takes the row first, while Chip takes x first.
  void UseBlock(int width, int height, std::vector<int> chips) {
    edit.m_nBlockWidth = width;
    edit.m_nBlockHeight = height;
    for (int i = 0; i < height; ++i)
      for (int j = 0; j < width; ++j) edit.Block(i, j) = chips[static_cast<std::size_t>(i * width + j)];
  }
  // Rows start 1 << m_nShift entries apart, which need not be the map's width.
  int Chip(int x, int y) const { return stage.m_Chips[static_cast<std::size_t>(x + (y << stage.m_nShift))]; }
  std::vector<int> Row(int y, int from, int to) const {
    std::vector<int> row;
    for (int x = from; x <= to; ++x) row.push_back(Chip(x, y));
    return row;
  }

  cStage stage;
  STAGE_EDIT edit;
};

TEST_F(StagePens, LineOfFiveRepeatsTheBlocksFirstRow) {
  struct Case {
    MapPos start, end;
    std::vector<MapPos> cells;
  };
  const Case cases[] = {
      {{0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {{4, 1}, {0, 1}, {{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}},
      {{2, 0}, {2, 4}, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}},
      {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
  };
  for (const Case& c : cases) {
    // The cases share cells such as (0, 0), so each starts from a cleared map and no leftover chip
    // can satisfy its check.
    SetUp();
    EXPECT_EQ(LineCells(c.start, c.end), c.cells);
    EXPECT_EQ(PaintLine(stage, edit, c.start, c.end, kLands), 5);
    std::vector<int> painted;
    for (const MapPos& cell : c.cells) painted.push_back(Chip(cell.x, cell.y));
    // The block's column is the step along the line modulo 2, counted from the start and not from
    // x, so the line drawn from (4, 1) leftwards also begins with kA.
    EXPECT_EQ(painted, (std::vector<int>{kA, kB, kA, kB, kA}));
  }
}

TEST_F(StagePens, LineOfOneCellPaintsTheFirstEntry) {
  EXPECT_EQ(LineCells({3, 3}, {3, 3}), (std::vector<MapPos>{{3, 3}}));
  EXPECT_EQ(PaintLine(stage, edit, {3, 3}, {3, 3}, kLands), 1);
  EXPECT_EQ(Chip(3, 3), kA);
}

TEST_F(StagePens, LineLeavingTheMapPaintsOnlyInside) {
  // Cells 5 to 9 are asked for, but the map ends at column 7, so three are painted and counted.
  EXPECT_EQ(PaintLine(stage, edit, {5, 0}, {9, 0}, kLands), 3);
  EXPECT_EQ(Row(0, 5, 7), (std::vector<int>{kA, kB, kA}));
}

TEST_F(StagePens, RectangleRunsTheColumnIndexAcrossRows) {
  // The column index does not restart with a row: the second row begins with the fourth cell,
  // index 3, and 3 % 2 = 1 gives kB.
  EXPECT_EQ(PaintRect(stage, edit, {1, 1}, {3, 2}, kLands), 6);
  EXPECT_EQ(Row(1, 1, 3), (std::vector<int>{kA, kB, kA}));
  EXPECT_EQ(Row(2, 1, 3), (std::vector<int>{kB, kA, kB}));
  EXPECT_EQ(Chip(0, 1), 0);
  EXPECT_EQ(Chip(4, 2), 0);
}

TEST_F(StagePens, RectangleDraggedEitherWayPaintsTheSameCells) {
  // Copied before the first rectangle, so that both maps start equal.
  cStage other = stage;
  PaintRect(stage, edit, {1, 1}, {3, 2}, kLands);
  PaintRect(other, edit, {3, 2}, {1, 1}, kLands);
  EXPECT_EQ(std::vector<int>(stage.m_Chips.begin(), stage.m_Chips.end()),
            std::vector<int>(other.m_Chips.begin(), other.m_Chips.end()));
}

TEST_F(StagePens, RectangleStepsTheRowIndexPerRow) {
  UseBlock(1, 2, {kA, kB});
  // With a block one wide and two high, row offsets 0, 1 and 2 take block rows 0, 1 and 0.
  PaintRect(stage, edit, {0, 0}, {1, 2}, kLands);
  EXPECT_EQ(Row(0, 0, 1), (std::vector<int>{kA, kA}));
  EXPECT_EQ(Row(1, 0, 1), (std::vector<int>{kB, kB}));
  EXPECT_EQ(Row(2, 0, 1), (std::vector<int>{kA, kA}));
}

TEST_F(StagePens, NormalPenPutsTheBlockAndClipsAtTheEdge) {
  UseBlock(2, 2, {1, 2, 3, 4});
  // (7, 5) is the map's last cell, so of the four entries just the block's upper left one lands
  // inside.
  EXPECT_EQ(PaintChipBlock(stage, edit, {7, 5}, kLands), 1);
  EXPECT_EQ(Chip(7, 5), 1);
  EXPECT_EQ(PaintChipBlock(stage, edit, {0, 0}, kLands), 4);
  EXPECT_EQ(Row(0, 0, 1), (std::vector<int>{1, 2}));
  EXPECT_EQ(Row(1, 0, 1), (std::vector<int>{3, 4}));
  // The same press again changes nothing.
  EXPECT_EQ(PaintChipBlock(stage, edit, {0, 0}, kLands), 0);
}

TEST_F(StagePens, InvalidChipNumbersAreNeverPainted) {
  // Ten lands make 10 the first number too high, and -1 is the first too low; both are skipped and
  // not counted.
  UseBlock(2, 1, {kLands, -1});
  EXPECT_EQ(PaintChipBlock(stage, edit, {0, 0}, kLands), 0);
  EXPECT_EQ(PaintLine(stage, edit, {0, 0}, {3, 0}, kLands), 0);
  EXPECT_EQ(PaintRect(stage, edit, {0, 0}, {3, 3}, kLands), 0);
  EXPECT_EQ(FillArea(stage, edit, {0, 0}, kLands), 0);
  for (int chip : stage.m_Chips) ASSERT_EQ(chip, 0);
}

TEST_F(StagePens, FillTilesTheBlockOverTheConnectedArea) {
  // A wall of chip 5 in column 3 splits the map.
  for (int y = 0; y < 6; ++y) stage.m_Chips[static_cast<std::size_t>(3 + (y << stage.m_nShift))] = 5;
  UseBlock(2, 2, {1, 2, 3, 4});
  // The area left of the wall is 3 columns by 6 rows, 18 cells.
  EXPECT_EQ(FillArea(stage, edit, {1, 1}, kLands), 18);
  // Anchored at the clicked cell: (1, 1) takes entry (0, 0), (0, 0) entry (1, 1).
  EXPECT_EQ(Row(0, 0, 2), (std::vector<int>{4, 3, 4}));
  // Offsets left of the click wrap into the block: (0, 1) is -1 column from it, which becomes
  // column 1 and gives entry (0, 1), chip 2.
  EXPECT_EQ(Row(1, 0, 2), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(Row(2, 0, 2), (std::vector<int>{4, 3, 4}));
  EXPECT_EQ(Row(0, 3, 7), (std::vector<int>{5, 0, 0, 0, 0}));
}

TEST_F(StagePens, FillWithTheSameChipChangesNothing) {
  UseBlock(1, 1, {0});
  // A fill that knows visited cells by their new chip alone sees no difference here, yet it must
  // end.
  EXPECT_EQ(FillArea(stage, edit, {2, 2}, kLands), 0);
}

TEST_F(StagePens, FillOfAWholeLargestStageCompletes) {
  stage.ResizeMap(kMaxStageSide, kMaxStageSide);
  stage.ClearChips();
  UseBlock(1, 1, {7});
  // The cells are all connected, so a fill that called itself per cell could nest as deep as the
  // cell count.
  EXPECT_EQ(FillArea(stage, edit, {63, 63}, kLands), kMaxStageSide * kMaxStageSide);
  for (int y = 0; y < kMaxStageSide; ++y)
    for (int x = 0; x < kMaxStageSide; ++x) ASSERT_EQ(Chip(x, y), 7) << x << "," << y;
}

TEST_F(StagePens, RangeTakesChipsAndIsLimitedToTheBlock) {
  stage.m_Chips[static_cast<std::size_t>(2 + (1 << stage.m_nShift))] = 6;
  // The corners come in reverse order; the range is still columns 2 to 3 and rows 1 to 2, with (2,
  // 1) as entry (0, 0).
  TakeRange(stage, edit, {3, 2}, {2, 1});
  EXPECT_EQ(edit.m_nBlockWidth, 2);
  EXPECT_EQ(edit.m_nBlockHeight, 2);
  EXPECT_EQ(edit.Block(0, 0), 6);
  EXPECT_EQ(edit.Block(1, 1), 0);

  edit.EnemyBlock(0, 0) = 11;  // the first entry after the chip block must stay as it was
  TakeRange(stage, edit, {-100, -100}, {200, 200});
  EXPECT_EQ(edit.m_nBlockWidth, kBlockSide);
  EXPECT_EQ(edit.m_nBlockHeight, kBlockSide);
  EXPECT_EQ(edit.EnemyBlock(0, 0), 11);
}

TEST_F(StagePens, EnemyPenMovesTheBlocksEnemiesAndUnplacesOthers) {
  stage.m_PutEnemy.resize(3);
  const MapPos start[3] = {{0, 0}, {1, 0}, {5, 5}};
  for (int k = 0; k < 3; ++k) {
    stage.m_PutEnemy[static_cast<std::size_t>(k)].m_nX = start[k].x;
    stage.m_PutEnemy[static_cast<std::size_t>(k)].m_nY = start[k].y;
  }
  edit.m_nPaletteMode = kPaletteEnemies;
  // In enemy mode the range stores indexes into m_PutEnemy: enemy 1 at (1, 0) becomes row 0,
  // column 1 of the enemy block.
  TakeRange(stage, edit, {0, 0}, {1, 0});
  ASSERT_EQ(edit.EnemyBlock(0, 0), 0);
  ASSERT_EQ(edit.EnemyBlock(0, 1), 1);

  // Enemy 0 goes to (4, 5) and enemy 1 beside it to (5, 5), which pushes out enemy 2.
  EXPECT_GT(PaintEnemyBlock(stage, edit, {4, 5}), 0);
  EXPECT_EQ(stage.m_PutEnemy[0].m_nX, 4);
  EXPECT_EQ(stage.m_PutEnemy[1].m_nX, 5);
  EXPECT_EQ(stage.m_PutEnemy[1].m_nY, 5);
  EXPECT_EQ(stage.m_PutEnemy[2].m_nX, -1);  // stood on (5, 5)
  EXPECT_EQ(PaintEnemyBlock(stage, edit, {4, 5}), 0);
}

}  // namespace
