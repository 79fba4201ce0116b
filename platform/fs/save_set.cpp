#include "platform/fs/save_set.h"

#include "platform/core/platform_report.h"
#include "platform/fs/set_aside_pruning.h"
#include "platform/fs/writer_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordHeader = "dravenfold save set 1";
constexpr const char* kRecordEnd = "end";

std::string KeepPath(const char* name) { return std::string(kKeepFolder) + "/" + name; }
std::string RecordPath() { return KeepPath("save-set"); }

}  // namespace

std::string EscapedField(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (c <= 0x20 || c == '%' || c == 0x7F) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool UnescapedField(const std::string& text, std::string& path) {
  path.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      path += text[i];
      continue;
    }
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
      return false;
    path += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return true;
}

namespace {

// A host path as the record keeps it: relative to the project folder, which it must not leave.
bool ProjectRelative(const std::string& hostPath, std::string& relative) {
  fs::path path(hostPath);
  std::error_code error;
  if (path.is_absolute()) path = fs::relative(path, fs::current_path(error), error);
  if (error || path.empty()) return false;
  for (const fs::path& part : path)
    if (part == ".." || part.empty()) return false;
  relative = path.lexically_normal().string();
  return true;
}

struct Entry {
  std::string temp;
  std::string target;
};

bool InsideProject(const fs::path& resolved) {
  std::error_code error;
  const fs::path root = fs::canonical(fs::current_path(error), error);
  if (error) return false;
  auto mismatch = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  return mismatch.first == root.end();
}

// Renames `from` to `base`, or to "base.1", "base.2" ... when that name is taken, never over
// anything; answers the name used, empty when none could be.
std::string RenameAside(const std::string& from, const std::string& base) {
  for (int n = 0; n < 1000; ++n) {
    const std::string name = n == 0 ? base : base + "." + std::to_string(n);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return name;
    if (errno != EEXIST) return std::string();
  }
  return std::string();
}

// Makes a new folder "base", "base.1" ...; answers its name, empty when none could be made.
std::string MakeFolderAside(const std::string& base) {
  for (int n = 0; n < 1000; ++n) {
    const std::string name = n == 0 ? base : base + "." + std::to_string(n);
    if (::mkdir(name.c_str(), 0755) == 0) return name;
    if (errno != EEXIST) return std::string();
  }
  return std::string();
}

// Copies a regular file (never through a link) into a new file; false when it could not.
bool CopyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (in < 0) return false;
  struct stat st;
  bool ok = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode);
  const int out = ok ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644) : -1;
  ok = out >= 0;
  char buffer[65536];
  for (off_t left = st.st_size; ok && left > 0;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    ok = n > 0 && ::write(out, buffer, static_cast<std::size_t>(n)) == n;
    left -= n;
  }
  ok = ok && ::fsync(out) == 0;
  if (out >= 0) ok = ::close(out) == 0 && ok;
  ::close(in);
  return ok;
}

// Why the file of an entry cannot be put in place, or empty when it can: its name is taken by a
// folder, or its folder may not be written (checked by its bits: a privileged user too).
std::string WhyNotInPlace(const Entry& entry) {
  struct stat st;
  if (::lstat(entry.target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "its name is taken by a folder";
  if (::stat(ParentOf(entry.target).c_str(), &st) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
      ::access(ParentOf(entry.target).c_str(), W_OK | X_OK) != 0)
    return "its folder cannot be written";
  return std::string();
}

SetContentCheck gContentCheck = nullptr;

// Why a temporary a record names cannot be taken as the new content of its file, or empty when
// it can: it is read as outside input, so it must be a regular file of this user's with no
// other link (a hard link would bring in a file from anywhere) and of its target's kind.
std::string WhyNotOwnTemporary(const Entry& entry) {
  struct stat st;
  if (::lstat(entry.temp.c_str(), &st) != 0) return "its new content is gone";
  if (!S_ISREG(st.st_mode)) return "its new content is not a regular file";
  if (st.st_nlink != 1) return "its new content is a link to another file";
  if (st.st_uid != ::geteuid()) return "its new content is another user's file";
  if (gContentCheck && !gContentCheck(entry.temp, entry.target)) return "its new content is not of its kind";
  return std::string();
}

// A record entry's own checks: a temporary of its file, in the same folder, and that folder
// (links followed) inside the project.
bool SafeEntry(const std::string& temp, const std::string& target) {
  std::string a, b;
  if (!ProjectRelative(temp, a) || !ProjectRelative(target, b) || a != temp || b != target) return false;
  if (ParentOf(temp) != ParentOf(target)) return false;
  const std::string targetName = fs::path(target).filename().string();
  if (!IsTemporaryOf(fs::path(temp).filename().string(), targetName)) return false;
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(fs::absolute(ParentOf(target)), error);
  return !error && InsideProject(folder);
}

// Reads the record: false when it is damaged or names anything outside the project.
bool ReadRecord(std::vector<Entry>& entries) {
  std::FILE* file = std::fopen(RecordPath().c_str(), "rb");
  if (!file) return false;
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() < (1u << 20)) text.append(buffer, n);
  std::fclose(file);
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kRecordHeader) return false;
  bool ended = false;
  while (std::getline(lines, line)) {
    if (ended) return false;
    if (line == kRecordEnd) {
      ended = true;
      continue;
    }
    const std::size_t tab = line.find('\t');
    Entry entry;
    if (tab == std::string::npos || !UnescapedField(line.substr(0, tab), entry.temp) ||
        !UnescapedField(line.substr(tab + 1), entry.target) || !SafeEntry(entry.temp, entry.target))
      return false;
    entries.push_back(entry);
  }
  return ended;
}

bool WriteRecord(const std::vector<DeferredCommit>& files) {
  std::string text = std::string(kRecordHeader) + "\n";
  for (const DeferredCommit& file : files) {
    std::string temp, target;
    if (!ProjectRelative(file.tempPath, temp) || !ProjectRelative(file.hostPath, target)) {
      PlatformReport("%s : lies outside the project folder; the save set is not written", file.hostPath.c_str());
      return false;
    }
    text += EscapedField(temp) + "\t" + EscapedField(target) + "\n";
  }
  text += std::string(kRecordEnd) + "\n";
  const std::string fresh = KeepPath("save-set.new");
  int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(fresh.c_str(), RecordPath().c_str()) == 0;
  if (!ok) ::unlink(fresh.c_str());
  SyncFolder(kKeepFolder);
  return ok;
}

// The lock every commit and every completion holds, so that one program never reads or
// finishes another's set half-way. `create`: make the folder and the lock when missing. A
// keep folder that leads outside the project, or is no folder, is never used.
class SetLock {
 public:
  explicit SetLock(bool create) {
    const KeepFolderState state = CheckKeepFolder();
    if (state == KeepFolderState::Outside || state == KeepFolderState::NotAFolder) {
      PlatformReport("%s : %s; nothing is kept there", kKeepFolder, KeepFolderRefusal(state));
      return;
    }
    if (create && ::mkdir(kKeepFolder, 0755) != 0 && errno != EEXIST) return;
    m_fd = ::open(KeepPath("save-set.lock").c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0644);
    if (m_fd >= 0)
      while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~SetLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// A record that is damaged or names a path outside the project is put aside under a name no
// earlier one holds, so that a later start does not meet it again.
SetRecovery RefuseRecord() {
  const std::string aside = RenameAside(RecordPath(), RecordPath() + ".refused");
  if (!aside.empty()) StampSetAside(aside.c_str());
  PlatformReport("%s : damaged or names a file outside the project; put aside as %s, every file of the interrupted "
                 "save keeps its old content",
                 RecordPath().c_str(), aside.empty() ? "(it cannot be moved)" : aside.c_str());
  SyncFolder(kKeepFolder);
  return SetRecovery::Refused;
}

// Keeps the new content of the entries not yet in place under a folder of its own in the keep
// folder (each under its project path), removes their temporaries and moves the record there.
SetRecovery SetAside(const std::vector<Entry>& entries, const std::string& reason, SetAsideSave* aside) {
  const std::string folder = MakeFolderAside(KeepPath("set-aside"));
  SetAsideSave kept;
  kept.folder = folder;
  kept.reason = reason;
  for (const Entry& entry : entries) {
    struct stat temp;
    if (::lstat(entry.temp.c_str(), &temp) != 0) continue;
    kept.files.push_back(entry.target);
    // Content that is not this program's own is not copied (the stale sweep removes its name).
    if (!WhyNotOwnTemporary(entry).empty()) continue;
    std::error_code error;
    const fs::path copy = fs::path(folder) / entry.target;
    fs::create_directories(copy.parent_path(), error);
    if (folder.empty() || error || !CopyFile(entry.temp, copy.string())) {
      PlatformReport("%s : the new content of %s cannot be kept", copy.c_str(), entry.target.c_str());
      kept.folder.clear();
      continue;
    }
    ::unlink(entry.temp.c_str());
  }
  if (folder.empty() || RenameAside(RecordPath(), folder + "/save-set").empty()) ::unlink(RecordPath().c_str());
  PlatformReport("%s : the interrupted save cannot be finished (%s); its files keep their old content, the new "
                 "content is kept in %s",
                 RecordPath().c_str(), reason.c_str(), kept.folder.empty() ? "(nothing)" : kept.folder.c_str());
  SyncFolder(kKeepFolder);
  if (aside) *aside = kept;
  return SetRecovery::SetAside;
}

// With the lock held: finishes (or refuses, or sets aside) a record left by a killed commit.
// Every file is checked before the first rename, so that a set that cannot be finished puts
// none of its files in place.
SetRecovery CompleteUnderLock(std::vector<std::string>* files, SetAsideSave* aside) {
  struct stat st;
  // Left by a kill while the record was written: that set put nothing in place.
  if (::lstat(KeepPath("save-set.new").c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    ::unlink(KeepPath("save-set.new").c_str());
  if (::lstat(RecordPath().c_str(), &st) != 0) return SetRecovery::None;
  std::vector<Entry> entries;
  if (!S_ISREG(st.st_mode) || !ReadRecord(entries)) return RefuseRecord();
  std::vector<Entry> pending;
  for (const Entry& entry : entries) {
    struct stat temp;
    // A temporary that is gone was put in place before the interruption.
    if (::lstat(entry.temp.c_str(), &temp) != 0 && errno == ENOENT) continue;
    std::string why = WhyNotOwnTemporary(entry);
    if (why.empty()) why = WhyNotInPlace(entry);
    if (!why.empty()) return SetAside(entries, entry.target + ": " + why, aside);
    pending.push_back(entry);
  }
  std::set<std::string> folders;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Entry& entry = pending[i];
    if (::rename(entry.temp.c_str(), entry.target.c_str()) != 0) {
      const std::string why = entry.target + ": " + std::strerror(errno);
      return SetAside(std::vector<Entry>(pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end()), why, aside);
    }
    folders.insert(ParentOf(entry.target));
    if (files) files->push_back(entry.target);
    PlatformReport("%s : put in place, finishing a save that was interrupted", entry.target.c_str());
  }
  for (const std::string& folder : folders) SyncFolder(folder);
  ::unlink(RecordPath().c_str());
  SyncFolder(kKeepFolder);
  return SetRecovery::Completed;
}

thread_local std::vector<DeferredCommit>* tOpenSet = nullptr;

void RemoveStaleUnder(const fs::path& folder, int depth, int& removed) {
  if (depth > 16) return;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::directory_entry& entry = *it;
    std::error_code kindError;
    const bool own = IsWriterTemporaryName(entry.path().filename().string());
    if (entry.is_symlink(kindError)) {
      if (own && RemoveIfStale(entry.path().string())) {
        PlatformReport("%s : removed, a link in place of a temporary file", entry.path().c_str());
        ++removed;
      }
      continue;
    }
    if (entry.is_directory(kindError)) {
      RemoveStaleUnder(entry.path(), depth + 1, removed);
    } else if (own && RemoveIfStale(entry.path().string())) {
      PlatformReport("%s : removed, the temporary file of a save that was interrupted", entry.path().c_str());
      ++removed;
    }
  }
}

}  // namespace

SaveSet::SaveSet() : m_pFiles(nullptr) {
  // A set inside a set joins it: the outer one commits.
  if (tOpenSet) return;
  m_pFiles = new std::vector<DeferredCommit>();
  tOpenSet = m_pFiles;
  DeferCommits(m_pFiles);
}

SaveSet::~SaveSet() {
  if (!m_pFiles) return;
  if (!m_bDone) GiveUp();
  DeferCommits(nullptr);
  tOpenSet = nullptr;
  delete m_pFiles;
}

std::vector<std::string> SaveSet::Files() const {
  std::vector<std::string> paths;
  if (m_pFiles)
    for (const DeferredCommit& file : *m_pFiles) paths.push_back(file.programPath);
  return paths;
}

void SaveSet::GiveUp() {
  for (DeferredCommit& file : *m_pFiles) {
    if (file.fd < 0) continue;  // a file that failed: its temporary is gone already
    ::unlink(file.tempPath.c_str());
    ::close(file.fd);
    file.fd = -1;
  }
  m_bDone = true;
}

bool SaveSet::Commit() {
  if (!m_pFiles) return true;
  DeferCommits(nullptr);
  for (const DeferredCommit& file : *m_pFiles)
    if (file.fd < 0) {
      PlatformReport("%s : could not be written; nothing of its save set was put in place", file.programPath.c_str());
      GiveUp();
      return false;
    }
  if (m_pFiles->empty()) {
    m_bDone = true;
    return true;
  }
  SetLock lock(true);
  if (!lock.Held()) {
    PlatformReport("%s : cannot be made; nothing of the save set was put in place", KeepPath("save-set.lock").c_str());
    GiveUp();
    return false;
  }
  CompleteUnderLock(nullptr, nullptr);
  // A file that cannot be put in place now would leave the set half in place: none is.
  for (const DeferredCommit& file : *m_pFiles) {
    const std::string why = WhyNotInPlace(Entry{file.tempPath, file.hostPath});
    if (why.empty()) continue;
    PlatformReport("%s : cannot be put in place (%s); nothing of the save set was put in place", file.hostPath.c_str(),
                   why.c_str());
    GiveUp();
    return false;
  }
  if (!WriteRecord(*m_pFiles)) {
    PlatformReport("%s : cannot be written; nothing of the save set was put in place", RecordPath().c_str());
    GiveUp();
    return false;
  }
  bool ok = true;
  std::set<std::string> folders;
  for (DeferredCommit& file : *m_pFiles) {
    if (::rename(file.tempPath.c_str(), file.hostPath.c_str()) == 0) {
      KeepWrittenStamp(file.hostPath, file.fd);
      folders.insert(ParentOf(file.hostPath));
    } else {
      PlatformReport("%s : cannot be put in place (%s); the save is finished at the next start",
                     file.hostPath.c_str(), std::strerror(errno));
      ok = false;
    }
    ::close(file.fd);
    file.fd = -1;
  }
  for (const std::string& folder : folders) SyncFolder(folder);
  if (ok) {
    ::unlink(RecordPath().c_str());
    SyncFolder(kKeepFolder);
  }
  m_bDone = true;
  return ok;
}

OutsideSaveSet::OutsideSaveSet() : m_pSuspended(tOpenSet) {
  if (!m_pSuspended) return;
  DeferCommits(nullptr);
  tOpenSet = nullptr;
}

OutsideSaveSet::~OutsideSaveSet() {
  if (!m_pSuspended) return;
  tOpenSet = m_pSuspended;
  DeferCommits(m_pSuspended);
}

void SetSaveSetContentCheck(SetContentCheck check) { gContentCheck = check; }

SetRecovery CompleteInterruptedSaveSet(std::vector<std::string>* files, SetAsideSave* aside) {
  if (CheckKeepFolder() != KeepFolderState::Usable) return SetRecovery::None;  // none, or refused
  SetLock lock(true);
  if (!lock.Held()) return SetRecovery::None;
  return CompleteUnderLock(files, aside);
}

KeepFolderState CheckKeepFolder() {
  struct stat st;
  if (::lstat(kKeepFolder, &st) != 0) return errno == ENOENT ? KeepFolderState::Missing : KeepFolderState::NotAFolder;
  if (S_ISDIR(st.st_mode)) return KeepFolderState::Usable;
  if (!S_ISLNK(st.st_mode)) return KeepFolderState::NotAFolder;
  std::error_code error;
  const fs::path resolved = fs::canonical(kKeepFolder, error);
  if (error) return KeepFolderState::Outside;  // a link to nothing (or a loop) leads nowhere usable
  if (!InsideProject(resolved)) return KeepFolderState::Outside;
  return fs::is_directory(resolved, error) ? KeepFolderState::Usable : KeepFolderState::NotAFolder;
}

const char* KeepFolderRefusal(KeepFolderState state) {
  switch (state) {
    case KeepFolderState::Outside:
      return "is a link that leads outside the project folder";
    case KeepFolderState::NotAFolder:
      return "is not a folder";
    default:
      return "";
  }
}

int RemoveStaleTemporariesOfProject() {
  // Under the lock, after finishing an interrupted set: the temporaries of a set whose record
  // is written are never taken for stale ones.
  SetLock lock(true);
  if (!lock.Held()) return 0;
  CompleteUnderLock(nullptr, nullptr);
  int removed = 0;
  RemoveStaleUnder(fs::path("."), 0, removed);
  return removed;
}

void CompletePendingSaveSet() {
  struct stat st;
  if (::lstat(RecordPath().c_str(), &st) == 0) CompleteInterruptedSaveSet();
}
