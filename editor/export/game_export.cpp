#include "editor/export/game_export.h"

#include "editor/export/bundle_files.h"
#include "editor/export/bundle_libraries.h"
#include "editor/export/export_target.h"
#include "platform/fs/host_path.h"
#include "platform/ipc/run_to_end.h"
#include "platform/text/cp932.h"
#include "shared/project/game_files.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kSteps = 7;

// A folder the export made; removed unless released, with all it holds or only when empty.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(fs::path path, bool whole = true) : m_Path(std::move(path)), m_bWhole(whole) {}
  ~TemporaryFolder() {
    std::error_code error;
    if (m_Path.empty()) return;
    if (m_bWhole) fs::remove_all(m_Path, error);
    else fs::remove(m_Path, error);
  }
  const fs::path& Path() const { return m_Path; }
  void Release() { m_Path.clear(); }

 private:
  fs::path m_Path;
  bool m_bWhole;
};

// Host paths and system messages (UTF-8) inside a message (CP932).
std::string Text(const std::string& utf8) { return Utf8ToCp932(utf8); }

// Whether a write into `folder` failed for want of space: the system said so, or next to
// nothing is left there (a compressor that lost its output says only "Input/output error").
bool DiskFull(const fs::path& folder, const std::string& reason) {
  struct statvfs space {};
  return reason.find("No space left") != std::string::npos ||
         (statvfs(folder.c_str(), &space) == 0 && space.f_bavail * space.f_frsize < (1u << 20));
}

std::string DiskFullText(const fs::path& folder) {
  return "ディスクがいっぱいです: " + Text(folder.string()) + " に空きがありません";
}

// Why writing into `folder` failed (CP932): a full disk by name, else the system's reason.
std::string WriteFailure(const fs::path& folder, const std::string& reason) {
  return DiskFull(folder, reason) ? DiskFullText(folder) : Text(reason);
}

// Puts the finished bundle `from` at `to`: an earlier export there is moved aside first and
// removed only once the new one stands in its place.
bool PutInPlace(const fs::path& from, const fs::path& to, std::string& message) {
  std::error_code error;
  fs::path old;
  if (fs::exists(fs::symlink_status(to, error))) {
    old = to.parent_path() / ExportAsideName(to.filename().string());
    fs::rename(to, old, error);
    if (error) {
      message = Text(to.string()) + " を置き換えられません: " + Text(error.message());
      return false;
    }
  }
  fs::rename(from, to, error);
  if (error) {
    if (!old.empty()) fs::rename(old, to, error);
    message = Text(to.string()) + " を作成できません: " + Text(error.message());
    return false;
  }
  if (!old.empty()) fs::remove_all(old, error);
  return true;
}

// The newest modification time among the project's files that the game carries, so that
// the archive of an unchanged project has the same bytes on every export.
std::string ProjectTime() {
  std::error_code error;
  long long newest = 0;
  auto take = [&newest](const fs::path& file) {
    struct stat status {};
    if (lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode))
      newest = std::max<long long>(newest, status.st_mtime);
  };
  for (int i = 0; GameReadRoots[i][0] != '\0'; ++i) {
    const fs::path root = ToHostPath(GameReadRoots[i]);
    take(root);
    if (!fs::is_directory(fs::symlink_status(root, error))) continue;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
      take(it->path());
  }
  return "@" + std::to_string(newest);
}

// Packs `folder` (a child of its parent) into `archive` with the system's tar: every member
// owned by 0/0 with the same time and modes whoever exports, in name order, and gzip told to
// store no name or time, so that the same project gives the same bytes.
bool Pack(const fs::path& folder, const fs::path& archive, std::string& message) {
  const ProgramOutput run =
      RunToEnd("/usr/bin/tar", {"--create", "--file", archive.string(), "--use-compress-program=gzip -n",
                                "--format=gnu", "--owner=0", "--group=0", "--numeric-owner", "--sort=name",
                                "--mtime=" + ProjectTime(), "--mode=u+rw,go-w,a+rX", "--directory",
                                folder.parent_path().string(), "--", folder.filename().string()},
               {"GZIP=", "LC_ALL=C"});
  if (run.exitCode != 0) {
    message = DiskFull(archive.parent_path(), run.err) ? DiskFullText(archive.parent_path().parent_path())
                                                         : "アーカイブを作成できません: " + Text(run.err);
    return false;
  }
  return true;
}

std::uint64_t FolderBytes(const fs::path& folder) {
  std::uint64_t bytes = 0;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error))
    if (it->is_regular_file(error)) bytes += it->file_size(error);
  return bytes;
}

// Whether the export was told to end; then the result says so.
bool Cancelled(const GameExportOptions& options, GameExportResult& result) {
  if (!options.cancelled || !options.cancelled()) return false;
  result.cancelled = true;
  result.message = "書き出しを取り消しました";
  return true;
}

// A failed piece of the bundle: a full disk is named as such. Answers false.
bool Failed(const fs::path& root, GameExportResult& result) {
  const fs::path target = root.parent_path().parent_path();
  if (DiskFull(target, result.message)) result.message = DiskFullText(target);
  return false;
}

// Builds the bundle's whole content inside `root`.
bool FillBundle(const fs::path& root, const GameExportOptions& options, const std::string& name,
                const GameExportProgress& progress, GameExportResult& result) {
  auto step = [&](int number, const char* what) {
    if (progress) progress(number, kSteps, what);
  };
  step(2, "プロジェクトのファイルをコピーしています");
  if (!CopyGameFiles(root, options.cancelled, result.message, result.warnings))
    return !Cancelled(options, result) && Failed(root, result);
  if (Cancelled(options, result)) return false;
  step(3, "ゲームのプログラムとライブラリをコピーしています");
  if (!CopyGameProgram(options.gameProgram, root, result.message, result.warnings)) return Failed(root, result);
  if (Cancelled(options, result)) return false;
  step(4, "フォントと音色をコピーしています");
  if (!CopyFont(root, result.message)) return Failed(root, result);
  if (ProjectPlaysMidi() && !CopySoundFont(options.soundFont, root, result.message)) return Failed(root, result);
  if (Cancelled(options, result)) return false;
  step(5, "起動スクリプトと説明書を書いています");
  return WritePlayerFiles(root, name, options.icon, result.message) || Failed(root, result);
}

}  // namespace

GameExportResult ExportGame(const GameExportOptions& options, const GameExportProgress& progress) {
  GameExportResult result;
  if (progress) progress(1, kSteps, "プロジェクトを確かめています");
  result.message = ProjectStartFailure();
  if (!result.message.empty()) return result;

  const std::string name = GameFileName(ReadGameTitle());
  const std::string version = SafeVersion(options.version.empty() ? StoredGameVersion() : options.version);
  const std::string archiveName = name + "-" + version + "-x86_64.tar.gz";
  std::error_code error;
  const fs::path target = fs::absolute(options.targetFolder, error).lexically_normal();
  const ExportTargetState state = JudgeExportTarget(target, name, archiveName);
  if (!state.refusal.empty() || (state.earlierExport && !options.replaceEarlier)) {
    result.earlierExport = state.refusal.empty();
    result.message = state.refusal.empty()
                         ? Text((target / name).string()) + " には以前に書き出したゲームがあります。置き換えますか?"
                         : state.refusal;
    return result;
  }
  // A target folder this export made goes again when the export does not finish: empty then.
  TemporaryFolder madeTarget(fs::exists(fs::symlink_status(target, error)) ? fs::path() : target, false);
  fs::create_directories(target, error);
  if (error || !fs::is_directory(target, error)) {
    result.message = Text(options.targetFolder) + " に書き出せません: フォルダを作成できません";
    return result;
  }
  RemoveExportLeftovers(target, name);
  TemporaryFolder temporary(target / ExportStagingName(name));
  fs::remove_all(temporary.Path(), error);
  const fs::path staged = temporary.Path() / name;
  if (!fs::create_directory(temporary.Path(), error) || !fs::create_directory(staged, error)) {
    result.message = Text(target.string()) + " に書き込めません: " + WriteFailure(target, error.message());
    return result;
  }
  if (!FillBundle(staged, options, name, progress, result)) return result;
  std::ofstream(staged / kExportMark, std::ios::binary) << "A game exported by dravenfold-editor.\n";
  if (!fs::is_regular_file(staged / kExportMark, error)) {
    result.message = WriteFailure(target, "");
    return result;
  }
  if (progress) progress(6, kSteps, "アーカイブを作成しています");
  const fs::path packed = temporary.Path() / (archiveName + ".partial");
  if (!Pack(staged, packed, result.message)) return result;
  if (Cancelled(options, result)) return result;
  // Both are whole: the folder goes into place, then the archive beside it.
  if (progress) progress(7, kSteps, "フォルダとアーカイブを置いています");
  const fs::path bundle = target / name;
  const fs::path archive = target / archiveName;
  if (!PutInPlace(staged, bundle, result.message)) return result;
  fs::rename(packed, archive, error);
  if (error) {
    result.message = Text(archive.string()) + " を作成できません: " + Text(error.message());
    return result;
  }
  madeTarget.Release();
  result.ok = true;
  result.bundleFolder = bundle.string();
  result.archive = archive.string();
  result.bundleBytes = FolderBytes(bundle);
  return result;
}
