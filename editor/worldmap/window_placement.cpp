/*
 * Copies a window's rectangle into one slot of the shared editor configuration, and gives a slot
 * back only when the record passes IsUsable.
 */
#include "editor/worldmap/window_placement.h"

#include "platform/core/window_table.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/project_objects.h"

void StoreWindowPlacement(HWND window, int slot, bool clientSize) {
  RECT outer{}, inner{};
  if (slot < 0 || slot >= cEditConfig::kWindowCount || !GetWindowRect(window, &outer)) return;
  // The position comes from the outer rectangle in both modes; only the size switches to the
  // client rectangle, and a failed GetClientRect falls back to the window size. A client area 640
  // wide is stored as 641.
  RECT& size = clientSize && GetClientRect(window, &inner) ? inner : outer;
  cWndPosInfo& place = EditorConfig().m_WndPos[slot];
  place.m_nX = outer.left;
  place.m_nY = outer.top;
  place.m_nWidth = size.right - size.left + 1;
  place.m_nHeight = size.bottom - size.top + 1;
  place.m_bValid = 1;
  if (!EditorConfig().SaveFile(ProjectPaths[kPathEditConfig]))
    WriteReportEC("%s の保存に失敗しました", ProjectPaths[kPathEditConfig]);
}

const cWndPosInfo* RememberedPlacement(int slot) {
  if (slot < 0 || slot >= cEditConfig::kWindowCount) return nullptr;
  const cWndPosInfo& place = EditorConfig().m_WndPos[slot];
  return place.IsUsable() ? &place : nullptr;
}
