#pragma once
// What the animation pages decide without a window: the text of a frame row and the one-pattern
// list that the preview plays.

#include "shared/timing/ANIM_SEQUENCER.h"

#include <string>

class cCharaAnim;
class cCharaAnimPat;
class cEffectAnim;
class cEffectAnimPat;

// "cell-time", then " X+n"/" X-n" and " Y+n"/" Y-n" for moves other than 0; a character frame
// ends with " エフェクト開始" when the effect starts at it.
std::string CharaFrameText(const cCharaAnim& frame);
std::string EffectFrameText(const cEffectAnim& frame);

// One pattern: (cell, time, 0) per frame, then the code that returns to the first frame. The
// moves and flags take no part: the preview shows the cells in place.
ANIM_SEQUENCER::PatternList PreviewPatterns(const cCharaAnimPat& animation);
ANIM_SEQUENCER::PatternList PreviewPatterns(const cEffectAnimPat& animation);
