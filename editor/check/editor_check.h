#pragma once
// The project check as the Editor runs it: the rules of shared/check with the media files
// checked as the Editor's and the players' start-ups read them, from the command line
// (`dravenfold-editor --check [PROJECT]`), and for callers that must refuse a project with
// errors (test play, game export).

#include "shared/check/project_check.h"

#include <cstdio>
#include <string>
#include <vector>

// Pictures and backgrounds by their PNG structure, sounds as RIFF WAVE or Ogg, music as a
// Standard MIDI File or Ogg; a file of any other extension is only looked for.
MediaChecks EditorMediaChecks();

// Reads and checks the project in the current folder with the Editor's media and text checks.
std::vector<CheckFinding> CheckCurrentProject();

// The question asked before `action` ("テストプレイ") goes on with a project that has errors: their
// count and the first few, and whether to go on anyway (CP932). Empty without errors. Files that
// cannot be read are left out: the Game names them itself when it starts.
std::string ErrorsQuestion(const std::vector<CheckFinding>& findings, const char* action);

// The warnings among `findings` (the first ten and their count), one a line with its place ("\n" before each), CP932: what a
// step that goes on shows after it (the game export).
std::string WarningLines(const std::vector<CheckFinding>& findings);

// A CP932 text in the terminal's encoding: UTF-8 unless the locale's character set is a
// Shift-JIS one, which gets the bytes as they are.
std::string TextForTerminal(const std::string& cp932);

// True when argv asks for the check ("--check", then at most one project folder); `exitCode`
// then holds what the program answers: 0 with no finding, 1 with errors, 3 with warnings only,
// 2 for a refused command line or a folder without a project. Findings go to `out`, one a line.
bool RunCheckCommand(int argc, char** argv, int& exitCode, std::FILE* out = stdout, std::FILE* err = stderr);
