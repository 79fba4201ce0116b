#pragma once
// Shared set-up of the system record tests: the data-version state, a project context with
// five backgrounds and three music entries, a report capture, and stream helpers.

#include "shared/records/ProjectContext.h"
#include "shared/records/cSystem.h"
#include "tests/shared/records/system_stream.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

class SystemRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDataVersionState(0);
    saved_ = CurrentProject();
    CurrentProject() = ProjectContext();
    CurrentProject().backCount = 5;
    CurrentProject().bgmCount = 3;
  }
  void TearDown() override {
    CurrentProject() = saved_;
    InitDataVersionState(0);
  }

  // Writes the record's stream (Save, so with its checks) to memory.
  static std::string Written(cSystem& record) {
    HANDLE file = MemoryCreateWrite();
    record.Save(file);
    std::string bytes = MemoryBytes(file);
    FileClose(file);
    return bytes;
  }

  // Loads a stream of data `version` into the record as a file of that version is loaded;
  // answers true when the read neither failed nor left bytes unread.
  static bool LoadStream(cSystem& record, const std::string& stream, int version) {
    nFileVersion = version;
    HANDLE file = MemoryOpenRead(stream);
    record.Load(file);
    bool whole = !FileFailed(file) && FileRemaining(file) == 0;
    FileClose(file);
    return whole;
  }

  TempFolder folder_;
  ReportCapture report_;

 private:
  ProjectContext saved_;
};
