#pragma once
// The first and last steps both programs take: change into the project folder given on the
// command line (or stay in the current directory), refuse a folder that holds no project, set
// the data-version state, name the logs and write the report's opening lines; at a normal end,
// the report's closing line.

#include <string>

struct ProgramStartInfo {
  const char* reportFile;  // "Report_Editor.txt" / "Report_Game.txt"
  const char* ecFile;      // "EC_Editor.txt" / "EC_Game.txt"
  int stripCR;             // Editor 0, Game 1
  bool absoluteReport;     // the Editor makes its report path absolute
};

// Answers false when the program must end without a window (its exit status is then not 0):
// the project folder cannot be entered or holds no project (nothing is created in it, the
// reason goes to standard error only), the report cannot be created, or its ".dravenfold" leads
// outside it or is no folder. A save of several files that a kill interrupted is finished, or
// set aside when it cannot be (ProgramStartNotice; platform/fs/save_set.h). The reason goes to standard error and, once the report exists,
// to the report. On success the report is held (HoldReportFile): the program releases it once
// its single-instance check lets it go on, or withdraws it when it ends in favour of a running
// one, so that the running program's report stays whole.
bool StartProgram(int argc, char** argv, const ProgramStartInfo& info);
// The same with the project folder as a host path; empty for the current folder.
bool StartProgramIn(const std::string& folder, const ProgramStartInfo& info);

// Why StartProgram failed, as a message box text (CP932) for a person who started the program
// from a desktop menu and sees no terminal: the folder cannot be entered, holds no project, or
// the report cannot be created. Empty after a start that succeeded.
const std::string& ProgramStartFailure();

// What a start that went on must still tell the person in a box (CP932): an interrupted save
// that was set aside, what was kept and where. Empty when there is nothing to tell.
const std::string& ProgramStartNotice();

// A folder holds a project when it has the data folder "data\", or the template "default\"
// that start-up makes the data folder from.
bool HoldsProject();

// Writes a CP932 text to the report and, in UTF-8, as one line to standard error.
void ReportToTerminal(const std::string& text);

// The report's closing line, written when the program ends normally.
void WriteReportEnd();
