#pragma once
// Where an export may write and what it may replace. The export writes FOLDER/<game>/ and
// FOLDER/<game>-<version>-x86_64.tar.gz and replaces only a folder it made itself, known by the
// mark file it leaves in every bundle; it never writes into, over or around the project.

#include <filesystem>
#include <string>

// The mark file at the top of every exported game's folder.
extern const char kExportMark[];

struct ExportTargetState {
  std::string refusal;         // why the export may not write there (CP932); empty when it may
  bool earlierExport = false;  // FOLDER/<game>/ is an earlier export of ours: replace only when told
};

// Judges `target` (absolute host path, existing or not) for the game `name` and its archive
// file name, against the project in the current folder.
ExportTargetState JudgeExportTarget(const std::filesystem::path& target, const std::string& name,
                                    const std::string& archiveName);

// Removes what killed exports of `name` left in `target`: ".<name>.export-<pid>" and
// ".<name>.old-<pid>" of processes that no longer run. Nothing else is touched.
void RemoveExportLeftovers(const std::filesystem::path& target, const std::string& name);

// The name of the temporary folder of this process's export of `name`, and of an older
// export moved aside.
std::string ExportStagingName(const std::string& name);
std::string ExportAsideName(const std::string& name);
