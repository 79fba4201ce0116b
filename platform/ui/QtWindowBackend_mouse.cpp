// The mouse side of the Editor's window back-end: Qt's mouse events become the mouse messages
// of the window under the mouse, posted like keys; the cursor position follows the mouse over
// our widgets, the button states every mouse event of the application.

#include "platform/ui/QtWindowBackend.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

struct ButtonMessages {
  Qt::MouseButton button;
  int virtualKey;
  UINT down, up, doubleClick;
};

constexpr ButtonMessages kButtons[] = {
    {Qt::LeftButton, VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {Qt::RightButton, VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {Qt::MiddleButton, VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};

const ButtonMessages* FindButton(Qt::MouseButton button) {
  for (const ButtonMessages& entry : kButtons)
    if (entry.button == button) return &entry;
  return nullptr;
}

const ButtonMessages* FindVirtualKey(int virtualKey) {
  for (const ButtonMessages& entry : kButtons)
    if (entry.virtualKey == virtualKey) return &entry;
  return nullptr;
}

// The MK_* flags of a mouse message.
WPARAM KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WPARAM flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

// A queued press (or double click) of the button is still to be served.
bool PressQueued(const ButtonMessages& button) {
  MSG queued;
  return PeekMessageA(&queued, nullptr, button.down, button.down, PM_NOREMOVE) ||
         PeekMessageA(&queued, nullptr, button.doubleClick, button.doubleClick, PM_NOREMOVE);
}

}  // namespace

POINT QtWindowBackend::ScreenPoint(HWND window, QWidget* target, const QPointF& local) const {
  auto it = natives_.find(window);
  QPoint inWidget = local.toPoint();
  if (it != natives_.end() && it->second.widget && target != it->second.widget)
    inWidget = target->mapTo(it->second.widget.data(), inWidget);
  // Where the window's widget starts on the screen: a top-level's widget holds its menu bar
  // above the client area; a child's widget covers its whole window rectangle.
  POINT origin{0, 0};
  if (it != natives_.end() && it->second.topLevel) {
    ClientToScreen(window, &origin);
    origin.y -= MenuBarHeight(window);
  } else {
    RECT outer{};
    GetWindowRect(window, &outer);
    origin = POINT{outer.left, outer.top};
  }
  return POINT{origin.x + inWidget.x(), origin.y + inWidget.y()};
}

HWND QtWindowBackend::MouseReceiver(HWND window) const {
  for (int depth = 0; window && depth < 16; ++depth) {
    auto it = natives_.find(window);
    if (it == natives_.end()) return nullptr;
    if (it->second.passesMouse) {
      window = it->second.parent;
      continue;
    }
    if (!it->second.takesMouse || !it->second.widget || !it->second.widget->isEnabled()) return nullptr;
    return window;
  }
  return nullptr;
}

bool QtWindowBackend::UnderMouse(QWidget* target, const QPointF& local, HWND window) const {
  QWidget* hit = target->childAt(local.toPoint());
  if (!hit) return true;
  auto it = byWidget_.find(hit);
  return it != byWidget_.end() && MouseReceiver(it->second) == window;
}

UINT QtWindowBackend::PressMessage(HWND window, int button, unsigned long time, POINT screen) {
  const ButtonMessages& messages = kButtons[button];
  auto it = natives_.find(window);
  bool asks = it != natives_.end() && it->second.doubleClicks;
  QStyleHints* hints = QGuiApplication::styleHints();
  long distance = hints->mouseDoubleClickDistance();
  // The second press of one button on one window, soon and near enough, unless the first
  // one already ended a double click.
  bool second = asks && lastPress_.window == window && lastPress_.button == button && !lastPress_.wasDouble &&
                time >= lastPress_.time &&
                time - lastPress_.time < static_cast<unsigned long>(hints->mouseDoubleClickInterval()) &&
                std::labs(static_cast<long>(screen.x - lastPress_.at.x)) <= distance &&
                std::labs(static_cast<long>(screen.y - lastPress_.at.y)) <= distance;
  lastPress_ = LastPress{window, button, time, screen, second};
  return second ? messages.doubleClick : messages.down;
}

void QtWindowBackend::PostWheel(HWND window, QEvent* event, POINT screen) {
  auto* wheel = static_cast<QWheelEvent*>(event);
  int delta = wheel->angleDelta().y();
  if (!delta) return;
  // Fine-grained wheels turn by parts of a notch: they are gathered into whole notches, and a
  // turn the other way starts again.
  if (window != wheelWindow_ || (wheelRest_ > 0) != (delta > 0)) wheelRest_ = 0;
  wheelWindow_ = window;
  wheelRest_ += delta;
  int notches = std::clamp(wheelRest_ / WHEEL_DELTA, -273, 273);  // the delta is a 16-bit value
  if (!notches) return;
  wheelRest_ -= notches * WHEEL_DELTA;
  if (std::abs(wheelRest_) >= WHEEL_DELTA) wheelRest_ = 0;
  WPARAM flags = KeyFlags(wheel->buttons(), wheel->modifiers());
  PostInputMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(flags), notches * WHEEL_DELTA),
                    MAKELPARAM(screen.x, screen.y));
}

void QtWindowBackend::ReplayContextMenu(HWND window, POINT client) {
  QWidget* widget = Widget(window);
  if (!widget) return;
  POINT screen = client;
  ClientToScreen(window, &screen);
  QPoint local = widget->mapFromGlobal(QPoint(screen.x, screen.y));
  QContextMenuEvent event(QContextMenuEvent::Mouse, local, QPoint(screen.x, screen.y));
  bool was = replaying_;
  replaying_ = true;
  QCoreApplication::sendEvent(widget, &event);
  replaying_ = was;
}

HWND QtWindowBackend::MouseTarget(QWidget* target, const QPointF& local, QMouseEvent* mouse) {
  auto own = byWidget_.find(target);
  HWND window = own != byWidget_.end() ? MouseReceiver(own->second) : nullptr;
  QEvent::Type type = mouse->type();
  bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  Qt::MouseButtons held = mouse->buttons();
  // A drag begun on one of our windows stays with it (Qt keeps sending it the mouse, also
  // outside); no button held, or the first one pressed, ends whatever drag was lost.
  if ((type == QEvent::MouseMove && !held) || (press && held == mouse->button())) grabWindow_ = nullptr;
  if (window) {
    if (grabWindow_)
      window = window == grabWindow_ ? window : nullptr;
    else if (type == QEvent::MouseButtonRelease || (type == QEvent::MouseMove && held))
      window = nullptr;  // pressed on something else
    else if (!UnderMouse(target, local, window))
      window = nullptr;  // handed on by a control under the mouse that did not want it
  }
  if (window && press) grabWindow_ = window;
  if (type == QEvent::MouseButtonRelease && !held) grabWindow_ = nullptr;
  return window;
}

bool QtWindowBackend::FilterMouse(QWidget* target, HWND owner, QEvent* event) {
  QEvent::Type type = event->type();
  auto own = byWidget_.find(target);
  auto native = own != byWidget_.end() ? natives_.find(own->second) : natives_.end();
  bool menuOnRightUp = native != natives_.end() && native->second.menuOnRightUp && target->isEnabled();
  if (type == QEvent::ContextMenu)
    return menuOnRightUp && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
  bool wheel = type == QEvent::Wheel;
  QPointF local = wheel ? static_cast<QWheelEvent*>(event)->position() : static_cast<QMouseEvent*>(event)->position();
  POINT screen = ScreenPoint(owner, target, local);
  UpdateCursorPos(screen.x, screen.y);
  if (wheel) {
    // Only a window's own widget takes its messages: the inner parts of a control are Qt's.
    HWND window = own != byWidget_.end() ? MouseReceiver(own->second) : nullptr;
    if (!window || !UnderMouse(target, local, window)) return false;
    PostWheel(window, event, screen);
    return true;
  }
  auto* mouse = static_cast<QMouseEvent*>(event);
  HWND window = MouseTarget(target, local, mouse);
  const ButtonMessages* button = FindButton(mouse->button());
  bool release = type == QEvent::MouseButtonRelease && button;
  if (menuOnRightUp && release && button->button == Qt::RightButton) {
    // Its menu opens only once the release has passed the control's procedures.
    POINT client = screen;
    ScreenToClient(own->second, &client);
    PostInputMessageA(own->second, WM_RBUTTONUP, KeyFlags(mouse->buttons(), mouse->modifiers()),
                      MAKELPARAM(client.x, client.y));
    return false;
  }
  if (!window) return false;
  if (release) {
    // Held down until the press has been served (the window's own QWindow saw it up already).
    pendingButtonUps_.push_back(button->virtualKey);
    UpdateKeyState(button->virtualKey, true);
  }
  POINT client = screen;
  ScreenToClient(window, &client);
  WPARAM flags = KeyFlags(mouse->buttons(), mouse->modifiers());
  LPARAM at = MAKELPARAM(client.x, client.y);
  // Qt hands a widget the second press of its double click as the double-click event alone:
  // a press like any other here, told apart by the window's class.
  if (type == QEvent::MouseMove)
    PostInputMessageA(window, WM_MOUSEMOVE, flags, at);
  else if (release)
    PostInputMessageA(window, button->up, flags, at);
  else if (button)
    PostInputMessageA(window, PressMessage(window, static_cast<int>(button - kButtons), mouse->timestamp(), screen),
                      flags, at);
  return true;
}

void QtWindowBackend::SyncButtons(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  for (const ButtonMessages& button : kButtons) {
    int key = button.virtualKey;
    if (press && mouse->button() == button.button) ++buttonPresses_[key];
    if (mouse->buttons() & button.button) {
      pendingButtonUps_.erase(std::remove(pendingButtonUps_.begin(), pendingButtonUps_.end(), key),
                              pendingButtonUps_.end());
      UpdateKeyState(key, true);
    } else if (std::find(pendingButtonUps_.begin(), pendingButtonUps_.end(), key) == pendingButtonUps_.end()) {
      UpdateKeyState(key, false);
    }
  }
}

void QtWindowBackend::FlushButtonUps() {
  std::vector<int> ups;
  ups.swap(pendingButtonUps_);
  for (int virtualKey : ups) {
    const ButtonMessages* button = FindVirtualKey(virtualKey);
    if (!button) continue;
    unsigned presses = buttonPresses_[virtualKey];
    bool keep = PressQueued(*button);
    if (buttonPresses_[virtualKey] != presses) continue;  // pressed again meanwhile: down it stays
    if (keep)
      pendingButtonUps_.push_back(virtualKey);
    else
      UpdateKeyState(virtualKey, false);
  }
}

void QtWindowBackend::NotifyControlParent(HWND control, QMouseEvent* mouse) {
  auto it = natives_.find(control);
  if (it == natives_.end() || it->second.takesMouse || it->second.topLevel || !it->second.parent) return;
  const ButtonMessages* button = FindButton(mouse->button());
  if (!button) return;
  HWND parent = it->second.parent;
  POINT screen{0, 0};
  GetCursorPos(&screen);
  if (mouse->type() == QEvent::MouseButtonPress) {
    // Sent while the button is still down, so that the parent reads it held.
    POINT client = screen;
    ScreenToClient(parent, &client);
    WPARAM id = static_cast<WPARAM>(GetWindowLongPtrA(control, GWLP_ID)) & 0xFFFF;
    SendMessageA(parent, WM_PARENTNOTIFY, MAKEWPARAM(button->down, id), MAKELPARAM(client.x, client.y));
  } else if (button->button == Qt::RightButton) {
    // The control hears it first (a field opens its menu); one without a menu hands it on.
    PostMessageA(control, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), MAKELPARAM(screen.x, screen.y));
  }
}
