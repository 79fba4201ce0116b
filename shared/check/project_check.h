#pragma once
// The project check: reads records and stages and answers findings, one for each reference that
// a load would move to a fallback or drop, each media file that is missing or damaged, and the
// likely mistakes of a stage. Callers: the Editor's --check command line, its list window, the
// test play's warning, and the game export.

#include "shared/check/CheckFinding.h"

#include <functional>
#include <string>
#include <vector>

struct ProjectSnapshot;

// How media files are checked as their kind. Each answers true for a whole file of its kind at
// the program path; an empty one checks only that the file is there.
struct MediaChecks {
  std::function<bool(const std::string&)> picture;  // pictures and backgrounds
  std::function<bool(const std::string&)> sound;    // sound effects
  std::function<bool(const std::string&)> music;    // music entries
};

// How the designer's texts are measured as the Game shows them. Without `messageLine` the texts
// are not measured.
struct TextChecks {
  std::function<int(const std::string&)> messageLine;  // dots of one line in the message font
  int fixedMessageWidth = 0;   // text width of a message window of the fixed size
  int fittedMessageWidth = 0;  // widest text a message window sized to its text shows whole
};

// Message lines measured as the Game's message windows draw them: the message font's fixed cells
// against the fixed window's text width, or the screen's for a window sized to its text.
TextChecks GameMessageMeasures();

// Checks a snapshot. The program's project context is left as it was. When a list or record file
// could not be read, only the unreadable files are reported.
std::vector<CheckFinding> CheckProject(const ProjectSnapshot& snapshot, const MediaChecks& media = MediaChecks(),
                                       const TextChecks& text = TextChecks());

// Reads the project in the current folder and checks it.
std::vector<CheckFinding> RunProjectCheck(const MediaChecks& media = MediaChecks(), const TextChecks& text = TextChecks());

bool HasErrors(const std::vector<CheckFinding>& findings);
int CountFindings(const std::vector<CheckFinding>& findings, FindingLevel level);
// 0 with no findings, 1 with errors, 3 with warnings only.
int CheckExitCode(const std::vector<CheckFinding>& findings);
