/*
 * Builds per-user file paths and checks who owns them; the environment's folder is used only after
 * IsOwnFolder accepts it.
 */
#include "platform/ipc/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool IsOwnFolder(const char* path) {
  struct stat st;
  return path && path[0] == '/' && stat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

}  // namespace

std::string RuntimeFilePath(const std::string& name, const std::string& suffix) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsOwnFolder(runtime)) {
    std::string folder = runtime;
    if (folder.back() != '/') folder += '/';
    return folder + name + suffix;
  }
  return "/tmp/" + name + "-" + std::to_string(getuid()) + suffix;
}

// lstat does not follow links, so a symbolic link never passes as a socket or regular file.
bool IsOwnFile(const std::string& path, unsigned mode) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == mode && st.st_uid == getuid();
}
