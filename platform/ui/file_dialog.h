#pragma once
// The common open and save dialogs. Requests and results keep the Windows record and buffer
// layouts; paths come back in the programs' form (CP932, "Z:\..." for an absolute path). The
// current folder is never changed. Tests install a responder in place of the dialog.

#include "platform/core/win_types.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  // Pairs of NUL-terminated texts (description, patterns separated by ';'), ended by an extra NUL.
  const char* lpstrFilter;
  char* lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based; 0 = the first
  // In: the proposed name (save). Out: one full path, or with several files chosen
  // "folder\0name\0name\0\0". Both forms end with two NULs when there is room.
  char* lpstrFile;
  DWORD nMaxFile;
  char* lpstrFileTitle;  // out: the chosen file's name, when given
  DWORD nMaxFileTitle;
  const char* lpstrInitialDir;  // program path; null = the current folder
  const char* lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;     // out: offset of the (first) file name
  WORD nFileExtension;  // out: offset of the extension after its dot (the end when none)
  const char* lpstrDefExt;  // appended with a dot to a chosen name without extension
  LPARAM lCustData;
  void* lpfnHook;  // not supported
  const char* lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};

// TRUE when a file was chosen. On cancel or failure lpstrFile is emptied and FALSE answered;
// a buffer too small for the result is a failure too. OFN_FILEMUSTEXIST binds the open dialog
// only, and a save dialog always answers one name, so a new file can be saved whatever the
// flags.
BOOL GetOpenFileNameA(OPENFILENAMEA* request);
BOOL GetSaveFileNameA(OPENFILENAMEA* request);

// Closes the open or save dialog on screen, if any, as Cancel does, with the notice of a file it
// cannot open standing over it: its caller gets FALSE and goes on, so that a close request
// waiting behind the dialog is served (a stop signal).
void CancelOpenFileDialog();

// What a dialog is asked to show (texts in UTF-8, paths on the host).
struct FileDialogRequest {
  bool save = false;
  HWND owner = nullptr;
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters;  // description, patterns
  int filterIndex = 0;          // 0-based
  std::string initialFolder;    // absolute host path
  std::string proposedName;     // host path or name, may be empty
  std::string defaultExtension;
  DWORD flags = 0;
};

// The choice: host paths (absolute or relative to the current folder), none for a cancel.
struct FileDialogAnswer {
  std::vector<std::string> hostPaths;
  int filterIndex = -1;  // 0-based; -1 = unchanged
};

using FileDialogResponder = std::function<FileDialogAnswer(const FileDialogRequest&)>;

// Replaces the dialog for every later call; an empty function restores the real dialog.
void SetFileDialogResponder(FileDialogResponder responder);
