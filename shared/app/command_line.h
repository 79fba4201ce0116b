#pragma once
// The command line both programs take: an optional project folder, --help, --version, and "--"
// before a folder whose name starts with '-'. Anything else is refused with the usage.

#include <cstdio>
#include <string>

// What a program says about itself in its usage (ASCII, printed as it is).
struct ProgramUsage {
  const char* program;      // "dravenfold-editor"
  const char* summary;      // what the program does with the folder, one or more lines
  const char* environment;  // "  NAME  meaning\n" lines of the variables it reads
};

struct CommandLine {
  bool run = true;            // false: the program ends at once with exitCode
  int exitCode = 0;           // 0 after --help and --version, 2 after a refused command line
  bool folderGiven = false;   // a project folder was named
  std::string projectFolder;  // host path as typed; empty when none was named
};

// Reads argv. --help (-h) prints the usage to `out`, --version (-V) the program's name and
// version; an unknown option or a second folder prints the reason and the usage to `err` and
// answers exit code 2.
CommandLine ReadCommandLine(int argc, char** argv, const ProgramUsage& usage, std::FILE* out = stdout,
                            std::FILE* err = stderr);

// The version both programs report ("2.40.0").
const char* ProgramVersion();
