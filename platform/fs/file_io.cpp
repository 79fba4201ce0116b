#include "platform/fs/file_io.h"

#include "platform/fs/host_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

enum class Kind { Reader, FileWriter, MemoryWriter };

struct OpenFile {
  Kind kind;
  std::string programPath;
  std::string hostPath;  // target of a file writer
  std::string tempPath;  // where a file writer writes until it commits
  int fd = -1;           // the temporary file of a file writer
  std::string data;      // reader: the whole file; memory writer: the bytes written
  std::string pending;   // file writer: bytes not yet handed to the system
  std::uint64_t pos = 0;
  std::uint64_t written = 0;
  bool failed = false;
};

constexpr std::size_t kWriteChunk = 64 * 1024;

OpenFile* Get(HANDLE h) {
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return nullptr;
  return static_cast<OpenFile*>(h);
}

bool WriteAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool FlushPending(OpenFile* f) {
  if (f->pending.empty() || f->failed) return !f->failed;
  if (!WriteAll(f->fd, f->pending.data(), f->pending.size())) f->failed = true;
  f->pending.clear();
  return !f->failed;
}

std::string ParentOf(const std::string& hostPath) {
  std::size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

void SyncFolder(const std::string& folder) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

int CreateTemporary(const std::string& target, std::string& tempPath) {
  static thread_local std::mt19937 gen{std::random_device{}()};
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(gen()));
    tempPath = target + suffix;
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

HANDLE FileOpenRead(std::string_view programPath) {
  std::string host = ToHostPath(programPath);
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return INVALID_HANDLE_VALUE;
  }
  auto* f = new OpenFile{Kind::Reader, std::string(programPath), host, {}, -1, {}, {}, 0, 0, false};
  f->data.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < f->data.size()) {
    ssize_t r = ::read(fd, &f->data[got], f->data.size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  ::close(fd);
  f->data.resize(got);
  return f;
}

HANDLE FileCreateWrite(std::string_view programPath) {
  std::string host = ToHostPath(programPath);
  struct stat st;
  if (stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return INVALID_HANDLE_VALUE;
  std::string temp;
  int fd = CreateTemporary(host, temp);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  auto* f = new OpenFile{Kind::FileWriter, std::string(programPath), host, temp, fd, {}, {}, 0, 0, false};
  return f;
}

HANDLE MemoryCreateWrite() {
  return new OpenFile{Kind::MemoryWriter, {}, {}, {}, -1, {}, {}, 0, 0, false};
}

HANDLE MemoryOpenRead(std::string bytes) {
  auto* f = new OpenFile{Kind::Reader, {}, {}, {}, -1, std::move(bytes), {}, 0, 0, false};
  return f;
}

bool FileRead(HANDLE h, void* buffer, std::size_t n) {
  OpenFile* f = Get(h);
  if (!f || f->kind != Kind::Reader || f->failed || n > f->data.size() - f->pos) {
    if (f) f->failed = true;
    if (n) std::memset(buffer, 0, n);
    return false;
  }
  if (n) std::memcpy(buffer, f->data.data() + f->pos, n);
  f->pos += n;
  return true;
}

bool FileWrite(HANDLE h, const void* buffer, std::size_t n) {
  OpenFile* f = Get(h);
  if (!f || f->kind == Kind::Reader || f->failed) {
    if (f) f->failed = true;
    return false;
  }
  const char* p = static_cast<const char*>(buffer);
  if (f->kind == Kind::MemoryWriter) {
    if (f->pos == f->data.size()) {
      f->data.append(p, n);
    } else {
      if (f->pos + n > f->data.size()) f->data.resize(f->pos + n);
      std::memcpy(&f->data[f->pos], p, n);
    }
    f->pos += n;
    return true;
  }
  f->pending.append(p, n);
  f->pos += n;
  if (f->pos > f->written) f->written = f->pos;
  if (f->pending.size() >= kWriteChunk) return FlushPending(f);
  return true;
}

bool FileSeekBegin(HANDLE h) {
  OpenFile* f = Get(h);
  if (!f) return false;
  if (f->kind == Kind::FileWriter) {
    if (!FlushPending(f) || ::lseek(f->fd, 0, SEEK_SET) < 0) return false;
  }
  f->pos = 0;
  return true;
}

bool FileSeekEnd(HANDLE h) {
  OpenFile* f = Get(h);
  if (!f) return false;
  if (f->kind == Kind::FileWriter) {
    if (!FlushPending(f) || ::lseek(f->fd, 0, SEEK_END) < 0) return false;
    f->pos = f->written;
  } else {
    f->pos = f->data.size();
  }
  return true;
}

std::uint64_t FileOffset(HANDLE h) {
  OpenFile* f = Get(h);
  return f ? f->pos : 0;
}

std::uint64_t FileRemaining(HANDLE h) {
  OpenFile* f = Get(h);
  if (!f || f->kind != Kind::Reader) return 0;
  return f->data.size() - f->pos;
}

bool FileFailed(HANDLE h) {
  OpenFile* f = Get(h);
  return !f || f->failed;
}

void FileMarkFailed(HANDLE h) {
  if (OpenFile* f = Get(h)) f->failed = true;
}

std::string FilePath(HANDLE h) {
  OpenFile* f = Get(h);
  return f ? f->programPath : std::string();
}

std::string MemoryBytes(HANDLE h) {
  OpenFile* f = Get(h);
  return f ? f->data : std::string();
}

bool FileClose(HANDLE h) {
  OpenFile* f = Get(h);
  if (!f) return false;
  bool ok = !f->failed;
  if (f->kind == Kind::FileWriter) {
    ok = FlushPending(f) && ok;
    ok = ::fsync(f->fd) == 0 && ok;
    ok = ::close(f->fd) == 0 && ok;
    if (ok && ::rename(f->tempPath.c_str(), f->hostPath.c_str()) == 0) {
      SyncFolder(ParentOf(f->hostPath));
    } else {
      ok = false;
      ::unlink(f->tempPath.c_str());
    }
  }
  delete f;
  return ok;
}

void FileAbandon(HANDLE h) {
  OpenFile* f = Get(h);
  if (!f) return;
  if (f->kind == Kind::FileWriter) {
    ::close(f->fd);
    ::unlink(f->tempPath.c_str());
  }
  delete f;
}
