#pragma once
// Folder and file queries and operations on program paths (see host_path.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

bool PathExists(std::string_view programPath);
bool IsDirectory(std::string_view programPath);
bool IsRegularFile(std::string_view programPath);

// Creates one folder level; false when it exists already or cannot be created.
bool CreateFolder(std::string_view programPath);

// Copies the folder `from` with everything in it to the new folder `to` (which must not exist).
// Answers false when anything could not be copied; what was copied stays (see RemoveTree).
bool CopyTree(std::string_view from, std::string_view to);

// Removes a file or a folder with everything in it.
bool RemoveTree(std::string_view programPath);

bool RemoveFile(std::string_view programPath);

// Makes the file at the host path hold `bytes` (made when missing): written over what is there
// and cut to length, so that it keeps its blocks. Emptying it first would give them back and take
// new ones, on some file systems a wait on the disk. Not a durable save: for logs.
bool WriteOverFile(const std::string& hostPath, std::string_view bytes);

// Names (CP932) of the entries of `folder` matching the wildcard `pattern` ('*' and '?', letter
// case ignored, "*.*" also matching names without a dot), sorted by their upper-cased form so that
// the order does not depend on the file system. Folders match as well as files.
std::vector<std::string> FindEntries(std::string_view folder, std::string_view pattern);

// True when `name` matches the wildcard pattern as above.
bool MatchWildcard(std::string_view pattern, std::string_view name);

// Free bytes available to this user on the file system that holds `folder` ("" = current);
// -1 when it cannot be asked.
std::int64_t FreeDiskBytes(std::string_view folder);

// The current directory in the programs' form ("Z:\home\u\project"), and its change.
bool GetCurrentFolder(std::string& programPath);
bool SetCurrentFolder(std::string_view programPath);

// Why the folder at the absolute host path `hostPath` cannot be made as one new level: its
// parent is missing (or not a folder), or cannot be written. Empty when it can be made. CP932.
std::string NewFolderRefusal(const std::string& hostPath);
