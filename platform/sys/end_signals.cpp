#include "platform/sys/end_signals.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT};
constexpr char kStopByte = 0;

int gPipe[2] = {-1, -1};
std::thread gWatcher;
std::mutex gLock;

// Async-signal-safe: one byte, the signal's number, into the pipe.
void OnSignal(int signal) {
  int saved = errno;
  char byte = static_cast<char>(signal);
  ssize_t ignored = write(gPipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void Watch(std::function<void(int)> onSignal) {
  for (;;) {
    char byte = 0;
    ssize_t n = read(gPipe[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == kStopByte) return;
    onSignal(static_cast<unsigned char>(byte));
  }
}

// A forked child (a message box's helper) does not inherit the handlers: a signal ends it, and
// it never writes into its parent's pipe.
void DefaultHandlersInChild() {
  for (int signal : kEndSignals) ::signal(signal, SIG_DFL);
}

pid_t gForkingProcess = 0;

void InForkedChild() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have ended before the line above: then nobody is left to wait for.
  if (getppid() != gForkingProcess) _exit(1);
}

void NoteForkingProcess() { gForkingProcess = getpid(); }

// The parent process id in /proc/<pid>/stat (the field after the parenthesised name).
long ParentOf(const char* pid) {
  std::ifstream stat(std::string("/proc/") + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t end = text.rfind(')');
  if (end == std::string::npos || end + 4 >= text.size()) return -1;
  return std::strtol(text.c_str() + end + 4, nullptr, 10);  // ") S <ppid>"
}

}  // namespace

void IgnoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

bool WatchEndSignals(std::function<void(int signal)> onSignal) {
  std::lock_guard<std::mutex> guard(gLock);
  if (gWatcher.joinable()) return true;
  if (pipe2(gPipe, O_CLOEXEC) != 0) return false;
  static std::once_flag once;
  std::call_once(once, [] { pthread_atfork(nullptr, nullptr, DefaultHandlersInChild); });
  gWatcher = std::thread(Watch, std::move(onSignal));
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kEndSignals) sigaction(signal, &action, nullptr);
  return true;
}

void StopWatchingEndSignals() {
  std::lock_guard<std::mutex> guard(gLock);
  if (!gWatcher.joinable()) return;
  for (int signal : kEndSignals) ::signal(signal, SIG_DFL);
  char stop = kStopByte;
  if (write(gPipe[1], &stop, 1) == 1) gWatcher.join();
  else gWatcher.detach();
  close(gPipe[0]);
  close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

int EndChildProcesses() {
  const long self = getpid();
  int ended = 0;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  while (dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    if (ParentOf(entry->d_name) != self) continue;
    if (kill(static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10)), SIGTERM) == 0) ++ended;
  }
  closedir(proc);
  return ended;
}

void EndForkedChildrenWithTheProgram() {
  static std::once_flag once;
  std::call_once(once, [] { pthread_atfork(NoteForkingProcess, nullptr, InForkedChild); });
}
