// The Game program. Its start-up, window and scenes are filled in step by step; for now it
// opens the project folder and writes the report's opening lines.

#include "platform/ipc/program_strings.h"
#include "shared/app/program_start.h"

// String resource 1: how the Editor recognises a Game program in a folder.
DRAVENFOLD_PROGRAM_STRING(kGameStringResource1, 1, "GAME");

int main(int argc, char** argv) {
  ProgramStartInfo info{"Report_Game.txt", "EC_Game.txt", 1, false};
  return StartProgram(argc, argv, info) ? 0 : 1;
}
