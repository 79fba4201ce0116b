#pragma once
// What the skill CSV tests share: a message-box back-end that records every box and answers
// from a script, a test folder with its own report log, and the fixture skills.

#include "shared/boxes/message_box.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/cSkill.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

struct ShownBox {
  std::string text;
  std::string caption;
  UINT type;
};

class BoxRecorder : public MessageBoxBackend {
 public:
  std::vector<ShownBox> shown;
  std::deque<int> answers;  // taken one per box; IDOK once empty
  int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  std::vector<std::string> Texts() const;
};

class SkillCsvTest : public ::testing::Test {
 protected:
  SkillCsvTest();
  ~SkillCsvTest() override;

  // The report lines that begin with "CSV".
  std::vector<std::string> CsvReportLines() const;

  TempFolder folder;
  ReportCapture report;
  BoxRecorder boxes;

 private:
  MessageBoxBackend* m_previous = nullptr;
};

// The reserved skill 0 and two skills with hand-set values (skill 2 mostly at its defaults, with
// a comma in its name and quotes in its description).
VECTOR_CLASS<cSkill> FixtureSkills();

// Every field that the CSV columns carry, equal between two skills.
void ExpectSameTableFields(const cSkill& a, const cSkill& b);
