// The command line of both programs: a project folder, --help and --version answered at once,
// "--" before a folder that starts with '-', and anything else refused with the usage and exit
// status 2.

#include "shared/app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Drives ReadCommandLine with made-up argument lists and checks the CommandLine it returns
// together with the text it wrote. The tests go through Parse, which builds an argv, passes two
// temporary files as the output and error streams, and hands back an Outcome with the result and
// both texts. Running, answering and refusing are told apart by `run`, `exitCode` and which of the
// two texts is filled.
const ProgramUsage kUsage{"dravenfold-test", "Does things with PROJECT-FOLDER.\n", "  DRAVENFOLD_X=1  a variable\n"};

// Writing leaves the file position at the end, so without the rewind nothing would be read; it
// also makes the change from writing to reading valid. `c` is an int so that EOF differs from the
// byte 0xFF.
std::string Read(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

struct Outcome {
  CommandLine line;
  std::string out, err;
};

// `argv` points into `arguments`, so the program name goes in first: a later insert could move the
// strings. The closing null isn't counted in argc: {"--version"} gives argc 2 and three pointers.
Outcome Parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "dravenfold-test");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Outcome outcome;
  outcome.line = ReadCommandLine(static_cast<int>(arguments.size()), argv.data(), kUsage, out, err);
  outcome.out = Read(out);
  outcome.err = Read(err);
  std::fclose(out);
  std::fclose(err);
  return outcome;
}

}  // namespace

TEST(CommandLine, AFolderOrNoneRunsTheProgram) {
  struct Case {
    std::vector<std::string> arguments;
    bool folderGiven;
    std::string folder;
  };
  const Case cases[] = {
      {{}, false, ""},
      {{"games/first"}, true, "games/first"},
      {{"--", "-odd name"}, true, "-odd name"},
      {{"--", "--help"}, true, "--help"},
      {{u8"作品"}, true, u8"作品"},
  };
  for (const Case& c : cases) {
    // An empty list has no last element, so that case needs a label of its own.
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.back());
    const Outcome outcome = Parse(c.arguments);
    EXPECT_TRUE(outcome.line.run);
    EXPECT_EQ(outcome.line.folderGiven, c.folderGiven);
    EXPECT_EQ(outcome.line.projectFolder, c.folder);
    EXPECT_EQ(outcome.out + outcome.err, "");
  }
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputAndEnd) {
  for (const char* help : {"--help", "-h"}) {
    const Outcome outcome = Parse({"some/folder", help});
    EXPECT_FALSE(outcome.line.run);
    EXPECT_EQ(outcome.line.exitCode, 0);
    // rfind from position 0 can match at the start alone, so this tests for a prefix.
    EXPECT_EQ(outcome.out.rfind("Usage: dravenfold-test [OPTION]... [PROJECT-FOLDER]\n", 0), 0u) << outcome.out;
    for (const char* part : {"Does things with PROJECT-FOLDER.", "--version", "Environment:", "DRAVENFOLD_X=1"})
      EXPECT_NE(outcome.out.find(part), std::string::npos) << part;
    EXPECT_EQ(outcome.err, "");
  }
  for (const char* version : {"--version", "-V"}) {
    const Outcome outcome = Parse({version});
    EXPECT_FALSE(outcome.line.run);
    EXPECT_EQ(outcome.line.exitCode, 0);
    EXPECT_EQ(outcome.out, std::string("dravenfold-test ") + ProgramVersion() + "\n");
  }
  // The comparison above would also hold for an empty version string.
  EXPECT_STRNE(ProgramVersion(), "");
}

TEST(CommandLine, UnknownOptionsAndASecondFolderAreRefusedWithTheUsage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const Case cases[] = {
      {{"--verbose"}, "dravenfold-test: unknown option '--verbose'\n"},
      {{"-x", "folder"}, "dravenfold-test: unknown option '-x'\n"},
      {{"folder", "-"}, "dravenfold-test: unknown option '-'\n"},
      {{"first", "second"}, "dravenfold-test: only one project folder is taken, not also 'second'\n"},
      {{"--", "one", "two"}, "dravenfold-test: only one project folder is taken, not also 'two'\n"},
      {{"one", "--", "two"}, "dravenfold-test: only one project folder is taken, not also 'two'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const Outcome outcome = Parse(c.arguments);
    EXPECT_FALSE(outcome.line.run);
    EXPECT_EQ(outcome.line.exitCode, 2);
    // Joining the two also checks that the usage follows the reason directly.
    EXPECT_EQ(outcome.err.rfind(c.reason + "Usage: dravenfold-test", 0), 0u) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
}
