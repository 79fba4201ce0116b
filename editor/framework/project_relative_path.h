#pragma once
// Paths that the designer chooses in the Editor's file dialogs, kept only inside the project folder.

#include <string>

// `path` made relative to the project folder (the current directory), as the records hold it
// ("image\back.png"). Refused (false, `path` unchanged) when it cannot be made relative or when
// it leads out of the folder.
bool MakeProjectRelativePath(std::string& path);
