#pragma once
// Small services of the Editor's dialogs: the open and save file dialogs, showing a written file
// in the file manager, the wait cursor and clearing tool-bar button records. No file dialog
// changes the current folder (the project folder).

#include "platform/core/win_types.h"
#include "shared/containers/VECTOR_CLASS.h"

#include <cstring>
#include <string>
#include <type_traits>

// Filters are pairs of NUL-terminated texts (description, patterns) ended by an extra NUL.
// False on cancel (the buffer is then empty and the list unchanged). With `names`, the chosen
// files are appended to it as full paths in the dialog's order.
bool OpenFileDialog(HWND owner, char* buffer, int length, const char* initialFolder, const char* title,
                    const char* filter, const char* defaultExtension, int multiSelect,
                    VECTOR_CLASS<std::string>* names);
// `buffer` holds 260 bytes. With `keep` its text is the proposed name, else it starts empty.
bool SaveFileDialog(HWND owner, char* buffer, const char* initialFolder, const char* title, const char* filter,
                    const char* defaultExtension, int keep);

// Opens the folder of `path` in the desktop's file manager. The folder is handed over as an
// argument; no shell runs and no command line is made from the name.
BOOL ShowInExplorer(const char* path, HWND owner);

void SetWaitCursor();
void SetArrowCursor();

// Sets every byte of a tool-bar button record to 0.
template <class T>
void ClearToolButton(T* record) {
  static_assert(std::is_trivially_copyable_v<T>, "a tool-bar button record is plain bytes");
  std::memset(static_cast<void*>(record), 0, sizeof(T));
}
