/*
 * Turns argv into a CommandLine in one pass from left to right, printing help, the version or a
 * refusal to the streams the caller passes. The first argument that settles the outcome ends the
 * pass, so "--help --bogus" shows the help with exit code 0, while "--bogus --help" is refused
 * with 2.
 */
#include "shared/app/command_line.h"

#include <cstring>

namespace {

void PrintUsage(const ProgramUsage& usage, std::FILE* to) {
  std::fprintf(to,
               "Usage: %s [OPTION]... [PROJECT-FOLDER]\n"
               "%s\n"
               "Options:\n"
               "  -h, --help     show this help and end\n"
               "  -V, --version  show the version and end\n"
               "  --             end of the options: the next argument is the project folder\n"
               "\n"
               "Environment:\n"
               "%s",
               usage.program, usage.summary, usage.environment);
}

// Answers a fresh CommandLine, so a folder read before the refused argument is not carried into
// the result.
CommandLine Refuse(const ProgramUsage& usage, std::FILE* err, const char* reason, const char* argument) {
  std::fprintf(err, "%s: %s '%s'\n", usage.program, reason, argument);
  PrintUsage(usage, err);
  CommandLine line;
  line.run = false;
  line.exitCode = 2;
  return line;
}

}  // namespace

const char* ProgramVersion() { return DRAVENFOLD_VERSION; }

CommandLine ReadCommandLine(int argc, char** argv, const ProgramUsage& usage, std::FILE* out, std::FILE* err) {
  CommandLine line;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (options && std::strcmp(argument, "--") == 0) {
      options = false;
      continue;
    }
    if (options && (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)) {
      PrintUsage(usage, out);
      line.run = false;
      return line;
    }
    if (options && (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-V") == 0)) {
      std::fprintf(out, "%s %s\n", usage.program, ProgramVersion());
      line.run = false;
      return line;
    }
    // A lone "-" is refused here too. After "--" the test is skipped, so "-maps" goes on to be
    // taken as the folder.
    if (options && argument[0] == '-') return Refuse(usage, err, "unknown option", argument);
    // Tests the flag and not the string: an empty argument counts as a folder given, and a second
    // one after it is refused.
    if (line.folderGiven) return Refuse(usage, err, "only one project folder is taken, not also", argument);
    line.folderGiven = true;
    line.projectFolder = argument;
  }
  return line;
}
