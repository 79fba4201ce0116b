#pragma once
// Shows a file's folder in the desktop's file manager. No command line is built from the path:
// the folder is handed over as a file URL. Tests install an opener in place of the desktop.

#include "platform/core/win_types.h"

#include <functional>
#include <string>

// Opens the folder that holds `programPath` (CP932, relative or "Z:\..."). FALSE when that
// folder does not exist or could not be opened.
BOOL ShowInFileManager(const char* programPath);

// Receives the absolute host path of the folder; answers whether it was opened. An empty
// function restores the desktop's file manager.
using FolderOpener = std::function<bool(const std::string& hostFolder)>;
void SetFolderOpener(FolderOpener opener);
