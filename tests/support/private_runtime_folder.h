#pragma once
// Points XDG_RUNTIME_DIR at a fresh private folder for a test's lifetime, so that its sockets
// and lock files never meet those of a real session.

#include <string>

class PrivateRuntimeFolder {
 public:
  PrivateRuntimeFolder();
  ~PrivateRuntimeFolder();
  PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
  PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
  std::string m_old;
  bool m_hadOld = false;
};
