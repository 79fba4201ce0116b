#include "editor/framework/zoom_status.h"

#include "platform/core/message_queue.h"
#include "platform/ui/toolbar.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kZoomPartWidth = 64;

}  // namespace

void SplitStatusForZoom(HWND statusBar, int width) {
  if (!statusBar) return;
  int edges[2] = {std::max(width - kZoomPartWidth, 0), -1};
  SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

void ShowZoomStatus(HWND statusBar, int percent) {
  if (!statusBar) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", percent);
  SendMessageA(statusBar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(text));
}
