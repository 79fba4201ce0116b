#include "editor/check/ProjectCheckRunner.h"

#include "editor/check/editor_check.h"
#include "shared/records/ProjectContext.h"

ProjectCheckRunner::ProjectCheckRunner(std::function<std::vector<CheckFinding>()> check) : m_Check(std::move(check)) {}

ProjectCheckRunner::~ProjectCheckRunner() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bQuit = true;
  }
  m_Changed.notify_all();
  if (m_Thread.joinable()) m_Thread.join();
}

void ProjectCheckRunner::Start(std::function<void()> done) {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bAsked = true;
    m_Done = std::move(done);
    if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
  }
  m_Changed.notify_all();
}

bool ProjectCheckRunner::Latest(std::vector<CheckFinding>& findings, std::uint64_t& serial) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  serial = m_nSerial;
  if (m_nSerial == 0) return false;
  findings = m_Findings;
  return true;
}

bool ProjectCheckRunner::Running() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_bRunning || m_bAsked;
}

void ProjectCheckRunner::Wait() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  m_Changed.wait(lock, [this] { return !m_bRunning && !m_bAsked; });
}

void ProjectCheckRunner::Run() {
  // The thread's own context: the check's reads never see or change the Editor's.
  ThreadProjectContext own;
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    m_Changed.wait(lock, [this] { return m_bQuit || m_bAsked; });
    if (m_bQuit) return;
    m_bAsked = false;
    m_bRunning = true;
    lock.unlock();
    std::vector<CheckFinding> findings = m_Check();
    lock.lock();
    m_Findings = std::move(findings);
    ++m_nSerial;
    // Not running any more when the notice arrives, so that its receiver sees the check done.
    m_bRunning = false;
    m_Changed.notify_all();
    // No notice while the runner ends: the window layer may be gone by then.
    const std::function<void()> done = m_bQuit ? nullptr : m_Done;
    lock.unlock();
    if (done) done();
    lock.lock();
  }
}

ProjectCheckRunner& EditorCheckRunner() {
  static ProjectCheckRunner runner(CheckCurrentProject);
  return runner;
}
