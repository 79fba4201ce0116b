#include "shared/app/program_start.h"

#include "platform/core/platform_report.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/fs/save_set.h"
#include "platform/text/cp932.h"
#include "platform/fs/file_io.h"
#include "shared/files/data_version.h"
#include "shared/files/file_size_bound.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/util/path_util.h"

#include <cstdio>
#include <filesystem>

namespace {

std::string gStartFailure;

// The current folder as the terminal shows it, converted for the report.
std::string CurrentFolderText() {
  std::error_code error;
  std::string host = std::filesystem::current_path(error).string();
  return Utf8ToCp932(host);
}

}  // namespace

bool StartProgram(int argc, char** argv, const ProgramStartInfo& info) {
  return StartProgramIn(argc > 1 ? argv[1] : "", info);
}

bool StartProgramIn(const std::string& folder, const ProgramStartInfo& info) {
  gStartFailure.clear();
  if (!folder.empty() && !SetCurrentFolder(FromHostPath(folder))) {
    std::fprintf(stderr, "cannot enter the project folder %s\n", folder.c_str());
    gStartFailure = "プロジェクトのフォルダ " + Utf8ToCp932(folder) + " に入れません。\nフォルダがあるか、開けるか確認してください。";
    return false;
  }
  // A folder without a project gets no file of ours (a start from a desktop menu runs in the
  // home folder): the reason goes to standard error and to the box only.
  if (!HoldsProject()) {
    std::fprintf(stderr, "%s holds no project: it has neither a \"data\" nor a \"default\" folder\n",
                 Cp932ToUtf8(CurrentFolderText()).c_str());
    gStartFailure = CurrentFolderText() + " にはプロジェクトがありません。\n「data」フォルダも「default」フォルダもありません。\nプロジェクトのフォルダを指定してください。";
    return false;
  }
  // Every file either program reads is refused unread when larger than its kind can be.
  SetFileSizeBound(PlausibleFileSize);
  InitDataVersionState(info.stripCR);
  SetECFile(0, info.ecFile);
  std::string report = info.reportFile;
  if (info.absoluteReport) MakeAbsolutePath(report);
  if (!HoldReportFile(report)) {
    std::fprintf(stderr, "cannot create %s\n", info.reportFile);
    gStartFailure = std::string(info.reportFile) + " を作成できません。\nプロジェクトのフォルダに書き込めるか確認してください。";
    return false;
  }
  WriteReport("App : ver %s", "240");
  WriteSystemInfo();
  // Faults the platform layer can only report go to this program's report.
  SetPlatformReportHook([](const std::string& line) { WriteReport("%s", line.c_str()); });
  // Before the project is read: a save of several files that a kill interrupted once its new
  // files were whole is finished, so that neither program reads half a set.
  if (CompleteInterruptedSaveSet() == SetRecovery::Unfinished) {
    ReportToTerminal("an interrupted save of several files cannot be finished (see the lines above); this start ends "
                     "so that the project is not read half old and half new");
    ReleaseHeldReport();
    return false;
  }
  return true;
}

bool HoldsProject() {
  return IsDirectory(ProjectPaths[kPathData]) || IsDirectory(ProjectPaths[kPathDefault]);
}

const std::string& ProgramStartFailure() { return gStartFailure; }

void ReportToTerminal(const std::string& text) {
  WriteReport("%s", text.c_str());
  std::fprintf(stderr, "%s\n", Cp932ToUtf8(text).c_str());
}

void WriteReportEnd() { WriteReport("%s", "App : end"); }
