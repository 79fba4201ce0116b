// Message boxes over an answering back-end.

#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Checks the message box functions with a recording back-end in place of real boxes. The fixture
// installs an Answerer before a test and undoes the shared settings afterwards; a test may set
// `answer`, calls a box function, then compares the returned value or the recorded text, caption
// and type. Some tests change the route itself, with a full-screen hook or with no back-end at
// all, where the report tells what happened.
struct Shown {
  HWND owner;
  std::string text, caption;
  UINT type;
};

class Answerer : public MessageBoxBackend {
 public:
  int answer = IDOK;
  std::vector<Shown> shown;
  int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override {
    shown.push_back({owner, text, caption, type});
    return answer;
  }
};

// The back-end, the error-capture file and the hooks are set outside the fixture and outlive it.
// TearDown resets them because `answerer` is destroyed with the fixture and the hooks capture
// locals of a test body by reference.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { previous = SetMessageBoxBackend(&answerer); }
  void TearDown() override {
    SetMessageBoxBackend(previous);
    SetECFile(0, "");
    SetFullScreenBoxHook(nullptr, nullptr);
    SetPostCloseHook(nullptr);
  }
  TempFolder folder;
  ReportCapture report;
  Answerer answerer;
  MessageBoxBackend* previous = nullptr;
};

TEST_F(MessageBoxTest, ErrorBoxesHaveTheErrorCaption) {
  ErrorBoxF("%s が見つかりません (%d)", "bgm\\a.mid", 3);
  ASSERT_EQ(answerer.shown.size(), 1u);
  EXPECT_EQ(answerer.shown[0].caption, "エラー");
  EXPECT_EQ(answerer.shown[0].text, "bgm\\a.mid が見つかりません (3)");
  EXPECT_EQ(answerer.shown[0].type, MB_OK);
}

TEST_F(MessageBoxTest, ErrorCaptureBoxesDoNothingWhileTheLogIsOff) {
  std::string huge(5000, 'x');
  ECSP("%s", huge.c_str());
  ECMSP("%s", huge.c_str());
  EXPECT_TRUE(answerer.shown.empty());
  EXPECT_EQ(folder.ReadBytes("ec.txt"), "");
}

// With 4195 characters the overflow line follows the text, which is still written whole. In a box
// 4194 characters fit and give one box; 6000 add two, the last of them the overflow line, so the
// count goes from 1 to 3.
TEST_F(MessageBoxTest, FullErrorCaptureTextIsFollowedByTheOverflowLine) {
  SetECFile(1, "ec.txt");
  ECSP("%s", std::string(4195, 'a').c_str());
  EXPECT_EQ(folder.ReadBytes("ec.txt"), std::string(4195, 'a') + "\r\nバッファ不足で表示失敗 ECSP()\r\n");
  ECMSP("%s", std::string(4194, 'b').c_str());
  ASSERT_EQ(answerer.shown.size(), 1u);
  ECMSP("%s", std::string(6000, 'b').c_str());
  ASSERT_EQ(answerer.shown.size(), 3u);
  EXPECT_EQ(answerer.shown[2].text, "バッファ不足で表示失敗 ECMSP()");
}

TEST_F(MessageBoxTest, ConfirmQuitInBothLanguages) {
  answerer.answer = IDYES;
  EXPECT_TRUE(ConfirmQuit(nullptr, false));
  EXPECT_EQ(answerer.shown.back().caption, "終了確認");
  EXPECT_EQ(answerer.shown.back().text, "終了しますか？\n");
  answerer.answer = IDNO;
  EXPECT_FALSE(ConfirmQuit(nullptr, true));
  EXPECT_EQ(answerer.shown.back().caption, "End confirmation");
  EXPECT_EQ(answerer.shown.back().text, "Would you like to quit?\n");
  answerer.answer = IDCANCEL;  // closing the box
  EXPECT_FALSE(ConfirmQuit(nullptr, false));
}

TEST_F(MessageBoxTest, FullScreenBoxesGoThroughTheRenderersPath) {
  bool fullScreen = true;
  std::vector<std::string> viaRenderer;
  // The first hook is asked again for each box, so flipping `fullScreen` is enough to change the
  // route. The 1 returned by the second equals IDOK, the Answerer's default, so the two lists
  // prove which route was taken.
  SetFullScreenBoxHook([&] { return fullScreen; },
                       [&](const char* text, const char*, UINT) {
                         viaRenderer.push_back(text);
                         return 1;
                       });
  EXPECT_EQ(ErrorBox("full"), 1);
  fullScreen = false;
  ErrorBox("windowed");
  EXPECT_EQ(viaRenderer, std::vector<std::string>{"full"});
  ASSERT_EQ(answerer.shown.size(), 1u);
  EXPECT_EQ(answerer.shown[0].text, "windowed");
}

TEST_F(MessageBoxTest, NoMemoryCloseShowsTheBoxThenPostsClose) {
  HWND posted = reinterpret_cast<HWND>(1);
  int posts = 0;
  SetMainWindowHandle(reinterpret_cast<HWND>(0x1234));
  SetPostCloseHook([&](HWND w) {
    posted = w;
    ++posts;
  });
  NoMemoryClose();
  EXPECT_EQ(answerer.shown.at(0).text, "メモリが不足しています！");
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(posted, reinterpret_cast<HWND>(0x1234));
  // TearDown leaves this handle alone, so it is cleared here for later tests.
  SetMainWindowHandle(nullptr);
}

TEST_F(MessageBoxTest, WithoutBackEndTheBoxIsLoggedAndAnsweredWithItsDefault) {
  SetMessageBoxBackend(nullptr);
  EXPECT_EQ(MesBox("質問", "確認", MB_YESNO), IDYES);
  EXPECT_EQ(MesBox("質問", "確認", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(MesBox("x", "y", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  // 6 is IDYES, the answer to the first of the three calls.
  EXPECT_EQ(report.Lines().front(), "[box] 確認 : 質問 (answer 6)");
}

TEST_F(MessageBoxTest, AQuestionForAPersonIsNeverAnsweredByDefault) {
  answerer.answer = IDNO;
  EXPECT_EQ(AskPerson("質問", "確認", MB_YESNO), IDNO);
  ASSERT_EQ(answerer.shown.size(), 1u);
  EXPECT_EQ(answerer.shown[0].text, "質問");
  SetMessageBoxBackend(nullptr);
  // 0 is no button's id, so it can't be taken for an answer; MesBox returns IDYES for the same
  // question.
  EXPECT_EQ(AskPerson("質問", "確認", MB_YESNO), 0);
  EXPECT_EQ(report.Lines().back(), "[box] 確認 : 質問 (nobody to ask)");
}

}  // namespace
