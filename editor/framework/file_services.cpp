/*
 * Wraps the common open and save dialogs, the file manager and the wait and arrow cursors. Both
 * dialogs fill one request structure around the caller's buffer, which also receives the result;
 * the open dialog can then split that buffer into full paths.
 */
#include "editor/framework/file_services.h"

#include "platform/core/window_table.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/file_manager.h"
#include "platform/ui/message_boxes.h"

#include <cstring>

namespace {

// The structure keeps the pointers it is given, so the buffer and the strings must live until the
// dialog returns.
OPENFILENAMEA Request(HWND owner, char* buffer, int length, const char* initialFolder, const char* title,
                      const char* filter, const char* defaultExtension, DWORD flags) {
  OPENFILENAMEA request{};
  request.lStructSize = sizeof(OPENFILENAMEA);
  request.hwndOwner = owner;
  request.hInstance = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)) : nullptr;
  request.lpstrFilter = filter;
  request.lpstrFile = buffer;
  request.nMaxFile = static_cast<DWORD>(length);
  request.lpstrInitialDir = initialFolder;
  request.lpstrTitle = title;
  request.lpstrDefExt = defaultExtension;
  request.Flags = flags;
  return request;
}

// The buffer's NUL-terminated pieces: one full path, or a folder followed by names in it.
void AppendChosen(const char* buffer, int length, VECTOR_CLASS<std::string>& names) {
  const char* end = buffer + length;
  std::string folder(buffer, strnlen(buffer, static_cast<std::size_t>(length)));
  // Skips the first NUL. "C:\p", "a.bmp", "b.bmp" give "C:\p\a.bmp" and "C:\p\b.bmp"; for a single
  // file this position holds the closing NUL, the loop does not run, and the first piece is
  // already the full path.
  const char* piece = buffer + folder.size() + 1;
  bool several = false;
  while (piece < end && *piece) {
    std::string name(piece, strnlen(piece, static_cast<std::size_t>(end - piece)));
    names.push_back(folder + "\\" + name);
    several = true;
    piece += name.size() + 1;
  }
  if (!several) names.push_back(folder);
}

}  // namespace

bool OpenFileDialog(HWND owner, char* buffer, int length, const char* initialFolder, const char* title,
                    const char* filter, const char* defaultExtension, int multiSelect,
                    VECTOR_CLASS<std::string>* names) {
  if (!buffer || length <= 0) return false;
  std::memset(buffer, 0, static_cast<std::size_t>(length));
  // OFN_NOCHANGEDIR matters because the project's relative paths are resolved against the current
  // directory.
  DWORD flags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (multiSelect) flags |= OFN_ALLOWMULTISELECT;
  OPENFILENAMEA request = Request(owner, buffer, length, initialFolder, title, filter, defaultExtension, flags);
  // After a cancel or an error the list is untouched, but the buffer has already been cleared.
  if (!GetOpenFileNameA(&request)) return false;
  if (names) AppendChosen(buffer, length, *names);
  return true;
}

bool SaveFileDialog(HWND owner, char* buffer, const char* initialFolder, const char* title, const char* filter,
                    const char* defaultExtension, int keep) {
  if (!buffer) return false;
  // A nonzero keep leaves the buffer's text as the proposed file name. The buffer must hold at
  // least 260 bytes, the size cleared here and given to the dialog.
  if (!keep) std::memset(buffer, 0, 260);
  DWORD flags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR |
                OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  OPENFILENAMEA request = Request(owner, buffer, 260, initialFolder, title, filter, defaultExtension, flags);
  return GetSaveFileNameA(&request) != FALSE;
}

BOOL ShowInExplorer(const char* path, HWND) { return ShowInFileManager(path); }

void SetWaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

void SetArrowCursor() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }
