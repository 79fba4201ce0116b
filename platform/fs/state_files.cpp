#include "platform/fs/state_files.h"

#include "platform/fs/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Writes all of `bytes` to `fd`; false on any failed write.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string ProgramStateFolder(const char* program) {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return (fs::path(state) / program).string();
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return (fs::path(home) / ".local" / "state" / program).string();
  return std::string();
}

// Plain reads, not a file stream: the first file stream of a program sets up the stream
// library's locale first, about half a millisecond at every start.
bool ReadStateFile(const std::string& state, const std::string& name, std::uint64_t limit, const char* what,
                   std::string& bytes) {
  bytes.clear();
  if (state.empty()) return false;
  const fs::path path = fs::path(state) / name;
  struct stat st {};
  // A link is not followed: the file could then be anything the person can read.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const BoundedRead read = ReadHostFileBounded(path.string(), limit, bytes);
  if (read == BoundedRead::TooLarge)
    std::fprintf(stderr, "%s is larger than %s can be (over %llu bytes); not read\n", path.c_str(), what,
                 static_cast<unsigned long long>(limit));
  return read == BoundedRead::Read;
}

bool WriteStateFile(const std::string& state, const std::string& name, const std::string& bytes) {
  if (state.empty()) return false;
  std::error_code error;
  fs::create_directories(state, error);
  const fs::path target = fs::path(state) / name;
  const fs::path temporary = fs::path(state) / (name + ".new");
  // O_EXCL after removing a leftover: a link put in the temporary's place is not written through.
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}
