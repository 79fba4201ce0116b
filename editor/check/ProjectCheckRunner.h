#pragma once
// The project check run beside the Editor's work: one check at a time on a thread of its own,
// with its own project context and load state, so that a large project never holds up a
// keystroke. The Editor keeps one runner (EditorCheckRunner) for its whole run; its findings
// outlive the windows that show them.

#include "shared/check/CheckFinding.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ProjectCheckRunner {
 public:
  // `check` reads and checks the project in the current folder (called on the runner's thread).
  explicit ProjectCheckRunner(std::function<std::vector<CheckFinding>()> check);
  // Waits for a check under way.
  ~ProjectCheckRunner();
  ProjectCheckRunner(const ProjectCheckRunner&) = delete;
  ProjectCheckRunner& operator=(const ProjectCheckRunner&) = delete;

  // Asks for a check of the project as its files stand now. While one runs, another follows it.
  // `done` is called on the runner's thread after each check (the caller posts itself a message).
  void Start(std::function<void()> done);
  // The findings of the latest finished check; false before the first one. Each finished check
  // counts up `serial` (0 before the first).
  bool Latest(std::vector<CheckFinding>& findings, std::uint64_t& serial) const;
  bool Running() const;
  // Waits until no check runs or is asked for (tests).
  void Wait();

 private:
  void Run();

  std::function<std::vector<CheckFinding>()> m_Check;
  mutable std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::function<void()> m_Done;
  std::vector<CheckFinding> m_Findings;
  std::uint64_t m_nSerial = 0;
  bool m_bAsked = false;
  bool m_bRunning = false;
  bool m_bQuit = false;
  std::thread m_Thread;
};

// The Editor's runner, with the Editor's media checks.
ProjectCheckRunner& EditorCheckRunner();
