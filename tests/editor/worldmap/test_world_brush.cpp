// The world-map editor's brush without a window: the cell under the mouse, the right-button
// block pick (clipped to the map) and the left-button stamp (clipped at the map's edges).

#include "editor/worldmap/world_brush.h"
#include "shared/editing/WORLD_EDIT.h"
#include "tests/editor/worldmap/world_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class WorldBrush : public ::testing::Test {
 protected:
  cWorldMap world = SmallWorld();
  std::unique_ptr<WORLD_EDIT> edit = std::make_unique<WORLD_EDIT>();  // 120 kB of brush
};

TEST(WorldCursorCell, ClampsIntoTheViewAndAddsTheScroll) {
  struct Case {
    int x, y;
    MapPos expected;
  } cases[] = {
      {0, 0, {2, 1}},        {31, 31, {2, 1}},      {32, 64, {3, 3}},
      {-50, -5, {2, 1}},     {700, 500, {21, 15}},  // clamped to (639, 479)
  };
  for (const Case& c : cases)
    EXPECT_EQ(WorldCursorCell(c.x, c.y, 640, 480, MapPos(2, 1)), c.expected) << c.x << "," << c.y;
}

TEST_F(WorldBrush, RightDragPicksTheBlockAndALeftClickStampsItClippedAtTheEdges) {
  BeginBlockPick(*edit, MapPos(5, 5));
  EXPECT_EQ(edit->m_nSelected, -1);
  EXPECT_EQ(edit->m_bRightButton, 1);
  FinishBlockPick(*edit, world, MapPos(2, 3));
  ASSERT_EQ(edit->m_nBrushWidth, 4);
  ASSERT_EQ(edit->m_nBrushHeight, 3);
  EXPECT_EQ(edit->m_bRightButton, 0);
  EXPECT_EQ(edit->m_bBrushFromMap, 0);  // back to stamping
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(edit->m_Brush[i * 200 + j], CellAt(world, 2 + j, 3 + i));

  cWorldMap before = world;
  EXPECT_EQ(StampBrush(*edit, world, MapPos(8, 6)), 4);  // 2 columns x 2 rows fit
  EXPECT_EQ(CellAt(world, 8, 6), CellAt(before, 2, 3));
  EXPECT_EQ(CellAt(world, 9, 6), CellAt(before, 3, 3));
  EXPECT_EQ(CellAt(world, 8, 7), CellAt(before, 2, 4));
  EXPECT_EQ(CellAt(world, 9, 7), CellAt(before, 3, 4));
  EXPECT_EQ(CellAt(world, 7, 6), CellAt(before, 7, 6));  // left of the stamp untouched
  EXPECT_EQ(world.m_Cells.size(), before.m_Cells.size());
}

TEST_F(WorldBrush, APickReachingPastTheMapIsClippedToIt) {
  struct Case {
    MapPos from, to;
    int width, height;
  } cases[] = {
      {{8, 6}, {12, 9}, 2, 2},    // past the right and bottom edges
      {{12, 9}, {8, 6}, 2, 2},    // dragged the other way
      {{11, 2}, {14, 3}, 0, 0},   // wholly right of the map
      {{0, 0}, {250, 0}, 10, 1},  // far past the brush's 200 columns
  };
  for (const Case& c : cases) {
    for (int& cell : edit->m_Brush) cell = 99;
    BeginBlockPick(*edit, c.from);
    FinishBlockPick(*edit, world, c.to);
    EXPECT_EQ(edit->m_nBrushWidth, c.width) << c.from.x << "," << c.from.y;
    EXPECT_EQ(edit->m_nBrushHeight, c.height) << c.from.x << "," << c.from.y;
  }
  // The last pick: one full row of the map, and nothing beyond it was taken.
  EXPECT_EQ(edit->m_Brush[9], CellAt(world, 9, 0));
  EXPECT_EQ(edit->m_Brush[10], 99);
}

TEST_F(WorldBrush, ALargeMapPickStopsAtTheBrushSize) {
  world.m_WorldChips.resize(1);
  world.Resize(200, 150);
  BeginBlockPick(*edit, MapPos(199, 149));
  FinishBlockPick(*edit, world, MapPos(0, 0));
  EXPECT_EQ(edit->m_nBrushWidth, 200);
  EXPECT_EQ(edit->m_nBrushHeight, 150);
}

TEST_F(WorldBrush, ChipTypesTheMapDoesNotHaveAreNotStamped) {
  edit->m_nBrushWidth = 3;
  edit->m_nBrushHeight = 1;
  edit->m_Brush[0] = 11;  // the last chip type
  edit->m_Brush[1] = 12;  // one past: a palette click on an empty place
  edit->m_Brush[2] = -1;
  cWorldMap before = world;
  EXPECT_EQ(StampBrush(*edit, world, MapPos(0, 0)), 1);
  EXPECT_EQ(CellAt(world, 0, 0), 11);
  EXPECT_EQ(CellAt(world, 1, 0), CellAt(before, 1, 0));
  EXPECT_EQ(CellAt(world, 2, 0), CellAt(before, 2, 0));
}

TEST_F(WorldBrush, AStampWhollyOffTheMapWritesNothing) {
  edit->m_Brush[0] = 1;
  cWorldMap before = world;
  EXPECT_EQ(StampBrush(*edit, world, MapPos(10, 0)), 0);
  EXPECT_EQ(StampBrush(*edit, world, MapPos(0, 8)), 0);
  EXPECT_TRUE(world.IsEqual(before));
}

TEST_F(WorldBrush, SwitchingToEventsAndBackKeepsThePickedBrush) {
  BeginBlockPick(*edit, MapPos(1, 1));
  FinishBlockPick(*edit, world, MapPos(3, 2));
  int corner = edit->m_Brush[200 + 2];
  edit->ChangeMode(1);
  EXPECT_EQ(edit->m_nBrushWidth, 1);  // the event mode's own state
  edit->ChangeMode(0);
  EXPECT_EQ(edit->m_nBrushWidth, 3);
  EXPECT_EQ(edit->m_nBrushHeight, 2);
  EXPECT_EQ(edit->m_nSelected, -1);
  EXPECT_EQ(edit->m_Brush[200 + 2], corner);
}

}  // namespace

namespace {

TEST(WorldEdgeScroll, StepsFollowTheClockNotTheNumberOfCalls) {
  WorldEdgeScroll edge;
  EXPECT_EQ(edge.Step(-5, 100, 640, 480, 1000), MapPos(0, 0));  // starts the clock
  for (int i = 0; i < 50; ++i) EXPECT_EQ(edge.Step(-5, 100, 640, 480, 1099), MapPos(0, 0));
  EXPECT_EQ(edge.Step(-5, 100, 640, 480, 1100), MapPos(-1, 0));
  EXPECT_EQ(edge.Step(700, 500, 640, 480, 1350), MapPos(2, 2));  // 250 ms: two cells each way
  EXPECT_EQ(edge.Step(700, 500, 640, 480, 1399), MapPos(0, 0));
  EXPECT_EQ(edge.Step(10, 10, 640, 480, 5000), MapPos(0, 0));  // inside: stops
  EXPECT_EQ(edge.Step(10, -1, 640, 480, 9000), MapPos(0, 0));  // a new start, no jump
  EXPECT_EQ(edge.Step(10, -1, 640, 480, 9100), MapPos(0, -1));
}

}  // namespace
