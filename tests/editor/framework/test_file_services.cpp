// The file dialogs through the responder (buffers, name lists, the current folder), showing a
// file in the file manager, the cursors and the tool-bar record.

#include "editor/framework/TOOL_BUTTON.h"
#include "editor/framework/file_services.h"
#include "platform/fs/file_system.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/file_manager.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Label and pattern alternate, each ended by a NUL, and an empty string ends the list. The length
// is therefore not that of the first C string, and code that copies the filter must go by the
// double NUL.
const char kFilter[] = "画像\0*.png;*.bmp\0\0";

class FileServices : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GetCurrentFolder(before_));
    // The responder stands in for the user: it keeps a copy of each request for the test to
    // inspect and answers with whatever `answer_` holds at that moment. An empty `answer_` acts as
    // Cancel. It captures `this`, so TearDown has to take it out before the fixture is destroyed.
    SetFileDialogResponder([this](const FileDialogRequest& request) {
      requests_.push_back(request);
      FileDialogAnswer answer;
      answer.hostPaths = answer_;
      return answer;
    });
  }
  void TearDown() override {
    SetFileDialogResponder(nullptr);
    std::string after;
    ASSERT_TRUE(GetCurrentFolder(after));
    // Checked after every test of the fixture: no call, cancelled or not, may leave the process in
    // another folder.
    EXPECT_EQ(after, before_);
  }
  TempFolder folder_;
  std::string before_;
  std::vector<std::string> answer_;
  std::vector<FileDialogRequest> requests_;
};

TEST_F(FileServices, CancelLeavesAnEmptyBufferAndTheListAlone) {
  // The old text must neither be proposed to the user nor survive the cancel.
  char buffer[260] = "old name";
  VECTOR_CLASS<std::string> names;
  names.push_back("kept");
  EXPECT_FALSE(OpenFileDialog(nullptr, buffer, sizeof buffer, "image", "開く", kFilter, "png", 1, &names));
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(names.size(), 1u);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_TRUE(requests_[0].proposedName.empty());
  // The mask limits the check to these three bits, so other flags may be set freely.
  EXPECT_EQ(requests_[0].flags & (OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT),
            OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT);
}

TEST_F(FileServices, MultipleChoicesBecomeFullPathsInOrder) {
  std::string folder;
  ASSERT_TRUE(GetCurrentFolder(folder));
  for (const char* name : {"image/b.png", "image/a.png", "image/c.bmp", "image/one.png"}) folder_.WriteBytes(name, "");
  // b comes before a to show that the order of choice is kept, not sorted. The relative host paths
  // with forward slashes come back as the current folder plus backslashes.
  answer_ = {"image/b.png", "image/a.png", "image/c.bmp"};
  char buffer[1024];
  VECTOR_CLASS<std::string> names;
  ASSERT_TRUE(OpenFileDialog(nullptr, buffer, sizeof buffer, "image", "開く", kFilter, "png", 1, &names));
  EXPECT_EQ(names, (VECTOR_CLASS<std::string>{folder + "\\image\\b.png", folder + "\\image\\a.png",
                                               folder + "\\image\\c.bmp"}));

  answer_ = {"image/one.png"};
  // A fresh list, so that the comparison sees this call's result alone. With one choice the buffer
  // itself holds the full path too.
  VECTOR_CLASS<std::string> single;
  ASSERT_TRUE(OpenFileDialog(nullptr, buffer, sizeof buffer, "image", "開く", kFilter, "png", 1, &single));
  EXPECT_EQ(single, VECTOR_CLASS<std::string>{folder + "\\image\\one.png"});
  EXPECT_EQ(std::string(buffer), folder + "\\image\\one.png");
}

TEST_F(FileServices, SaveProposesTheBufferOnlyWhenKept) {
  answer_ = {"csv/Skill01.csv"};
  char buffer[260] = "csv\\Skill01.csv";
  ASSERT_TRUE(SaveFileDialog(nullptr, buffer, "csv", "保存", kFilter, "csv", 1));
  ASSERT_EQ(requests_.size(), 1u);
  // The buffer's backslash has become the host's forward slash in the request.
  EXPECT_EQ(requests_[0].proposedName, "csv/Skill01.csv");
  EXPECT_TRUE(requests_[0].save);
  EXPECT_TRUE(requests_[0].flags & OFN_OVERWRITEPROMPT);
  ASSERT_TRUE(SaveFileDialog(nullptr, buffer, "csv", "保存", kFilter, "csv", 0));
  EXPECT_TRUE(requests_[1].proposedName.empty());
  answer_.clear();
  EXPECT_FALSE(SaveFileDialog(nullptr, buffer, "csv", "保存", kFilter, "csv", 0));
}

TEST_F(FileServices, ShowInExplorerHandsOverTheFolderOnly) {
  // The shell characters in the name would show up in `opened` if more than the folder were passed
  // on.
  folder_.WriteBytes("csv/x;rm -rf ~ $(id).csv", "");
  std::vector<std::string> opened;
  SetFolderOpener([&](const std::string& folder) {
    opened.push_back(folder);
    return true;
  });
  EXPECT_TRUE(ShowInExplorer("csv\\x;rm -rf ~ $(id).csv", nullptr));
  // The folder does not exist, so the answer is false and the opener is not called, which leaves
  // one entry in `opened`.
  EXPECT_FALSE(ShowInExplorer("nowhere\\x.csv", nullptr));
  SetFolderOpener(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], folder_.path() + "/csv");
}

TEST(SmallServices, WaitAndArrowCursors) {
  SetWaitCursor();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetArrowCursor();
  // The arrow is the absence of an override, not a second one on top; a leftover would last into
  // later tests of the process.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(SmallServices, ClearToolButtonZeroesTheWholeRecord) {
  TOOL_BUTTON record;
  // A nonzero fill makes any byte that the clearing misses visible, padding included.
  std::memset(&record, 0xAB, sizeof record);
  ClearToolButton(&record);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  for (std::size_t i = 0; i < sizeof record; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

}  // namespace
