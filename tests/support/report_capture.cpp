#include "tests/support/report_capture.h"

#include "shared/log/report_log.h"

#include <fstream>
#include <sstream>

ReportCapture::ReportCapture() {
  CreateReportFile("Report_Test.txt");
  SetMainWindowCloser([this](CloseStyle style) { m_closes.push_back(style); });
}

ReportCapture::~ReportCapture() { SetMainWindowCloser(nullptr); }

std::string ReportCapture::Raw() const {
  std::ifstream in("Report_Test.txt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> ReportCapture::Lines() const {
  std::vector<std::string> lines;
  std::string raw = Raw();
  std::size_t start = 0;
  while (start < raw.size()) {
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
