/*
 * Swaps the environment variable for a new temporary folder, and on destruction restores it and
 * deletes the folder with its contents.
 */
#include "tests/support/private_runtime_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

PrivateRuntimeFolder::PrivateRuntimeFolder() {
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  // Unset and empty are kept apart, so that the destructor can restore either exactly.
  m_hadOld = old != nullptr;
  if (old) m_old = old;
  std::error_code ignored;
  std::string pattern = (std::filesystem::temp_directory_path(ignored) / "dfrunXXXXXX").string();
  // mkdtemp replaces the X characters in place, so `pattern` holds the real path only after it
  // succeeds.
  if (mkdtemp(pattern.data())) m_path = pattern;
  setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
  if (m_hadOld) setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}
