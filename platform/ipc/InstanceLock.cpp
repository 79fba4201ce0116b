#include "platform/ipc/InstanceLock.h"

#include "platform/ipc/runtime_folder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace {

std::string ProcessExe(const std::string& pid) {
  char buffer[4096];
  ssize_t n = readlink(("/proc/" + pid + "/exe").c_str(), buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  return std::string(buffer, static_cast<std::size_t>(n));
}

pid_t ReadPid(int fd) {
  char text[32] = {};
  ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  long value = 0;
  for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 0x7FFFFFFF) return 0;
  }
  return static_cast<pid_t>(value);
}

int PidfdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

int PidfdSignal(int pidfd, int signal) { return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0)); }

}  // namespace

std::string InstanceLockPath(const std::string& name) { return RuntimeFilePath(name, ".lock"); }

InstanceLock::Result InstanceLock::Open(const std::string& name) {
  if (m_fd >= 0) return kAcquired;
  m_path = InstanceLockPath(name);
  int fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return kError;
  struct stat st;
  // A lock file of another user (possible under /tmp) is never trusted.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
    close(fd);
    return kError;
  }
  m_fd = fd;
  return kAcquired;
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name) {
  if (m_bHeld) return kAcquired;
  if (Open(name) != kAcquired) return kError;
  if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return kError;
    m_nHolder = ReadPid(m_fd);
    return kHeld;
  }
  std::string pid = std::to_string(getpid()) + "\n";
  // Written over the last holder's id, then cut to length: emptying the file first would give its
  // block back and take a new one, a wait on the disk at every start.
  if (pwrite(m_fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()) ||
      ftruncate(m_fd, static_cast<off_t>(pid.size())) != 0) {
    flock(m_fd, LOCK_UN);
    return kError;
  }
  m_bHeld = true;
  m_nHolder = getpid();
  return kAcquired;
}

InstanceLock::Result InstanceLock::AcquireWithin(const std::string& name, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    Result result = Acquire(name);
    if (result != kHeld || std::chrono::steady_clock::now() >= end) return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void InstanceLock::Release() {
  if (m_fd < 0) return;
  // The id stays in the file; it is read only while someone holds the lock.
  if (m_bHeld) flock(m_fd, LOCK_UN);
  close(m_fd);
  m_fd = -1;
  m_bHeld = false;
}

bool IsSameProgram(pid_t pid) {
  if (pid <= 0 || pid == getpid()) return false;
  std::string id = std::to_string(pid);
  struct stat st;
  if (stat(("/proc/" + id).c_str(), &st) != 0 || st.st_uid != getuid()) return false;
  std::string mine = ProcessExe("self");
  return !mine.empty() && ProcessExe(id) == mine;
}

bool EndSameProgram(pid_t pid, int waitMs) {
  if (pid <= 0 || pid == getpid()) return false;
  // Pin the process first: the checks and the signals then concern one and the same process.
  int pidfd = PidfdOpen(pid);
  if (pidfd < 0) return false;
  bool ended = false;
  if (IsSameProgram(pid) && PidfdSignal(pidfd, SIGTERM) == 0) {
    // Readable once the process has ended. One that does not end in time (hung) is killed.
    pollfd p{pidfd, POLLIN, 0};
    if (poll(&p, 1, waitMs) == 0 && PidfdSignal(pidfd, SIGKILL) == 0) poll(&p, 1, waitMs);
    ended = true;
  }
  close(pidfd);
  return ended;
}
