#include "platform/fs/file_io.h"

#include "platform/core/platform_report.h"
#include "platform/fs/file_open_bounded.h"
#include "platform/fs/writer_temporaries.h"
#include "platform/fs/host_path.h"
#include "platform/sys/memory_hint.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <map>
#include <mutex>
#include <random>
#include <vector>

namespace {

enum class Kind { Reader, FileWriter, MemoryWriter };

// A handle is the address of the FileCursor base; `in` is set for readers only (fileBytes, or
// data of a memory reader).
struct OpenFile : FileCursor {
  explicit OpenFile(Kind k) : kind(k) {}
  Kind kind;
  std::string programPath;
  std::string hostPath;  // target of a file writer
  std::string tempPath;  // where a file writer writes until it commits
  int fd = -1;           // the temporary file of a file writer
  std::string data;      // reader: the whole file; memory writer: the bytes written
  std::string pending;   // file writer: bytes not yet handed to the system
  std::uint64_t written = 0;
  std::uint64_t digest = 0;    // file writer: of the bytes written, while they were appended
  bool digestWhole = true;     // false once a write went back over written bytes
  std::unique_ptr<char[]> fileBytes;  // file reader: the whole file, read without zero-filling first
  std::size_t fileCapacity = 0;       // bytes allocated at fileBytes
};

// The bytes of the last file reader closed, kept for the next one: files read one after another
// then fill pages already mapped instead of faulting fresh ones in. Larger ones are let go.
constexpr std::size_t kSpareBytesLimit = std::size_t{64} << 20;
std::mutex gSpareMutex;
std::unique_ptr<char[]> gSpareBytes;
std::size_t gSpareCapacity = 0;

void TakeReadBuffer(OpenFile* f, std::size_t size) {
  {
    std::lock_guard<std::mutex> lock(gSpareMutex);
    if (gSpareBytes && gSpareCapacity >= size) {
      f->fileBytes = std::move(gSpareBytes);
      f->fileCapacity = gSpareCapacity;
      gSpareCapacity = 0;
      return;
    }
  }
  f->fileBytes.reset(new char[size > 0 ? size : 1]);
  f->fileCapacity = size;
  AdviseHugePages(f->fileBytes.get(), size);
}

void ReturnReadBuffer(OpenFile* f) {
  if (!f->fileBytes || f->fileCapacity > kSpareBytesLimit) return;
  std::lock_guard<std::mutex> lock(gSpareMutex);
  if (gSpareBytes && f->fileCapacity <= gSpareCapacity) return;
  gSpareBytes = std::move(f->fileBytes);
  gSpareCapacity = f->fileCapacity;
}

constexpr std::size_t kWriteChunk = 64 * 1024;

OpenFile* Get(HANDLE h) {
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return nullptr;
  return static_cast<OpenFile*>(static_cast<FileCursor*>(h));
}

HANDLE HandleOf(OpenFile* f) { return static_cast<FileCursor*>(f); }

thread_local int tLastError = 0;

bool WriteAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      tLastError = errno;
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

thread_local FileOpenFailure tLastFailure = FileOpenFailure::None;
std::string gWriteRoot;
std::string gSecondWriteRoot;
FileSizeBound gSizeBound = nullptr;
thread_local std::vector<DeferredCommit>* tDeferred = nullptr;

// What a file on disk was when this program last read or wrote it, by host path (tracked only
// when asked for: the Editor, which writes back what it read).
bool gTrackStamps = false;
std::mutex gStampMutex;
std::map<std::string, FileStamp> gStamps;

// What this program last read of a file it may write back, or last wrote: its size and digest.
struct KnownContent {
  std::uint64_t size = 0;
  std::uint64_t digest = 0;
  bool operator==(const KnownContent& other) const { return size == other.size && digest == other.digest; }
};
std::map<std::string, KnownContent> gKnown;
// A closed writer's content until its set commits (or it commits itself), by host path.
std::map<std::string, KnownContent> gClosedWriters;

constexpr std::uint64_t kDigestStart = 14695981039346656037ull;

// 64-bit FNV-1a, continued from `digest`.
std::uint64_t Digest(std::uint64_t digest, const char* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) digest = (digest ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return digest;
}

FileStamp StampOf(const struct stat& st) {
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

void KeepStamp(const std::string& hostPath, const struct stat& st) {
  if (!gTrackStamps) return;
  std::lock_guard<std::mutex> lock(gStampMutex);
  gStamps[hostPath] = StampOf(st);
}

FileOpenFailure Failed(FileOpenFailure failure) {
  tLastFailure = failure;
  tLastError = failure == FileOpenFailure::Missing || failure == FileOpenFailure::Other ? errno : 0;
  return failure;
}

// Opens a regular file for reading. O_NONBLOCK keeps a named pipe from waiting for a writer;
// it is cleared again once the file is known to be regular.
int OpenRegular(const std::string& host, struct stat& st) {
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    Failed(errno == ENOENT ? FileOpenFailure::Missing
           : errno == ENXIO ? FileOpenFailure::NotRegular
                            : FileOpenFailure::Other);
    return -1;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Failed(FileOpenFailure::NotRegular);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  Failed(FileOpenFailure::None);
  return fd;
}

// Removes the temporaries of `target` whose writer is gone (killed in the middle of a save).
void RemoveStaleTemporaries(const std::string& target) {
  std::string folder = ParentOf(target);
  std::string name = target.substr(target.find_last_of('/') == std::string::npos ? 0 : target.find_last_of('/') + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    std::string candidate = entry->d_name;
    if (IsTemporaryOf(candidate, name)) RemoveIfStale(folder + "/" + candidate);
  }
  ::closedir(dir);
}

// `keepMode` is the replaced file's permissions, or -1 for a new file (made as the process's
// mask says).
int CreateTemporary(const std::string& target, std::string& tempPath, int keepMode) {
  static thread_local std::mt19937 gen{std::random_device{}()};
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%s%08x.tmp", kTempMark, static_cast<unsigned>(gen()));
    tempPath = target + suffix;
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX);
      if (keepMode >= 0) ::fchmod(fd, static_cast<mode_t>(keepMode));
      return fd;
    }
    if (errno != EEXIST) return fd;
  }
  return -1;
}

// The file a writer replaces: the target itself, or the file a symbolic link names (followed
// through chains of links; a link to nothing names the file it would create).
std::string ResolveTarget(const std::string& host) {
  std::string path = host;
  for (int depth = 0; depth < 40; ++depth) {
    char link[4096];
    ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
    if (n < 0) return path;
    link[n] = '\0';
    std::string next = link;
    path = next.empty() || next[0] == '/' ? next : ParentOf(path) + "/" + next;
  }
  return path;
}

// True when the target's permission bits let nobody write it. The bits are checked rather
// than the access rights, so that a privileged user does not overwrite a read-only file.
bool IsReadOnly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

}  // namespace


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

bool IsWriterTemporaryName(const std::string& name) {
  if (name.size() <= kTempSuffixLength) return false;
  const std::size_t mark = name.size() - kTempSuffixLength;
  if (name.compare(mark, std::strlen(kTempMark), kTempMark) != 0 || name.compare(name.size() - 4, 4, ".tmp") != 0)
    return false;
  for (std::size_t i = mark + std::strlen(kTempMark); i < name.size() - 4; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i])) || std::isupper(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

bool IsTemporaryOf(const std::string& name, const std::string& targetName) {
  return name.size() == targetName.size() + kTempSuffixLength && name.compare(0, targetName.size(), targetName) == 0 &&
         IsWriterTemporaryName(name);
}

bool RemoveIfStale(const std::string& hostPath) {
  struct stat link;
  // Writers never make a link of a temporary's name: it is removed itself, never followed.
  if (::lstat(hostPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return ::unlink(hostPath.c_str()) == 0;
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st;
  bool removed = false;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
    removed = ::unlink(hostPath.c_str()) == 0;
  ::close(fd);
  return removed;
}

void DeferCommits(std::vector<DeferredCommit>* list) { tDeferred = list; }

namespace {

std::atomic<std::uint64_t> gFilesCommitted{0};

}  // namespace

std::uint64_t FilesCommitted() { return gFilesCommitted.load(); }

void KeepWrittenStamp(const std::string& hostPath, int fd) {
  ++gFilesCommitted;
  struct stat st;
  if (fstat(fd, &st) == 0) KeepStamp(hostPath, st);
  std::lock_guard<std::mutex> lock(gStampMutex);
  auto closed = gClosedWriters.find(hostPath);
  if (closed == gClosedWriters.end()) {
    gKnown.erase(hostPath);
    return;
  }
  gKnown[hostPath] = closed->second;
  gClosedWriters.erase(closed);
}

void KeepReadContent(HANDLE reader) {
  const FileCursor* c = static_cast<const FileCursor*>(reader);
  if (!gTrackStamps || reader == nullptr || reader == INVALID_HANDLE_VALUE || !c->in) return;
  const std::string host = FilePath(reader).empty() ? std::string() : ResolveTarget(ToHostPath(FilePath(reader)));
  if (host.empty()) return;
  const KnownContent content{c->inSize, Digest(kDigestStart, c->in, c->inSize)};
  std::lock_guard<std::mutex> lock(gStampMutex);
  gKnown[host] = content;
}

bool SameAsKnownContent(std::string_view programPath, std::string_view bytes) {
  const std::string host = ResolveTarget(ToHostPath(programPath));
  struct stat st;
  if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;  // nothing there to keep
  const KnownContent content{bytes.size(), Digest(kDigestStart, bytes.data(), bytes.size())};
  std::lock_guard<std::mutex> lock(gStampMutex);
  auto known = gKnown.find(host);
  return known != gKnown.end() && known->second == content;
}

void TrackFileStamps(bool track) {
  std::lock_guard<std::mutex> lock(gStampMutex);
  gTrackStamps = track;
  if (!track) {
    gStamps.clear();
    gKnown.clear();
    gClosedWriters.clear();
  }
}

bool ChangedOnDiskSinceRead(std::string_view programPath) {
  const std::string host = ResolveTarget(ToHostPath(programPath));
  FileStamp known;
  {
    std::lock_guard<std::mutex> lock(gStampMutex);
    auto found = gStamps.find(host);
    if (found == gStamps.end()) return false;
    known = found->second;
  }
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) return false;  // gone: writing it loses nothing
  return !(StampOf(st) == known);
}

FileOpenFailure LastFileOpenFailure() { return tLastFailure; }

int LastFileError() { return tLastError; }

const char* FileOpenFailureText(FileOpenFailure failure) {
  switch (failure) {
    case FileOpenFailure::None: return "was opened";
    case FileOpenFailure::Missing: return "does not exist";
    case FileOpenFailure::NotRegular: return "is not a regular file";
    case FileOpenFailure::ReadOnly: return "is read-only";
    case FileOpenFailure::Outside: return "lies outside the project folder";
    case FileOpenFailure::TooLarge: return "is larger than a file of its kind can be";
    case FileOpenFailure::Other: break;
  }
  return "cannot be opened";
}

namespace {

// A file larger than its kind can be, or than the reader's own bound (0: none), is refused
// before it is read: `fd` closed, a report line.
bool LargerThanItsKind(std::string_view programPath, const struct stat& st, int fd, std::uint64_t ownBound = 0) {
  std::uint64_t bound = gSizeBound ? gSizeBound(programPath) : 0;
  if (ownBound && (!bound || ownBound < bound)) bound = ownBound;
  if (!bound || static_cast<std::uint64_t>(st.st_size) <= bound) return false;
  ::close(fd);
  PlatformReport("%.*s : %llu bytes, larger than a file of its kind can be (at most %llu); not read",
                 static_cast<int>(programPath.size()), programPath.data(),
                 static_cast<unsigned long long>(st.st_size), static_cast<unsigned long long>(bound));
  Failed(FileOpenFailure::TooLarge);
  return true;
}

}  // namespace

std::FILE* FileOpenStream(std::string_view programPath) {
  struct stat st;
  int fd = OpenRegular(ToHostPath(programPath), st);
  if (fd < 0) return nullptr;
  if (LargerThanItsKind(programPath, st, fd)) return nullptr;
  std::FILE* stream = ::fdopen(fd, "rb");
  if (!stream) {
    ::close(fd);
    Failed(FileOpenFailure::Other);
  }
  return stream;
}

void SetWriteRoot(const std::string& hostFolder) {
  std::error_code error;
  gWriteRoot = hostFolder.empty() ? std::string() : std::filesystem::weakly_canonical(hostFolder, error).string();
}

void SetSecondWriteRoot(const std::string& hostFolder) {
  std::error_code error;
  gSecondWriteRoot = hostFolder.empty() ? std::string() : std::filesystem::weakly_canonical(hostFolder, error).string();
}

void SetFileSizeBound(FileSizeBound bound) { gSizeBound = bound; }

bool InsideWriteRoot(std::string_view programPath) {
  if (gWriteRoot.empty()) return true;
  std::error_code error;
  std::filesystem::path target =
      std::filesystem::weakly_canonical(std::filesystem::absolute(ResolveTarget(ToHostPath(programPath)), error), error);
  if (error) return false;
  for (const std::string& folder : {gWriteRoot, gSecondWriteRoot}) {
    if (folder.empty()) continue;
    std::filesystem::path root(folder);
    auto mismatch = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (mismatch.first == root.end() && mismatch.second != target.end()) return true;
  }
  return false;
}

HANDLE FileOpenRead(std::string_view programPath) { return FileOpenReadAtMost(programPath, 0); }

HANDLE FileOpenReadAtMost(std::string_view programPath, std::uint64_t maxBytes) {
  std::string host = ToHostPath(programPath);
  struct stat st;
  int fd = OpenRegular(host, st);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  if (LargerThanItsKind(programPath, st, fd, maxBytes)) return INVALID_HANDLE_VALUE;
  auto* f = new OpenFile(Kind::Reader);
  f->programPath = std::string(programPath);
  f->hostPath = host;
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  TakeReadBuffer(f, size);
  std::size_t got = 0;
  while (got < size) {
    ssize_t r = ::read(fd, f->fileBytes.get() + got, size - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  ::close(fd);
  if (gTrackStamps) KeepStamp(ResolveTarget(host), st);
  f->in = f->fileBytes.get();
  f->inSize = got;
  return HandleOf(f);
}

HANDLE FileCreateWrite(std::string_view programPath) {
  if (!InsideWriteRoot(programPath)) {
    Failed(FileOpenFailure::Outside);
    return INVALID_HANDLE_VALUE;
  }
  std::string host = ResolveTarget(ToHostPath(programPath));
  struct stat st;
  int mode = -1;
  if (::stat(host.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      Failed(FileOpenFailure::NotRegular);
      return INVALID_HANDLE_VALUE;
    }
    if (IsReadOnly(st)) {
      Failed(FileOpenFailure::ReadOnly);
      return INVALID_HANDLE_VALUE;
    }
    mode = static_cast<int>(st.st_mode & 07777);
  }
  CompletePendingSaveSet();
  RemoveStaleTemporaries(host);
  std::string temp;
  int fd = CreateTemporary(host, temp, mode);
  if (fd < 0) {
    Failed(FileOpenFailure::Other);
    return INVALID_HANDLE_VALUE;
  }
  Failed(FileOpenFailure::None);
  auto* f = new OpenFile(Kind::FileWriter);
  f->programPath = std::string(programPath);
  f->hostPath = host;
  f->tempPath = temp;
  f->fd = fd;
  f->digest = kDigestStart;
  return HandleOf(f);
}

BoundedRead ReadHostFileBounded(const std::string& hostPath, std::uint64_t limit, std::string& bytes) {
  bytes.clear();
  struct stat st;
  const int fd = OpenRegular(hostPath, st);
  if (fd < 0) return BoundedRead::Failed;
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    return BoundedRead::TooLarge;
  }
  // Reading stops one byte past the limit: a file that grew since it was looked at.
  std::string read;
  char chunk[4096];
  while (read.size() <= limit) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return BoundedRead::Failed;
    }
    if (n == 0) break;
    read.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (read.size() > limit) return BoundedRead::TooLarge;
  bytes = std::move(read);
  return BoundedRead::Read;
}

HANDLE MemoryCreateWrite() { return HandleOf(new OpenFile(Kind::MemoryWriter)); }

HANDLE MemoryOpenRead(std::string bytes) {
  auto* f = new OpenFile(Kind::Reader);
  f->data = std::move(bytes);
  f->in = f->data.data();
  f->inSize = f->data.size();
  return HandleOf(f);
}

bool FileReadOther(HANDLE h, void* buffer, std::size_t n) {
  OpenFile* f = Get(h);
  if (!f || f->kind != Kind::Reader || f->failed || n > f->inSize - f->pos) {
    if (f) f->failed = true;
    if (n) std::memset(buffer, 0, n);
    return false;
  }
  if (n) std::memcpy(buffer, f->in + f->pos, n);
  f->pos += n;
  return true;
}

const char* FileReadViewOther(HANDLE h, std::size_t n) {
  OpenFile* f = Get(h);
  if (!f || f->kind != Kind::Reader || f->failed || n > f->inSize - f->pos) {
    if (f) f->failed = true;
    return nullptr;
  }
  const char* at = f->in + f->pos;
  f->pos += n;
  return at;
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
  if (gTrackStamps) {
    if (f->pos == f->written)
      f->digest = Digest(f->digest, p, n);
    else
      f->digestWhole = false;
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
    f->pos = f->kind == Kind::Reader ? f->inSize : f->data.size();
  }
  return true;
}

std::uint64_t FileOffset(HANDLE h) {
  OpenFile* f = Get(h);
  return f ? f->pos : 0;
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
  if (!f) return std::string();
  return f->kind == Kind::Reader ? std::string(f->in, f->inSize) : f->data;
}

bool FileClose(HANDLE h) {
  OpenFile* f = Get(h);
  if (!f) return false;
  bool ok = !f->failed;
  if (f->kind == Kind::FileWriter) {
    ok = FlushPending(f) && ok;
    if (::fsync(f->fd) != 0) {
      if (ok) tLastError = errno;
      ok = false;
    }
    if (ok && gTrackStamps) {
      std::lock_guard<std::mutex> lock(gStampMutex);
      if (f->digestWhole)
        gClosedWriters[f->hostPath] = KnownContent{f->written, f->digest};
      else
        gClosedWriters.erase(f->hostPath);
    }
    if (ok && tDeferred) {
      // Kept open, so its lock keeps the temporary from being taken for a killed save's.
      tDeferred->push_back(DeferredCommit{f->programPath, f->tempPath, f->hostPath, f->fd});
    } else {
      // Renamed before it is closed, for the same reason.
      if (ok && ::rename(f->tempPath.c_str(), f->hostPath.c_str()) == 0) {
        KeepWrittenStamp(f->hostPath, f->fd);
        SyncFolder(ParentOf(f->hostPath));
      } else {
        if (ok) tLastError = errno;
        ok = false;
        ::unlink(f->tempPath.c_str());
      }
      if (::close(f->fd) != 0) {
        if (ok) tLastError = errno;
        ok = false;
      }
      if (!ok && tDeferred) tDeferred->push_back(DeferredCommit{f->programPath, std::string(), f->hostPath, -1});
    }
  }
  ReturnReadBuffer(f);
  delete f;
  return ok;
}

void FileReleaseSpareBuffer() {
  std::lock_guard<std::mutex> lock(gSpareMutex);
  gSpareBytes.reset();
  gSpareCapacity = 0;
}

void FileAbandon(HANDLE h) {
  OpenFile* f = Get(h);
  if (!f) return;
  if (f->kind == Kind::FileWriter) {
    ::close(f->fd);
    ::unlink(f->tempPath.c_str());
  }
  ReturnReadBuffer(f);
  delete f;
}
