/*
 * Edits program paths as text: making them absolute or relative to the current folder, cutting off
 * folders, file names or extensions, and listing files. The two conversions split paths into
 * components, compare or combine those, and join them with backslashes again. Double-byte
 * characters matter throughout the splitting, because their second byte can equal a backslash.
 */
#include "shared/util/path_util.h"

#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"

#include <vector>

namespace {

// True when the byte at `pos` is a backslash that separates (not the second byte of a pair).
bool IsSeparatorAt(const std::string& path, std::size_t pos) {
  if (path[pos] != '\\') return false;
  if (pos == 0) return true;
  unsigned char before = static_cast<unsigned char>(path[pos - 1]);
  return !(IsDBCSLeadByte(before) && IsDBCSTrailByte(static_cast<unsigned char>(path[pos])));
}

// Splits at either slash. Empty components are dropped, so doubled or leading separators add
// nothing.
std::vector<std::string> Components(const std::string& path, std::size_t start) {
  std::vector<std::string> parts;
  std::string current;
  for (std::size_t i = start; i < path.size();) {
    std::size_t len = CharByteLength(path, i);
    if (len == 1 && (path[i] == '\\' || path[i] == '/')) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.append(path, i, len);
    }
    i += len;
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

std::string FoldCase(const std::string& s) {
  std::string out = s;
  for (std::size_t i = 0; i < out.size();) {
    std::size_t len = CharByteLength(out, i);
    // Folds plain ASCII letters only; the second byte of a pair can look like one and must stay as
    // it is.
    if (len == 1 && out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
    i += len;
  }
  return out;
}

// Absolute program paths as components after their root ("Z:\a\b" -> a, b).
std::vector<std::string> AbsoluteComponents(const std::string& path) {
  std::size_t start = (path.size() >= 2 && path[1] == ':') ? 2 : 0;
  return Components(path, start);
}

std::size_t LastDot(const std::string& path) { return path.rfind('.'); }

}  // namespace

int MakeAbsolutePath(std::string& path) {
  if (IsAbsoluteProgramPath(path)) return 1;
  std::string cwd;
  // On failure the path is left as it was.
  if (!GetCurrentFolder(cwd)) return 0;
  std::vector<std::string> parts = AbsoluteComponents(cwd);
  bool trailing = !path.empty() && (path.back() == '\\' || path.back() == '/') &&
                  IsSeparatorAt(path, path.size() - 1);
  for (const std::string& part : Components(path, 0)) {
    if (part == ".") continue;
    if (part == "..") {
      // In folder Z:\game, "..\data\a.bmp" becomes "Z:\data\a.bmp". A ".." at the root is ignored.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string result = "Z:";
  for (const std::string& part : parts) result += "\\" + part;
  // With no components left the root still needs its backslash: "Z:\".
  if (parts.empty() || trailing) result += "\\";
  path = result;
  return 1;
}

int MakeRelativePath(std::string& path) {
  if (!IsAbsoluteProgramPath(path)) return 1;
  std::string cwd;
  if (!GetCurrentFolder(cwd)) return 0;
  std::vector<std::string> from = AbsoluteComponents(cwd);
  std::vector<std::string> to = AbsoluteComponents(path);
  std::size_t common = 0;
  while (common < from.size() && common < to.size() && FoldCase(from[common]) == FoldCase(to[common]))
    ++common;
  if (common == 0 && !from.empty()) return 0;  // nothing in common: no relative path
  std::string result;
  // A path below the current folder starts with ".", as in ".\img\a.bmp".
  if (common == from.size()) result = ".";
  // One ".." for each remaining folder: from Z:\game\data to Z:\game\img\a.bmp one component is
  // shared, giving "..\img\a.bmp".
  for (std::size_t i = common; i < from.size(); ++i) result += result.empty() ? ".." : "\\..";
  for (std::size_t i = common; i < to.size(); ++i) result += "\\" + to[i];
  path = result;
  return 1;
}

void StripPath(std::string& path) {
  if (path.size() < 2) return;
  std::size_t found = std::string::npos;
  // The last byte is left out of the search, so a closing separator does not empty the path:
  // "a\b\" becomes "b\".
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    if (IsSeparatorAt(path, i)) found = i;
  if (found != std::string::npos) path.erase(0, found + 1);
}

// Scans back to the last separator and keeps it: "a\b.txt" becomes "a\". Without a separator the
// path becomes empty.
void StripFileName(std::string& path) {
  std::size_t i = path.size();
  while (i > 0) {
    if (IsSeparatorAt(path, i - 1)) break;
    --i;
  }
  path.resize(i);
}

int ChangeExtension(std::string& destination, const std::string& source, const char* extension) {
  // Built in a copy, so destination and source may be the same string.
  std::string result = source;
  std::size_t dot = LastDot(result);
  if (dot == std::string::npos) {
    destination = result;
    return 0;
  }
  // The extension comes without its dot: "a.bmp" with "png" gives "a.png". Null removes the dot as
  // well, giving "a".
  if (extension)
    result.replace(dot + 1, std::string::npos, extension);
  else
    result.resize(dot);
  destination = result;
  return 1;
}

// Without a dot the destination stays unchanged.
int GetExtension(std::string& destination, const std::string& path) {
  std::size_t dot = LastDot(path);
  if (dot == std::string::npos) return 0;
  destination = path.substr(dot + 1);
  return 1;
}

// The comparison is case-sensitive and takes the extension without its dot, so "a.BMP" does not
// match "bmp".
bool IsExtension(const std::string& path, const char* extension) {
  std::string ext;
  return GetExtension(ext, path) && ext == extension;
}

int RemoveExtension(std::string& path) {
  std::size_t dot = LastDot(path);
  if (dot == std::string::npos) return 0;
  path.resize(dot);
  return 1;
}

int EnumFiles(VECTOR_CLASS<std::string>& list, const std::string& folder, const std::string& extension) {
  std::vector<std::string> names = FindEntries(folder, "*." + extension);
  // Appends to whatever the list already holds, each name with its folder in front.
  for (const std::string& name : names) list.push_back(folder + "\\" + name);
  return names.empty() ? 0 : 1;
}
