#pragma once
// A copy of the build's sample project in a temporary folder, for the export's tests, and what
// they read back from an exported game.

#include "tests/support/temp_folder.h"

#include <map>
#include <string>

// The sample copied to <temp>/project, made the current folder.
class SampleProjectCopy {
 public:
  SampleProjectCopy();
  ~SampleProjectCopy();
  const std::string& Root() const { return m_Folder.path(); }
  std::string Project() const { return m_Folder.path() + "/project"; }

 private:
  TempFolder m_Folder;
};

// Every regular file below `root` by relative path ('/'), with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& root);

// The names of the entries directly in `folder`, sorted.
std::string EntriesOf(const std::string& folder);
