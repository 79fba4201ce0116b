#pragma once
// Turns the programs' paths (CP932, '\' separators, relative to the project folder or "Z:\..."
// for an absolute path) into host paths (UTF-8, '/'), and back.

#include <string>
#include <string_view>

// Resolves a program path for reading or for writing. Each component is taken as written when
// it exists; otherwise an existing entry that differs only in letter case is used, so projects
// made on a case-insensitive file system open here. Missing components keep the form given.
// A relative path stays relative (to the current directory).
std::string ToHostPath(std::string_view programPath);

// Sends every relative program path whose first component is `programFolder` (letter case
// ignored, "user_data") to the host folder `hostFolder` instead; an empty `hostFolder` ends the
// redirection. One redirection at a time.
void RedirectProjectFolder(const std::string& programFolder, const std::string& hostFolder);

// A host path ("/a/b" or "a/b") in the programs' form ("Z:\a\b" or "a\b"), CP932.
std::string FromHostPath(std::string_view hostPath);

// A program path as this machine writes it, for the person to read: absolute, '/' separators,
// CP932 ("csv\Skill01.csv" -> "/home/u/project/csv/Skill01.csv").
std::string DisplayPath(std::string_view programPath);

// True for "Z:\...", "\..." and "/..." forms.
bool IsAbsoluteProgramPath(std::string_view programPath);

// Whether the file a relative program path names, symbolic links followed, lies inside the
// current (project) folder.
bool ResolvesInsideCurrentFolder(std::string_view programPath);
