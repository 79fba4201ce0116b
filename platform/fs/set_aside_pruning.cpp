#include "platform/fs/set_aside_pruning.h"

#include "platform/core/platform_report.h"
#include "platform/fs/save_set.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

namespace {

// A set-aside entry's name as the programs give it: `base`, or `base` "." and a number from 1
// to 999 without a leading zero.
bool IsNumberedName(const std::string& name, const std::string& base) {
  if (name == base) return true;
  if (name.size() < base.size() + 2 || name.compare(0, base.size() + 1, base + ".") != 0) return false;
  const std::string number = name.substr(base.size() + 1);
  if (number.size() > 3 || number[0] == '0') return false;
  return std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A recovery folder's name: the Editor's process id, "-" and eight lower-case hex digits.
bool IsRecoveryFolderName(const std::string& name) {
  const std::size_t dash = name.find('-');
  if (dash == std::string::npos || dash == 0 || dash > 10 || name.size() != dash + 9) return false;
  for (std::size_t i = 0; i < dash; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  for (std::size_t i = dash + 1; i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i])) && (name[i] < 'a' || name[i] > 'f')) return false;
  return true;
}

struct Found {
  std::string name;
  std::int64_t modified;  // seconds
};

// Entries of the folder open as `dirFd` that `mine` accepts and that are of `type` (S_IFDIR or
// S_IFREG, never a link), newest first.
template <typename Accept>
std::vector<Found> EntriesOf(int dirFd, mode_t type, Accept mine) {
  std::vector<Found> found;
  const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
  if (!dir) {
    if (listFd >= 0) ::close(listFd);
    return found;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat st;
    if (!mine(name) || ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || (st.st_mode & S_IFMT) != type)
      continue;
    found.push_back(Found{name, static_cast<std::int64_t>(st.st_mtim.tv_sec)});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.name > b.name;
  });
  return found;
}

// Removes `name` in the folder open as `dirFd` and, for a folder, everything in it, each step
// relative to an opened folder so that no link (nor one put in place meanwhile) is followed.
bool RemoveTreeAt(int dirFd, const std::string& name, int depth) {
  if (::unlinkat(dirFd, name.c_str(), 0) == 0) return true;
  if ((errno != EISDIR && errno != EPERM) || depth > 32) return false;
  const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!dir) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir))
    if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
  bool ok = true;
  for (const std::string& inside : names) ok = RemoveTreeAt(::dirfd(dir), inside, depth + 1) && ok;
  ::closedir(dir);
  return ok && ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) == 0;
}

// Removes the entries of one kind past the bound; answers how many went.
int PruneKind(int dirFd, const std::vector<Found>& entries, const char* where) {
  const std::int64_t oldest = static_cast<std::int64_t>(std::time(nullptr)) - kSetAsideAgeSeconds;
  int removed = 0;
  for (std::size_t i = kSetAsideKeptAlways; i < entries.size(); ++i) {
    if (static_cast<int>(i) < kSetAsideMost && entries[i].modified >= oldest) continue;
    if (RemoveTreeAt(dirFd, entries[i].name, 0)) {
      PlatformReport("%s/%s : removed, set aside long ago or past the %d newest", where, entries[i].name.c_str(),
                     kSetAsideMost);
      ++removed;
    } else {
      PlatformReport("%s/%s : set aside long ago, cannot be removed", where, entries[i].name.c_str());
    }
  }
  return removed;
}

}  // namespace

int PruneSetAsideEntries() {
  if (CheckKeepFolder() != KeepFolderState::Usable) return 0;
  const int keep = ::open(kKeepFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (keep < 0) return 0;
  int removed = PruneKind(keep, EntriesOf(keep, S_IFDIR, [](const std::string& n) { return IsNumberedName(n, "set-aside"); }),
                          kKeepFolder);
  removed += PruneKind(
      keep, EntriesOf(keep, S_IFREG, [](const std::string& n) { return IsNumberedName(n, "save-set.refused"); }),
      kKeepFolder);
  const int recovery = ::openat(keep, "recovery-set-aside", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (recovery >= 0) {
    const std::string where = std::string(kKeepFolder) + "/recovery-set-aside";
    removed += PruneKind(recovery, EntriesOf(recovery, S_IFDIR, IsRecoveryFolderName), where.c_str());
    ::close(recovery);
  }
  ::close(keep);
  return removed;
}

void StampSetAside(const char* hostPath) {
  // The time the entry was set aside, not that of its content.
  ::utimensat(AT_FDCWD, hostPath, nullptr, AT_SYMLINK_NOFOLLOW);
}
