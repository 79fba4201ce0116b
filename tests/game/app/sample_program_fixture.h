#pragma once
// A test of the real Game program on a fresh copy of the sample project in the test's own
// folder, with a runtime folder of its own (no other Game on the machine counts as running).

#include "tests/game/app/game_process.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SampleProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project = folder.path() + "/project";
    ASSERT_TRUE(CopySampleProject(project));
  }
  std::vector<std::string> Report() const { return ReadLogLines(project + "/Report_Game.txt"); }

  PrivateRuntimeFolder runtime;
  TempFolder folder;
  std::string project;
};
