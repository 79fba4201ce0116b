#pragma once
// A fixture project for the Editor's tests: the generated sample project copied into the test's
// own temporary folder (the current directory while the test runs) and loaded the way the
// Editor's start-up loads it (PrepareProjectFolder, LoadConfigAndProject). Message boxes are
// recorded and answered with their default button. A test may change the copy before loading
// it: derive, override ChangeProject and leave LoadAtSetUp true, or call LoadEditorProject
// itself.

#include "shared/files/cSerial.h"
#include "shared/files/cSerial_templates.h"
#include "shared/records/cStage.h"
#include "shared/records/record_checks.h"
#include "tests/editor/framework/box_recorder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Rewrites a record file of a project copy with `change` applied and the load's repairs held, so
// that the file keeps what a designer's older files or a shrunk list leave behind.
template <class Change>
void RewriteStageFile(const std::string& path, Change change) {
  HoldRepairs hold;
  cStage stage;
  ASSERT_TRUE(stage.LoadFile(path));
  change(stage);
  ASSERT_TRUE(stage.SaveFile(path));
}
template <class T, class Change>
void RewriteListFile(const std::string& path, Change change) {
  HoldRepairs hold;
  VECTOR_CLASS<T> list;
  ASSERT_TRUE(LoadVectorFile(list, path));
  change(list);
  ASSERT_TRUE(SaveVectorFile(list, path));
}
// The sample's first stage given an event action line that the project check reports: its
// clearing event at (18, 14) gets a second page, its stage clear and then the opening's message
// (the event at (19, 14)) showing picture 99.
void AddMessageWithMissingPicture(cStage& stage);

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
