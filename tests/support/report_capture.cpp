/*
 * Redirects the report log and the main-window closer for the lifetime of one object. Every read
 * opens the file anew, so it shows what has reached the file by then.
 */
#include "tests/support/report_capture.h"

#include "shared/log/report_log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

ReportCapture::ReportCapture() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dravenfold-report-XXXXXX").string();
  // mkdtemp fills in the pattern. If it fails, m_folder stays empty, the report goes to the
  // current folder and the destructor removes nothing.
  if (mkdtemp(pattern.data())) m_folder = pattern;
  m_path = m_folder.empty() ? "Report_Test.txt" : m_folder + "/Report_Test.txt";
  CreateReportFile(m_path);
  SetMainWindowCloser([this](CloseStyle style) { m_closes.push_back(style); });
}

ReportCapture::~ReportCapture() {
  // The closer captured `this`, so it has to go before the members do.
  SetMainWindowCloser(nullptr);
  if (!m_folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
}

std::string ReportCapture::Raw() const {
  std::ifstream in(m_path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ReportCapture::FirstBadIndexLine() const {
  for (const std::string& line : Lines())
    if (line.find("err V[") != std::string::npos || line.find("err L[") != std::string::npos) return line;
  return "";
}

std::vector<std::string> ReportCapture::Lines() const {
  std::vector<std::string> lines;
  std::string raw = Raw();
  std::size_t start = 0;
  while (start < raw.size()) {
    // "a\r\nb" gives "a" and "b"; "a\r\n" gives only "a", with no empty line after it. Blank lines
    // in between are kept.
    std::size_t end = raw.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(raw.substr(start));
      break;
    }
    lines.push_back(raw.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}
