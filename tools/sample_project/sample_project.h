#pragma once
// Writes the whole sample project into a folder: the record files of "data\" (through the
// record classes and their writers), the same data as the template folder "default\",
// "System.ini", the Editor's settings naming the first stage ("e_data\EditConfig.dat"), and the
// generated pictures, sounds and music. The same bytes on every run.

#include <string>

// `hostFolder` is created when missing. The current folder is the same afterwards. Answers
// false (after writing what it could) when a file could not be written; `error` names it.
bool MakeSampleProject(const std::string& hostFolder, std::string& error);

// Writes only the record files of "data\" into the current folder (the project folder).
bool WriteSampleData(std::string& error);
