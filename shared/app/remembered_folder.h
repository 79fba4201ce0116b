#pragma once
// The project folder a program last started on, kept as one line in a file of its state folder
// (platform/fs/state_files.h) for its next start without a project. Paths are host paths.

#include <string>

// A folder holds a project when it has a "data" or a "default" folder (any letter case).
bool FolderHoldsProject(const std::string& folder);

// The folder the file `name` of `stateFolder` remembers; empty when none is remembered, the
// file is damaged (no absolute path on its first line, too large, a link) or the folder no
// longer holds a project.
std::string RememberedProjectFolder(const std::string& stateFolder, const char* name);
// Remembers `folder` (absolute) in the file `name` of `stateFolder`; false when it cannot be
// written (the start goes on). A file that names the folder already is left as it is.
bool RememberProjectFolderIn(const std::string& stateFolder, const char* name, const std::string& folder);
