// Reading never passes the end of a file; writing replaces a file only when it is whole.

#include "platform/fs/file_io.h"
#include "platform/fs/file_system.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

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

// Readers opened one after another reuse each other's memory: each still sees exactly its own
// file, whether it is smaller or larger than the one before, and an empty file reads nothing.
TEST(FileIo, ReadersOneAfterAnotherSeeOnlyTheirOwnBytes) {
  TempFolder folder;
  const std::string large(100000, 'L');
  folder.WriteBytes("large.bin", large);
  folder.WriteBytes("small.bin", "small");
  folder.WriteBytes("empty.bin", "");
  for (const char* name : {"large.bin", "small.bin", "empty.bin", "large.bin", "small.bin"}) {
    SCOPED_TRACE(name);
    const std::string expected = folder.ReadBytes(name);
    HANDLE f = FileOpenRead(name);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FileRemaining(f), expected.size());
    std::string got(expected.size(), '\0');
    EXPECT_TRUE(FileRead(f, got.data(), got.size()));
    EXPECT_EQ(got, expected);
    char past = 0;
    EXPECT_FALSE(FileRead(f, &past, 1));
    EXPECT_TRUE(FileFailed(f));
    FileClose(f);
  }
}

// Runs `open` on another thread; a call still blocked after a few seconds is released by
// opening the pipe's other end, and the test fails instead of hanging.
template <class Open>
bool FinishesWithoutBlocking(const std::string& fifo, Open open) {
  auto done = std::async(std::launch::async, open);
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
  int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  done.wait();
  if (writer >= 0) ::close(writer);
  return false;
}

TEST(FileIo, OnlyRegularFilesAreOpenedAndNothingBlocks) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo("pipe.dat", 0644), 0);
  std::filesystem::create_directory("folder.dat");
  folder.WriteBytes("plain.dat", "abc");
  // The reason is the opening thread's own.
  HANDLE file = INVALID_HANDLE_VALUE;
  FileOpenFailure failure = FileOpenFailure::None;
  ASSERT_TRUE(FinishesWithoutBlocking("pipe.dat", [&] {
    file = FileOpenRead("pipe.dat");
    failure = LastFileOpenFailure();
  }));
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(failure, FileOpenFailure::NotRegular);
  std::FILE* stream = nullptr;
  ASSERT_TRUE(FinishesWithoutBlocking("pipe.dat", [&] {
    stream = FileOpenStream("pipe.dat");
    failure = LastFileOpenFailure();
  }));
  EXPECT_EQ(stream, nullptr);
  EXPECT_EQ(failure, FileOpenFailure::NotRegular);

  EXPECT_EQ(FileOpenRead("folder.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(LastFileOpenFailure(), FileOpenFailure::NotRegular);
  EXPECT_EQ(FileOpenRead("none.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(LastFileOpenFailure(), FileOpenFailure::Missing);
  EXPECT_STREQ(FileOpenFailureText(FileOpenFailure::NotRegular), "is not a regular file");

  file = FileOpenRead("plain.dat");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(LastFileOpenFailure(), FileOpenFailure::None);
  char buffer[3];
  EXPECT_TRUE(FileRead(file, buffer, 3));
  FileClose(file);
  stream = FileOpenStream("plain.dat");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(std::fread(buffer, 1, 3, stream), 3u);
  std::fclose(stream);
}

bool Save(const char* path, const std::string& bytes) {
  HANDLE file = FileCreateWrite(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  FileWrite(file, bytes.data(), bytes.size());
  return FileClose(file);
}

// A save killed mid-write leaves its temporary; the next save of that file removes it, but not
// the temporary of a save still writing, nor those of other files.
TEST(FileIo, NextSaveRemovesTheTemporariesOfKilledSaves) {
  TempFolder folder;
  folder.WriteBytes("x.dat.dravenfold-0badcafe.tmp", "left by a killed save");
  folder.WriteBytes("y.dat.dravenfold-0badcafe.tmp", "another file's");
  folder.WriteBytes("x.dat.notmine.tmp", "not of our naming");
  HANDLE writing = FileCreateWrite("x.dat");
  ASSERT_NE(writing, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(FileWrite(writing, "first", 5));
  ASSERT_TRUE(Save("x.dat", "second"));
  EXPECT_FALSE(std::filesystem::exists("x.dat.dravenfold-0badcafe.tmp"));
  EXPECT_TRUE(std::filesystem::exists("y.dat.dravenfold-0badcafe.tmp"));
  EXPECT_TRUE(std::filesystem::exists("x.dat.notmine.tmp"));
  EXPECT_TRUE(FileClose(writing));  // its temporary was left alone
  EXPECT_EQ(folder.ReadBytes("x.dat"), "first");
  int temporaries = 0;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    temporaries += entry.path().filename().string().rfind("x.dat.", 0) == 0;
  EXPECT_EQ(temporaries, 1);  // only the one not of our naming
}

// A save keeps the target's permissions, writes through a symbolic link, and refuses a file
// that nobody may write (checked by its bits: the tests may run with privileges).
TEST(FileIo, SaveKeepsPermissionsFollowsLinksAndRefusesReadOnlyFiles) {
  TempFolder folder;
  folder.WriteBytes("shared.dat", "old");
  ::chmod("shared.dat", 0660);
  ASSERT_TRUE(Save("shared.dat", "new"));
  struct stat st;
  ASSERT_EQ(::stat("shared.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(folder.ReadBytes("shared.dat"), "new");

  folder.WriteBytes("real.dat", "old");
  std::filesystem::create_directory("sub");
  std::filesystem::create_symlink("../real.dat", "sub/link.dat");
  ASSERT_TRUE(Save("sub\\link.dat", "through"));
  EXPECT_TRUE(std::filesystem::is_symlink("sub/link.dat"));
  EXPECT_EQ(folder.ReadBytes("real.dat"), "through");

  folder.WriteBytes("locked.dat", "keep");
  ::chmod("locked.dat", 0444);
  EXPECT_EQ(FileCreateWrite("locked.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(LastFileOpenFailure(), FileOpenFailure::ReadOnly);
  EXPECT_STREQ(FileOpenFailureText(FileOpenFailure::ReadOnly), "is read-only");
  EXPECT_EQ(folder.ReadBytes("locked.dat"), "keep");
  ASSERT_EQ(::stat("locked.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// With a write root set, a writer's target is resolved (links followed, "..") and refused when
// it lies outside: the file outside stays as it was. Inside, writing works as before.
TEST(FileIo, WritersStayInsideTheWriteRoot) {
  TempFolder folder;
  namespace fs = std::filesystem;
  fs::create_directories("project/data");
  folder.WriteBytes("outside.dat", "precious");
  fs::create_symlink(fs::absolute("outside.dat"), "project/data/link.dat");
  // A link to a file outside that does not exist yet: writing through it would create it there.
  fs::create_symlink(fs::absolute("not_yet.dat"), "project/data/new_link.dat");
  fs::create_directory_symlink(fs::absolute("."), "project/data/up");
  SetWriteRoot((fs::current_path() / "project").string());
  struct Case {
    const char* path;
    bool allowed;
  } cases[] = {
      {"project\\data\\link.dat", false},
      {"project\\data\\new_link.dat", false},
      {"project\\data\\up\\outside.dat", false},
      {"project\\..\\outside.dat", false},
      {"outside.dat", false},
      {"project\\data\\inside.dat", true},
  };
  for (const Case& test : cases) {
    HANDLE file = FileCreateWrite(test.path);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, test.allowed) << test.path;
    if (file == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(LastFileOpenFailure(), FileOpenFailure::Outside) << test.path;
      continue;
    }
    EXPECT_TRUE(FileWrite(file, "new", 3));
    EXPECT_TRUE(FileClose(file));
  }
  // Folders made or copied in follow the same rule.
  fs::create_directories("source");
  folder.WriteBytes("source/a.dat", "a");
  EXPECT_FALSE(CopyTree("source", "project\\data\\up\\copied"));
  EXPECT_FALSE(CreateFolder("project\\data\\up\\made"));
  EXPECT_TRUE(CopyTree("source", "project\\copied"));
  EXPECT_TRUE(CreateFolder("project\\made"));
  SetWriteRoot(std::string());
  EXPECT_FALSE(fs::exists("copied"));
  EXPECT_FALSE(fs::exists("made"));
  EXPECT_FALSE(fs::exists("not_yet.dat"));
  EXPECT_EQ(folder.ReadBytes("outside.dat"), "precious");
  EXPECT_EQ(folder.ReadBytes("project/data/inside.dat"), "new");
}

std::uint64_t TenBytesForBig(std::string_view path) {
  return path.size() > 4 && path.substr(path.size() - 4) == ".big" ? 10 : 0;
}

// A file larger than the bound of its kind is refused before it is read; other kinds and
// files within the bound are read as before.
TEST(FileIo, FilesLargerThanTheirBoundAreRefusedBeforeReading) {
  TempFolder folder;
  folder.WriteBytes("ok.big", std::string(10, 'a'));
  folder.WriteBytes("over.big", std::string(11, 'a'));
  folder.WriteBytes("other.dat", std::string(100, 'a'));
  SetFileSizeBound(TenBytesForBig);
  struct Case {
    const char* path;
    bool read;
  } cases[] = {{"ok.big", true}, {"over.big", false}, {"other.dat", true}};
  for (const Case& test : cases) {
    HANDLE file = FileOpenRead(test.path);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, test.read) << test.path;
    if (file != INVALID_HANDLE_VALUE) {
      FileClose(file);
    } else {
      EXPECT_EQ(LastFileOpenFailure(), FileOpenFailure::TooLarge) << test.path;
    }
    std::FILE* stream = FileOpenStream(test.path);
    EXPECT_EQ(stream != nullptr, test.read) << test.path;
    if (stream) std::fclose(stream);
  }
  SetFileSizeBound(nullptr);
  HANDLE file = FileOpenRead("over.big");
  EXPECT_NE(file, INVALID_HANDLE_VALUE);
  if (file != INVALID_HANDLE_VALUE) FileClose(file);
}

// With stamps tracked, a file read or saved here and then replaced or rewritten by another
// program counts as changed on disk; one never read, one gone, or one this program saved last
// does not.
TEST(FileIo, ChangedOnDiskSinceReadSeesOtherProgramsSaves) {
  TempFolder folder;
  TrackFileStamps(true);
  folder.WriteBytes("a.dat", "read here");
  folder.WriteBytes("b.dat", "never read");
  HANDLE f = FileOpenRead("a.dat");
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  FileClose(f);
  EXPECT_FALSE(ChangedOnDiskSinceRead("a.dat"));
  folder.WriteBytes("b.dat", "changed");
  EXPECT_FALSE(ChangedOnDiskSinceRead("b.dat"));
  // Another program's safe save: a new file renamed over it, same size.
  folder.WriteBytes("other.tmp", "READ HERE");
  std::filesystem::rename("other.tmp", "a.dat");
  EXPECT_TRUE(ChangedOnDiskSinceRead("a.dat"));
  // This program's own save makes the file its own again.
  ASSERT_TRUE(Save("a.dat", "saved here"));
  EXPECT_FALSE(ChangedOnDiskSinceRead("a.dat"));
  folder.WriteBytes("a.dat", "rewritten in place, longer");
  EXPECT_TRUE(ChangedOnDiskSinceRead("a.dat"));
  std::filesystem::remove("a.dat");
  EXPECT_FALSE(ChangedOnDiskSinceRead("a.dat"));
  TrackFileStamps(false);
}

// With tracking on, the content a file had when it was last read (for writing back) or saved
// here is known: bytes equal to it need no save, even after another program changed the file;
// a file never read so, rewritten in the middle, or gone is never taken as known.
TEST(FileIo, TheContentLastReadOrSavedIsKnown) {
  TempFolder folder;
  TrackFileStamps(true);
  folder.WriteBytes("a.dat", "read here");
  folder.WriteBytes("b.dat", "read, not kept");
  HANDLE a = FileOpenRead("a.dat");
  ASSERT_NE(a, INVALID_HANDLE_VALUE);
  KeepReadContent(a);
  FileClose(a);
  HANDLE b = FileOpenRead("b.dat");
  ASSERT_NE(b, INVALID_HANDLE_VALUE);
  FileClose(b);
  EXPECT_TRUE(SameAsKnownContent("a.dat", "read here"));
  EXPECT_FALSE(SameAsKnownContent("a.dat", "read herE"));
  EXPECT_FALSE(SameAsKnownContent("a.dat", "read her"));
  EXPECT_FALSE(SameAsKnownContent("b.dat", "read, not kept"));
  folder.WriteBytes("a.dat", "another program's");
  EXPECT_TRUE(SameAsKnownContent("a.dat", "read here"));
  ASSERT_TRUE(Save("a.dat", "saved here"));
  EXPECT_TRUE(SameAsKnownContent("a.dat", "saved here"));
  EXPECT_FALSE(SameAsKnownContent("a.dat", "read here"));
  HANDLE rewritten = FileCreateWrite("a.dat");
  ASSERT_NE(rewritten, INVALID_HANDLE_VALUE);
  FileWrite(rewritten, "1234", 4);
  FileSeekBegin(rewritten);
  FileWrite(rewritten, "5", 1);
  ASSERT_TRUE(FileClose(rewritten));
  EXPECT_FALSE(SameAsKnownContent("a.dat", "5234"));
  ASSERT_TRUE(Save("a.dat", "again"));
  std::filesystem::remove("a.dat");
  EXPECT_FALSE(SameAsKnownContent("a.dat", "again"));
  TrackFileStamps(false);
}

}  // namespace
