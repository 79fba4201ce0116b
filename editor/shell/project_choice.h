#pragma once
// The Editor started without a project (no folder named, and the current folder holds none, as
// from a desktop menu): it asks for one. The person opens the last folder used, chooses a
// folder in the folder dialog, or makes a new project from the installed sample. The last
// folder used is kept in the user's state folder between starts. Paths are host paths.

#include "platform/fs/state_files.h"
#include "shared/app/remembered_folder.h"

#include <string>

// The Editor's state folder: $XDG_STATE_HOME/dravenfold (ProgramStateFolder).
std::string EditorStateFolder();

// The project folder the Editor last started on; empty when none is remembered or the folder
// no longer holds a project.
std::string LastProjectFolder();
// Remembers `folder` (absolute) for the next start without a project; false when it cannot be
// written (the start goes on).
bool RememberProjectFolder(const std::string& folder);

// Copies the project `sample` into `target`, a folder that does not exist yet (made as one new
// level in a folder that is there) or is empty; nothing that exists is written over. False with the reason (CP932, for a box) otherwise, and
// what the copy had made is taken away again.
bool MakeProjectFromSample(const std::string& sample, const std::string& target, std::string& reason);

// Asks until the person has a project folder or ends: the chosen folder, or empty to end.
// Needs the window layer.
std::string AskForProjectAtStart();
