#pragma once
// `dravenfold-editor --export-game FOLDER [PROJECT] [--ignore-check-errors] [--replace]`: checks
// the project (by default the one in the current folder), then exports it into FOLDER without a
// window. The check's findings go to standard error; with errors nothing is exported unless
// --ignore-check-errors is given. An earlier export of the game in FOLDER is replaced only with
// --replace (the menu command asks instead). Exit status 0 after a whole export, 1 with the
// reason on standard error.

#include "shared/check/CheckFinding.h"

#include <functional>
#include <vector>

// Whether the command line asks for the export.
bool IsExportCommand(int argc, char** argv);

// The project check run before the export, on the project in the current folder.
using ExportCheck = std::function<std::vector<CheckFinding>()>;

// Runs it; answers the exit status.
int RunExportCommand(int argc, char** argv, const ExportCheck& check);
