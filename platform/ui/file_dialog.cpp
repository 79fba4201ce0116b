#include "platform/ui/file_dialog.h"

#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

FileDialogResponder g_responder;
// The Qt dialog on screen, while one runs, and whether its notice of a file that cannot be
// opened stands over it.
QPointer<QFileDialog> g_openDialog;
bool g_noticeOpen = false;

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())); }
std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

std::vector<std::pair<std::string, std::string>> ParseFilter(const char* filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (!filter) return pairs;
  while (*filter) {
    const char* patterns = filter + std::strlen(filter) + 1;
    if (!*patterns) break;
    pairs.emplace_back(Cp932ToUtf8(filter), Cp932ToUtf8(patterns));
    filter = patterns + std::strlen(patterns) + 1;
  }
  return pairs;
}

std::string AbsoluteHost(const std::string& host) {
  std::error_code ec;
  fs::path p = fs::absolute(host.empty() ? fs::path(".") : fs::path(host), ec);
  if (ec) return host;
  std::string normal = p.lexically_normal().string();
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// Why a file chosen in an open dialog cannot be opened (CP932), or "" when it can: a link loop or
// a link to nothing is found by the system's answer, not taken for a missing name. A folder is
// "" too: the dialog goes into it.
std::string WhyNotOpenable(const std::string& host) {
  struct stat st;
  if (::stat(host.c_str(), &st) == 0) return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) ? "" : "通常のファイルではありません。";
  int error = errno;
  struct stat link;
  bool isLink = ::lstat(host.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  switch (error) {
    case ELOOP: return "シンボリックリンクが循環しています。";
    case ENOENT:
    case ENOTDIR: return isLink ? "リンク先のファイルがありません。" : "ファイルがありません。";
    case EACCES: return "読む権限がありません。";
    default: return "ファイルを開けません。";
  }
}

// The box of a chosen file that cannot be opened: an error box, not a second window captioned
// as the dialog is.
void ShowNotOpenable(const std::string& host, const std::string& why) {
  std::string text = "「" + Utf8ToCp932(host) + "」を開けません。\n" + why;
  g_noticeOpen = true;
  MessageBoxA(nullptr, text.c_str(), "エラー", MB_OK | MB_ICONWARNING);
  g_noticeOpen = false;
}

// An open dialog that checks the chosen files itself before it closes, so that one that cannot
// be opened is named with its reason while the dialog stays open for another choice.
class CheckedFileDialog : public QFileDialog {
 public:
  CheckedFileDialog(const QString& caption, const QString& folder, std::function<bool(const QStringList&)> check)
      : QFileDialog(nullptr, caption, folder), m_check(std::move(check)) {}
  void accept() override {
    if (m_check && !m_check(selectedFiles())) return;
    QFileDialog::accept();
  }

 private:
  std::function<bool(const QStringList&)> m_check;
};

std::string Finish(std::string host, const FileDialogRequest& r);

FileDialogRequest BuildRequest(const OPENFILENAMEA& ofn, bool save) {
  FileDialogRequest r;
  r.save = save;
  r.owner = ofn.hwndOwner;
  r.title = ofn.lpstrTitle ? Cp932ToUtf8(ofn.lpstrTitle) : std::string();
  r.filters = ParseFilter(ofn.lpstrFilter);
  r.filterIndex = ofn.nFilterIndex > 0 ? static_cast<int>(ofn.nFilterIndex) - 1 : 0;
  r.initialFolder = AbsoluteHost(ofn.lpstrInitialDir && *ofn.lpstrInitialDir ? ToHostPath(ofn.lpstrInitialDir) : "");
  if (ofn.lpstrFile && ofn.nMaxFile > 0 && *ofn.lpstrFile)
    r.proposedName = ToHostPath(std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)));
  r.defaultExtension = ofn.lpstrDefExt ? Cp932ToUtf8(ofn.lpstrDefExt) : std::string();
  r.flags = ofn.Flags;
  return r;
}

// The file list's type and date columns as the Editor's users read them everywhere else: the type
// named by the extension ("STG2 ファイル", a folder "ファイル フォルダー") where the MIME database
// knows most project files only as "unknown", and the date in Japanese form whatever the host's
// locale.
class FileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  static constexpr int kTypeColumn = 2, kDateColumn = 3;

  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole || (index.column() != kTypeColumn && index.column() != kDateColumn))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == kDateColumn)
      return QLocale(QLocale::Japanese, QLocale::Japan).toString(files->lastModified(source), "yyyy/MM/dd H:mm");
    const QFileInfo info = files->fileInfo(source);
    if (info.isDir()) return QString::fromUtf8(u8"ファイル フォルダー");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QString::fromUtf8(u8"ファイル") : suffix.toUpper() + QString::fromUtf8(u8" ファイル");
  }
};

FileDialogAnswer RunQtDialog(const FileDialogRequest& r) {
  FileDialogAnswer answer;
  if (!QApplication::instance()) return answer;
  const bool mustExist = !r.save && (r.flags & OFN_FILEMUSTEXIST);
  CheckedFileDialog dialog(Q(r.title), Q(r.initialFolder), [&r, mustExist](const QStringList& chosen) {
    if (!mustExist) return true;
    for (const QString& path : chosen) {
      std::string host = Finish(Utf8(path), r);
      std::string why = WhyNotOpenable(host);
      if (why.empty()) continue;
      ShowNotOpenable(host, why);
      return false;
    }
    return true;
  });
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setProxyModel(new FileColumns(&dialog));
  dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (r.save)
    dialog.setFileMode(QFileDialog::AnyFile);
  else if (r.flags & OFN_ALLOWMULTISELECT)
    dialog.setFileMode(QFileDialog::ExistingFiles);
  else
    dialog.setFileMode((r.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (r.save && !(r.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  QStringList filters;
  for (const auto& [description, patterns] : r.filters)
    filters << Q(description) + " (" + Q(patterns).replace(';', ' ') + ")";
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (r.filterIndex < filters.size()) dialog.selectNameFilter(filters[r.filterIndex]);
  }
  if (!r.defaultExtension.empty()) dialog.setDefaultSuffix(Q(r.defaultExtension));
  if (!r.proposedName.empty()) dialog.selectFile(Q(r.proposedName));
  g_openDialog = &dialog;
  const int result = dialog.exec();
  g_openDialog = nullptr;
  if (result != QDialog::Accepted) return answer;
  for (const QString& path : dialog.selectedFiles()) answer.hostPaths.push_back(Utf8(path));
  answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  return answer;
}

// Offset just past the last '\' of a CP932 path (second bytes of pairs are not separators).
std::size_t NameOffset(const std::string& path) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < path.size();) {
    std::size_t n = CharByteLength(path, i);
    if (n == 1 && path[i] == '\\') offset = i + 1;
    i += n ? n : 1;
  }
  return offset;
}

std::size_t ExtensionOffset(const std::string& path, std::size_t nameOffset) {
  std::size_t dot = std::string::npos;
  for (std::size_t i = nameOffset; i < path.size();) {
    std::size_t n = CharByteLength(path, i);
    if (n == 1 && path[i] == '.') dot = i;
    i += n ? n : 1;
  }
  return dot == std::string::npos ? path.size() : dot + 1;
}

std::string Finish(std::string host, const FileDialogRequest& r) {
  host = AbsoluteHost(host);
  if (!r.defaultExtension.empty() && fs::path(host).filename().string().find('.') == std::string::npos)
    host += "." + r.defaultExtension;
  return host;
}

void ClearBuffer(OPENFILENAMEA& ofn) {
  if (!ofn.lpstrFile || ofn.nMaxFile == 0) return;
  ofn.lpstrFile[0] = '\0';
  if (ofn.nMaxFile > 1) ofn.lpstrFile[1] = '\0';
}

// Lays out the chosen files in the buffer; false when they do not fit or are not in one folder.
bool StoreResult(OPENFILENAMEA& ofn, const std::vector<std::string>& paths) {
  std::string result;
  std::size_t offset, extension;
  if (paths.size() == 1) {
    result = paths[0];
    offset = NameOffset(result);
    extension = ExtensionOffset(result, offset);
  } else {
    std::string folder = paths[0].substr(0, NameOffset(paths[0]));
    result = folder.size() > 3 ? folder.substr(0, folder.size() - 1) : folder;  // "Z:\" keeps its '\'
    offset = result.size() + 1;
    extension = 0;
    for (const std::string& path : paths) {
      if (path.compare(0, folder.size(), folder) != 0 || NameOffset(path) != folder.size()) return false;
      result += '\0';
      result += path.substr(folder.size());
    }
  }
  result += '\0';
  if (!ofn.lpstrFile || result.size() > ofn.nMaxFile || offset > 0xFFFF || extension > 0xFFFF) return false;
  std::memcpy(ofn.lpstrFile, result.data(), result.size());
  if (result.size() < ofn.nMaxFile) ofn.lpstrFile[result.size()] = '\0';
  ofn.nFileOffset = static_cast<WORD>(offset);
  ofn.nFileExtension = static_cast<WORD>(extension);
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0 && paths.size() == 1) {
    std::string title = paths[0].substr(offset);
    if (title.size() < ofn.nMaxFileTitle) std::memcpy(ofn.lpstrFileTitle, title.c_str(), title.size() + 1);
  }
  return true;
}

BOOL RunFileDialog(OPENFILENAMEA* ofn, bool save) {
  if (!ofn) return FALSE;
  FileDialogRequest request = BuildRequest(*ofn, save);
  FileDialogAnswer answer = g_responder ? g_responder(request) : RunQtDialog(request);
  ClearBuffer(*ofn);
  if (answer.hostPaths.empty()) return FALSE;
  // A save dialog names one file.
  if (save || !(ofn->Flags & OFN_ALLOWMULTISELECT)) answer.hostPaths.resize(1);
  std::vector<std::string> paths;
  for (const std::string& chosen : answer.hostPaths) {
    std::string host = Finish(chosen, request);
    std::error_code ec;
    // The Qt dialog names such a file and stays open; a responder's answer only fails.
    if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) && !fs::is_regular_file(host, ec)) return FALSE;
    std::string program = FromHostPath(host);
    // A name that code page 932 cannot spell could not be opened again.
    if (ToHostPath(program) != host) return FALSE;
    paths.push_back(program);
  }
  if (!StoreResult(*ofn, paths)) {
    ClearBuffer(*ofn);
    return FALSE;
  }
  if (answer.filterIndex >= 0 && answer.filterIndex < static_cast<int>(request.filters.size()))
    ofn->nFilterIndex = static_cast<DWORD>(answer.filterIndex + 1);
  return TRUE;
}

}  // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* request) { return RunFileDialog(request, false); }

BOOL GetSaveFileNameA(OPENFILENAMEA* request) { return RunFileDialog(request, true); }

void SetFileDialogResponder(FileDialogResponder responder) { g_responder = std::move(responder); }

void CancelOpenFileDialog() {
  if (!g_openDialog) return;
  // The dialog's notice is the modal window on top while it stands: it ends first, as its OK.
  if (g_noticeOpen)
    if (auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) notice->done(0);
  g_openDialog->reject();
}
