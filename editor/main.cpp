// The Editor program. Its windows and dialogs are filled in step by step; for now it opens the
// project folder and writes the report's opening lines.

#include "shared/app/program_start.h"

int main(int argc, char** argv) {
  ProgramStartInfo info{"Report_Editor.txt", "EC_Editor.txt", 0, true};
  if (!StartProgram(argc, argv, info)) return 1;
  WriteReportEnd();
  return 0;
}
