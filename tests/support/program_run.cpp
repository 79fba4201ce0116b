/*
 * Forks and executes a program with its output sent to two unnamed files, polls until it ends or
 * its time is up, then reads the files back. Both public runners go through the same function and
 * differ in the limits they pass. The command-line check builds on the plain runner and reports
 * mismatches as gtest expectations that let the later checks go on.
 */
#include "tests/support/program_run.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::string ReadAll(int fd) {
  std::string text;
  // The child wrote through a duplicate of this descriptor, which shares its file offset, so the
  // offset stands at the end of the output. The descriptor is also closed here and must not be
  // used afterwards.
  lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// An unnamed file for the child's output.
int OutputFile() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dravenfold-run-XXXXXX";
  int fd = mkstemp(pattern.data());
  // The data lives on as long as a descriptor is open, so no file is left behind however the run
  // ends.
  if (fd >= 0) unlink(pattern.c_str());
  return fd;
}

// `fileSizeLimit` < 0: none.
ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, const std::string& workingFolder, int timeoutMs,
               long fileSizeLimit) {
  ProgramRun run;
  // Files, unlike pipes, do not fill up: the child cannot block on its output while the parent
  // merely polls for its end.
  const int out = OutputFile(), err = OutputFile();
  const pid_t pid = fork();
  if (pid == 0) {
    // The limit is set before the exec and survives it. It also covers the child's standard output
    // and error, since these are regular files here.
    if (fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      // An ignored signal stays ignored across exec, so the default action has to be restored in
      // the child.
      signal(SIGXFSZ, SIG_DFL);
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    dup2(out, 1);
    dup2(err, 2);
    // Comes before the exec, so a relative `program` path is looked up from `workingFolder`.
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(127);
    // putenv keeps the pointer instead of copying; the strings belong to `environment`, which
    // outlasts the exec. Of two entries with one name the later wins.
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise run or be written twice.
    _exit(127);
  }
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // WNOHANG answers 0 while the child still runs. After a failed fork the loop is skipped and
  // exitCode stays -1.
  while (pid > 0 && waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      // Waits for the killed child so that it does not remain as a zombie; the -2 then keeps the
      // status from being evaluated below.
      waitpid(pid, &status, 0);
      run.exitCode = -2;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (pid > 0 && run.exitCode != -2) run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const std::string& workingFolder,
                      int timeoutMs) {
  return Run(program, arguments, environment, workingFolder, timeoutMs, -1);
}

ProgramRun RunProgramUnderFileSizeLimit(const std::string& program, const std::vector<std::string>& arguments,
                                        const std::vector<std::string>& environment, long limitBytes) {
  return Run(program, arguments, environment, "", 60000, limitBytes);
}

void ExpectProgramCommandLine(const std::string& program, const std::string& name,
                              const std::vector<std::string>& variables) {
  TempFolder empty;  // the current folder, holding no project
  for (const char* help : {"--help", "-h"}) {
    const ProgramRun run = RunProgram(program, {help});
    EXPECT_EQ(run.exitCode, 0) << help;
    // rfind from position 0 can match only at the start, so nothing may be printed before the
    // usage line.
    EXPECT_EQ(run.out.rfind("Usage: " + name + " [OPTION]... [PROJECT-FOLDER]\n", 0), 0u) << run.out;
    for (const std::string& part : variables) EXPECT_NE(run.out.find(part), std::string::npos) << part;
    EXPECT_NE(run.out.find("--version"), std::string::npos);
  }
  const ProgramRun version = RunProgram(program, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, name + " " + DRAVENFOLD_VERSION + "\n");
  // The old answer, "cannot enter the project folder --version", never comes again.
  EXPECT_EQ(version.err.find("cannot enter"), std::string::npos) << version.err;
  // An unknown long option, an unknown short one, two folders, and two folders after "--". The
  // folders hold no project, so a complaint about that would show that the arguments were not
  // refused first.
  for (const std::vector<std::string>& refused :
       std::vector<std::vector<std::string>>{
           {"--verbose"}, {"-x"}, {empty.path(), empty.path()}, {"--", empty.path(), empty.path()}}) {
    const ProgramRun run = RunProgram(program, refused);
    EXPECT_EQ(run.exitCode, 2) << refused.front();
    EXPECT_NE(run.err.find("Usage: " + name), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("holds no project"), std::string::npos) << run.err;
  }
}
