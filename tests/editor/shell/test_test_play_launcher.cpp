// The test-play launcher inside the Editor's loop: the program runs with the show command in its
// environment, a second start is refused while it runs, and its end ends the test play even
// without the end notice.

#include "editor/shell/TestPlayLauncher.h"
#include "editor/shell/editor_state.h"
#include "platform/core/message_queue.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>

namespace {

TEST(TestPlayLauncherTest, GameThatEndsWithoutANoticeEndsTheTestPlay) {
  EnsureUiLayer();
  bTestPlay = 0;
  std::string error;
  // The child exits with status 3 when it was given the show command 5, and 1 otherwise.
  ASSERT_TRUE(StartTestPlayProcess("/bin/sh", {"-c", "test \"$DRAVENFOLD_SHOW_COMMAND\" = 5 && exit 3; exit 1"}, &error))
      << error;
  EXPECT_EQ(bTestPlay, 1);
  EXPECT_EQ(TestPlayProcessStatus(), -1);
  EXPECT_FALSE(StartTestPlayProcess("/bin/true", {}, &error));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (bTestPlay && std::chrono::steady_clock::now() < end) {
    WaitMessageTimeout(50);
    PumpMessages();
  }
  EXPECT_EQ(bTestPlay, 0);
  EXPECT_FALSE(TestPlayProcessRunning());
  const int status = TestPlayProcessStatus();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 3);  // the environment carried the show command
}

TEST(TestPlayLauncherTest, MissingGameIsRefusedAndNoTestPlayStarts) {
  EnsureUiLayer();
  bTestPlay = 0;
  std::string error;
  EXPECT_FALSE(StartTestPlayProcess("/nonexistent/dravenfold-game", {}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(bTestPlay, 0);
}

}  // namespace
