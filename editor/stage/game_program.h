#pragma once
// Which program a test play starts. The test-play settings (ProjectTestPlay()) either name the
// program (a path kept relative to the project folder) or ask for it to be found: the first
// program in the project folder that carries the Game's mark (string 1 = "GAME", read from the
// file without running it), else this build's Game (the one installed beside the Editor, or the
// build tree's). Paths lead only inside the project folder.

#include <string>
#include <vector>

// Fills `program` with the host path of the program to start and answers 1, or empties it and
// answers 0 when there is none.
int FindGameProgram(std::string& program);

// The first program of the current folder, in ListExeFiles order, that carries the Game's mark;
// 1, or 0 when none does. `program` gets its host path.
int FindGameInFolder(std::string& program);

// Appends the names of the programs (regular files with an execute bit) of the current folder,
// sorted by name as the file search returns them; 0 when there is none, else 1.
int ListExeFiles(std::vector<std::string>& names);

// This build's Game, started when the search finds none; tests point it elsewhere and an empty
// path gives this build's back.
void SetTestPlayProgram(const std::string& hostPath);
