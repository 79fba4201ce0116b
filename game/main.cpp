// The Game program: enters the project folder, opens the logs and runs WinMain.

#include "game/app/game_start.h"
#include "game/core/start_phases.h"
#include "platform/ipc/program_strings.h"
#include "platform/ipc/show_command.h"
#include "shared/app/program_start.h"
#include "shared/log/report_log.h"

#include <cstdlib>
#include <cstring>

// String resource 1: how the Editor recognises a Game program in a folder.
DRAVENFOLD_PROGRAM_STRING(kGameStringResource1, 1, "GAME");

int main(int argc, char** argv) {
  MarkGameStartPhase("main");
  ProgramStartInfo info{"Report_Game.txt", "EC_Game.txt", 1, false};
  if (!StartProgram(argc, argv, info)) return 1;
  // The error-capture log is off unless the environment switches it on (diagnostics, tests).
  const char* ecLog = std::getenv("DRAVENFOLD_EC_LOG");
  if (ecLog && std::strcmp(ecLog, "1") == 0) SetECFile(1, info.ecFile);
  const int code = WinMain(nullptr, nullptr, "", StartupShowCommand());
  ReleaseHeldReport();  // a start that ended before its single-instance check
  return code;
}
