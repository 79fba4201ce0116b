#pragma once
// The small files a program keeps for the person between starts (the last project folder, the
// recent files), in the user's state folder under the program's own name. They are read as
// outside input: a bound on the size, no symbolic link, a regular file only. Written whole
// beside the target and renamed over it.

#include <cstdint>
#include <string>

// $XDG_STATE_HOME/<program>, or ~/.local/state/<program>; empty when neither is known.
std::string ProgramStateFolder(const char* program);

// Reads the file `name` of the state folder `folder` when it holds at most `limit` bytes; a
// larger one is refused unread with a line on standard error saying it is larger than `what`
// can be. False when it is not read (no folder, missing, a link, not a regular file, too large).
bool ReadStateFile(const std::string& folder, const std::string& name, std::uint64_t limit, const char* what,
                   std::string& bytes);

// Replaces the file `name` of the state folder `folder` (made when missing) with `bytes`
// through a temporary beside it; false when it cannot be written (the old file stays).
bool WriteStateFile(const std::string& folder, const std::string& name, const std::string& bytes);
