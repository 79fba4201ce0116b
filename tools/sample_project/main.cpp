// Writes the sample project into the folder given on the command line.

#include "tools/sample_project/sample_project.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <project folder>\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!MakeSampleProject(argv[1], error)) {
    std::fprintf(stderr, "%s: could not write %s\n", argv[0], error.c_str());
    return 1;
  }
  return 0;
}
