#pragma once
// A named single-instance lock: a lock file in the user's runtime folder, held with flock for
// the holder's lifetime and holding its process id. The lock ends with the process, so a file
// left by a crash is free again.

#include <sys/types.h>

#include <string>

class InstanceLock {
 public:
  enum Result { kAcquired, kHeld, kError };

  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock `name` and writes this process's id into it; kHeld when another holds it
  // (HolderPid then names the process its file records).
  Result Acquire(const std::string& name);
  // Waits up to `timeoutMs` for the lock to come free, then takes it.
  Result AcquireWithin(const std::string& name, int timeoutMs);
  void Release();
  bool Held() const { return m_bHeld; }

  // The process id written in the lock file at the last kHeld answer (0 when none was readable).
  pid_t HolderPid() const { return m_nHolder; }
  const std::string& Path() const { return m_path; }

 private:
  Result Open(const std::string& name);

  int m_fd = -1;
  bool m_bHeld = false;
  pid_t m_nHolder = 0;
  std::string m_path;
};

std::string InstanceLockPath(const std::string& name);

// True when `pid` is another live process of this user running the same program file as this
// process.
bool IsSameProgram(pid_t pid);
// Ends the process `pid` when it is the same program (IsSameProgram, checked on the pinned
// process so that a reused id is never hit): SIGTERM, so that it closes normally, and waits up
// to `waitMs` for it to end; one still running then is killed (SIGKILL). False when the process
// is not that program or cannot be signalled.
bool EndSameProgram(pid_t pid, int waitMs);
