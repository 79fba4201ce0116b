// The Game program: enters the project folder, opens the logs and runs WinMain.

#include "game/app/game_start.h"
#include "game/app/start_failure_box.h"
#include "game/core/start_phases.h"
#include "platform/ipc/program_strings.h"
#include "platform/ipc/show_command.h"
#include "platform/sys/end_signals.h"
#include "platform/sys/memory_hint.h"
#include "shared/app/command_line.h"
#include "shared/app/program_start.h"
#include "shared/log/report_log.h"

#include <cstdlib>
#include <cstring>

// String resource 1: how the Editor recognises a Game program in a folder.
DRAVENFOLD_PROGRAM_STRING(kGameStringResource1, 1, "GAME");

namespace {

const ProgramUsage kGameUsage{
    "dravenfold-game",
    "Plays the project in PROJECT-FOLDER (by default the current folder).\n",
    "  DRAVENFOLD_EC_LOG=1        also write the low-level log EC_Game.txt into the project folder\n"
    "  DRAVENFOLD_SHOW_COMMAND=5  start in test-play mode (F1 to F8 help try the game)\n"
    "  DRAVENFOLD_KEY_SCRIPT=FILE play the key script FILE instead of reading the keys\n"
    "  DRAVENFOLD_START_PHASES=1  print the start-up steps\n"};

}  // namespace

int main(int argc, char** argv) {
  MarkGameStartPhase("main");
  // The start makes some 50 MiB of pictures, frames and sounds: on huge pages, a page fault
  // makes 2 MiB of them instead of 4 KiB.
  KeepProgramHeapOnHugePages(std::size_t{64} << 20);
  IgnoreFileSizeLimitSignal();
  const CommandLine line = ReadCommandLine(argc, argv, kGameUsage);
  if (!line.run) return line.exitCode;
  ProgramStartInfo info{"Report_Game.txt", "EC_Game.txt", 1, false};
  if (!StartProgramIn(line.projectFolder, info)) {
    ShowGameStartFailure();
    return 1;
  }
  // The error-capture log is off unless the environment switches it on (diagnostics, tests).
  const char* ecLog = std::getenv("DRAVENFOLD_EC_LOG");
  if (ecLog && std::strcmp(ecLog, "1") == 0) SetECFile(1, info.ecFile);
  const int code = WinMain(nullptr, nullptr, "", StartupShowCommand());
  ReleaseHeldReport();  // a start that ended before its single-instance check
  return code;
}
