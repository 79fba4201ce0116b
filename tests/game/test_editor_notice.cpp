// Test play as the Editor sees it: the notices arrive at the Editor's socket with data code 1
// when the window exists and 0 when the Game ends, only in test play, and the closed notice
// only once. Also the single-instance question and the Game's string resource.

#include "game/core/editor_notice.h"
#include "game/core/SystemIniSettings.h"
#include "game/core/end_request.h"
#include "game/core/single_instance.h"
#include "platform/ipc/CopyDataListener.h"
#include "platform/ipc/program_strings.h"
#include "shared/boxes/message_box.h"
#include "tests/support/child_processes.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

class NoticeTest : public ::testing::Test {
 protected:
  PrivateRuntimeFolder runtime;
  CopyDataListener editor;
  void SetUp() override { ASSERT_TRUE(editor.Open(kEditorWindowClass)); }
  void TearDown() override {
    InitTestPlayMode(0);
    SetNoticeWindow(nullptr);
  }
  // The data code and value of the next notice, or -1 when none comes.
  std::pair<long, std::int32_t> Next(int timeoutMs = 200) {
    CopyDataNotice notice;
    if (!editor.Receive(notice, timeoutMs)) return {-1, 0};
    std::int32_t value = 0;
    EXPECT_EQ(notice.data.size(), 4u);
    if (notice.data.size() == 4) std::memcpy(&value, notice.data.data(), 4);
    return {static_cast<long>(notice.dwData), value};
  }
};

HWND FakeWindow() { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234)); }

}  // namespace

TEST_F(NoticeTest, TestPlaySendsStartedThenClosedOnce) {
  InitTestPlayMode(SW_SHOW);
  ASSERT_EQ(bTestPlayMode, 1);
  SetNoticeWindow(FakeWindow());
  NotifyEditorStarted(1);
  CopyDataNotice started;
  ASSERT_TRUE(editor.Receive(started, 1000));
  EXPECT_EQ(started.dwData, 1u);
  EXPECT_EQ(started.wParam, 0x1234u);
  EXPECT_EQ(started.data, (std::vector<unsigned char>{1, 0, 0, 0}));

  SetNoticeWindow(nullptr);  // destroyed
  NotifyEditorClosed(1);
  NotifyEditorClosed(1);
  auto closed = Next(1000);
  EXPECT_EQ(closed.first, 0);
  EXPECT_EQ(closed.second, 1);
  EXPECT_EQ(Next().first, -1);
}

TEST_F(NoticeTest, AFailedStartSendsClosedWithValueZero) {
  InitTestPlayMode(SW_SHOW);
  NotifyEditorStarted(1);
  NotifyEditorClosed(0);
  EXPECT_EQ(Next(1000), (std::pair<long, std::int32_t>{1, 1}));
  EXPECT_EQ(Next(1000), (std::pair<long, std::int32_t>{0, 0}));
}

TEST_F(NoticeTest, OtherShowCommandsSendNothing) {
  for (int show : {0, 1, 3, 10}) {
    InitTestPlayMode(show);
    EXPECT_EQ(bTestPlayMode, 0) << show;
    NotifyEditorStarted(1);
    NotifyEditorClosed(1);
    EXPECT_EQ(Next(50).first, -1) << show;
  }
}

namespace {

class Answer : public MessageBoxBackend {
 public:
  int Show(HWND, const std::string& text, const std::string& caption, UINT) override {
    texts.push_back(text);
    captions.push_back(caption);
    return answers.empty() ? IDNO : answers[texts.size() - 1];
  }
  std::vector<int> answers;
  std::vector<std::string> texts, captions;
};

// The back-end of a program without a display: plain boxes get their default answer, a
// question for a person reaches nobody.
class Unseen : public MessageBoxBackend {
 public:
  int Show(HWND, const std::string&, const std::string&, UINT type) override { return DefaultBoxAnswer(type); }
  int Ask(HWND, const std::string&, const std::string&, UINT) override { return 0; }
};

// What the running Game does on SIGTERM: closes normally (exit code kClosedNormally), or,
// hung, nothing.
constexpr int kClosedNormally = 3;
enum class OnTerm { kClose, kIgnore };

// A running Game: a fork of this program that takes the lock and waits to be ended.
pid_t StartRunningGame(OnTerm onTerm = OnTerm::kClose) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    if (onTerm == OnTerm::kIgnore) signal(SIGTERM, SIG_IGN);
    else signal(SIGTERM, [](int) { _exit(kClosedNormally); });
    InstanceLock lock;
    char result = lock.Acquire(GameInstanceName()) == InstanceLock::kAcquired ? 'y' : 'n';
    if (write(ready[1], &result, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char result = 0;
  bool ok = read(ready[0], &result, 1) == 1 && result == 'y';
  close(ready[0]);
  return ok ? pid : -1;
}

// Another program of this user: not a Game.
pid_t StartOtherProgram() {
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}


bool Alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

void Reap(pid_t pid) {
  if (pid <= 0) return;
  if (Alive(pid)) kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

class InstanceTest : public ::testing::Test {
 protected:
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  ReportCapture report;
  Answer answer;
  MessageBoxBackend* previous = nullptr;
  pid_t game = -1;
  pid_t other = -1;
  void SetUp() override { previous = SetMessageBoxBackend(&answer); }
  void TearDown() override {
    SetMessageBoxBackend(previous);
    Reap(game);
    Reap(other);
  }
};

}  // namespace

TEST_F(InstanceTest, TheFirstGameTakesTheLockWithoutAsking) {
  InstanceLock lock;
  EXPECT_TRUE(GuardSingleInstance(lock));
  EXPECT_TRUE(lock.Held());
  EXPECT_TRUE(answer.texts.empty());
}

// The question speaks the language System.ini's English setting chooses, and only that one; No
// leaves the running Game alone.
TEST_F(InstanceTest, NoLeavesTheRunningGameAloneAndTheQuestionSpeaksOneLanguage) {
  struct Case {
    const char* ini;  // nullptr: no System.ini
    const char* text;
    const char* caption;
  };
  const Case cases[] = {
      {nullptr, "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？", "二重起動"},
      {"WindowMode=1\nEnglish=0\nExit\n", "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？", "二重起動"},
      {"WindowMode=1\nEnglish=1\nExit\n", "The game is already running.\nWould you like to restart the game?",
       "Already running"},
  };
  game = StartRunningGame();
  ASSERT_GT(game, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no System.ini");
    std::remove("System.ini");
    if (c.ini) folder.WriteBytes("System.ini", c.ini);
    answer.texts.clear();
    answer.captions.clear();
    answer.answers = {IDNO};
    InstanceLock lock;
    EXPECT_FALSE(GuardSingleInstance(lock, EnglishBeforeRecords("System.ini")));
    EXPECT_FALSE(lock.Held());
    ASSERT_EQ(answer.texts.size(), 1u);
    EXPECT_EQ(answer.texts[0], c.text);
    EXPECT_EQ(answer.captions[0], c.caption);
    EXPECT_TRUE(Alive(game));
  }
}

TEST_F(InstanceTest, YesEndsTheRunningGameAndTakesItsLock) {
  game = StartRunningGame();
  ASSERT_GT(game, 0);
  answer.answers = {IDYES};
  InstanceLock lock;
  EXPECT_TRUE(GuardSingleInstance(lock));
  EXPECT_TRUE(lock.Held());
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  // Ended the way a signal ends it, so that it closes normally; never killed outright.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kClosedNormally) << status;
  game = -1;
}

// A Game that does not end on SIGTERM within the wait (hung) is killed.
TEST_F(InstanceTest, AGameThatIgnoresTheSignalIsKilledAfterTheWait) {
  game = StartRunningGame(OnTerm::kIgnore);
  ASSERT_GT(game, 0);
  EXPECT_TRUE(EndSameProgram(game, 200));
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  game = -1;
}

// No display: the question reaches nobody, so nobody has agreed to end the running Game.
TEST_F(InstanceTest, WithNobodyToAskTheRunningGameIsLeftAlone) {
  game = StartRunningGame();
  ASSERT_GT(game, 0);
  Unseen unseen;
  SetMessageBoxBackend(&unseen);
  InstanceLock lock;
  EXPECT_FALSE(GuardSingleInstance(lock));
  EXPECT_FALSE(lock.Held());
  EXPECT_TRUE(Alive(game));
  std::vector<std::string> lines = report.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "another Game is running and nobody can be asked whether to end it: this start ends"),
            lines.end());
}

// SIGTERM while the question is open: the signal ends the box's helper (the box answers
// nothing) and this start ends without a word about the question, leaving the running Game.
TEST_F(InstanceTest, ASignalWhileAskingEndsThisStartAndLeavesTheRunningGame) {
  class SignalledWhileAsking : public MessageBoxBackend {
   public:
    int Show(HWND, const std::string&, const std::string&, UINT) override {
      SetEndRequestedBySignal(true);
      return 0;
    }
  } signalled;
  game = StartRunningGame();
  ASSERT_GT(game, 0);
  SetMessageBoxBackend(&signalled);
  InstanceLock lock;
  EXPECT_FALSE(GuardSingleInstance(lock));
  SetEndRequestedBySignal(false);
  EXPECT_FALSE(lock.Held());
  EXPECT_TRUE(Alive(game));
  EXPECT_TRUE(report.Lines().empty());
}

TEST_F(InstanceTest, YesNeverEndsAProcessThatIsNotTheGame) {
  game = StartRunningGame();
  other = StartOtherProgram();
  ASSERT_GT(game, 0);
  ASSERT_GT(other, 0);
  // The lock file names another program, as a stale or foreign file can.
  std::string text = std::to_string(other) + "\n";
  FILE* f = std::fopen(InstanceLockPath(GameInstanceName()).c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(text.c_str(), f);
  std::fclose(f);
  ASSERT_TRUE(WaitForExec(other));

  answer.answers = {IDYES, IDOK};
  InstanceLock lock;
  EXPECT_FALSE(GuardSingleInstance(lock));
  EXPECT_FALSE(lock.Held());
  ASSERT_EQ(answer.texts.size(), 2u);
  EXPECT_EQ(answer.texts[1], "プログラムの終了に失敗しました。");
  EXPECT_EQ(answer.captions[1], "二重起動");
  EXPECT_TRUE(Alive(other));
  EXPECT_TRUE(Alive(game));
}

TEST(GameStringResource, TheBuiltGameCarriesGame) {
  std::string text;
  ASSERT_TRUE(ReadProgramString(DRAVENFOLD_GAME_PROGRAM, 1, text));
  EXPECT_EQ(text, "GAME");
  EXPECT_FALSE(ReadProgramString(DRAVENFOLD_GAME_PROGRAM, 2, text));
}
