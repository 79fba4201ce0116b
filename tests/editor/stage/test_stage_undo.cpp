// The stage editor's undo history: bounded depth, the redo side, the memory guard, and the
// restoring of placed enemies with their move-AI lists.

#include "editor/stage/STAGE_EDIT.h"

#include <gtest/gtest.h>

namespace {

std::uint32_t PlentyOfMemory() { return 0xFFFFFFFFu; }
std::uint32_t NoMemory() { return 0; }

// A stage's three lists; each edit writes its number into chip 0.
struct Lists {
  VECTOR_CLASS<int> chips = VECTOR_CLASS<int>(4, 0);
  VECTOR_CLASS<cPutEnemy> enemies;
  VECTOR_CLASS<cEvent> events;
};

class StageUndo : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = STAGE_EDIT::s_pFreeMemory;
    STAGE_EDIT::s_pFreeMemory = &PlentyOfMemory;
  }
  void TearDown() override { STAGE_EDIT::s_pFreeMemory = m_previous; }

  void Edit(int value) {
    edit.PushEdit(s.chips, s.enemies, s.events);
    s.chips[0] = value;
  }
  int Undo() { return edit.Undo(s.chips, s.enemies, s.events); }
  int Redo() { return edit.Redo(s.chips, s.enemies, s.events); }

  STAGE_EDIT edit;
  Lists s;
  STAGE_EDIT::FreeMemoryFn m_previous = nullptr;
};

TEST_F(StageUndo, DepthThreeKeepsThreeStepsOfFourEdits) {
  edit.SetUndoDepth(3);
  for (int value = 1; value <= 4; ++value) Edit(value);
  EXPECT_EQ(edit.UndoCount(), 3);
  std::vector<int> seen;
  while (Undo()) seen.push_back(s.chips[0]);
  // The state before the first edit (0) is gone.
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(edit.RedoCount(), 3);
}

TEST_F(StageUndo, UndoRedoRoundTripAndNewEditEmptiesRedo) {
  for (int value = 1; value <= 3; ++value) Edit(value);
  ASSERT_EQ(Undo(), 1);
  ASSERT_EQ(Undo(), 1);
  EXPECT_EQ(s.chips[0], 1);
  ASSERT_EQ(Redo(), 1);
  ASSERT_EQ(Redo(), 1);
  EXPECT_EQ(s.chips[0], 3);
  EXPECT_EQ(Redo(), 0);

  ASSERT_EQ(Undo(), 1);
  EXPECT_EQ(edit.RedoCount(), 1);
  Edit(9);
  EXPECT_EQ(edit.RedoCount(), 0);
  EXPECT_EQ(Redo(), 0);
  EXPECT_EQ(s.chips[0], 9);
}

TEST_F(StageUndo, EmptyUndoSideChangesNothing) {
  Edit(1);
  ASSERT_EQ(Undo(), 1);
  ASSERT_EQ(edit.RedoCount(), 1);
  EXPECT_EQ(Undo(), 0);
  EXPECT_EQ(s.chips[0], 0);
  EXPECT_EQ(edit.RedoCount(), 1);
}

TEST_F(StageUndo, DepthBelowOneKeepsOneSnapshot) {
  for (int depth : {0, -5}) {
    STAGE_EDIT fresh;
    fresh.SetUndoDepth(depth);
    EXPECT_EQ(fresh.UndoDepth(), 1);
    VECTOR_CLASS<int> chips(1, 0);
    VECTOR_CLASS<cPutEnemy> enemies;
    VECTOR_CLASS<cEvent> events;
    fresh.PushEdit(chips, enemies, events);
    chips[0] = 1;
    fresh.PushEdit(chips, enemies, events);
    chips[0] = 2;
    EXPECT_EQ(fresh.UndoCount(), 1);
    ASSERT_EQ(fresh.Undo(chips, enemies, events), 1);
    EXPECT_EQ(chips[0], 1);
  }
}

TEST_F(StageUndo, PushThatDoesNotFitClearsTheWholeHistory) {
  Edit(1);
  Edit(2);
  ASSERT_EQ(Undo(), 1);
  STAGE_EDIT::s_pFreeMemory = &NoMemory;
  EXPECT_EQ(edit.PushUndo(false, s.chips, s.enemies, s.events), 0);
  EXPECT_EQ(edit.UndoCount(), 0);
  EXPECT_EQ(edit.RedoCount(), 0);
}

TEST_F(StageUndo, UndoOrRedoWhoseSnapshotDoesNotFitChangesNothing) {
  Edit(1);
  Edit(2);
  ASSERT_EQ(Undo(), 1);  // chip 1, one step on each side
  STAGE_EDIT::s_pFreeMemory = &NoMemory;
  EXPECT_EQ(Undo(), 0);
  EXPECT_EQ(Redo(), 0);
  EXPECT_EQ(s.chips[0], 1);
  EXPECT_EQ(edit.UndoCount(), 1);
  EXPECT_EQ(edit.RedoCount(), 1);
}

TEST_F(StageUndo, ClearingEnemiesIsUndoneWithTheirMoveAI) {
  s.enemies.resize(2);
  s.enemies[1].m_nEnemy = 3;
  s.enemies[1].m_nX = 4;
  s.enemies[1].m_MoveAI.resize(2);
  s.enemies[1].m_MoveAI[1].m_nRange = 7;
  edit.PushEdit(s.chips, s.enemies, s.events);
  s.enemies.clear();
  ASSERT_EQ(Undo(), 1);
  ASSERT_EQ(s.enemies.count(), 2);
  EXPECT_EQ(s.enemies[1].m_nEnemy, 3);
  EXPECT_EQ(s.enemies[1].m_nX, 4);
  ASSERT_EQ(s.enemies[1].m_MoveAI.count(), 2);
  EXPECT_EQ(s.enemies[1].m_MoveAI[1].m_nRange, 7);
}

TEST(StageEditState, ResetSetsTheModeViewsFromTheStage) {
  STAGE_EDIT edit;
  edit.m_bStageOpen = 1;
  edit.m_bStageModified = 1;
  edit.m_nPaletteMode = kPaletteEvents;
  edit.SetPenTool(kPenFill);
  edit.m_Views[kPaletteChips].nBlockWidth = 3;
  edit.Reset(2);
  EXPECT_EQ(edit.m_bStageOpen, 0);
  EXPECT_EQ(edit.m_bStageModified, 0);
  EXPECT_EQ(edit.m_nPaletteMode, kPaletteChips);
  EXPECT_EQ(edit.m_nPenTool, kPenNormal);
  EXPECT_EQ(edit.m_RangeAnchor, MapPos(-1, -1));
  EXPECT_EQ(edit.m_Views[kPaletteChips].nBlockWidth, 3);  // the chip mode's view is kept
  EXPECT_EQ(edit.m_Views[kPaletteEnemies].nSelected, -1);
  EXPECT_EQ(edit.m_Views[kPaletteEvents].nSelected, 0);
  EXPECT_EQ(edit.m_Views[kPaletteEvents].nBlockWidth, 1);
  edit.Reset(0);
  EXPECT_EQ(edit.m_Views[kPaletteEvents].nSelected, -1);
  EXPECT_EQ(edit.m_Views[kPaletteEvents].nBlockWidth, 0);
}

TEST(StageEditState, SwitchingModesRestoresEachModesView) {
  STAGE_EDIT edit;
  edit.SavePaletteView(kPaletteChips);
  edit.RestorePaletteView(kPaletteEnemies);
  edit.m_nSelected = 4;
  edit.m_nBlockWidth = 2;
  edit.m_nBlockHeight = 3;
  edit.SavePaletteView(kPaletteEnemies);
  edit.RestorePaletteView(kPaletteChips);
  EXPECT_EQ(edit.m_nSelected, 0);
  EXPECT_EQ(edit.m_nBlockWidth, 1);
  edit.SavePaletteView(kPaletteChips);
  edit.RestorePaletteView(kPaletteEnemies);
  EXPECT_EQ(edit.m_nSelected, 4);
  EXPECT_EQ(edit.m_nBlockWidth, 2);
  EXPECT_EQ(edit.m_nBlockHeight, 3);
}

// Whether the stage counts as saved after a run of steps: E an edit with its undo step, C a
// change of the lists made without one, O a change the history does not hold (settings,
// groups), S a save, U and R undo and redo (each step answers whether it moved). The mark may
// stay where a state equals the file by chance, but it is never cleared on a state that
// differs from the file.
TEST_F(StageUndo, UndoAndRedoFindTheSavedStateAgainUnlessNoStepLeadsThere) {
  struct Case {
    const char* steps;
    bool saved;
  };
  const Case cases[] = {
      {"SEU", true},     {"SEUR", false},   {"SEEUU", true},  {"SEEUUR", false}, {"ESU", false},
      {"ESUR", true},    {"SEUEU", true},   {"ESUE", false},  {"ESUEU", false},  {"SOEU", false},
      {"SEOU", false},   {"SCEU", false},   {"SECU", true},   {"SEUCR", false},  {"ESUCR", true},
      {"SEEEEU", false}, {"SEEEEUUU", false}, {"SEEUUU", true}, {"SEUUUR", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.steps);
    edit = STAGE_EDIT();
    edit.SetUndoDepth(3);
    s = Lists();
    int value = 0, outside = 0;
    int savedValue = 0, savedOutside = 0;
    for (const char* step = test.steps; *step; ++step) {
      switch (*step) {
        case 'E': Edit(++value); edit.MarkChanged(); break;
        case 'C': s.chips[0] = ++value; edit.MarkChanged(); break;
        case 'O': ++outside; edit.MarkChangedOutsideHistory(); break;
        case 'S': edit.MarkSaved(); savedValue = s.chips[0]; savedOutside = outside; break;
        case 'U': if (Undo()) edit.m_bStageModified = edit.AtSavedStep() ? 0 : 1; break;
        case 'R': if (Redo()) edit.m_bStageModified = edit.AtSavedStep() ? 0 : 1; break;
      }
    }
    EXPECT_EQ(edit.AtSavedStep(), test.saved);
    EXPECT_EQ(edit.m_bStageModified, test.saved ? 0 : 1);
    if (edit.AtSavedStep()) {
      EXPECT_EQ(s.chips[0], savedValue);
      EXPECT_EQ(outside, savedOutside);
    }
  }
}

// A snapshot that does not fit in memory empties the history: the saved state is then out of reach.
TEST_F(StageUndo, AnEditWithoutRoomForItsStepLosesTheWayBackToTheSave) {
  Edit(1);
  edit.MarkSaved();
  STAGE_EDIT::s_pFreeMemory = &NoMemory;
  Edit(2);
  edit.MarkChanged();
  STAGE_EDIT::s_pFreeMemory = &PlentyOfMemory;
  EXPECT_EQ(Undo(), 0);
  EXPECT_FALSE(edit.AtSavedStep());
  EXPECT_EQ(edit.m_bStageModified, 1);
}

}  // namespace
