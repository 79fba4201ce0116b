#pragma once
// A fixture project for the Editor's tests: the generated sample project copied into the test's
// own temporary folder (the current directory while the test runs) and loaded the way the
// Editor's start-up loads it (PrepareProjectFolder, LoadConfigAndProject). Message boxes are
// recorded and answered with their default button. A test may change the copy before loading
// it: derive, override ChangeProject and leave LoadAtSetUp true, or call LoadEditorProject
// itself.

#include "tests/editor/framework/box_recorder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Copies the generated sample project into `folder` (a host path).
void CopySampleProject(const std::string& folder);
// The start-up's project steps in the current directory; answers whether the Editor may go on.
bool LoadEditorProject();

class EditorProjectTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs after the copy and before the load.
  virtual void ChangeProject() {}
  // The host path of a project file given with '\' separators.
  std::string HostPath(const std::string& projectPath) const;

  bool loadAtSetUp = true;
  std::unique_ptr<TempFolder> folder;
  std::unique_ptr<BoxRecorder> boxes;
};
