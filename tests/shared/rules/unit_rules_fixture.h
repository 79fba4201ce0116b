#pragma once
// Set-up of the unit rule tests: a project with classes and skill lists the rules can see, a
// fresh system record (restored afterwards) and a captured report log.

#include "shared/records/cSystem.h"
#include "tests/shared/records/record_test_util.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

class UnitRulesTest : public ::testing::Test {
 protected:
  UnitRulesTest() : m_savedSystem(CurrentSystem()) {
    CurrentSystem() = cSystem();
    project.AddClasses(3, 30);
    project.Attach();
  }
  ~UnitRulesTest() override { CurrentSystem() = m_savedSystem; }

  cSystem& system() { return CurrentSystem(); }
  cClass& classAt(int index) { return project.classes[static_cast<std::size_t>(index)]; }
  cSkillList& listAt(int index) { return project.skillLists[static_cast<std::size_t>(index)]; }
  cSkill& skillAt(int list, int skill) {
    return listAt(list).m_Skills[static_cast<std::size_t>(skill)];
  }

  bool Reported(const std::string& part) const {
    for (const std::string& line : report.Lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  ProjectFixture project;
  TempFolder folder;
  ReportCapture report;

 private:
  cSystem m_savedSystem;
};
