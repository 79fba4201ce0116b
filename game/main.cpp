// The Game program: enters the project folder, opens the logs and runs WinMain.

#include "game/app/bundle_start.h"
#include "game/app/game_start.h"
#include "game/app/last_game.h"
#include "game/app/project_choice_start.h"
#include "game/app/start_failure_box.h"
#include "game/core/start_phases.h"
#include "platform/fs/host_path.h"
#include "platform/ipc/program_strings.h"
#include "platform/gamewin/game_window.h"
#include "platform/ipc/show_command.h"
#include "platform/sys/end_signals.h"
#include "platform/sys/memory_hint.h"
#include "platform/sys/program_files.h"
#include "shared/app/app_icon.h"
#include "shared/app/command_line.h"
#include "shared/app/program_start.h"
#include "shared/log/report_log.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

// String resource 1: how the Editor recognises a Game program in a folder.
DRAVENFOLD_PROGRAM_STRING(kGameStringResource1, 1, "GAME");
// String resource 900: the libraries the Game opens at run time by soname (space-separated), so
// that an export finds them from the program as it finds the linked ones.
DRAVENFOLD_PROGRAM_STRING(kGameRuntimeLibraries, 900, DRAVENFOLD_RUNTIME_SONAMES);

namespace {

const ProgramUsage kGameUsage{
    "dravenfold-game",
    "Plays the project in PROJECT-FOLDER (by default the current folder). Without one, a project\n"
    "beside the program (an exported game) is played, and its saves and logs are kept in\n"
    "$XDG_DATA_HOME/<game> (by default ~/.local/share/<game>). Started with neither, the Game\n"
    "offers the last game played and a folder chooser in its window.\n",
    "  DRAVENFOLD_EC_LOG=1        also write the low-level log EC_Game.txt into the project folder\n"
    "  DRAVENFOLD_SHOW_COMMAND=5  start in test-play mode (F1 to F8 help try the game)\n"
    "  DRAVENFOLD_KEY_SCRIPT=FILE play the key script FILE instead of reading the keys\n"
    "  DRAVENFOLD_START_PHASES=1  print the start-up steps\n"};

// The window's icon; a window manager scales it to its own sizes.
constexpr int kGameIconSize = 64;

}  // namespace

int main(int argc, char** argv) {
  MarkGameStartPhase("main");
  // The start makes some 50 MiB of pictures, frames and sounds: on huge pages, a page fault
  // makes 2 MiB of them instead of 4 KiB.
  KeepProgramHeapOnHugePages(std::size_t{64} << 20);
  IgnoreFileSizeLimitSignal();
  // A box before the window (the start's failure) may be shown by a forked helper: it ends with
  // the Game, also when the Game is ended by a signal while the box is open.
  EndForkedChildrenWithTheProgram();
  const CommandLine line = ReadCommandLine(argc, argv, kGameUsage);
  if (!line.run) return line.exitCode;
  auto icon = DrawAppIconsAhead({kGameIconSize});
  SetGameWindowIdentity(kGameWindowClass, [icon] { return icon.get().front(); }, kGameIconSize);
  const BundleStart bundle = StartFromBundle(line.folderGiven, ProgramFileFolder());
  if (!bundle.refusal.empty()) {
    ShowGameStartFailure(bundle.refusal);
    return 1;
  }
  // The logs are named by program paths (CP932); an exported game keeps them with its saves.
  const std::string reportFile = bundle.active ? FromHostPath(bundle.userFolder + "/Report_Game.txt") : "Report_Game.txt";
  const std::string ecFile = bundle.active ? FromHostPath(bundle.userFolder + "/EC_Game.txt") : "EC_Game.txt";
  ProgramStartInfo info{reportFile.c_str(), ecFile.c_str(), 1, false};
  std::string folder = bundle.active ? bundle.projectFolder : line.projectFolder;
  // Started without a project, as from a desktop menu: the person chooses one on the Game's own
  // screen, and the start goes on as if the folder had been named.
  if (!bundle.active && !line.folderGiven && !HoldsProject()) {
    const GameChoice choice = ChooseGameAtStart();
    if (choice.end == GameChoice::End::Quit) return 0;
    if (choice.end == GameChoice::End::Failed) return 1;
    if (choice.end == GameChoice::End::Play) folder = choice.folder;
    SetScriptedPlayStartFrame(choice.scriptFrames);
  }
  if (!StartProgramIn(folder, info)) {
    ShowGameStartFailure();
    return 1;
  }
  RememberGameOnceLoaded(!bundle.active);
  // The error-capture log is off unless the environment switches it on (diagnostics, tests).
  const char* ecLog = std::getenv("DRAVENFOLD_EC_LOG");
  if (ecLog && std::strcmp(ecLog, "1") == 0) SetECFile(1, info.ecFile);
  const int code = WinMain(nullptr, nullptr, "", StartupShowCommand());
  ReleaseHeldReport();  // a start that ended before its single-instance check
  return code;
}
