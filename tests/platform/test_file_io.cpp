// Reading never passes the end of a file; writing replaces a file only when it is whole.

#include "platform/fs/file_io.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>

namespace {

TEST(FileIo, ShortReadFailsAndReadsNothingMore) {
  TempFolder folder;
  folder.WriteBytes("f.bin", "abcdef");
  HANDLE f = FileOpenRead("f.bin");
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  char buf[8] = {};
  EXPECT_TRUE(FileRead(f, buf, 4));
  EXPECT_EQ(FileRemaining(f), 2u);
  EXPECT_FALSE(FileRead(f, buf, 4));
  EXPECT_TRUE(FileFailed(f));
  EXPECT_EQ(FileOffset(f), 4u);
  EXPECT_FALSE(FileRead(f, buf, 1));  // sticky
  FileClose(f);
  EXPECT_EQ(FileOpenRead("missing.bin"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileOpenRead("."), INVALID_HANDLE_VALUE);
}

TEST(FileIo, WriterReplacesTheTargetOnlyOnClose) {
  TempFolder folder;
  folder.WriteBytes("t.dat", "old");
  HANDLE f = FileCreateWrite("t.dat");
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(FileWrite(f, "new!", 4));
  EXPECT_EQ(folder.ReadBytes("t.dat"), "old");  // not yet
  EXPECT_TRUE(FileClose(f));
  EXPECT_EQ(folder.ReadBytes("t.dat"), "new!");

  HANDLE g = FileCreateWrite("t.dat");
  FileWrite(g, "half", 4);
  FileAbandon(g);
  EXPECT_EQ(folder.ReadBytes("t.dat"), "new!");

  // A failed writer does not replace the target either.
  HANDLE h = FileCreateWrite("t.dat");
  FileWrite(h, "bad", 3);
  FileMarkFailed(h);
  EXPECT_FALSE(FileClose(h));
  EXPECT_EQ(folder.ReadBytes("t.dat"), "new!");
}

TEST(FileIo, CreateFailsInAMissingFolder) {
  TempFolder folder;
  EXPECT_EQ(FileCreateWrite("nowhere\\x.dat"), INVALID_HANDLE_VALUE);
}

TEST(FileIo, WriteFailureFailsTheCommitAndKeepsTheOldFile) {
  TempFolder folder;
  folder.WriteBytes("keep.dat", "previous");
  // A file-size limit makes the writes fail as a full disk would (also for root).
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1024;
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  HANDLE f = FileCreateWrite("keep.dat");
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  std::string big(200000, 'x');
  FileWrite(f, big.data(), big.size());
  bool committed = FileClose(f);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(committed);
  EXPECT_EQ(folder.ReadBytes("keep.dat"), "previous");
}

TEST(FileIo, SeeksOnReadersAndMemoryStreams) {
  HANDLE m = MemoryOpenRead("0123456789");
  char c = 0;
  EXPECT_TRUE(FileSeekEnd(m));
  EXPECT_FALSE(FileRead(m, &c, 1));
  FileClose(m);

  HANDLE w = MemoryCreateWrite();
  FileWrite(w, "abcd", 4);
  FileSeekBegin(w);
  FileWrite(w, "X", 1);
  EXPECT_EQ(MemoryBytes(w), "Xbcd");
  FileClose(w);
}

}  // namespace
