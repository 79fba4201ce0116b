#include "editor/worldmap/world_map_file.h"

#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/util/path_util.h"

namespace {

int g_bWorldMapChanged = 0;

// True when a relative path has a ".." part or starts at a root or drive.
bool LeavesFolder(const std::string& path) {
  if (path.empty()) return false;
  if (path[0] == '\\' || path[0] == '/' || (path.size() > 1 && path[1] == ':')) return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

int& WorldMapChanged() { return g_bWorldMapChanged; }

void MarkWorldMapChanged() { g_bWorldMapChanged = 1; }

bool SaveWorldMap(cWorldMap& world, const std::string& path) {
  if (!world.SaveFile(path)) {
    WriteReportEC("%s の保存に失敗しました", path.c_str());
    ErrorBoxF("「%s」の保存に失敗しました。", path.c_str());
    return false;
  }
  g_bWorldMapChanged = 0;
  return true;
}

bool ReloadWorldMap(cWorldMap& world, const std::string& path) {
  if (LoadFresh(world, path)) return true;
  WriteReportEC("%s の読み込みに失敗しました", path.c_str());
  ErrorBoxF("「%s」の読み込みに失敗しました。", path.c_str());
  return false;
}

bool CarryOutCloseAnswer(int answer) {
  const std::string path = ProjectPaths[kPathWorldMap];
  if (answer == IDYES) return SaveWorldMap(ProjectWorldMap(), path);
  if (answer == IDNO) {
    if (!ReloadWorldMap(ProjectWorldMap(), path)) return false;
    g_bWorldMapChanged = 0;
    return true;
  }
  return false;
}

bool ConfirmWorldMapClose() {
  if (!g_bWorldMapChanged) return true;
  int answer = MesBox("ワールドマップが変更された可能性があります。\n保存しますか？", "保存確認", MB_YESNOCANCEL);
  return CarryOutCloseAnswer(answer);
}

bool MakeProjectRelativePath(std::string& path) {
  std::string relative = path;
  if (!MakeRelativePath(relative) || LeavesFolder(relative)) return false;
  if (relative.compare(0, 2, ".\\") == 0) relative.erase(0, 2);  // records hold "data\stg\x"
  path = relative;
  return true;
}
