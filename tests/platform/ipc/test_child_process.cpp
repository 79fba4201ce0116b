// The test-play launcher: a program started with an argument vector and an added environment,
// watched until its end.

#include "platform/ipc/ChildProcess.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace {

// Gives -1 when a signal ended the child, so a killed program can't pass for one that returned 0.
int ExitCode(const ChildProcess& child) { return WIFEXITED(child.Status()) ? WEXITSTATUS(child.Status()) : -1; }

// Arguments reach the program one by one, as given: nothing splits or expands them.
TEST(ChildProcessTest, ArgumentsArriveUnchanged) {
  const std::vector<std::string> texts = {"a; rm -rf x", "$HOME", "two words", "`id`"};
  for (const std::string& text : texts) {
    ChildProcess child;
    std::string error;
    // The program exits with 0 only if its first and third arguments are equal. Split at the
    // blank, "two words" would arrive as five arguments and end in an error code.
    ASSERT_TRUE(child.Start("/usr/bin/test", {text, "=", text}, {}, &error)) << error;
    ASSERT_TRUE(child.WaitFor(5000));
    EXPECT_EQ(ExitCode(child), 0) << text;
  }
}

TEST(ChildProcessTest, AddedEnvironmentReplacesAndAdds) {
  ChildProcess child;
  std::string error;
  // The child's own shell expands both variables, so exit code 0 needs the new one added and HOME
  // replaced.
  ASSERT_TRUE(child.Start("/bin/sh", {"-c", "test \"$DRAVENFOLD_SHOW_COMMAND\" = 5 && test \"$HOME\" = /nowhere"},
                          {"DRAVENFOLD_SHOW_COMMAND=5", "HOME=/nowhere"}, &error))
      << error;
  ASSERT_TRUE(child.WaitFor(5000));
  EXPECT_EQ(ExitCode(child), 0);
  const std::vector<std::string> merged = MergedEnvironment({"HOME=/nowhere"});
  int homes = 0;
  // rfind from position 0 matches only at an entry's start. An inherited HOME kept beside the new
  // one would make the count 2.
  for (const std::string& entry : merged) homes += entry.rfind("HOME=", 0) == 0;
  EXPECT_EQ(homes, 1);
}

TEST(ChildProcessTest, EndIsSeenThroughTheHandleAndCollected) {
  ChildProcess child;
  std::string error;
  // The short sleep keeps the child alive while Running and Poll are asked.
  ASSERT_TRUE(child.Start("/bin/sh", {"-c", "sleep 0.2; exit 3"}, {}, &error)) << error;
  EXPECT_TRUE(child.Running());
  EXPECT_FALSE(child.Poll());
  // Without a handle this step is skipped, and WaitFor alone must see the end.
  if (child.EndHandle() >= 0) {
    pollfd p{child.EndHandle(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
  }
  ASSERT_TRUE(child.WaitFor(5000));
  EXPECT_FALSE(child.Running());
  EXPECT_EQ(ExitCode(child), 3);
}

TEST(ChildProcessTest, MissingProgramIsRefusedWithItsReason) {
  ChildProcess child;
  std::string error;
  EXPECT_FALSE(child.Start("/nonexistent/dravenfold-game", {}, {}, &error));
  EXPECT_NE(error.find("/nonexistent/dravenfold-game"), std::string::npos);
  EXPECT_FALSE(child.Running());
}

TEST(ChildProcessTest, SecondStartWhileRunningIsRefused) {
  ChildProcess child;
  std::string error;
  ASSERT_TRUE(child.Start("/bin/sleep", {"5"}, {}, &error)) << error;
  // The refused start must leave the first child in place: Pid, WaitFor and Status below still
  // have to mean the sleeping program, which ends by SIGTERM.
  EXPECT_FALSE(child.Start("/bin/true", {}, {}, &error));
  kill(child.Pid(), SIGTERM);
  ASSERT_TRUE(child.WaitFor(5000));
  EXPECT_TRUE(WIFSIGNALED(child.Status()));
}

}  // namespace
