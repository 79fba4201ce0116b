#include "shared/app/program_start.h"

#include "platform/core/platform_report.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/fs/save_set.h"
#include "platform/fs/set_aside_pruning.h"
#include "platform/text/cp932.h"
#include "platform/fs/file_io.h"
#include "shared/files/data_version.h"
#include "shared/files/file_size_bound.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/project/record_kinds.h"
#include "shared/util/path_util.h"

#include <cstdio>
#include <filesystem>

namespace {

std::string gStartFailure;
std::string gStartNotice;

// The box text for an interrupted save that was set aside (CP932).
std::string SetAsideText(const SetAsideSave& aside) {
  std::string text = "前回中断された保存を完了できませんでした（" + Utf8ToCp932(aside.reason) +
                     "）。\n次のファイルは保存前の内容のままです：\n";
  for (const std::string& file : aside.files) text += "\n" + Utf8ToCp932(file);
  if (aside.folder.empty())
    text += "\n\n保存しようとした新しい内容は残せませんでした。";
  else
    text += "\n\n保存しようとした新しい内容は " + Utf8ToCp932(aside.folder) + " に残してあります。";
  return text;
}

// A save set's temporary is of its target's kind when its target is a record file of a known
// kind and the temporary reads whole as one; other files have no kind to check.
bool TemporaryOfItsKind(const std::string& temporary, const std::string& target) {
  const std::string projectPath = FromHostPath(target);
  return !IsRecordKindFile(projectPath) || ReadsAsItsKind(FromHostPath(temporary), projectPath);
}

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
  gStartNotice.clear();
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
    // An exported game keeps its report in the player's folder, not in the project.
    gStartFailure = DisplayPath(report) + " を作成できません。\nそのフォルダに書き込めるか確認してください。";
    return false;
  }
  WriteReport("App : ver %s", "240");
  WriteSystemInfo();
  // Faults the platform layer can only report go to this program's report.
  SetPlatformReportHook([](const std::string& line) { WriteReport("%s", line.c_str()); });
  // The programs' own folder for saves and copies is refused as every path leading outside is.
  const KeepFolderState keep = CheckKeepFolder();
  if (keep == KeepFolderState::Outside || keep == KeepFolderState::NotAFolder) {
    ReportToTerminal(CurrentFolderText() + "/" + kKeepFolder + " " + KeepFolderRefusal(keep) +
                     ": the programs keep their saves' records there, so this start ends");
    gStartFailure = std::string(kKeepFolder) + (keep == KeepFolderState::Outside
                                                    ? " がプロジェクトのフォルダの外を指すリンクです。"
                                                    : " がフォルダではありません。") +
                    "\nこのフォルダはプログラムが保存の記録に使います。\n移すか削除してから起動してください。";
    ReleaseHeldReport();
    return false;
  }
  // Before the project is read: a save of several files that a kill interrupted once its new
  // files were whole is finished, so that neither program reads half a set; one that cannot be
  // finished is set aside whole and the start goes on with every file of it old.
  SetSaveSetContentCheck(TemporaryOfItsKind);
  SetAsideSave aside;
  if (CompleteInterruptedSaveSet(nullptr, &aside) == SetRecovery::SetAside) {
    gStartNotice = SetAsideText(aside);
    ReportToTerminal(gStartNotice);
  }
  // What earlier starts set aside is kept for a while, not for ever.
  PruneSetAsideEntries();
  return true;
}

bool HoldsProject() {
  return IsDirectory(ProjectPaths[kPathData]) || IsDirectory(ProjectPaths[kPathDefault]);
}

const std::string& ProgramStartFailure() { return gStartFailure; }

const std::string& ProgramStartNotice() { return gStartNotice; }

void ReportToTerminal(const std::string& text) {
  WriteReport("%s", text.c_str());
  std::fprintf(stderr, "%s\n", Cp932ToUtf8(text).c_str());
}

void WriteReportEnd() { WriteReport("%s", "App : end"); }
