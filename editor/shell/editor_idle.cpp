#include "editor/shell/editor_idle.h"

#include "editor/shell/VIEW_MAIN.h"
#include "editor/shell/editor_state.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/sys/clock.h"
#include "shared/window/WND_CLASS.h"
#include "shared/window/WND_MANAGER.h"

#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kFrameMs = 1000 / 20;

IdleSheetHooks gHooks;
DWORD gNextFrame = 0;
unsigned gFrames = 0;

// One single-shot timer that posts an empty message to the frame, so that the wait in the idle
// step ends when the next frame is due.
QTimer& FrameTimer() {
  static QTimer* timer = [] {
    auto* t = new QTimer();
    t->setSingleShot(true);
    QObject::connect(t, &QTimer::timeout, [] {
      if (HWND frame = MainFrame().m_hWnd) PostMessageA(frame, WM_NULL, 0, 0);
    });
    return t;
  }();
  return *timer;
}

// True when a paced frame is due now; otherwise the timer is armed for it.
bool FrameDue() {
  const DWORD now = timeGetTime();
  const auto early = static_cast<int>(gNextFrame - now);
  if (early > 0) {
    if (!FrameTimer().isActive()) FrameTimer().start(early);
    return false;
  }
  gNextFrame = now + kFrameMs;  // a late frame is not made up
  ++gFrames;
  return true;
}

void RestoreFocus() {
  if (!bFocusRestore) return;
  bFocusRestore = 0;
  const WindowSetHooks& set = GetWindowSetHooks(nEditMode);
  if (set.focus)
    if (HWND window = set.focus()) SetFocus(window);
}

void RunIdleSlots() {
  // A window may close itself in its OnIdle: walk a copy and skip the ones that left.
  const std::vector<WND_CLASS*> windows(EditorWindows().m_Windows.begin(), EditorWindows().m_Windows.end());
  for (WND_CLASS* window : windows) {
    const auto& now = EditorWindows().m_Windows;
    if (std::find(now.begin(), now.end(), window) != now.end()) window->OnIdle();
  }
}

}  // namespace

void SetIdleSheetHooks(IdleSheetHooks hooks) { gHooks = std::move(hooks); }

unsigned IdleFrameCount() { return gFrames; }

int EditorIdle() {
  if (!MainFrame().m_pMainDlg) {
    // Nothing to do before the main window exists: wait rather than spin.
    WaitMessage();
    return 1;
  }
  if (gHooks.wantsFrames && gHooks.wantsFrames()) {
    if (!FrameDue()) {
      WaitMessage();
      return 1;
    }
  } else {
    FrameTimer().stop();
    WaitMessage();
  }
  RestoreFocus();
  RunIdleSlots();
  if (gHooks.tick) gHooks.tick();
  return 1;
}
