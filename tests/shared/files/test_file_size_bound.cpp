// The size bound of a file's kind as both programs install it: by the extension of the file's own
// name, wherever in the project's folders the file lies.

#include "platform/fs/file_io.h"
#include "shared/files/file_size_bound.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

TEST(FileSizeBound, TheBoundOfAKindAppliesToFilesInsideFolders) {
  TempFolder folder;
  namespace fs = std::filesystem;
  struct Case {
    const char* path;
    std::uint64_t size;
    bool read;
  } cases[] = {
      {"data\\stg\\Huge.stg2", 64 * kMiB + 1, false},
      {"data\\stg\\Small.stg2", 100, true},
      {"data\\database\\old\\Skill.dat", 64 * kMiB + 1, false},
      {"image.v2\\Back.PNG", 8192ull * 8192ull * 4ull + kMiB + 1, false},
      {"wave\\sub\\Long.wav", 10ull * 60ull * 48000ull * 4ull + kMiB + 1, false},
      {"data.v2\\NoKind", 64 * kMiB + 1, true},  // the folder's dot is not the file's kind
      {"game\\System.ini", kMiB + 1, false},
      {"setup\\Whole.INI", kMiB, true},
  };
  SetFileSizeBound(PlausibleFileSize);
  for (const Case& c : cases) {
    std::string host = c.path;
    for (char& ch : host)
      if (ch == '\\') ch = '/';
    fs::create_directories(fs::path(host).parent_path());
    std::ofstream(host, std::ios::binary).put('x');
    fs::resize_file(host, c.size);  // sparse: no disk space taken
    std::FILE* stream = FileOpenStream(c.path);
    EXPECT_EQ(stream != nullptr, c.read) << c.path;
    if (stream) {
      std::fclose(stream);
    } else {
      EXPECT_EQ(LastFileOpenFailure(), FileOpenFailure::TooLarge) << c.path;
    }
    if (!c.read) {
      EXPECT_EQ(FileOpenRead(c.path), INVALID_HANDLE_VALUE) << c.path;
    }
  }
  SetFileSizeBound(nullptr);
}

}  // namespace
