#pragma once
// Runs a program to its end as a child process and keeps what it printed: for the programs'
// command lines and for the installed programs.

#include <string>
#include <vector>

struct ProgramRun {
  int exitCode = -1;  // -1 when a signal ended it, -2 when it did not end in time (then killed)
  std::string out, err;
};

// Starts `program` with `arguments` in the folder `workingFolder` (empty: the current one) and
// this process's environment plus `environment` ("NAME=value"); waits up to `timeoutMs`.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {}, const std::string& workingFolder = "",
                      int timeoutMs = 60000);

// The same under a file-size limit of `limitBytes` (ulimit -f), with SIGXFSZ at its default
// action in the child, whatever this process does with it: a program that does not ignore it
// is ended by it at its first write past the limit.
ProgramRun RunProgramUnderFileSizeLimit(const std::string& program, const std::vector<std::string>& arguments,
                                        const std::vector<std::string>& environment, long limitBytes);

// The program's own command line, as a person meets it on a terminal: --help names the usage,
// the options and each of `variables`; --version the name and version; an unknown option is
// refused with the usage and exit status 2, before any project folder is looked at.
void ExpectProgramCommandLine(const std::string& program, const std::string& name,
                              const std::vector<std::string>& variables);
