#include "editor/shell/recovery_copies.h"

#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/fs/file_io.h"
#include "platform/fs/host_path.h"
#include "platform/fs/save_set.h"
#include "shared/boxes/message_box.h"
#include "shared/files/cSerial.h"
#include "shared/files/cSerial_templates.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEvent.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::function<int()> gWriters[kQuitQuestionCount];

fs::path RecoveryFolder() { return fs::path(kKeepFolder) / "recovery"; }

// Program paths of the copies there, relative to the project (links are never followed).
std::vector<std::string> CopiesOnDisk() {
  std::vector<std::string> paths;
  std::error_code error;
  const fs::path root = RecoveryFolder();
  if (!fs::is_directory(fs::symlink_status(root, error))) return paths;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it.depth() > 8) it.disable_recursion_pending();
    if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
    if (fs::path(it->path()).extension() == ".tmp") continue;
    paths.push_back(FromHostPath(fs::relative(it->path(), root, error).string()));
  }
  return paths;
}

std::string ReadWhole(const std::string& path, bool& ok) {
  HANDLE file = FileOpenRead(path);
  ok = file != INVALID_HANDLE_VALUE;
  if (!ok) return std::string();
  std::string bytes(FileRemaining(file), '\0');
  ok = FileRead(file, bytes.data(), bytes.size());
  FileClose(file);
  return bytes;
}

// Puts every copy in place of its project file, all together; false when one could not be.
bool RestoreCopies(const std::vector<std::string>& paths) {
  SaveSet set;
  for (const std::string& path : paths) {
    bool ok = false;
    const std::string bytes = ReadWhole(RecoveryCopyPath(path), ok);
    HANDLE file = ok ? FileCreateWrite(path) : INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE) {
      WriteReport("%s : could not be restored from its recovery copy", path.c_str());
      return false;
    }
    FileWrite(file, bytes.data(), bytes.size());
    if (!FileClose(file)) return false;
  }
  return set.Commit();
}

}  // namespace

std::string RecoveryCopyPath(const std::string& programPath) {
  return std::string(kKeepFolder) + "\\recovery\\" + programPath;
}

void SetRecoveryWriter(QuitQuestionSlot slot, std::function<int()> writer) { gWriters[slot] = std::move(writer); }

void MakeRecoveryFolders(const std::string& programPath) {
  std::error_code error;
  fs::create_directories(fs::path(ToHostPath(RecoveryCopyPath(programPath))).parent_path(), error);
}

int WriteRecoveryCopies() {
  int written = 0;
  const STAGE_EDIT& edit = StageEdit();
  if (edit.m_bStageOpen && edit.m_bStageModified)
    written += SaveRecoveryCopy(ProjectStage(), edit.m_strStagePath.empty() ? "data\\stg\\Recovered.stg2" : edit.m_strStagePath);
  if (edit.m_bPaletteModified) {
    MakeRecoveryFolders(ProjectPaths[kPathEventPalette]);
    written += SaveVectorFile(EventPalette(), RecoveryCopyPath(ProjectPaths[kPathEventPalette])) ? 1 : 0;
  }
  for (const std::function<int()>& writer : gWriters)
    if (writer) written += writer();
  if (written) WriteReport("%d recovery copies written while a quit waits for an open box", written);
  return written;
}

int SaveRecoveryCopy(cSerial& record, const std::string& path) {
  const std::string copy = RecoveryCopyPath(path);
  MakeRecoveryFolders(path);
  if (!record.SaveFile(copy)) {
    WriteReport("%s : the recovery copy could not be written", copy.c_str());
    return 0;
  }
  WriteReport("%s : recovery copy of the unsaved %s", copy.c_str(), path.c_str());
  return 1;
}

void OfferRecoveryCopies() {
  const std::vector<std::string> paths = CopiesOnDisk();
  if (paths.empty()) return;
  std::string text = "前回、保存されずに終わった作業の回復用コピーがあります。\n";
  for (const std::string& path : paths) text += "\n" + path;
  text += "\n\nプロジェクトのファイルを回復用コピーで置き換えますか？\n（いいえ：回復用コピーを破棄します）";
  const int answer = AskPerson(text.c_str(), "回復用コピー", MB_YESNO | MB_ICONEXCLAMATION);
  if (answer == 0) {
    WriteReport("%d recovery copies kept in %s: nobody could be asked", static_cast<int>(paths.size()),
                RecoveryFolder().c_str());
    return;
  }
  if (answer == IDYES && !RestoreCopies(paths)) {
    ErrorBox("回復用コピーを元に戻せませんでした。回復用コピーは .dravenfold\\recovery に残してあります。");
    return;
  }
  WriteReport("%d recovery copies %s", static_cast<int>(paths.size()), answer == IDYES ? "restored" : "discarded");
  DiscardRecoveryCopies();
}

void DiscardRecoveryCopies() {
  std::error_code error;
  fs::remove_all(RecoveryFolder(), error);
}
