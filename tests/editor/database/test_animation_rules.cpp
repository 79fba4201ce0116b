// The animation pages' rules without a window: frame row texts, the pattern the preview plays
// and how the sequencer walks it tick by tick, and the cut of a cell at its sheet's edge.

#include "editor/database/anim_preview.h"
#include "editor/database/animation_rules.h"
#include "shared/records/cCharaAnimPat.h"
#include "shared/records/cEffectAnimPat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FrameCase {
  int cell, time, moveX, moveY, effectStart;
  const char* chara;
  const char* effect;
};

cCharaAnim CharaFrame(int cell, int time, int moveX = 0, int moveY = 0, int effectStart = 0) {
  cCharaAnim frame;
  frame.m_nCell = cell;
  frame.m_nTime = time;
  frame.m_nMoveX = moveX;
  frame.m_nMoveY = moveY;
  frame.m_bEffectStart = effectStart;
  return frame;
}

cCharaAnimPat CharaAnimation(const std::vector<cCharaAnim>& frames) {
  cCharaAnimPat animation;
  animation.m_vFrames.clear();
  for (const cCharaAnim& frame : frames) animation.m_vFrames.push_back(frame);
  return animation;
}

// The cells the sequencer answers for `ticks` ticks after a load.
std::vector<int> Cells(int ticks) {
  std::vector<int> cells;
  for (int i = 0; i < ticks; ++i) cells.push_back(PreviewSequencer().Tick());
  return cells;
}

}  // namespace

TEST(AnimationRulesTest, FrameRowTexts) {
  const FrameCase cases[] = {
      {0, 1, 0, 0, 0, "0-1", "0-1"},
      {2, 4, 5, 0, 0, "2-4 X+5", "2-4 X+5"},
      {3, 8, -12, 0, 1, "3-8 X-12 エフェクト開始", "3-8 X-12"},
      {1, 2, 0, -3, 0, "1-2 Y-3", "1-2 Y-3"},
      {640, 999, 640, 480, 1, "640-999 X+640 Y+480 エフェクト開始", "640-999 X+640 Y+480"},
      {7, 0, -640, -480, 0, "7-0 X-640 Y-480", "7-0 X-640 Y-480"},
  };
  for (const FrameCase& c : cases) {
    EXPECT_EQ(CharaFrameText(CharaFrame(c.cell, c.time, c.moveX, c.moveY, c.effectStart)), c.chara);
    cEffectAnim effect;
    effect.m_nCell = c.cell;
    effect.m_nTime = c.time;
    effect.m_nMoveX = c.moveX;
    effect.m_nMoveY = c.moveY;
    effect.m_bInstantMove = 1;
    EXPECT_EQ(EffectFrameText(effect), c.effect);
  }
}

TEST(AnimationRulesTest, PreviewPatternIsTheCellsThenTheReturnCode) {
  cCharaAnimPat animation = CharaAnimation({CharaFrame(4, 8, 16, 3, 1), CharaFrame(5, 0)});
  ANIM_SEQUENCER::PatternList patterns = PreviewPatterns(animation);
  ASSERT_EQ(patterns.count(), 1);
  const ANIM_SEQUENCER::Pattern& pattern = patterns[0];
  ASSERT_EQ(pattern.count(), 3);
  EXPECT_EQ(pattern[0].cell, 4);
  EXPECT_EQ(pattern[0].time, 8);
  EXPECT_EQ(pattern[0].hold, 0);
  EXPECT_EQ(pattern[1].cell, 5);
  EXPECT_EQ(pattern[1].time, 0);
  EXPECT_EQ(pattern[2].cell, AnimFrame::kLoop);
  EXPECT_EQ(pattern[2].time, 0);

  cEffectAnimPat effect;
  effect.m_vFrames[0].m_nCell = 9;
  effect.m_vFrames[0].m_nTime = 2;
  ANIM_SEQUENCER::PatternList one = PreviewPatterns(effect);
  ASSERT_EQ(one[0].count(), 2);
  EXPECT_EQ(one[0][0].cell, 9);
  EXPECT_EQ(one[0][1].cell, AnimFrame::kLoop);
}

TEST(AnimationRulesTest, PreviewPlaysEachFrameForItsTimeInTicks) {
  SetPreviewChara(CharaAnimation({CharaFrame(1, 3), CharaFrame(2, 1)}));
  EXPECT_EQ(Cells(12), (std::vector<int>{1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 2}));

  // Display time 0 counts as one tick; a single frame of time 0 shows continuously.
  SetPreviewChara(CharaAnimation({CharaFrame(6, 0)}));
  EXPECT_EQ(Cells(5), (std::vector<int>{6, 6, 6, 6, 6}));
  SetPreviewChara(CharaAnimation({CharaFrame(3, 0), CharaFrame(4, 2)}));
  EXPECT_EQ(Cells(7), (std::vector<int>{4, 4, 3, 4, 4, 3, 4}));

  // A load restarts from the first frame, whatever was playing.
  SetPreviewChara(CharaAnimation({CharaFrame(1, 3), CharaFrame(2, 1)}));
  Cells(3);
  cEffectAnimPat effect;
  effect.m_vFrames[0].m_nCell = 8;
  effect.m_vFrames[0].m_nTime = 1;
  effect.m_vFrames.push_back(effect.m_vFrames[0]);
  effect.m_vFrames[1].m_nCell = 9;
  SetPreviewEffect(effect);
  EXPECT_EQ(PreviewSequencer().GetCell(), 8);
  EXPECT_EQ(Cells(4), (std::vector<int>{8, 9, 8, 9}));
}

TEST(AnimationRulesTest, CellsAreCutAtTheSheetEdge) {
  struct Case {
    int width, height, x, y, size;
    bool inside;
    CellClip clip;
  } cases[] = {
      {480, 960, 0, 48, 48, true, {0, 48, 48, 48}},       // wholly inside
      {480, 960, 432, 0, 48, true, {432, 0, 48, 48}},     // the last column
      {500, 960, 480, 0, 48, true, {480, 0, 20, 48}},     // half past the right edge
      {480, 100, 0, 96, 48, true, {0, 96, 48, 4}},        // past the bottom
      {480, 960, 480, 0, 48, false, {}},                  // just past the right edge
      {480, 960, 640 * 48, 0, 48, false, {}},             // the highest cell number
      {480, 960, -48, 0, 48, false, {}},
      {480, 960, -16, 0, 48, true, {0, 0, 32, 48}},
      {0, 0, 0, 0, 64, false, {}},                        // no sheet
  };
  for (const Case& c : cases) {
    CellClip clip{-1, -1, -1, -1};
    EXPECT_EQ(ClipCell(c.width, c.height, c.x, c.y, c.size, &clip), c.inside) << c.x << "," << c.y;
    if (!c.inside) continue;
    EXPECT_EQ(clip.x, c.clip.x) << c.x;
    EXPECT_EQ(clip.y, c.clip.y) << c.x;
    EXPECT_EQ(clip.width, c.clip.width) << c.x;
    EXPECT_EQ(clip.height, c.clip.height) << c.x;
  }
}
