#pragma once
// Helpers of the sample-project tests: the files of a folder tree with their bytes, and the
// project's record lists loaded the way the programs load them.

#include <map>
#include <string>

// Every regular file below the host folder `root`, by path relative to it ('/' separators).
std::map<std::string, std::string> ReadTree(const std::string& root);

// Loads every record file of "data\" of the current folder into the program-wide objects, in
// the Game's order, refreshing the project context as the programs do. Answers false and
// names the file that failed.
bool LoadSampleData(std::string& failed);
