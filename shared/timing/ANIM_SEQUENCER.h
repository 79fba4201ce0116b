#pragma once
// Plays a list of animation patterns one tick at a time, following the hold, loop and jump
// codes. Owned by whatever animates (a battle character, an editor preview).

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/timing/AnimFrame.h"

class ANIM_SEQUENCER {
 public:
  using Pattern = VECTOR_CLASS<AnimFrame, CloseStyle::PostClose>;
  using PatternList = VECTOR_CLASS<Pattern, CloseStyle::PostClose>;

  ANIM_SEQUENCER() = default;

  // Replaces the patterns by a copy and starts pattern 0 from its first frame.
  ANIM_SEQUENCER& SetPatterns(const PatternList& patterns);
  // 1, or 0 when refused (without force, while the current frame has its hold field set).
  int SetPattern(int pattern, int force);
  // Advances one tick and answers the cell to show.
  int Tick();
  // The current frame's cell.
  int GetCell() const;

  int pattern() const { return m_nPattern; }
  int frame() const { return m_nFrame; }

 private:
  // The current frame, or null when the current pattern or frame does not exist.
  const AnimFrame* Current() const;
  void ReportBadPosition(const char* what);

  PatternList m_Patterns;
  int m_nPattern = 0;
  int m_nFrame = 0;
  int m_nTick = 0;
  bool m_bReported = false;  // one report line per pattern set
};
