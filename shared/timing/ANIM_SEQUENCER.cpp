/*
 * Steps through animation patterns by a pattern index, a frame index and a count of ticks spent on
 * the frame. Tick advances them and resolves control codes, while GetCell reads the position
 * without moving it. Both go through Current, whose null answer for a bad position becomes cell 0.
 */
#include "shared/timing/ANIM_SEQUENCER.h"

#include "shared/log/report_log.h"

ANIM_SEQUENCER& ANIM_SEQUENCER::SetPatterns(const PatternList& patterns) {
  m_Patterns = patterns;
  m_nPattern = m_nFrame = m_nTick = 0;
  m_bReported = false;
  return *this;
}

int ANIM_SEQUENCER::SetPattern(int pattern, int force) {
  if (!force) {
    const AnimFrame* current = Current();
    if (current && current->hold) return 0;
  }
  // The index is not checked here; a bad one makes Current answer null, and the next Tick reports
  // it.
  m_nPattern = pattern;
  m_nFrame = 0;
  m_nTick = 0;
  return 1;
}

const AnimFrame* ANIM_SEQUENCER::Current() const {
  if (m_nPattern < 0 || m_nPattern >= m_Patterns.count()) return nullptr;
  const Pattern& frames = m_Patterns[static_cast<std::size_t>(m_nPattern)];
  if (m_nFrame < 0 || m_nFrame >= frames.count()) return nullptr;
  return &frames[static_cast<std::size_t>(m_nFrame)];
}

void ANIM_SEQUENCER::ReportBadPosition(const char* what) {
  if (m_bReported) return;
  m_bReported = true;
  WriteReport("ANIM_SEQUENCER: %s (pattern %d, frame %d)", what, m_nPattern, m_nFrame);
}

int ANIM_SEQUENCER::Tick() {
  if (m_Patterns.empty()) return 0;
  const AnimFrame* current = Current();
  if (!current) {
    ReportBadPosition("no such pattern or frame");
    return 0;
  }
  ++m_nTick;
  // A frame with time 3 stays for counts 1 to 3; the fourth tick moves on and counts as the new
  // frame's first.
  if (current->time < m_nTick) {
    const Pattern& frames = m_Patterns[static_cast<std::size_t>(m_nPattern)];
    if (m_nFrame + 1 >= frames.count()) {
      // A pattern without a closing code: stay on its last frame rather than run past it.
      ReportBadPosition("pattern has no closing code");
      m_nTick = 1;
      return current->cell;
    }
    ++m_nFrame;
    m_nTick = 1;
    const AnimFrame& next = frames[static_cast<std::size_t>(m_nFrame)];
    if (next.cell == AnimFrame::kJump)
      SetPattern(next.time, 1);
    else if (next.cell == AnimFrame::kLoop)
      m_nFrame = 0;
    else if (next.cell == AnimFrame::kHold)
      --m_nFrame;
  }
  current = Current();
  if (!current) {
    ReportBadPosition("jump to a pattern that does not exist");
    return 0;
  }
  return current->cell;
}

int ANIM_SEQUENCER::GetCell() const {
  const AnimFrame* current = Current();
  return current ? current->cell : 0;
}
