/*
 * Switches the process-wide file hooks on and off and supplies the yes/no questions they call. The
 * question for one changed file exempts the settings folder and hands any other path to the list
 * form, so both share their wording and reporting. A refusal leaves one report line for each path
 * and returns false, which keeps the file.
 */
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
  // The folder is resolved once, here, so the process must already stand in the project folder;
  // changing folders later does not change this value.
  SetWriteRoot(std::filesystem::current_path(error).string());
  SetFileSizeBound(PlausibleFileSize);
  RequireWholeRecordFiles(true);
  SetOverwriteGuard(AskOverwriteUnreadFile);
  TrackFileStamps(true);
  SetChangedOnDiskGuard(AskOverwriteChangedFile);
}

void RemoveEditorFileRules() {
  SetWriteRoot(std::string());
  SetFileSizeBound(nullptr);
  RequireWholeRecordFiles(false);
  SetOverwriteGuard(nullptr);
  SetChangedOnDiskGuard(nullptr);
  TrackFileStamps(false);
}

bool AskOverwriteUnreadFile(const std::string& path) {
  std::string text;
  FormatString(text,
               "%s は読み込めなかったファイルです（壊れているか、新しいバージョンのファイルです）。\n"
               "上書きすると、ファイルの元の内容は失われます。上書きしますか？",
               path.c_str());
  // No is the default button, so a stray Enter keeps the file; an answer of 0 counts as a refusal
  // too.
  int answer = AskPerson(text.c_str(), "上書き確認", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
  if (answer == IDYES) return true;
  WriteReport("%s : not read whole; the designer did not allow it to be overwritten", path.c_str());
  return false;
}

bool AskOverwriteChangedFile(const std::string& path) {
  // The Editor's own settings: the last Editor to end keeps its own.
  if (path.rfind("e_data\\", 0) == 0) return true;
  return AskOverwriteChangedFiles({path});
}

bool AskOverwriteChangedFiles(const std::vector<std::string>& paths) {
  // An empty list asks nothing and counts as allowed.
  if (paths.empty()) return true;
  const bool one = paths.size() == 1;
  std::string text;
  if (one) {
    FormatString(text, "%s は、読み込んだ後に別のプログラム（別のエディタなど）で変更されています。\n", paths[0].c_str());
  } else {
    text = "次のファイルは、読み込んだ後に別のプログラム（別のエディタなど）で変更されています。\n";
    for (const std::string& path : paths) text += path + "\n";
  }
  text += one ? "上書きすると、その変更は失われます。上書きしますか？\n（いいえ：ディスク上のファイルをそのまま残します）"
              : "上書きすると、その変更は失われます。すべて上書きしますか？\n"
                "（いいえ：どのファイルも保存せず、ディスク上のファイルをそのまま残します）";
  int answer = AskPerson(text.c_str(), "上書き確認", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
  if (answer == IDYES) return true;
  // An answer of 0 is reported apart from a No, so the log shows whether a person decided.
  for (const std::string& path : paths)
    WriteReport("%s : changed on disk since it was read; %s", path.c_str(),
                answer == 0 ? "nobody could be asked, the file on disk is kept" : "the designer kept the file on disk");
  return false;
}
