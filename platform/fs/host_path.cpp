/*
 * Converts between the programs' CP932 paths and the host's UTF-8 ones, looking at the disk to
 * settle letter case. ToHostPath is the centre: it splits the path, swaps in the redirected folder
 * if one is set, then converts and looks up one component at a time. DisplayPath and
 * ResolvesInsideCurrentFolder build on its result, so a redirection set earlier affects them too.
 * FromHostPath goes the other way by text alone.
 */
#include "platform/fs/host_path.h"

#include "platform/text/cp932.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <vector>

namespace {

// Splits a program path at '\' and '/', stepping over double-byte characters whole so that a
// trail byte 0x5C stays part of its name.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (std::size_t i = 0; i < path.size();) {
    std::size_t len = CharByteLength(path, i);
    if (len == 1 && (path[i] == '\\' || path[i] == '/')) {
      parts.push_back(current);
      current.clear();
    } else {
      current.append(path.substr(i, len));
    }
    i += len;
  }
  // Pushed even when empty: "a\" gives "a" and "", which is how ToHostPath sees a closing
  // separator.
  parts.push_back(current);
  return parts;
}

// lstat looks at the entry itself, so a link whose target is missing still counts as existing.
bool Exists(const std::string& hostPath) {
  struct stat st;
  return lstat(hostPath.c_str(), &st) == 0;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// Finds an entry of `dir` whose UTF-8 name equals `name` ignoring ASCII letter case.
bool FindEntryIgnoringCase(const std::string& dir, const std::string& name, std::string& found) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool hit = false;
  std::string best;
  while (dirent* e = readdir(d)) {
    std::string_view entry(e->d_name);
    // readdir has no fixed order, so the smallest name in byte order wins: of "Data" and "DATA",
    // "DATA" is taken every time.
    if (EqualsIgnoringCase(entry, name) && (!hit || entry < best)) {
      best = entry;
      hit = true;
    }
  }
  closedir(d);
  if (hit) found = best;
  return hit;
}

std::string gRedirectFrom;
std::string gRedirectTo;

}  // namespace

void RedirectProjectFolder(const std::string& programFolder, const std::string& hostFolder) {
  // An empty gRedirectFrom is what ToHostPath reads as no redirection.
  gRedirectFrom = hostFolder.empty() ? std::string() : programFolder;
  gRedirectTo = hostFolder;
  while (gRedirectTo.size() > 1 && gRedirectTo.back() == '/') gRedirectTo.pop_back();
}

bool IsAbsoluteProgramPath(std::string_view path) {
  // "C:save" without a separator counts as absolute too, matching ToHostPath, which makes it
  // "/save".
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return true;
  return path.size() >= 2 && path[1] == ':';
}

std::string ToHostPath(std::string_view programPath) {
  std::string_view rest = programPath;
  std::string host;
  if (rest.size() >= 2 && rest[1] == ':') {
    rest.remove_prefix(2);  // every drive letter is the one root of this machine
    host = "/";
    while (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.remove_prefix(1);
  } else if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
    host = "/";
    while (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.remove_prefix(1);
  }

  std::vector<std::string> parts = SplitComponents(rest);
  // An empty host means the path is relative; rooted paths are never redirected.
  if (host.empty() && !gRedirectFrom.empty() && parts.size() > 0 && EqualsIgnoringCase(parts[0], gRedirectFrom)) {
    host = gRedirectTo;
    parts.erase(parts.begin());
  }
  // Below a missing folder there is nothing to list, so later components are joined as given.
  bool resolving = true;  // stops at the first component that does not exist
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string name = Cp932ToUtf8(parts[i]);
    bool last = i + 1 == parts.size();
    // Empty components come from doubled separators and are dropped, except a closing one.
    if (name.empty()) {
      if (last && !host.empty() && host.back() != '/') host += '/';  // keep a closing separator
      continue;
    }
    std::string dir = host;
    if (!dir.empty() && dir.back() == '/' && dir.size() > 1) dir.pop_back();
    std::string candidate = host.empty() || host.back() == '/' ? host + name : host + "/" + name;
    if (resolving && name != "." && name != ".." && !Exists(candidate)) {
      std::string found;
      if (FindEntryIgnoringCase(dir, name, found))
        candidate = host.empty() || host.back() == '/' ? host + found : host + "/" + found;
      else
        resolving = false;
    }
    host = candidate;
  }
  return host;
}

std::string FromHostPath(std::string_view hostPath) {
  std::string converted;
  Utf8ToCp932(hostPath, converted);
  std::string out;
  if (!converted.empty() && converted[0] == '/') out = "Z:";
  // Byte by byte is enough here: '/' is 0x2F, below the range of CP932 trail bytes.
  for (char c : converted) out += (c == '/') ? '\\' : c;
  return out;
}

std::string DisplayPath(std::string_view programPath) {
  std::string host = ToHostPath(programPath);
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(host.empty() ? std::string(".") : host, error);
  // Folds "." and ".." by text, without following links; on an error the path stays as ToHostPath
  // gave it.
  if (!error) host = absolute.lexically_normal().string();
  return Utf8ToCp932(host);
}

bool ResolvesInsideCurrentFolder(std::string_view programPath) {
  std::error_code error;
  std::filesystem::path root = std::filesystem::canonical(std::filesystem::current_path(error), error);
  if (error) return false;
  // weakly_canonical accepts a tail that does not exist yet, so a file about to be created can be
  // checked. An absolute result replaces root in the join and is judged on its own.
  std::filesystem::path target = std::filesystem::weakly_canonical(root / ToHostPath(programPath), error);
  if (error) return false;
  // Compares whole components, so "/p/game2/x" is not inside "/p/game", as a string prefix test
  // would claim.
  auto mismatch = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  return mismatch.first == root.end();
}
