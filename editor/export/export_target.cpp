/*
 * Decides whether an export may write into a folder, and clears away what exports that died left
 * there. The judgement compares real paths to keep the target apart from the project, then looks
 * at what already stands under the game's and the archive's names. It changes nothing on disk and
 * answers with a refusal text or the earlier-export flag. Staging and aside names carry the
 * process id, which the cleanup reads back to tell a dead export from a running one.
 */
#include "editor/export/export_target.h"

#include "platform/text/cp932.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

// Changing this name would make folders exported before the change count as foreign, and they
// would be refused.
const char kExportMark[] = ".dravenfold-export";

namespace {

std::string Text(const std::string& utf8) { return Utf8ToCp932(utf8); }

// Whether `inner` is `outer` or lies below it (both lexically normal and absolute).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  auto o = outer.begin();
  auto i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // the empty part after a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// The real path of `path` as far as it exists, the rest appended.
fs::path RealPath(const fs::path& path) {
  // Links in the existing part are resolved, so a target that reaches the project through a link
  // is still recognised.
  std::error_code error;
  fs::path real = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : real;
}

// A leftover of ours: "." + name + tag + digits, the digits a process that no longer runs.
bool IsDeadLeftover(const std::string& entry, const std::string& name, const char* tag) {
  const std::string prefix = "." + name + tag;
  if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string digits = entry.substr(prefix.size());
  // Nine digits at most keep the number within the range of a pid_t.
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const pid_t pid = static_cast<pid_t>(std::atol(digits.c_str()));
  if (pid <= 0) return false;
  // Our own id counts as dead, so the cleanup must run before this process creates its staging
  // folder, as ExportGame does. Only ESRCH proves that a process is gone; EPERM means it runs
  // under another user.
  return pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH);
}

}  // namespace

std::string ExportStagingName(const std::string& name) { return "." + name + ".export-" + std::to_string(getpid()); }
std::string ExportAsideName(const std::string& name) { return "." + name + ".old-" + std::to_string(getpid()); }

ExportTargetState JudgeExportTarget(const fs::path& target, const std::string& name, const std::string& archiveName) {
  ExportTargetState state;
  std::error_code error;
  const fs::path project = RealPath(fs::current_path(error));
  const fs::path folder = RealPath(target);
  if (IsWithin(folder, project)) {
    state.refusal = Text(target.string()) + " はプロジェクトのフォルダ" +
                    (folder == project ? "そのもの" : "の中") + "なので書き出し先にできません。プロジェクトの外のフォルダを選んでください";
    return state;
  }
  if (IsWithin(project, folder)) {
    state.refusal = Text(target.string()) + " はプロジェクトのフォルダ (" + Text(project.string()) +
                    ") を含むので書き出し先にできません。プロジェクトの外のフォルダを選んでください";
    return state;
  }
  const fs::path place = target / name;
  // The status is that of the entry itself, so a link to a folder is not taken for an earlier
  // export.
  const fs::file_status status = fs::symlink_status(place, error);
  bool ours = false;
  if (fs::exists(status)) {
    ours = fs::is_directory(status) && fs::is_regular_file(fs::symlink_status(place / kExportMark, error));
    if (!ours) {
      state.refusal = Text(place.string()) + " は以前に書き出したゲームではないので置き換えません。" +
                      "別のフォルダを選ぶか、それを移してください";
      return state;
    }
    state.earlierExport = true;
  }
  const fs::path archive = target / archiveName;
  // The archive carries no mark of its own: it may be replaced only as a regular file beside a
  // marked game folder.
  if (fs::exists(fs::symlink_status(archive, error)) && (!ours || !fs::is_regular_file(fs::symlink_status(archive, error)))) {
    state.refusal = Text(archive.string()) + " は以前に書き出したゲームのものではないので置き換えません。" +
                    "別のフォルダを選ぶか、それを移してください";
    state.earlierExport = false;
    return state;
  }
  return state;
}

void RemoveExportLeftovers(const fs::path& target, const std::string& name) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(target, error)) {
    const std::string entryName = entry.path().filename().string();
    if (!IsDeadLeftover(entryName, name, ".export-") && !IsDeadLeftover(entryName, name, ".old-")) continue;
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}
