#pragma once
// The parts of the project check, each adding its findings to a list.

#include "shared/check/CheckFinding.h"

#include <string>
#include <vector>

struct ProjectSnapshot;
struct StageSnapshot;
struct MediaChecks;
struct TextChecks;

using Findings = std::vector<CheckFinding>;

void AddFinding(Findings& out, FindingLevel level, const FindingPlace& place, std::string text);
// Program paths name the same file when they differ only in the letter case of single-byte
// characters or in '/' for '\\'.
bool SameProgramPath(const std::string& a, const std::string& b);
// A relative program path whose file, links followed, lies inside the project folder (the current
// folder); only such files are opened.
bool InsideProject(const std::string& path);
FindingPlace RecordPlace(RecordList list, int record, const std::string& name, int group = -1);

void CheckDatabase(const ProjectSnapshot& snapshot, const MediaChecks& media, Findings& out);
void CheckMedia(const ProjectSnapshot& snapshot, const MediaChecks& media, Findings& out);
void CheckWorldMap(const ProjectSnapshot& snapshot, Findings& out);
// Needs the current project context to describe the snapshot (the event-action limits read it).
void CheckStage(const ProjectSnapshot& snapshot, const StageSnapshot& stage, const TextChecks& text, Findings& out);
