#include "game/core/single_instance.h"

#include "game/core/end_request.h"
#include "platform/fs/host_path.h"
#include "shared/app/program_start.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/util/text_digest.h"

#include <filesystem>
#include <system_error>

namespace {

// The running Game closes as after a signal: its shut-down saves and closes its report.
constexpr int kEndWaitMs = 10000;

// Each box speaks one language, the one the English setting chooses.
struct GUARD_TEXTS {
  const char* question;
  const char* caption;
  const char* endFailed;
};
constexpr GUARD_TEXTS kJapanese = {"既に起動しています。\n実行中のプログラムを閉じて再起動しますか？", "二重起動",
                                   "プログラムの終了に失敗しました。"};
constexpr GUARD_TEXTS kEnglish = {"The game is already running.\nWould you like to restart the game?",
                                  "Already running", "The running game could not be closed."};

}  // namespace

std::string GameInstanceName() {
  namespace fs = std::filesystem;
  std::string host = ToHostPath(ProjectPaths[kPathUserData]);
  // The same name whether the folder exists yet (a project's first start makes it) or not.
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  std::error_code error;
  const fs::path saves = fs::weakly_canonical(fs::absolute(host, error), error);
  return std::string(kGameInstanceName) + "-" + TextDigest(saves.string());
}

bool GuardSingleInstance(InstanceLock& lock, bool english) {
  const GUARD_TEXTS& texts = english ? kEnglish : kJapanese;
  const std::string name = GameInstanceName();
  InstanceLock::Result result = lock.Acquire(name);
  if (result == InstanceLock::kAcquired) return true;
  if (result == InstanceLock::kError) {
    WriteReport("%s", "single-instance lock cannot be opened");
    return true;
  }
  int answer = AskPerson(texts.question, texts.caption, MB_YESNO);
  // A signal while the question was open ends this start and leaves the running Game alone.
  if (EndRequestedBySignal()) return false;
  if (answer == 0) {
    ReportToTerminal("another Game is running and nobody can be asked whether to end it: this start ends");
    return false;
  }
  if (answer != IDYES) return false;
  if (!EndSameProgram(lock.HolderPid(), kEndWaitMs)) {
    MesBox(texts.endFailed, texts.caption, MB_OK);
    return false;
  }
  lock.AcquireWithin(name, kEndWaitMs);
  return true;
}
