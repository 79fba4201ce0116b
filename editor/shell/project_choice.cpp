/*
 * Leads the person from a choice box to a usable project folder, either an existing one or a fresh
 * copy of the sample. Both folder pickers repeat their dialog until a folder qualifies and return
 * empty on cancel, which AskForProjectAtStart takes as a return to the choice box, not as the end.
 * Paths are converted to CP932 only for the texts of boxes. Choosing a folder does not store it;
 * that takes a separate call of RememberProjectFolder.
 */
#include "editor/shell/project_choice.h"

#include "platform/fs/file_system.h"
#include "platform/sys/program_files.h"
#include "platform/text/cp932.h"
#include "platform/ui/choice_box.h"
#include "shared/boxes/message_box.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kCaption = "プロジェクトを開く";
constexpr const char* kLastFolderFile = "last-project";

bool IsEmptyFolder(const fs::path& folder) {
  std::error_code error;
  // A folder that cannot be examined counts as not empty, so it is refused as a copy target.
  return fs::is_directory(folder, error) && fs::is_empty(folder, error) && !error;
}

// Takes away what a failed copy made inside `target`, and `target` itself when the copy made it.
void UndoCopy(const fs::path& target, bool madeTarget) {
  std::error_code error;
  if (madeTarget) {
    fs::remove_all(target, error);
    return;
  }
  // The folder was there before the copy, so it stays and only its content goes. This relies on it
  // having been found empty beforehand.
  for (const auto& entry : fs::directory_iterator(target, error)) fs::remove_all(entry.path(), error);
}

// The folder dialog until it gives a folder that holds a project; empty on cancel.
std::string ChooseProjectFolder(const std::string& start) {
  std::string chosen;
  while (ChooseFolder("プロジェクトのフォルダを選んでください", start, chosen)) {
    if (FolderHoldsProject(chosen)) return chosen;
    ErrorBox((Utf8ToCp932(chosen) + " にはプロジェクトがありません。\n"
              "「data」フォルダか「default」フォルダのあるフォルダを選んでください。").c_str());
  }
  return std::string();
}

// The folder dialog for the new project's folder, then the copy of the sample; empty on cancel.
std::string MakeNewProject(const std::string& start) {
  const std::string sample = InstalledDataPath("sample");
  std::string chosen, reason;
  while (ChooseFolder("新しいプロジェクトを作る空のフォルダを選んでください", start, chosen, true)) {
    if (MakeProjectFromSample(sample, chosen, reason)) return chosen;
    ErrorBox(reason.c_str());
  }
  return std::string();
}

}  // namespace

std::string EditorStateFolder() { return ProgramStateFolder("dravenfold"); }

std::string LastProjectFolder() { return RememberedProjectFolder(EditorStateFolder(), kLastFolderFile); }

bool RememberProjectFolder(const std::string& folder) {
  return RememberProjectFolderIn(EditorStateFolder(), kLastFolderFile, folder);
}

bool MakeProjectFromSample(const std::string& sample, const std::string& target, std::string& reason) {
  const std::string shown = Utf8ToCp932(target);
  std::error_code error;
  if (sample.empty() || !FolderHoldsProject(sample)) {
    reason = "サンプルのプロジェクトが見つかりません（" + Utf8ToCp932(sample) + "）。\n"
             "インストールし直してください。";
    return false;
  }
  // symlink_status does not follow links, so a dangling link counts as existing and is then
  // refused as no empty folder, instead of being taken for a new one.
  const bool madeTarget = !fs::exists(fs::symlink_status(target, error));
  if (!madeTarget && !IsEmptyFolder(target)) {
    reason = shown + " は空のフォルダではありません。\n"
             "今あるファイルを守るため、新しいプロジェクトは空のフォルダか新しいフォルダにだけ作ります。";
    return false;
  }
  if (madeTarget) {
    // One new level only, in a folder that is there: a mistyped path makes no tree of folders.
    const std::string refusal = NewFolderRefusal(target);
    if (!refusal.empty()) {
      reason = refusal;
      return false;
    }
    // Success also clears `error`, which the status query may have left set for the missing path;
    // the copy below runs only when it is clear.
    fs::create_directory(target, error);
  }
  if (!error) fs::copy(sample, target, fs::copy_options::recursive, error);
  if (error) {
    UndoCopy(target, madeTarget);
    reason = shown + " にサンプルをコピーできませんでした。\n" + Utf8ToCp932(error.message());
    return false;
  }
  return true;
}

std::string AskForProjectAtStart() {
  std::error_code error;
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : fs::current_path(error).string();
  for (;;) {
    // Read again on each round, so a folder that has stopped holding a project is no longer
    // offered.
    const std::string last = LastProjectFolder();
    std::string text = "開くプロジェクトのフォルダが指定されていません。\n"
                       "プロジェクトのフォルダを選ぶか、サンプルから新しいプロジェクトを作ってください。";
    std::vector<std::string> choices;
    if (!last.empty()) {
      text += "\n\n前回のフォルダ: " + Utf8ToCp932(last);
      choices.push_back("前回のフォルダを開く");
    }
    choices.push_back("フォルダを選ぶ...");
    choices.push_back("新しいプロジェクトを作る...");
    choices.push_back("終了");
    int answer = ChoiceBox(text, kCaption, choices);
    if (last.empty() && answer >= 0) ++answer;  // the same numbers with and without a last folder
    std::string folder;
    // Without a last folder, choosing a folder answers 0 and becomes 1, and the end button answers
    // 2 and becomes 3. A negative answer is not shifted; like 3, it reaches the default and ends.
    switch (answer) {
      case 0: return last;
      case 1: folder = ChooseProjectFolder(last.empty() ? home : last); break;
      case 2: folder = MakeNewProject(home); break;
      default: return std::string();
    }
    // Empty here means a picker was cancelled, so the choice box comes up again.
    if (!folder.empty()) return folder;
  }
}
