// The Game program. Its start-up, window and scenes are filled in step by step; for now it
// opens the project folder and writes the report's opening lines.

#include "shared/app/program_start.h"

int main(int argc, char** argv) {
  ProgramStartInfo info{"Report_Game.txt", "EC_Game.txt", 1, false};
  return StartProgram(argc, argv, info) ? 0 : 1;
}
