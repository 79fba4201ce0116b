// The world map's undo history: three steps deep, redo ended by a new change, an exact restore
// of cells and events with their pages, and the history emptied when memory runs short.

#include "editor/worldmap/world_history.h"
#include "shared/editing/WORLD_EDIT.h"
#include "tests/editor/worldmap/world_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::uint32_t NoFreeMemory() { return 0; }

class WorldHistory : public ::testing::Test {
 protected:
  ~WorldHistory() override { WORLD_EDIT::s_FreeMemory = m_previous; }

  // One undoable change: snapshot, then chip `chip` written at (0, 0).
  void Change(int chip) {
    PushWorldUndo(*edit, world);
    world.m_Cells[0] = chip;
  }

  cWorldMap world = SmallWorld();
  std::unique_ptr<WORLD_EDIT> edit = std::make_unique<WORLD_EDIT>();

 private:
  std::uint32_t (*m_previous)() = WORLD_EDIT::s_FreeMemory;
};

TEST_F(WorldHistory, FourChangesLeaveThreeUndoSteps) {
  for (int chip = 1; chip <= 4; ++chip) Change(chip);
  EXPECT_EQ(edit->m_UndoCells.count(), 3);
  EXPECT_EQ(edit->m_UndoEvents.count(), 3);
  for (int expected : {3, 2, 1}) {
    EXPECT_EQ(UndoWorld(*edit, world), 1);
    EXPECT_EQ(world.m_Cells[0], expected);
  }
  EXPECT_EQ(UndoWorld(*edit, world), 0);  // the first change is out of reach
  EXPECT_EQ(world.m_Cells[0], 1);
  EXPECT_EQ(edit->m_RedoCells.count(), 3);
}

TEST_F(WorldHistory, ANewChangeAfterUndoEndsRedo) {
  Change(1);
  Change(2);
  UndoWorld(*edit, world);
  UndoWorld(*edit, world);
  ASSERT_EQ(edit->m_RedoCells.count(), 2);
  Change(7);
  EXPECT_EQ(RedoWorld(*edit, world), 0);
  EXPECT_EQ(world.m_Cells[0], 7);
}

TEST_F(WorldHistory, UndoThenRedoRestoresCellsAndEventsWithAllTheirPages) {
  cWorldEvent town = WorldEventOf(0, 4, "町");
  town.m_Pages.resize(3);
  town.m_Pages[2].m_strStageFile = "data\\stg\\b.stg2";
  town.m_Pages[2].m_nGValValue = -12;
  world.PutEvent(town, 2, 2);
  Change(5);
  world.PutEvent(WorldEventOf(1, 0, "道"), 3, 3);
  world.RemoveEventsAt(2, 2);
  cWorldMap edited = world;

  ASSERT_EQ(UndoWorld(*edit, world), 1);
  ASSERT_EQ(world.m_Events.count(), 1);
  town.m_nX = 2;
  town.m_nY = 2;
  EXPECT_TRUE(world.m_Events[0].IsEqual(town));
  EXPECT_EQ(world.m_Cells[0], CellAt(SmallWorld(), 0, 0));

  ASSERT_EQ(RedoWorld(*edit, world), 1);
  EXPECT_TRUE(world.IsEqual(edited));
}

TEST_F(WorldHistory, ShortMemoryEmptiesTheHistoryAndAnUndoThenChangesNothing) {
  Change(1);
  Change(2);
  WORLD_EDIT::s_FreeMemory = &NoFreeMemory;
  EXPECT_EQ(PushWorldUndo(*edit, world), 0);
  EXPECT_TRUE(edit->m_UndoCells.empty());
  EXPECT_TRUE(edit->m_UndoEvents.empty());

  // An undo whose own snapshot is refused leaves the map as it was.
  edit->m_UndoCells.push_back(VECTOR_CLASS<int>(world.m_Cells.size(), 9));
  edit->m_UndoEvents.push_back(VECTOR_CLASS<cWorldEvent>{});
  world.PutEvent(WorldEventOf(2, 0), 1, 1);
  cWorldMap before = world;
  EXPECT_EQ(UndoWorld(*edit, world), 0);
  EXPECT_TRUE(world.IsEqual(before));
}

TEST_F(WorldHistory, UndoWithAnEmptyHistoryDoesNothing) {
  cWorldMap before = world;
  EXPECT_EQ(UndoWorld(*edit, world), 0);
  EXPECT_EQ(RedoWorld(*edit, world), 0);
  EXPECT_TRUE(world.IsEqual(before));
  EXPECT_TRUE(edit->m_RedoCells.empty());
}

}  // namespace
