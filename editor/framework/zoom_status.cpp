/*
 * Lays out a status bar with the zoom in a 64-pixel part at its right and writes the percentage
 * there. The part number given to ShowZoomStatus must match the split: 1 for two parts, 2 for
 * three.
 */
#include "editor/framework/zoom_status.h"

#include "platform/core/message_queue.h"
#include "platform/ui/toolbar.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kZoomPartWidth = 64;

}  // namespace

void SplitStatusForZoom(HWND statusBar, int width, int middleWidth) {
  if (!statusBar) return;
  const int zoomLeft = std::max(width - kZoomPartWidth, 0);
  if (middleWidth > 0) {
    // Right edges of the parts, -1 reaching the bar's end: width 640 with a middle of 100 gives
    // 476, 576, -1.
    int edges[3] = {std::max(zoomLeft - middleWidth, 0), zoomLeft, -1};
    SendMessageA(statusBar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    return;
  }
  int edges[2] = {zoomLeft, -1};
  SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

void ShowZoomStatus(HWND statusBar, int percent, int part) {
  if (!statusBar) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", percent);
  SendMessageA(statusBar, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}
