#pragma once
// Points the report log at a fresh file of a private temporary folder (tests of one program run
// in parallel processes that share their working folder) and reads its lines back, and records
// the main-window closes that bad indices cause.

#include "shared/containers/bad_index.h"

#include <string>
#include <vector>

class ReportCapture {
 public:
  ReportCapture();
  ~ReportCapture();

  // The report's lines without their CR LF ends.
  std::vector<std::string> Lines() const;
  // The whole file as written.
  std::string Raw() const;
  // The first line a bounds-checked list wrote for a bad index ("err V[...", "err L[..."), or "".
  std::string FirstBadIndexLine() const;

  const std::vector<CloseStyle>& closes() const { return m_closes; }

 private:
  std::string m_folder;
  std::string m_path;
  std::vector<CloseStyle> m_closes;
};
