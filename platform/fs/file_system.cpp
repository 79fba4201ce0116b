/*
 * Answers questions about files and folders and changes them through POSIX calls and
 * std::filesystem. Most functions take a program path, turn it into a host path with ToHostPath
 * for the system call, and report failure through their return value; names found on disk go back
 * through FromHostPath. WriteOverFile and NewFolderRefusal take host paths directly. FindEntries
 * filters each name through MatchWildcard, which adjusts the pattern and leaves the character
 * matching to Match. No state is kept here between calls, but SetCurrentFolder changes the
 * directory of the whole process.
 */
#include "platform/fs/file_system.h"

#include "platform/fs/file_io.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

bool Match(const char* p, const char* n) {
  // Iterative wildcard match with one back-tracking point for the last '*'.
  const char* star = nullptr;
  // Where in the name the last '*' currently stops. On a mismatch the star takes one more
  // character and matching restarts after it: "*ab" against "aab" fails at the second 'a', moves
  // this to index 1 and then matches "ab".
  const char* resume = nullptr;
  while (*n) {
    if (*p == '?' || (*p != '*' && UpperAscii(*p) == UpperAscii(*n))) {
      ++p;
      ++n;
    } else if (*p == '*') {
      star = p++;
      resume = n;
    } else if (star) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == '\0';
}

}  // namespace

// stat follows symbolic links, so a link whose target is gone counts as absent.
bool PathExists(std::string_view programPath) {
  struct stat st;
  return stat(ToHostPath(programPath).c_str(), &st) == 0;
}

bool IsDirectory(std::string_view programPath) {
  struct stat st;
  return stat(ToHostPath(programPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(std::string_view programPath) {
  struct stat st;
  return stat(ToHostPath(programPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CreateFolder(std::string_view programPath) {
  if (!InsideWriteRoot(programPath)) return false;
  return ::mkdir(ToHostPath(programPath).c_str(), 0755) == 0;
}

bool CopyTree(std::string_view from, std::string_view to) {
  std::error_code ec;
  fs::path src = ToHostPath(from);
  fs::path dst = ToHostPath(to);
  // An existing target is refused because fs::copy would otherwise merge into it.
  if (!InsideWriteRoot(to) || !fs::is_directory(src, ec) || fs::exists(dst, ec)) return false;
  fs::copy(src, dst, fs::copy_options::recursive, ec);
  return !ec;
}

// A path that does not exist counts as success, since remove_all reports no error for it;
// RemoveFile answers false there.
bool RemoveTree(std::string_view programPath) {
  std::error_code ec;
  fs::remove_all(ToHostPath(programPath), ec);
  return !ec;
}

bool WriteOverFile(const std::string& hostPath, std::string_view bytes) {
  int fd = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Writing at an explicit offset lets a short write continue where it stopped.
    ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The cut comes only after every byte is written, so a failed write leaves new bytes at the
  // front and the old tail behind them.
  bool ok = done == bytes.size() && ftruncate(fd, static_cast<off_t>(done)) == 0;
  // close comes first in the condition so that the descriptor is released even when ok is false.
  return close(fd) == 0 && ok;
}

bool RemoveFile(std::string_view programPath) {
  return ::unlink(ToHostPath(programPath).c_str()) == 0;
}

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  std::string p(pattern), n(name);
  if (p == "*.*") return true;
  // "x*.*" also matches names without a dot, as the Windows search does.
  if (p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && n.find('.') == std::string::npos)
    p.resize(p.size() - 2);
  return Match(p.c_str(), n.c_str());
}

std::vector<std::string> FindEntries(std::string_view folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::string host = ToHostPath(folder);
  DIR* d = opendir(host.empty() ? "." : host.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    std::string name = FromHostPath(entry);
    if (MatchWildcard(pattern, name)) names.push_back(name);
  }
  closedir(d);
  // Names equal but for case fall back to byte order, so "A" comes before "a" on every run.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = Upper(a), ub = Upper(b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

std::int64_t FreeDiskBytes(std::string_view folder) {
  std::string host = folder.empty() ? std::string(".") : ToHostPath(folder);
  struct statvfs st;
  if (statvfs(host.c_str(), &st) != 0) return -1;
  // f_bavail counts blocks of f_frsize bytes: 1000 blocks of 4096 give 4096000.
  return static_cast<std::int64_t>(st.f_bavail) * static_cast<std::int64_t>(st.f_frsize);
}

bool GetCurrentFolder(std::string& programPath) {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  if (ec) return false;
  programPath = FromHostPath(cwd.string());
  return true;
}

bool SetCurrentFolder(std::string_view programPath) {
  return ::chdir(ToHostPath(programPath).c_str()) == 0;
}

std::string NewFolderRefusal(const std::string& hostPath) {
  // Normalising first resolves ".." by text alone: "/a/b/../c" has the parent "/a".
  const std::filesystem::path parent = std::filesystem::path(hostPath).lexically_normal().parent_path();
  const std::string shown = Utf8ToCp932(parent.string());
  struct stat st {};
  if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return shown + " が見つかりません。\n新しいフォルダは、今あるフォルダの中に一つだけ作れます。";
  if (::access(parent.c_str(), W_OK | X_OK) != 0)
    return shown + " には書き込めないため、新しいフォルダを作れません。";
  return std::string();
}
