#include "editor/export/game_export.h"

#include "editor/export/bundle_files.h"
#include "editor/export/bundle_libraries.h"
#include "platform/fs/host_path.h"
#include "platform/ipc/run_to_end.h"
#include "platform/text/cp932.h"
#include "shared/project/game_files.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kSteps = 7;

// The temporary folder beside the target; removed unless released.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(fs::path path) : m_Path(std::move(path)) {}
  ~TemporaryFolder() {
    std::error_code error;
    if (!m_Path.empty()) fs::remove_all(m_Path, error);
  }
  const fs::path& Path() const { return m_Path; }
  void Release() { m_Path.clear(); }

 private:
  fs::path m_Path;
};

// Host paths and system messages (UTF-8) inside a message (CP932).
std::string Text(const std::string& utf8) { return Utf8ToCp932(utf8); }

// Puts the whole folder `from` at `to`: an older export there is moved aside first and removed
// only once the new one stands in its place.
bool PutInPlace(const fs::path& from, const fs::path& to, std::string& message) {
  std::error_code error;
  fs::path old;
  if (fs::exists(fs::symlink_status(to, error))) {
    old = to.parent_path() / ("." + to.filename().string() + ".old-" + std::to_string(getpid()));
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

// Packs `folder` (a child of its parent) into `archive` with the system's tar; owners are
// written as 0 so that no user name of this machine goes into the archive.
bool Pack(const fs::path& folder, const fs::path& archive, std::string& message) {
  const fs::path partial = archive.parent_path() / ("." + archive.filename().string() + ".partial");
  const ProgramOutput run =
      RunToEnd("/usr/bin/tar", {"--create", "--gzip", "--file", partial.string(), "--owner=0", "--group=0",
                                "--numeric-owner", "--sort=name", "--directory", folder.parent_path().string(), "--",
                                folder.filename().string()},
               {"GZIP=-6", "LC_ALL=C"});
  std::error_code error;
  if (run.exitCode != 0) {
    fs::remove(partial, error);
    message = "アーカイブを作成できません: " + Text(run.err);
    return false;
  }
  fs::rename(partial, archive, error);
  if (error) {
    fs::remove(partial, error);
    message = Text(archive.string()) + " を作成できません: " + Text(error.message());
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

// Whether `target` lies in a folder of the project that the export copies: the copy would then
// take in what it writes.
bool InsideGameFiles(const fs::path& target) {
  std::error_code error;
  const fs::path project = fs::canonical(fs::current_path(error), error);
  const fs::path folder = fs::weakly_canonical(target, error);
  if (project.empty() || error) return false;
  const fs::path relative = folder.lexically_relative(project);
  return !relative.empty() && *relative.begin() != ".." && IsGameReadPath(relative.string());
}

// Builds the bundle's whole content inside `root`.
bool FillBundle(const fs::path& root, const GameExportOptions& options, const std::string& name,
                const GameExportProgress& progress, GameExportResult& result) {
  auto step = [&](int number, const char* what) {
    if (progress) progress(number, kSteps, what);
  };
  step(2, "プロジェクトのファイルをコピーしています");
  if (!CopyGameFiles(root, result.message, result.warnings)) return false;
  step(3, "ゲームのプログラムとライブラリをコピーしています");
  if (!CopyGameProgram(options.gameProgram, root, result.message)) return false;
  step(4, "フォントと音色をコピーしています");
  if (!CopyFont(root, result.message)) return false;
  if (ProjectPlaysMidi() && !CopySoundFont(options.soundFont, root, result.message)) return false;
  step(5, "起動スクリプトと説明書を書いています");
  return WritePlayerFiles(root, name, options.icon, result.message);
}

}  // namespace

GameExportResult ExportGame(const GameExportOptions& options, const GameExportProgress& progress) {
  GameExportResult result;
  if (progress) progress(1, kSteps, "プロジェクトを確かめています");
  result.message = ProjectStartFailure();
  if (!result.message.empty()) return result;

  const std::string name = GameFileName(ReadGameTitle());
  const std::string version = SafeVersion(options.version.empty() ? StoredGameVersion() : options.version);
  std::error_code error;
  const fs::path target = fs::absolute(options.targetFolder, error).lexically_normal();
  fs::create_directories(target, error);
  if (error || !fs::is_directory(target, error)) {
    result.message = Text(options.targetFolder) + " に書き出せません: フォルダを作成できません";
    return result;
  }
  if (InsideGameFiles(target)) {
    result.message = Text(target.string()) + " はゲームが読むフォルダの中なので書き出し先にできません";
    return result;
  }
  TemporaryFolder temporary(target / ("." + name + ".export-" + std::to_string(getpid())));
  fs::remove_all(temporary.Path(), error);
  if (!fs::create_directory(temporary.Path(), error)) {
    result.message = Text(target.string()) + " に書き込めません: " + Text(error.message());
    return result;
  }
  if (!FillBundle(temporary.Path(), options, name, progress, result)) return result;
  const fs::path bundle = target / name;
  if (progress) progress(6, kSteps, "フォルダを置いています");
  if (!PutInPlace(temporary.Path(), bundle, result.message)) return result;
  temporary.Release();
  if (progress) progress(7, kSteps, "アーカイブを作成しています");
  const fs::path archive = target / (name + "-" + version + "-x86_64.tar.gz");
  if (!Pack(bundle, archive, result.message)) return result;
  result.ok = true;
  result.bundleFolder = bundle.string();
  result.archive = archive.string();
  result.bundleBytes = FolderBytes(bundle);
  return result;
}
