// The frame side of the Editor's window back-end: what the window system does to a top-level
// window behind the program's back (a person dragging or resizing its frame, maximising it, the
// window manager placing it) reaches the table and the window procedure as WM_MOVE and WM_SIZE,
// and the procedure's size limits become the sizes the window system offers the person.

#include "platform/ui/QtWindowBackend.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"

#include <algorithm>

namespace {

// Qt's largest widget size (QWIDGETSIZE_MAX).
constexpr int kUnlimited = (1 << 24) - 1;

}  // namespace

void QtWindowBackend::ApplySizeLimits(HWND window, QWidget* widget) {
  RECT outer{}, client{};
  if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client)) return;
  int bar = MenuBarHeight(window);
  // The widget holds the client area and the menu bar above it.
  int width = client.right, height = client.bottom + bar;
  if (!(GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME)) {
    widget->setMinimumSize(width, height);
    widget->setMaximumSize(width, height);
    return;
  }
  // The frame around the client area as the table counts it; the widget lacks all but the bar.
  int frameWidth = (outer.right - outer.left) - client.right;
  int frameHeight = (outer.bottom - outer.top) - client.bottom - bar;
  MINMAXINFO info{};
  info.ptMaxTrackSize = POINT{kUnlimited, kUnlimited};
  SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  auto inside = [](LONG track, int frame) { return std::clamp(static_cast<int>(track) - frame, 0, kUnlimited); };
  int minWidth = std::min(inside(info.ptMinTrackSize.x, frameWidth), width);
  int minHeight = std::min(inside(info.ptMinTrackSize.y, frameHeight), height);
  int maxWidth = std::max(inside(info.ptMaxTrackSize.x, frameWidth), width);
  int maxHeight = std::max(inside(info.ptMaxTrackSize.y, frameHeight), height);
  widget->setMinimumSize(minWidth, minHeight);
  widget->setMaximumSize(maxWidth, maxHeight);
}

void QtWindowBackend::FollowFrameGeometry(HWND window) {
  auto it = natives_.find(window);
  if (it == natives_.end() || !it->second.topLevel || !it->second.widget) return;
  QWidget* widget = it->second.widget;
  // A minimised window's geometry is the window system's icon, not the window's.
  if ((widget->windowState() & Qt::WindowMinimized) || IsIconic(window)) return;
  int bar = MenuBarHeight(window);
  const QRect shown = widget->geometry();
  POINT origin{0, 0};
  RECT outer{}, client{};
  ClientToScreen(window, &origin);
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  int clientX = shown.x(), clientY = shown.y() + bar;
  if (clientX != origin.x || clientY != origin.y)
    NotifyWindowMoved(window, outer.left + clientX - origin.x, outer.top + clientY - origin.y);
  int width = shown.width(), height = std::max(0, shown.height() - bar);
  if (width != client.right || height != client.bottom) {
    if (QWidget* menuBar = it->second.menuBar) menuBar->setGeometry(0, 0, width, bar);
    NotifyWindowClientSized(window, width, height);
  }
}

void QtWindowBackend::FollowFrameState(HWND window) {
  QWidget* widget = Widget(window);
  if (!widget || IsIconic(window)) return;
  bool maximised = (widget->windowState() & Qt::WindowMaximized) != 0;
  if (maximised != (IsZoomed(window) != FALSE)) NotifyWindowState(window, false, maximised);
  FollowFrameGeometry(window);
}
