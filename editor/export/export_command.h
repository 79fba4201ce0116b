#pragma once
// `dravenfold-editor --export-game FOLDER [PROJECT]`: exports the project (by default the one in
// the current folder) into FOLDER without a window. Exit status 0 after a whole export, 1 with
// the reason on standard error.

// Whether the command line asks for the export.
bool IsExportCommand(int argc, char** argv);

// Runs it; answers the exit status.
int RunExportCommand(int argc, char** argv);
