/*
 * Turns the last failure of the file layer into one Japanese sentence for the user. The layer's
 * own refusal reason is looked at first; when it is none of the four handled here, the parent
 * folder is probed and the system's error number chooses the sentence. Both are state left by the
 * failed call, so the question has to be asked before another file operation replaces them.
 */
#include "shared/files/file_failure_text.h"

#include "platform/fs/file_io.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "shared/containers/format_string.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The folder part of a displayed path ('/' is never the second byte of a CP932 character).
std::string FolderOf(const std::string& shown) {
  // "/data/a.dat" gives "/data"; "/a.dat" and a bare "a.dat" both give "/", so the sentence never
  // names an empty folder.
  std::size_t slash = shown.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : shown.substr(0, slash);
}

std::string Say(const char* format, const std::string& path) {
  std::string text;
  FormatString(text, format, path.c_str());
  return text;
}

// The reasons that follow from the system's error number.
std::string DescribeError(int error, const std::string& file, const std::string& folder, bool folderExists,
                          bool writing) {
  switch (error) {
    // The system reports a missing file and a missing folder alike, so the caller's folder probe
    // decides which one is named.
    case ENOENT:
    case ENOTDIR:
      if (!folderExists) return Say("フォルダ「%s」がありません。", folder);
      return Say("ファイル「%s」がありません。", file);
    case EACCES:
    case EPERM:
      // A refused write names the folder, where the new file has to be made; a refused read names
      // the file itself.
      return writing ? Say("フォルダ「%s」に書き込む権限がありません。", folder)
                     : Say("「%s」を読む権限がありません。", file);
    case ENOSPC:
    case EDQUOT:
      return Say("ディスクの空き容量が足りません（「%s」）。", folder);
    case EFBIG:
      return Say("ファイルの大きさの上限を超えるため書き込めません（「%s」）。", file);
    case EROFS:
      return Say("「%s」は読み取り専用のドライブにあります。", folder);
    case EISDIR:
      return Say("「%s」はフォルダです。", file);
    case ENAMETOOLONG:
      return Say("パスが長すぎます（「%s」）。", file);
    case EMFILE:
    case ENFILE:
      return Say("同時に開いているファイルが多すぎます（「%s」）。", file);
    case EIO:
      return Say("ディスクの読み書きでエラーが起きました（「%s」）。", file);
    default:
      break;
  }
  std::string text;
  FormatString(text, "「%s」を%sできませんでした（エラー番号 %d）。", file.c_str(), writing ? "書き込み" : "読み込み", error);
  return text;
}

}  // namespace

std::string DescribeFileFailure(std::string_view programPath, bool writing) {
  const std::string file = DisplayPath(programPath);
  const std::string folder = FolderOf(file);
  switch (LastFileOpenFailure()) {
    case FileOpenFailure::NotRegular:
      return IsDirectory(programPath) ? Say("「%s」はフォルダです。", file) : Say("「%s」は通常のファイルではありません。", file);
    case FileOpenFailure::ReadOnly:
      return Say("「%s」は読み取り専用です。", file);
    case FileOpenFailure::Outside:
      return Say("「%s」はプロジェクトのフォルダの外を指しています。", file);
    case FileOpenFailure::TooLarge:
      return Say("「%s」は大きすぎます。", file);
    default:
      break;
  }
  std::error_code error;
  // Made absolute first: a bare "a.dat" has an empty parent, which would look like a missing
  // folder.
  const std::filesystem::path parent = std::filesystem::absolute(ToHostPath(programPath), error).parent_path();
  bool folderExists = std::filesystem::is_directory(parent, error);
  // A file where the folder should be (a "csv" made as a file, say): not a missing folder.
  if (LastFileError() == ENOTDIR && !folderExists && std::filesystem::exists(parent, error))
    return Say("「%s」はフォルダではなくファイルです。", folder);
  return DescribeError(LastFileError(), file, folder, folderExists, writing);
}
