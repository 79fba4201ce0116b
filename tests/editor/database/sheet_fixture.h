#pragma once
// A database sheet opened over a project in a temporary folder, as the frame's database command
// opens it: a registered stand-in window for the Editor's other windows, the registry, clicks
// on the sheet's tabs and buttons, and the bytes of every database file.

#include "editor/database/PROP_DATABASE.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/box_recorder.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

class QImage;

class DatabaseSheetTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Copies the generated sample into the project folder and loads it as the Editor's start-up does.
  void UseSample();
  // Writes every database list of the program (as it stands) into the project folder.
  void WriteProjectFiles();
  void Open();
  // One pass of the Editor's loop: the registry's filter sees a message.
  bool Filter();
  void ChooseTab(int index);
  void PressSheetButton(int id);
  // A click on a page's button, delivered as the button's notification.
  void Click(DLG_CLASS& page, WORD id);
  DLG_CLASS& Page(int index) const;
  // Saves the sheet as it stands into the build's test_output folder under `name` and answers
  // the picture.
  QImage SaveSheetPicture(const std::string& name);
  std::map<std::string, std::string> DatabaseFiles() const;

  std::unique_ptr<TempFolder> folder_;
  WND_MANAGER registry_;
  std::unique_ptr<DLG_FWTEST> other_;  // stands for the Editor's other windows
  std::unique_ptr<BoxRecorder> boxes_;  // made after the window layer, which installs its own
  PROP_DATABASE* sheet_ = nullptr;
};

// The sheet opened on one page, of class P at tab `Tab`.
template <class P, int Tab>
class DatabasePageTest : public DatabaseSheetTest {
 protected:
  void OpenPage() {
    Open();
    ChooseTab(Tab);
    page_ = static_cast<P*>(&Page(Tab));
    ASSERT_NE(page_->m_hWnd, nullptr);
  }
  HWND Item(WORD id) const { return GetDlgItem(page_->m_hWnd, id); }

  P* page_ = nullptr;
};

// The 16 files the save-all writes, in "data\database\".
extern const char* const kSaveAllFiles[16];
