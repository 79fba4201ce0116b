/*
 * Runs a program and collects its two output streams through pipes. RunToEnd spawns the child,
 * Drain reads until both pipes close, and only then is the child reaped with waitpid. That order
 * matters: a child blocked on a full pipe would never end.
 */
#include "platform/ipc/run_to_end.h"

#include "platform/ipc/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Reads both pipes until both close; false when a stream went beyond `maxBytes`.
bool Drain(int outFd, int errFd, std::string& out, std::string& err, std::size_t maxBytes) {
  bool within = true;
  // Both pipes are polled together, since reading one to its end first could leave the child stuck
  // writing to the other.
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // poll skips entries with a negative descriptor; RunToEnd still closes the real one.
        fds[i].fd = -1;
        --open;
        continue;
      }
      // A chunk that would pass the limit is dropped whole, but reading goes on so that the child
      // can finish. With a limit of 100 and 90 held, a chunk of 20 is dropped, though a later one
      // of 10 still fits.
      if (sinks[i]->size() + static_cast<std::size_t>(n) > maxBytes) within = false;
      else sinks[i]->append(buffer, static_cast<std::size_t>(n));
    }
  }
  return within;
}

}  // namespace

ProgramOutput RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, std::size_t maxBytes) {
  ProgramOutput result;
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    result.err = std::strerror(errno);
    return result;
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    result.err = std::strerror(errno);
    close(outPipe[0]);
    close(outPipe[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies made by dup2 survive exec, while the close-on-exec originals do not.
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  ExecVectors vectors(program, arguments, environment);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, so errno is not consulted.
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, vectors.Argv(), vectors.Envp());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a write end, the pipe never reports its end and Drain would wait
  // forever.
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    result.err = program + ": " + std::strerror(spawned);
    return result;
  }
  const bool within = Drain(outPipe[0], errPipe[0], result.out, result.err, maxBytes);
  close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!within) {
    result.exitCode = -1;
    result.err += "\n(output beyond the limit)";
  }
  return result;
}
