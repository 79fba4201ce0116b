// Creating the data folder from the template folder: when it asks, what Yes and No do, and that
// a failed copy leaves the project as it was, a user's own file named "data" included.

#include "platform/fs/file_system.h"
#include "platform/text/cp932.h"
#include "shared/boxes/message_box.h"
#include "shared/project/default_data.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Answers every box with a fixed button and records what it was asked.
class AnsweringBoxes : public MessageBoxBackend {
 public:
  explicit AnsweringBoxes(int answer) : m_answer(answer) { m_previous = SetMessageBoxBackend(this); }
  ~AnsweringBoxes() override { SetMessageBoxBackend(m_previous); }
  int Show(HWND, const std::string& text, const std::string& caption, UINT type) override {
    texts.push_back(Cp932ToUtf8(text));
    captions.push_back(Cp932ToUtf8(caption));
    types.push_back(type);
    return m_answer;
  }
  std::vector<std::string> texts, captions;
  std::vector<UINT> types;

 private:
  int m_answer;
  MessageBoxBackend* m_previous = nullptr;
};

class DefaultDataTest : public ::testing::Test {
 protected:
  // A template folder with a file and a sub-folder.
  void MakeTemplate() {
    ASSERT_TRUE(CreateFolder("default"));
    ASSERT_TRUE(CreateFolder("default\\database"));
    folder.WriteBytes("default/GValInfo.dat", "names");
    folder.WriteBytes("default/database/System.dat", "system");
  }
  TempFolder folder;
  ReportCapture report;
};

TEST_F(DefaultDataTest, ExistingDataFolderIsUsedWithoutAQuestion) {
  MakeTemplate();
  ASSERT_TRUE(CreateFolder("data"));
  AnsweringBoxes boxes(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(folder.ReadBytes("data/GValInfo.dat"), "");
}

TEST_F(DefaultDataTest, WithoutTemplateNothingIsAsked) {
  AnsweringBoxes boxes(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_FALSE(PathExists("data"));
}

TEST_F(DefaultDataTest, YesCopiesTheTemplateWhole) {
  MakeTemplate();
  AnsweringBoxes boxes(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], u8"データが存在しません！デフォルトデータを作成しますか？\n");
  EXPECT_EQ(boxes.captions[0], u8"デフォルトデータ作成の確認");
  EXPECT_EQ(boxes.types[0] & 0xF, MB_YESNO);
  EXPECT_EQ(folder.ReadBytes("data/GValInfo.dat"), "names");
  EXPECT_EQ(folder.ReadBytes("data/database/System.dat"), "system");
  EXPECT_EQ(folder.ReadBytes("default/database/System.dat"), "system");
}

TEST_F(DefaultDataTest, NoChangesNothing) {
  MakeTemplate();
  AnsweringBoxes boxes(IDNO);
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_FALSE(PathExists("data"));
}

TEST_F(DefaultDataTest, FailedCopyLeavesNoDataFolder) {
  MakeTemplate();
  // A FIFO cannot be copied, whoever runs the test.
  const std::string fifo = folder.path() + "/default/database/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  AnsweringBoxes boxes(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  EXPECT_FALSE(PathExists("data"));
  EXPECT_EQ(folder.ReadBytes("default/GValInfo.dat"), "names");
}

TEST_F(DefaultDataTest, UsersFileNamedDataIsKept) {
  MakeTemplate();
  folder.WriteBytes("data", "my notes");
  for (int answer : {IDYES, IDNO}) {
    AnsweringBoxes boxes(answer);
    EXPECT_EQ(CreateDefaultData(nullptr), 0) << answer;
    EXPECT_EQ(boxes.texts.size(), 1u) << answer;  // a file is not a data folder: the question comes
    EXPECT_TRUE(IsRegularFile("data"));
    EXPECT_EQ(folder.ReadBytes("data"), "my notes");
  }
}

}  // namespace
