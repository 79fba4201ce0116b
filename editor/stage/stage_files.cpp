/*
 * Turns chosen paths into project-relative ones and moves stages and the event palette between
 * memory and disk. MakeProjectPath first cuts the path into parts and rebuilds it without "." and
 * "..", then has the result checked against the real folder. LoadDefaultStage builds on
 * LoadStageFile and always leaves a usable stage, so its 0 only tells that the stage is blank.
 */
#include "editor/stage/stage_files.h"

#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "shared/files/cSerial.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEvent.h"
#include "shared/records/cStage.h"
#include "shared/util/path_util.h"

#include <algorithm>
#include <filesystem>
#include <vector>

const char* const kEventPaletteFile = ProjectPaths[kPathEventPalette];

const char* const kOutsideProjectMessage =
    "プロジェクトのフォルダの外にあるファイルは使えません！\nプロジェクトのフォルダの中に保存してください。";

namespace {

// Splits at '\' separators, stepping over double-byte characters whole.
std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    // The second byte of a double-byte character can equal '\', so both bytes are copied together
    // and never taken for a separator.
    if (IsDBCSLeadByte(c) && i + 1 < path.size()) {
      parts.back() += path.substr(i, 2);
      ++i;
    } else if (c == '\\' || c == '/') {
      parts.emplace_back();
    } else {
      parts.back() += path[i];
    }
  }
  return parts;
}

}  // namespace

bool MakeProjectPath(std::string& path) {
  std::string relative = path;
  if (relative.empty() || !MakeRelativePath(relative)) return false;
  std::string result;
  int depth = 0;
  for (const std::string& part : PathParts(relative)) {
    if (part.empty() || part == ".") continue;
    if (part.find(':') != std::string::npos) return false;  // still absolute
    if (part == "..") {
      // Depth counts the folders entered so far; "a\..\..\b" goes 1, 0, -1 and is refused at the
      // second "..".
      if (--depth < 0) return false;
      result.erase(result.rfind('\\') == std::string::npos ? 0 : result.rfind('\\'));
      continue;
    }
    ++depth;
    result += result.empty() ? part : "\\" + part;
  }
  // A path that comes down to the folder itself, such as "a\..", names no file.
  if (result.empty()) return false;
  // A name inside the folder may still be a link to a file outside it.
  if (!ResolvesInsideCurrentFolder(result)) return false;
  path = result;
  return true;
}

int SaveEventPalette(const VECTOR_CLASS<cEvent>& palette) { return SaveVectorFile(palette, kEventPaletteFile); }

int LoadStageFile(cStage& stage, const std::string& path) {
  cStage fresh;
  if (!fresh.LoadFile(path)) return 0;
  stage = fresh;
  return 1;
}

int SaveStageFile(cStage& stage, const std::string& path) { return stage.SaveFile(path); }

int LoadDefaultStage(cStage& stage, const std::string& defaultPath) {
  if (LoadStageFile(stage, defaultPath)) return 1;
  stage.ResetToDefault();
  stage.CheckReferences();
  return 0;
}
