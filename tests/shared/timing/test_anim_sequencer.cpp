/*
 * Drives the animation sequencer through hand-built pattern lists and compares the cell returned
 * by successive ticks with written-out sequences. A pattern is a run of {cell, time, hold} frames,
 * usually closed by a control frame whose first value is a loop, hold or jump code. Each test
 * loads its lists with SetPatterns, then advances only through Tick; GetCell and SetPattern are
 * probed between ticks. The last two tests feed defective patterns and also count the report
 * lines, so a guard has to answer with a cell and report once.
 */
#include "shared/timing/ANIM_SEQUENCER.h"

#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Pattern = ANIM_SEQUENCER::Pattern;
using PatternList = ANIM_SEQUENCER::PatternList;

Pattern Frames(std::initializer_list<AnimFrame> frames) {
  Pattern pattern;
  for (const AnimFrame& frame : frames) pattern.push_back(frame);
  return pattern;
}

// Every call advances the sequencer, so a second Ticks on the same object would continue where the
// first one stopped.
std::vector<int> Ticks(ANIM_SEQUENCER& sequencer, int count) {
  std::vector<int> cells;
  for (int i = 0; i < count; ++i) cells.push_back(sequencer.Tick());
  return cells;
}

TEST(AnimSequencerTest, ControlCodesLoopHoldAndJump) {
  struct Case {
    const char* name;
    PatternList patterns;
    std::vector<int> cells;
  };
  std::vector<Case> cases;
  // Cell 5 lasts two ticks and cell 6 one; the loop code uses no tick of its own, so tick 4
  // already shows 5 again.
  cases.push_back({"loop", PatternList{Frames({{5, 2, 0}, {6, 1, 0}, {AnimFrame::kLoop, 0, 0}})},
                   {5, 5, 6, 5, 5, 6, 5}});
  cases.push_back({"hold", PatternList{Frames({{3, 1, 0}, {4, 1, 0}, {AnimFrame::kHold, 0, 0}})}, {3, 4, 4, 4, 4}});
  // The jump lands on pattern 2 at tick 0, so its first frame shows once more than its time.
  cases.push_back({"jump",
                   PatternList{Frames({{1, 1, 0}, {AnimFrame::kJump, 2, 0}}), Frames({{9, 1, 0}}),
                               Frames({{7, 1, 0}, {8, 1, 0}, {AnimFrame::kHold, 0, 0}})},
                   {1, 7, 7, 8, 8}});
  // Times of 0 or less show a frame once per pass; frame 0 right after SetPattern (tick 0) is
  // already past its time at the first tick.
  cases.push_back({"zero time", PatternList{Frames({{2, 0, 0}, {3, -4, 0}, {AnimFrame::kLoop, 0, 0}})},
                   {3, 2, 3, 2}});
  for (Case& c : cases) {
    ANIM_SEQUENCER sequencer;
    sequencer.SetPatterns(c.patterns);
    // The length of the expected list decides how many ticks run, so a longer list tests further.
    EXPECT_EQ(Ticks(sequencer, static_cast<int>(c.cells.size())), c.cells) << c.name;
  }
}

TEST(AnimSequencerTest, HoldFieldRefusesSetPatternWithoutForce) {
  ANIM_SEQUENCER sequencer;
  // The third value of frame {1, 3, 1} is the hold field: while that frame is current, SetPattern
  // needs its second argument non-zero.
  sequencer.SetPatterns(PatternList{Frames({{1, 3, 1}, {AnimFrame::kLoop, 0, 0}}), Frames({{2, 1, 0}, {AnimFrame::kLoop, 0, 0}})});
  EXPECT_EQ(sequencer.SetPattern(1, 0), 0);
  EXPECT_EQ(sequencer.Tick(), 1);
  EXPECT_EQ(sequencer.SetPattern(1, 1), 1);
  EXPECT_EQ(sequencer.GetCell(), 2);
  EXPECT_EQ(sequencer.Tick(), 2) << "the first tick after SetPattern shows frame 0";
  // Pattern 1 is current here and its frame has hold 0, so the unforced switch back is accepted.
  EXPECT_EQ(sequencer.SetPattern(0, 0), 1);
}

TEST(AnimSequencerTest, EmptySequencerAnswersZero) {
  ANIM_SEQUENCER sequencer;
  EXPECT_EQ(sequencer.Tick(), 0);
  EXPECT_EQ(sequencer.GetCell(), 0);
}

TEST(AnimSequencerTest, PatternWithoutClosingCodeNeverRunsPastItsEnd) {
  TempFolder folder;
  ReportCapture report;
  ANIM_SEQUENCER sequencer;
  sequencer.SetPatterns(PatternList{Frames({{4, 1, 0}, {5, 2, 0}})});
  EXPECT_EQ(Ticks(sequencer, 6), (std::vector<int>{4, 5, 5, 5, 5, 5}));
  EXPECT_TRUE(report.closes().empty()) << "no bad index, the window stays open";
  ASSERT_EQ(report.Lines().size(), 1u) << "one report line, not one per tick";
}

TEST(AnimSequencerTest, JumpToAMissingPatternIsGuarded) {
  TempFolder folder;
  ReportCapture report;
  ANIM_SEQUENCER sequencer;
  // Only pattern 0 exists, so the jump to 7 has no target: ticks 2 and 3 answer 0, yet they share
  // a single report line.
  sequencer.SetPatterns(PatternList{Frames({{1, 1, 0}, {AnimFrame::kJump, 7, 0}})});
  EXPECT_EQ(Ticks(sequencer, 3), (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(report.closes().empty());
  EXPECT_EQ(report.Lines().size(), 1u);
}

}  // namespace
