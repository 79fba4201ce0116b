#pragma once
// Where a program finds the files installed with it. Both programs live in the prefix's program
// folder (<prefix>/bin); their data (the Editor's toolbar pictures, the sample project, ...) in
// <prefix>/share/dravenfold. The data folder is found from the running program's own file, so
// a prefix moved elsewhere as a whole still works. The build tree has the same layout: its
// programs sit one folder below the build folder, and build/share/dravenfold links to the
// build's files.

#include <string>

// The folder of the running program file (host path, no trailing '/'); empty when unknown.
std::string ProgramFileFolder();

// The installed data folder (host path, no trailing '/'): beside the program folder, as the
// build laid it out; empty when unknown.
std::string InstalledDataFolder();

// Tests point the data folder elsewhere; an empty path gives the program's own back.
void OverrideInstalledDataFolder(const std::string& folder);

// A file or folder under the installed data folder ("e_image/ToolBar_Pen.bmp", "sample"), as a
// host path; empty when the data folder is unknown. The file need not exist.
std::string InstalledDataPath(const std::string& relative);

// The program `name` in the running program's own folder, when it is there and executable;
// empty otherwise (an installed Editor finds the installed Game so).
std::string SiblingProgram(const std::string& name);
