/*
 * Steps a read position through queued lines, wrapping to 0 at the end without removing any line.
 */
#include "game/rules/battle/TextQueue.h"

bool TextQueue::Next() {
  ++m_nPos;
  if (m_nPos < m_Lines.count()) return false;
  m_nPos = 0;
  return true;
}

void TextQueue::Clear() {
  m_Lines.clear();
  m_nPos = 0;
}

std::string TextQueue::Current() const {
  return m_nPos >= 0 && m_nPos < m_Lines.count() ? m_Lines[static_cast<std::size_t>(m_nPos)] : std::string();
}
