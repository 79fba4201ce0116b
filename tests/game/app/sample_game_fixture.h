#pragma once
// The Game's real start-up (InitGame with every scene registered) on a copy of the generated
// sample project, in the test's own folder with a hidden game window; message boxes are
// recorded and answered with `boxAnswer`. The tear-down undoes what start-up left in the
// program-wide objects, so one test program can start the Game again and again.

#include "shared/boxes/message_box.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct RecordedBox {
  std::string text;
  std::string caption;
  UINT type;
};

class RecordingBoxes : public MessageBoxBackend {
 public:
  int Show(HWND, const std::string& text, const std::string& caption, UINT type) override {
    shown.push_back({text, caption, type});
    return (type & 0xF) == MB_OK ? IDOK : answer;
  }
  std::vector<RecordedBox> shown;
  int answer = IDYES;
};

class SampleGameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The project folder (the current directory while the test runs).
  std::string ProjectPath() const { return folder.path() + "/project"; }
  // A PNG path in the build tree's picture folder (not part of the sources).
  static std::string OutputPng(const std::string& name);

  PrivateRuntimeFolder runtime;
  TempFolder folder;
  ReportCapture report;
  RecordingBoxes boxes;
  HWND window = nullptr;
};
