/*
 * Gives each test its own copy of the sample project. SetUp creates the folder and the box
 * recorder, copies the sample, lets the test alter it and then loads it unless loadAtSetUp is
 * false. A failed load reports the first recorded box text as its reason.
 */
#include "tests/editor/shell/editor_project_fixture.h"

#include "editor/shell/project_load.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

void CopySampleProject(const std::string& folder) {
  std::error_code error;
  fs::copy(DRAVENFOLD_SAMPLE_FOLDER, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  ASSERT_FALSE(error) << error.message();
  // What a run of either program leaves beside the project is not part of it.
  for (const char* left : {"Report_Editor.txt", "EC_Editor.txt", "Report_Game.txt", "EC_Game.txt", "e_data"})
    fs::remove_all(fs::path(folder) / left, error);
}

bool LoadEditorProject() { return PrepareProjectFolder() && LoadConfigAndProject(); }

void EditorProjectTest::SetUp() {
  folder = std::make_unique<TempFolder>();
  boxes = std::make_unique<BoxRecorder>();
  CopySampleProject(folder->path());
  // A failed ASSERT leaves just the function it stands in, so SetUp has to ask before going on.
  if (HasFatalFailure()) return;
  ChangeProject();
  if (HasFatalFailure() || !loadAtSetUp) return;
  ASSERT_TRUE(LoadEditorProject()) << (boxes->texts.empty() ? std::string() : boxes->texts.front());
}

void EditorProjectTest::TearDown() {
  boxes.reset();
  folder.reset();
}

std::string EditorProjectTest::HostPath(const std::string& projectPath) const {
  std::string path = projectPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  return (fs::path(folder->path()) / path).string();
}

void AddMessageWithMissingPicture(cStage& stage) {
  ASSERT_NE(stage.FindEventAt(19, 14), nullptr);
  ASSERT_NE(stage.FindEventAt(18, 14), nullptr);
  // A copy, so the opening's own message keeps its picture settings.
  cEventAct message = stage.FindEventAt(19, 14)->m_Pages[0].m_Acts[0];
  message.m_Params[16] = 1;
  message.m_Params[17] = 99;
  cEvent& event = *stage.FindEventAt(18, 14);
  // Copying the first page keeps its other settings; only the action list is rebuilt.
  cEventPage page = event.m_Pages[0];
  page.m_Acts.clear();
  page.m_Acts.push_back(event.m_Pages[0].m_Acts[event.m_Pages[0].m_Acts.count() - 1]);
  page.m_Acts.push_back(message);
  event.m_Pages.push_back(page);
}
