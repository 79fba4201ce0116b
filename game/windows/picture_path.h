#pragma once
// Image paths taken from project data, checked before anything is opened.

#include <string>

// The longest path an event picture's record holds, its terminating zero included.
constexpr std::size_t kPicturePathBytes = 300;

// True for a relative path that stays inside the project folder: not absolute, no drive, and no
// ".." that climbs above the folder. Separators are '\' or '/'; double-byte characters are
// stepped over whole.
bool IsInsideProjectFolder(const std::string& path);

// True when `path` may be opened as an event picture; otherwise writes the reason to the report.
bool CheckPicturePath(const std::string& path);
