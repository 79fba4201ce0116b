#pragma once
// Where the programs meet: the user's runtime folder ($XDG_RUNTIME_DIR when it is an absolute
// folder of this user), else /tmp with the user id in each name.

#include <string>

// The host path of a per-user file named `name` plus `suffix` ("<runtime>/<name><suffix>", or
// "/tmp/<name>-<uid><suffix>").
std::string RuntimeFilePath(const std::string& name, const std::string& suffix);
// True when the path is a file of the kind `mode` (S_IFSOCK, S_IFREG) owned by this user.
bool IsOwnFile(const std::string& path, unsigned mode);
