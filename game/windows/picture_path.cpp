/*
 * Decides from the text of a path alone, without touching the disk, whether a picture may be
 * opened, and reports each refusal.
 */
#include "game/windows/picture_path.h"

#include "platform/fs/host_path.h"
#include "shared/log/report_log.h"
#include "shared/util/text_util.h"

#include <vector>

bool IsInsideProjectFolder(const std::string& path) {
  if (path.empty() || IsAbsoluteProgramPath(path)) return false;  // also "X:..." drives
  // Folders below the project folder: "a/../../b" goes 1, 0, -1 and is refused at once, although
  // "b" would follow.
  int depth = 0;
  std::string part;
  auto endPart = [&]() {
    if (part == "..") --depth;
    else if (!part.empty() && part != ".") ++depth;
    part.clear();
    return depth >= 0;
  };
  for (std::size_t i = 0; i < path.size();) {
    // The second byte of a pair can equal '\', which must not split the name.
    if (IsDbcsPair(path.c_str() + i)) {
      part.append(path, i, 2);
      i += 2;
      continue;
    }
    char c = path[i++];
    if (c == '\\' || c == '/') {
      if (!endPart()) return false;
    } else {
      part += c;
    }
  }
  return endPart();
}

bool CheckPicturePath(const std::string& path) {
  if (path.size() >= kPicturePathBytes) {
    WriteReport("picture path longer than %d bytes refused: %.64s...",
                static_cast<int>(kPicturePathBytes) - 1, path.c_str());
    return false;
  }
  if (!IsInsideProjectFolder(path)) {
    WriteReport("picture path outside the project folder refused: %s", path.c_str());
    return false;
  }
  return true;
}
