/*
 * Turns a program path into the absolute host folder that holds it, checks that the folder exists
 * and passes it to the installed opener or, without one, to the desktop.
 */
#include "platform/ui/file_manager.h"

#include "platform/fs/host_path.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

FolderOpener g_opener;

bool OpenWithDesktop(const std::string& folder) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(folder.c_str())));
}

}  // namespace

BOOL ShowInFileManager(const char* programPath) {
  if (!programPath || !*programPath) return FALSE;
  std::error_code ec;
  fs::path host = fs::absolute(ToHostPath(programPath), ec);
  if (ec) return FALSE;
  // The file itself need not exist: "/a/b/../c.txt" becomes "/a/c.txt", and "/a" is what gets
  // checked.
  fs::path folder = host.lexically_normal().parent_path();
  if (!fs::is_directory(folder, ec)) return FALSE;
  return (g_opener ? g_opener(folder.string()) : OpenWithDesktop(folder.string())) ? TRUE : FALSE;
}

void SetFolderOpener(FolderOpener opener) { g_opener = std::move(opener); }
