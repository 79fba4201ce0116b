#pragma once
// The list an Editor writes beside its recovery copies, after them: which project they are of,
// when they were made, and per copy its project path, the group it belongs to (the work of one
// editor: the stage, the event palette, the database, the world map), whether the group was
// written whole, and its size and checksum. A copy is trusted only as far as this list says.

#include <cstdint>
#include <string>
#include <vector>

struct RecoveryListEntry {
  std::string path;  // the project file's program path
  int group = 0;
  bool whole = false;
  std::uint64_t size = 0;
  std::uint64_t sum = 0;
};

struct RecoveryList {
  std::string project;  // the project folder's canonical host path
  std::int64_t madeNs = 0;  // wall-clock time the copies were made, nanoseconds since 1970
  std::vector<RecoveryListEntry> entries;
};

// The checksum of a copy's bytes (64-bit FNV-1a).
std::uint64_t RecoverySum(const std::string& bytes);

// The list file's text, and its reading: false for a list that is damaged or cut short.
std::string RecoveryListText(const RecoveryList& list);
bool ParseRecoveryList(const std::string& text, RecoveryList& list);
