// The shared message boxes shown through the Editor's own boxes.

#include "editor/boxes/EditorBoxBackend.h"
#include "platform/ui/message_boxes.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorBoxes, SharedBoxesReachTheEditorsBoxWithTheirTextsAndAnswers) {
  std::vector<std::string> shown;
  SetMessageBoxAnswerer([&](const std::string& text, const std::string& caption, UINT type) {
    shown.push_back(caption + "|" + text);
    // The mask drops the icon and default-button bits, so only the button set decides; No is what
    // makes ConfirmQuit return false below.
    return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
  });
  // Taken before the Editor's boxes are installed, so the end can restore it.
  MessageBoxBackend* previous = SetMessageBoxBackend(nullptr);
  InstallEditorBoxes();
  EXPECT_EQ(ErrorBox("ファイルが見つかりません"), IDOK);
  EXPECT_FALSE(ConfirmQuit(nullptr, false));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "エラー|ファイルが見つかりません");
  EXPECT_EQ(shown[1], "終了確認|終了しますか？\n");
  SetMessageBoxBackend(previous);
  SetActiveWindowQuery(nullptr);
  // The answerer captures the local list by reference and must not outlive it.
  SetMessageBoxAnswerer(nullptr);
}

}  // namespace
