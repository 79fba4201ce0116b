/*
 * Turns animation records into frame-row texts and into the pattern list that the preview plays.
 * One template per job serves both character and effect frames, and nothing is kept between calls.
 */
#include "editor/database/animation_rules.h"

#include "shared/records/cCharaAnimPat.h"
#include "shared/records/cEffectAnimPat.h"

namespace {

void AppendMove(std::string& text, const char* axis, int move) {
  if (move == 0) return;
  text += axis;
  // std::to_string writes the minus itself, so only a positive move needs a sign: 3 gives "+3", -3
  // gives "-3".
  if (move > 0) text += "+";
  text += std::to_string(move);
}

template <class Frame>
std::string MoveFrameText(const Frame& frame) {
  std::string text = std::to_string(frame.m_nCell) + "-" + std::to_string(frame.m_nTime);
  AppendMove(text, " X", frame.m_nMoveX);
  AppendMove(text, " Y", frame.m_nMoveY);
  return text;
}

template <class Frame>
ANIM_SEQUENCER::PatternList PatternsOf(const VECTOR_CLASS<Frame>& frames) {
  ANIM_SEQUENCER::Pattern pattern;
  // One entry more than the frames: four frames fill entries 0 to 3, and entry 4 takes the loop
  // code.
  pattern.resize(static_cast<std::size_t>(frames.count()) + 1);
  for (int i = 0; i < frames.count(); ++i) {
    pattern[static_cast<std::size_t>(i)].cell = frames[static_cast<std::size_t>(i)].m_nCell;
    pattern[static_cast<std::size_t>(i)].time = frames[static_cast<std::size_t>(i)].m_nTime;
  }
  // An animation without frames yields just this entry, so the pattern is never empty.
  pattern[static_cast<std::size_t>(frames.count())].cell = AnimFrame::kLoop;
  ANIM_SEQUENCER::PatternList patterns;
  patterns.push_back(pattern);
  return patterns;
}

}  // namespace

std::string CharaFrameText(const cCharaAnim& frame) {
  std::string text = MoveFrameText(frame);
  if (frame.m_bEffectStart) text += " エフェクト開始";
  return text;
}

std::string EffectFrameText(const cEffectAnim& frame) { return MoveFrameText(frame); }

ANIM_SEQUENCER::PatternList PreviewPatterns(const cCharaAnimPat& animation) { return PatternsOf(animation.m_vFrames); }

ANIM_SEQUENCER::PatternList PreviewPatterns(const cEffectAnimPat& animation) {
  return PatternsOf(animation.m_vFrames);
}
