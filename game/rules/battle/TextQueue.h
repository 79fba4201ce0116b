#pragma once
// Lines shown one after another (a battle's messages and results) with a read position.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class TextQueue {
 public:
  void Push(const std::string& line) { m_Lines.push_back(line); }
  // Position + 1; past the last line it goes back to 0 and answers true.
  bool Next();
  void Clear();
  bool empty() const { return m_Lines.empty(); }
  int count() const { return m_Lines.count(); }
  // The line at the read position ("" when there is none).
  std::string Current() const;

  VECTOR_CLASS<std::string> m_Lines;
  int m_nPos = 0;
};
