#pragma once
// The kinds of project file the programs save (in save sets and as recovery copies), and the
// check a new content passes before it may replace its project file: it is read whole, as a
// fresh record of its file's kind (a stage, the event palette, a database list, the system, the
// world map).

#include <string>

// Whether the file at `copyPath` (a program path) reads whole as the project file `projectPath`
// (a program path, '\' separators) must; false too for a file of a kind never copied.
bool ReadsAsItsKind(const std::string& copyPath, const std::string& projectPath);

// Whether `projectPath` is of one of those kinds.
bool IsRecordKindFile(const std::string& projectPath);
