#pragma once
// The first steps both programs take: change into the project folder given on the command line
// (or stay in the current directory), set the data-version state, name the logs and write the
// report's opening lines.

#include <string>

struct ProgramStartInfo {
  const char* reportFile;  // "Report_Editor.txt" / "Report_Game.txt"
  const char* ecFile;      // "EC_Editor.txt" / "EC_Game.txt"
  int stripCR;             // Editor 0, Game 1
  bool absoluteReport;     // the Editor makes its report path absolute
};

// Answers false (after printing why on standard error) when the project folder cannot be
// entered or the report cannot be created; the program then ends without a window.
bool StartProgram(int argc, char** argv, const ProgramStartInfo& info);
