// The layer between the programs: the show command from the environment, the notice sockets
// (who may listen, what arrives, what is refused), the single-instance lock file and reading a
// program's string resources from its file.

#include "platform/ipc/CopyDataListener.h"
#include "platform/ipc/InstanceLock.h"
#include "platform/ipc/copy_data.h"
#include "platform/ipc/program_strings.h"
#include "platform/ipc/runtime_folder.h"
#include "platform/ipc/show_command.h"
#include "tests/support/child_processes.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Listener and sender meet through this name, since the socket's path is derived from it.
constexpr const char* kClass = "DravenfoldWorkbench2_Editor";


}  // namespace

// Only plain numbers up to 11 count. A sign, a leading zero, trailing text, an empty value or one
// too large falls back to SW_SHOWDEFAULT, just as an unset variable does.
TEST(ShowCommand, ReadFromTheEnvironment) {
  struct Case {
    const char* value;  // null: unset
    int command;
  } cases[] = {{nullptr, SW_SHOWDEFAULT}, {"5", SW_SHOW}, {"1", 1}, {"11", 11}, {"", SW_SHOWDEFAULT},
               {"12", SW_SHOWDEFAULT}, {"-5", SW_SHOWDEFAULT}, {"5x", SW_SHOWDEFAULT}, {"005", SW_SHOWDEFAULT},
               {"99999999999", SW_SHOWDEFAULT}};
  for (const auto& c : cases) {
    if (c.value) setenv(kShowCommandVariable, c.value, 1);
    else unsetenv(kShowCommandVariable);
    EXPECT_EQ(StartupShowCommand(), c.command) << (c.value ? c.value : "unset");
  }
  // The environment belongs to the whole process, so the last case's value must not stay behind
  // for other tests.
  unsetenv(kShowCommandVariable);
  EXPECT_EQ(ShowCommandEnvironmentEntry(SW_SHOW), "DRAVENFOLD_SHOW_COMMAND=5");
}

TEST(RuntimeFolder, UsesTheUsersRuntimeFolderElseTmpWithTheUserId) {
  PrivateRuntimeFolder runtime;
  EXPECT_EQ(RuntimeFilePath("X", ".sock"), runtime.path() + "/X.sock");
  const std::string tmpName = "/tmp/X-" + std::to_string(getuid()) + ".sock";
  // An empty, relative or missing folder is treated like an unset variable. The user id in the
  // name keeps the files of different users apart in the shared /tmp.
  for (const char* value : {"", "relative/dir", "/no/such/folder"}) {
    setenv("XDG_RUNTIME_DIR", value, 1);
    EXPECT_EQ(RuntimeFilePath("X", ".sock"), tmpName) << value;
  }
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(RuntimeFilePath("X", ".sock"), tmpName);
}

TEST(CopyDataWire, RoundTripsAndRefusesDamagedNotices) {
  std::int32_t value = -2;
  COPYDATASTRUCT block{7, 4, &value};
  // The lowest byte comes first: wParam in bytes 0 to 7, dwData from 8, the size in 16 to 19, then
  // the data. Four data bytes after a header of 20 make 24, and -2 begins with 0xFE.
  std::vector<unsigned char> bytes = EncodeCopyData(0x1122334455667788u, block);
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(bytes[0], 0x88);
  EXPECT_EQ(bytes[8], 7);
  EXPECT_EQ(bytes[16], 4);
  EXPECT_EQ(bytes[20], 0xFE);
  CopyDataNotice notice;
  ASSERT_TRUE(DecodeCopyData(bytes, notice));
  EXPECT_EQ(notice.wParam, 0x1122334455667788u);
  EXPECT_EQ(notice.dwData, 7u);
  EXPECT_EQ(notice.data, (std::vector<unsigned char>{0xFE, 0xFF, 0xFF, 0xFF}));

  // The body must have exactly the claimed size of 4: three bytes are refused, and so are five.
  std::vector<unsigned char> shortBody(bytes.begin(), bytes.end() - 1);
  std::vector<unsigned char> longBody = bytes;
  longBody.push_back(0);
  // Byte 19 is the highest of the size, so the claim of 4 becomes 0x7F000004. The last bad notice,
  // 10 bytes long, doesn't even fill the header.
  std::vector<unsigned char> huge = bytes;
  huge[19] = 0x7F;  // a claimed size far past the limit
  for (const auto& bad : {shortBody, longBody, huge, std::vector<unsigned char>(10, 0)}) {
    EXPECT_FALSE(DecodeCopyData(bad, notice));
  }
}

TEST(CopyDataSocket, AListenerReceivesWhatIsSentToItsClass) {
  PrivateRuntimeFolder runtime;
  CopyDataListener listener;
  ASSERT_TRUE(listener.Open(kClass));
  std::int32_t value = 1;
  COPYDATASTRUCT block{0, 4, &value};
  // Sending from a second thread leaves this one free to receive, so the test can't block itself
  // if the send waits for the listener.
  std::thread sender([&] { EXPECT_TRUE(SendCopyData(kClass, nullptr, block)); });
  CopyDataNotice notice;
  EXPECT_TRUE(listener.Receive(notice, 2000));
  // The thread uses block and value by reference and must have ended before they go out of scope.
  sender.join();
  EXPECT_EQ(notice.dwData, 0u);
  EXPECT_EQ(notice.data, (std::vector<unsigned char>{1, 0, 0, 0}));
  // One send gives one notice: a second Receive finds nothing and gives up after 20 ms.
  EXPECT_FALSE(listener.Receive(notice, 20));
}

TEST(CopyDataSocket, WithoutAListenerTheNoticeGoesNowhere) {
  PrivateRuntimeFolder runtime;
  std::int32_t value = 1;
  COPYDATASTRUCT block{1, 4, &value};
  EXPECT_FALSE(SendCopyData(kClass, nullptr, block));
  {
    // The inner scope ends the listener through its destructor, without a call to Close.
    CopyDataListener listener;
    ASSERT_TRUE(listener.Open(kClass));
  }
  // Closed: its socket is gone.
  EXPECT_FALSE(SendCopyData(kClass, nullptr, block));
}

TEST(CopyDataSocket, OneListenerPerClassAndAStaleSocketIsReplaced) {
  PrivateRuntimeFolder runtime;
  CopyDataListener first;
  ASSERT_TRUE(first.Open(kClass));
  CopyDataListener second;
  // A socket that still has its listener must not be mistaken for a stale one and replaced.
  EXPECT_FALSE(second.Open(kClass));

  // A socket file left by a listener that died without closing.
  std::string path = CopyDataSocketPath(kClass);
  // bind fails on a path that exists, so the first listener's file has to be gone before the stale
  // one can be made.
  first.Close();
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing a bound socket leaves its file in the folder with nobody behind it, which is what a
  // listener that died leaves too.
  close(fd);
  EXPECT_TRUE(second.Open(kClass));
}

TEST(CopyDataSocket, SomethingElseInThePlaceOfTheSocketIsLeftAlone) {
  PrivateRuntimeFolder runtime;
  std::string path = CopyDataSocketPath(kClass);
  // An ordinary file stands at the socket's path. Neither Open nor SendCopyData may delete or
  // overwrite it, which the second read proves.
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("keep", f);
  std::fclose(f);
  CopyDataListener listener;
  EXPECT_FALSE(listener.Open(kClass));
  std::int32_t value = 1;
  COPYDATASTRUCT block{1, 4, &value};
  EXPECT_FALSE(SendCopyData(kClass, nullptr, block));
  f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char text[8] = {};
  EXPECT_EQ(std::fread(text, 1, 4, f), 4u);
  std::fclose(f);
  EXPECT_STREQ(text, "keep");
}

TEST(InstanceLockFile, ASecondHolderIsRefusedAndToldTheFirstsId) {
  PrivateRuntimeFolder runtime;
  InstanceLock first;
  ASSERT_EQ(first.Acquire("Lock"), InstanceLock::kAcquired);
  EXPECT_EQ(first.Path(), runtime.path() + "/Lock.lock");
  InstanceLock second;
  // Both locks live in this process, so the refusal must work between two objects of one program
  // as well. Record locks owned by the process would let the second one in.
  EXPECT_EQ(second.Acquire("Lock"), InstanceLock::kHeld);
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(second.HolderPid(), getpid());
  first.Release();
  // A refused object stays usable and can take the lock once the first has released it.
  EXPECT_EQ(second.Acquire("Lock"), InstanceLock::kAcquired);
}

// The new holder's id replaces the last one's whole, whether that was shorter or longer.
TEST(InstanceLockFile, AFileLeftBehindIsNoLock) {
  // The id 1 belongs to a running process, yet the file is still no lock: what counts is whether
  // someone holds it, not the number inside.
  for (const char* left : {"1\n", "123456789012345\n"}) {
    SCOPED_TRACE(left);
    PrivateRuntimeFolder runtime;
    FILE* f = std::fopen(InstanceLockPath("Lock").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(left, f);
    std::fclose(f);
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire("Lock"), InstanceLock::kAcquired);
    f = std::fopen(lock.Path().c_str(), "r");
    ASSERT_NE(f, nullptr);
    char text[64] = {};
    // Reading up to 63 bytes, far more than an id needs, brings any digits left from the longer
    // old text into the comparison.
    std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(text, n), std::to_string(getpid()) + "\n");
  }
}

TEST(InstanceLockFile, ASymlinkInItsPlaceIsNotFollowed) {
  PrivateRuntimeFolder runtime;
  TempFolder target;
  std::string victim = target.path() + "/victim";
  target.WriteBytes("victim", "data");
  ASSERT_EQ(symlink(victim.c_str(), InstanceLockPath("Lock").c_str()), 0);
  InstanceLock lock;
  // The answer is kError, not kHeld, because no other holder exists. Following the link would have
  // written the process id over the victim's data.
  EXPECT_EQ(lock.Acquire("Lock"), InstanceLock::kError);
  EXPECT_EQ(target.ReadBytes("victim"), "data");
}

TEST(EndSameProgram, EndsOnlyAnotherProcessOfThisProgram) {
  // A fork without exec keeps running this test's program file, so it counts as the same program.
  pid_t copy = fork();
  if (copy == 0) {
    for (;;) pause();
  }
  pid_t other = fork();
  if (other == 0) {
    execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    // If exec fails, the child must leave here, or it would go on running the tests as a second
    // copy.
    _exit(127);
  }
  ASSERT_GT(copy, 0);
  ASSERT_GT(other, 0);
  // Until its exec is done, the second child is still a copy of this program and IsSameProgram
  // could rightly say true.
  ASSERT_TRUE(WaitForExec(other));

  EXPECT_FALSE(IsSameProgram(other));
  EXPECT_FALSE(EndSameProgram(other, 100));
  // The caller itself, 0 and 1 are refused as well. To kill, 0 would mean the caller's whole
  // process group.
  EXPECT_FALSE(EndSameProgram(getpid(), 100));
  EXPECT_FALSE(EndSameProgram(0, 100));
  EXPECT_FALSE(EndSameProgram(1, 100));
  // With WNOHANG, 0 means the child hasn't ended, so the refused call left it running.
  EXPECT_EQ(waitpid(other, nullptr, WNOHANG), 0);

  EXPECT_TRUE(IsSameProgram(copy));
  EXPECT_TRUE(EndSameProgram(copy, 1000));
  int status = 0;
  // The ended copy is this process's child, so its status must still be there to collect after
  // EndSameProgram.
  EXPECT_EQ(waitpid(copy, &status, 0), copy);
  EXPECT_TRUE(WIFSIGNALED(status));

  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
}

TEST(ProgramStrings, FoundByIdAnywhereInTheFile) {
  TempFolder folder;
  // The literal is split after \x01 because the D and F that follow are hex digits and would be
  // read as part of the escape. The closing \x02 keeps id 1 from matching the start of 12.
  std::string marker1 = std::string("\x01" "DFSTR\x02") + "1\x02";
  std::string marker2 = std::string("\x01" "DFSTR\x02") + "12\x02";
  std::string filler(3 << 20, 'x');  // past one read chunk
  // The first entry for id 1 has no zero byte for over 3 MiB, so it can't be taken as a string.
  // The search must go on past it to the later entry, GAME.
  folder.WriteBytes("prog", std::string("\x7F" "ELF") + marker1 + "no end" + filler + marker2 + "TWELVE" +
                                std::string(1, '\0') + marker1 + "GAME" + std::string(1, '\0'));
  struct Case {
    UINT id;
    bool found;
    const char* text;
  } cases[] = {{1, true, "GAME"}, {12, true, "TWELVE"}, {2, false, ""}};
  for (const auto& c : cases) {
    std::string text;
    EXPECT_EQ(ReadProgramString("prog", c.id, text), c.found) << c.id;
    if (c.found) {
      EXPECT_EQ(text, c.text) << c.id;
    }
  }
  std::string text;
  // A file that can't be opened gives the same false as an id that isn't found.
  EXPECT_FALSE(ReadProgramString("missing", 1, text));
}
