/*
 * Creates a uniquely named directory under the system's temporary path, makes it the current
 * directory, and on destruction goes back and deletes it. The current directory belongs to the
 * whole process, so objects whose lifetimes overlap must be destroyed in reverse order of
 * creation.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "dravenfold-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
  // real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
  m_previous = fs::current_path().string();
  fs::current_path(m_path);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::current_path(m_previous, ec);
  // Owner rights come back first, because remove_all cannot empty a directory it may not read or
  // write.
  fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto& entry : fs::recursive_directory_iterator(m_path, ec))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(m_path, ec);
}

void TempFolder::WriteBytes(const std::string& relative, const std::string& bytes) const {
  fs::path p = fs::path(m_path) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::ReadBytes(const std::string& relative) const {
  std::ifstream in(fs::path(m_path) / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
