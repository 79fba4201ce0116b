// Showing a file's folder: the opener receives the folder, never a command line.

#include "platform/ui/file_manager.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OpenerScope {
 public:
  OpenerScope() {
    SetFolderOpener([this](const std::string& folder) {
      m_folders.push_back(folder);
      return true;
    });
  }
  ~OpenerScope() { SetFolderOpener(nullptr); }
  const std::vector<std::string>& folders() const { return m_folders; }

 private:
  std::vector<std::string> m_folders;
};

TEST(FileManager, OpensTheFolderThatHoldsTheFile) {
  TempFolder folder;
  folder.WriteBytes(u8"Csv/a b;rm -rf ~.csv", "");
  OpenerScope opener;
  ASSERT_TRUE(ShowInFileManager("csv\\a b;rm -rf ~.csv"));
  ASSERT_EQ(opener.folders().size(), 1u);
  EXPECT_EQ(opener.folders()[0], folder.path() + "/Csv");
}

TEST(FileManager, AMissingFolderIsNotOpened) {
  TempFolder folder;
  OpenerScope opener;
  EXPECT_FALSE(ShowInFileManager("nowhere\\x.csv"));
  EXPECT_FALSE(ShowInFileManager(""));
  EXPECT_TRUE(opener.folders().empty());
}

}  // namespace
