#include "editor/shell/file_rules.h"

#include "platform/fs/file_io.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/format_string.h"
#include "shared/files/file_size_bound.h"
#include "shared/files/record_file.h"
#include "shared/log/report_log.h"

#include <filesystem>

void InstallEditorFileRules() {
  std::error_code error;
  SetWriteRoot(std::filesystem::current_path(error).string());
  SetFileSizeBound(PlausibleFileSize);
  RequireWholeRecordFiles(true);
  SetOverwriteGuard(AskOverwriteUnreadFile);
}

void RemoveEditorFileRules() {
  SetWriteRoot(std::string());
  SetFileSizeBound(nullptr);
  RequireWholeRecordFiles(false);
  SetOverwriteGuard(nullptr);
}

bool AskOverwriteUnreadFile(const std::string& path) {
  std::string text;
  FormatString(text,
               "%s は読み込めなかったファイルです（壊れているか、新しいバージョンのファイルです）。\n"
               "上書きすると、ファイルの元の内容は失われます。上書きしますか？",
               path.c_str());
  int answer = AskPerson(text.c_str(), "上書き確認", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
  if (answer == IDYES) return true;
  WriteReport("%s : not read whole; the designer did not allow it to be overwritten", path.c_str());
  return false;
}
