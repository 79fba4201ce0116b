#pragma once
// A temporary folder that a test works in: created empty, made the current directory for the
// test's lifetime, and removed with everything in it afterwards.

#include <string>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's host path (UTF-8).
  const std::string& path() const { return m_path; }

  // Writes raw bytes to a file given by a host path relative to the folder.
  void WriteBytes(const std::string& relative, const std::string& bytes) const;
  // Reads a whole file; empty when missing.
  std::string ReadBytes(const std::string& relative) const;

 private:
  std::string m_path;
  std::string m_previous;
};
