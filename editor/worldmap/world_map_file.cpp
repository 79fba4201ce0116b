/*
 * Keeps the changed flag and the editing state's save point in step, and ties them to saving,
 * reloading and closing. ConfirmWorldMapClose asks only while the flag is set, and
 * CarryOutCloseAnswer turns the answer into a save, a reload or a refusal to close.
 */
#include "editor/worldmap/world_map_file.h"

#include "shared/boxes/message_box.h"
#include "shared/editing/WORLD_EDIT.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

namespace {

int g_bWorldMapChanged = 0;

}  // namespace

// Returned by reference, so a write through it changes the flag without telling the save point.
int& WorldMapChanged() { return g_bWorldMapChanged; }

void MarkWorldMapChanged() {
  g_bWorldMapChanged = 1;
  WorldEdit().m_SavePoint.ChangedInPlace();
}

void MarkWorldMapChangedOutsideHistory() {
  g_bWorldMapChanged = 1;
  WorldEdit().m_SavePoint.ChangedOutsideHistory();
}

void MarkWorldMapSaved() {
  g_bWorldMapChanged = 0;
  WorldEdit().m_SavePoint.MarkSaved();
}

bool SaveWorldMap(cWorldMap& world, const std::string& path) {
  if (!world.SaveFile(path)) {
    WriteReportEC("%s の保存に失敗しました", path.c_str());
    ErrorBoxF("「%s」の保存に失敗しました。", path.c_str());
    return false;
  }
  MarkWorldMapSaved();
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
    // ReloadWorldMap leaves the mark alone, so it is cleared here once the map matches the file
    // again.
    MarkWorldMapSaved();
    return true;
  }
  // Cancel and any unexpected answer keep the window open with the edits untouched.
  return false;
}

bool ConfirmWorldMapClose() {
  if (!g_bWorldMapChanged) return true;
  int answer = MesBox("ワールドマップが変更された可能性があります。\n保存しますか？", "保存確認", MB_YESNOCANCEL);
  return CarryOutCloseAnswer(answer);
}
