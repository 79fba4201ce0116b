#include "platform/ui/QtWindowBackend.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_entry.h"
#include "platform/core/window_table.h"
#include "platform/sys/thread.h"
#include "platform/text/cp932.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ime.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/paint.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/ui_types.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

QtWindowBackend* gBackend = nullptr;

// Widgets belong to the UI thread; calls from other threads leave them alone.
bool OnUiThread() { return GetCurrentThreadId() == GetBackendThreadId(); }

// Forwards the application's events to the back-end.
class EventFilter : public QObject {
 public:
  explicit EventFilter(QtWindowBackend* backend) : backend_(backend) {}
  bool eventFilter(QObject* target, QEvent* event) override { return backend_->FilterEvent(target, event); }

 private:
  QtWindowBackend* backend_;
};

// A top-level window's widget: the close box becomes SC_CLOSE for the window procedure; what the
// window system does to the frame (a drag, a resize, maximising) reaches the table and the
// procedure through the back-end.
class FrameWidget : public QWidget {
 public:
  FrameWidget(HWND window, QWidget* owner) : QWidget(owner, owner ? Qt::Dialog : Qt::Window), window_(window) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    PostMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  // The window system (the title bar's minimise button, the task bar's restore) changed the
  // state behind the window's back: the window's procedure decides, by SC_MINIMIZE or SC_RESTORE.
  // A minimise is decided at once, so that a minimise the procedure takes is not first undone (the
  // window system's answer to an undo arrives after the procedure took it, as a restore); one it
  // refuses is undone, the window shown as the table holds it. A maximise or its end is followed
  // as it is (the window system keeps the window inside its size limits). Only the
  // window system's reports count (they arrive spontaneous); those that echo ShowWindow match
  // the table. An owned window the window system minimises with its owner (one without a
  // minimise box, a palette, or any while its owner is minimised) is hidden with it, not minimised
  // on its own: the owner's procedure decides for the set, and a report of the owned window's own
  // would undo that or show it again after the procedure hid it.
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !event->spontaneous() || !IsWindow(window_)) return;
    bool minimised = (windowState() & Qt::WindowMinimized) != 0;
    bool iconic = IsIconic(window_) != FALSE;
    if (minimised && !iconic) {
      if (HiddenWithOwner()) return;
      SendMessageA(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      if (IsWindow(window_) && !IsIconic(window_) && IsWindowVisible(window_))
        setWindowState(windowState() & ~Qt::WindowMinimized);
      return;
    }
    if (!minimised && iconic) {
      PostMessageA(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
      return;
    }
    if (QtBackend()) QtBackend()->FollowFrameState(window_);
  }
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    if (event->spontaneous() && QtBackend()) QtBackend()->FollowFrameGeometry(window_);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (event->spontaneous() && QtBackend()) QtBackend()->FollowFrameGeometry(window_);
  }

 private:
  bool HiddenWithOwner() const {
    if (!parentWidget()) return false;
    if (!(GetWindowLongA(window_, GWL_STYLE) & WS_MINIMIZEBOX)) return true;
    HWND owner = QtBackend() ? QtBackend()->WindowOf(parentWidget()) : nullptr;
    return owner && IsIconic(owner);
  }

  HWND window_;
};

}  // namespace

QtWindowBackend::QtWindowBackend() {
  filter_ = new EventFilter(this);
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(filter_);
}

QtWindowBackend::~QtWindowBackend() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(filter_);
  delete filter_;
  FreeRetired();
  for (auto& item : natives_)
    if (item.second.topLevel && item.second.widget) delete item.second.widget.data();
}

void QtWindowBackend::RegisterFactory(const char* className, Factory factory) {
  factories_[FoldName(className)] = factory;
}

QWidget* QtWindowBackend::Widget(HWND window) const {
  auto it = natives_.find(window);
  return it == natives_.end() ? nullptr : it->second.widget.data();
}

HWND QtWindowBackend::WindowOf(const QObject* object) const {
  for (int depth = 0; object && depth < 16; ++depth, object = object->parent()) {
    auto it = byWidget_.find(object);
    if (it != byWidget_.end()) return it->second;
  }
  return nullptr;
}

std::vector<HWND> QtWindowBackend::Children(HWND parent) const {
  auto it = children_.find(parent);
  return it == children_.end() ? std::vector<HWND>() : it->second;
}

bool QtWindowBackend::CreateNative(HWND window, const CREATESTRUCTA& create) {
  if (!OnUiThread()) return true;
  QWidget* parentWidget = create.hwndParent ? Widget(create.hwndParent) : nullptr;
  bool topLevel = !(create.style & WS_CHILD);
  if (!topLevel && !parentWidget) return false;
  QWidget* widget = nullptr;
  bool control = false;
  if (topLevel) {
    widget = new FrameWidget(window, parentWidget);
    widget->setWindowTitle(TitleFromCp932(create.lpszName ? create.lpszName : ""));
    // A captioned window without a system menu (a palette that stays open) has no close box.
    if ((create.style & WS_CAPTION) == WS_CAPTION && !(create.style & WS_SYSMENU)) {
      Qt::WindowFlags flags = widget->windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (create.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
      if (create.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
      widget->setWindowFlags(flags);
    }
  } else {
    auto it = factories_.find(FoldName(create.lpszClass));
    if (it != factories_.end()) widget = it->second(window, create, parentWidget);
    control = widget != nullptr;
    if (!widget) widget = new QWidget(parentWidget);
    widget->setFocusPolicy(Qt::NoFocus);
    if (create.style & WS_TABSTOP) widget->setFocusPolicy(Qt::StrongFocus);
    children_[create.hwndParent].push_back(window);
  }
  Native native{widget, create.hwndParent, topLevel, nullptr};
  native.takesMouse = !control;
  native.passesMouse = control && FoldName(create.lpszClass) == FoldName(kStaticClass) && !(create.style & SS_NOTIFY);
  native.menuOnRightUp = control && FoldName(create.lpszClass) == FoldName(kScrollBarClass);
  WNDCLASSEXA info{};
  if (create.lpszClass && GetClassInfoExA(create.hInstance, create.lpszClass, &info))
    native.doubleClicks = (info.style & CS_DBLCLKS) != 0;
  natives_[window] = native;
  byWidget_[widget] = window;
  widget->setEnabled(!(create.style & WS_DISABLED));
  PlaceWidget(window, widget, topLevel);
  if (!topLevel) {
    widget->hide();
    ApplyTabOrder(create.hwndParent);
  }
  return true;
}

// A control's or a dialog's state kept by our own procedures goes with its window. The core
// sends no WM_NCDESTROY (window objects rebind their handle on any message), so it is given here
// to the class's own procedure alone: never to a subclass or a dialog's own procedure.
void QtWindowBackend::ReleaseClassState(HWND window) {
  char name[64] = {};
  if (!GetClassNameA(window, name, sizeof name)) return;
  std::string folded = FoldName(name);
  if (folded == FoldName(kDialogClass)) {
    DefDlgProcA(window, WM_NCDESTROY, 0, 0);
    return;
  }
  if (!factories_.count(folded)) return;
  WNDCLASSEXA info{};
  info.cbSize = sizeof info;
  if (GetClassInfoExA(nullptr, name, &info) && info.lpfnWndProc) info.lpfnWndProc(window, WM_NCDESTROY, 0, 0);
}

void QtWindowBackend::DestroyNative(HWND window) {
  if (!OnUiThread()) return;
  ReleaseClassState(window);
  auto it = natives_.find(window);
  if (it == natives_.end()) return;
  Native native = it->second;
  natives_.erase(it);
  for (auto byIt = byWidget_.begin(); byIt != byWidget_.end();)
    byIt = byIt->second == window ? byWidget_.erase(byIt) : std::next(byIt);
  auto siblings = children_.find(native.parent);
  if (siblings != children_.end()) {
    auto& list = siblings->second;
    for (auto at = list.begin(); at != list.end(); ++at)
      if (*at == window) {
        list.erase(at);
        break;
      }
  }
  children_.erase(window);
  for (PendingKey& key : pending_)
    if (key.window == window) key = PendingKey();
  if (lastPress_.window == window) lastPress_ = LastPress();
  if (grabWindow_ == window) grabWindow_ = nullptr;
  if (wheelWindow_ == window) wheelWindow_ = nullptr, wheelRest_ = 0;
  if (native.widget) {
    // A window that goes leaves the focus nowhere: Qt would hand it to a sibling, whose window
    // (being destroyed itself) would hear of it after its WM_DESTROY.
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == native.widget || native.widget->isAncestorOf(focus))) focus->clearFocus();
    native.widget->hide();
    native.widget->setParent(nullptr);
    retired_.push_back(native.widget);
  }
  // A modal loop run for this window (its box) ends when it sees the window gone.
  WakeMessageWait();
}

void QtWindowBackend::PlaceWidget(HWND window, QWidget* widget, bool topLevel) {
  if (topLevel) {
    ApplySizeLimits(window, widget);
    POINT origin{0, 0};
    RECT client{};
    ClientToScreen(window, &origin);
    GetClientRect(window, &client);
    int bar = MenuBarHeight(window);
    widget->setGeometry(origin.x, origin.y - bar, client.right, client.bottom + bar);
    if (bar) natives_[window].menuBar->setGeometry(0, 0, client.right, bar);
    return;
  }
  RECT outer{};
  POINT origin{0, 0};
  GetWindowRect(window, &outer);
  ScreenToClient(GetParent(window), &origin);
  int height = outer.bottom - outer.top;
  // A drop-down list's height includes its list: the closed box is as high as its text line.
  if (qobject_cast<QComboBox*>(widget) && widget->sizeHint().height() < height) height = widget->sizeHint().height();
  int bar = MenuBarHeight(GetParent(window));
  widget->setGeometry(outer.left + origin.x, outer.top + origin.y + bar, outer.right - outer.left, height);
}

int QtWindowBackend::MenuBarHeight(HWND window) const {
  auto it = natives_.find(window);
  if (it == natives_.end() || !it->second.topLevel || !it->second.menuBar) return 0;
  return QtSystemMetric(SM_CYMENU);
}

void QtWindowBackend::SetMenuBar(HWND window, QWidget* bar) {
  auto it = natives_.find(window);
  QWidget* widget = it == natives_.end() || !it->second.topLevel ? nullptr : it->second.widget.data();
  if (bar && bar->parentWidget() != widget) {
    delete bar;
    bar = nullptr;
  }
  if (!widget) return;
  if (QWidget* old = it->second.menuBar) {
    // Its menu may be showing the action being served: freed once control is back in a loop.
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
  }
  it->second.menuBar = bar;
  if (bar) bar->show();
  MoveNative(window, 0, 0, 0, 0);
}

void QtWindowBackend::ShowNative(HWND window, int showCommand) {
  if (!OnUiThread()) return;
  auto it = natives_.find(window);
  if (it == natives_.end() || !it->second.widget) return;
  QWidget* widget = it->second.widget;
  if (showCommand == SW_HIDE) {
    widget->hide();
    return;
  }
  if (it->second.topLevel) {
    bool minimise = showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED || showCommand == SW_SHOWMINNOACTIVE;
    Qt::WindowStates state = widget->windowState();
    if (minimise) {
      widget->setWindowState(state | Qt::WindowMinimized);
      if (IsWindowVisible(window)) widget->show();
      return;
    }
    if (state & Qt::WindowMinimized) widget->setWindowState(state & ~Qt::WindowMinimized);
  }
  PlaceWidget(window, widget, it->second.topLevel);
  bool wasHidden = widget->isHidden();
  bool activates = showCommand != SW_SHOWNA && showCommand != SW_SHOWNOACTIVATE;
  // A window shown without activation asks the window manager not to focus it as it maps it.
  if (it->second.topLevel) widget->setAttribute(Qt::WA_ShowWithoutActivating, !activates);
  // The window system may activate a window as it maps it: that report is ours too.
  if (wasHidden && it->second.topLevel) ExpectActivation(widget, false);
  widget->show();
  if (wasHidden) PaintShown(window);
  // Activation in Qt follows SetActiveWindow, which ShowWindow calls for the commands that activate.
  if (it->second.topLevel && activates) {
    widget->raise();
    // Shown again (the windows a modal editor hid), an owner stays under its modal dialog.
    RaiseOwnedWindows(window);
  }
}

void QtWindowBackend::PaintShown(HWND window) {
  auto it = natives_.find(window);
  if (it == natives_.end() || !it->second.takesMouse) return;  // a control draws itself in Qt
  InvalidateRect(window, nullptr, TRUE);
  for (HWND child : Children(window))
    if (IsWindowVisible(child)) PaintShown(child);
}

void QtWindowBackend::MoveNative(HWND window, int, int, int, int) {
  if (!OnUiThread()) return;
  auto it = natives_.find(window);
  if (it == natives_.end() || !it->second.widget) return;
  PlaceWidget(window, it->second.widget, it->second.topLevel);
  if (it->second.topLevel) {
    for (HWND child : Children(window))
      if (QWidget* widget = Widget(child)) PlaceWidget(child, widget, false);
  }
}

void QtWindowBackend::SetTextNative(HWND window, const std::string& text) {
  if (!OnUiThread()) return;
  auto it = natives_.find(window);
  if (it == natives_.end() || !it->second.widget) return;
  if (it->second.topLevel)
    it->second.widget->setWindowTitle(TitleFromCp932(text));
  else
    SetControlText(window, it->second.widget, text);
}

void QtWindowBackend::EnableNative(HWND window, bool enable) {
  if (!OnUiThread()) return;
  QWidget* widget = Widget(window);
  if (!widget) return;
  widget->setEnabled(enable);
  // Qt carries a widget's state into the windows it owns (a modal dialog over its disabled
  // parent); an owned window keeps its own state, as its style says.
  for (auto& item : natives_) {
    QWidget* owned = item.second.widget.data();
    if (!item.second.topLevel || !owned || owned == widget) continue;
    QWidget* up = owned->parentWidget();
    while (up && up != widget) up = up->parentWidget();
    if (up) owned->setEnabled(!(GetWindowLongA(item.first, GWL_STYLE) & WS_DISABLED));
  }
}

void QtWindowBackend::FocusNative(HWND window) {
  if (!OnUiThread()) return;
  if (QWidget* widget = Widget(window)) widget->setFocus(Qt::OtherFocusReason);
}

void QtWindowBackend::StyleChanged(HWND window, DWORD oldStyle, DWORD newStyle) {
  if (!OnUiThread()) return;
  QWidget* widget = Widget(window);
  if (!widget) return;
  if ((oldStyle ^ newStyle) & WS_DISABLED) widget->setEnabled(!(newStyle & WS_DISABLED));
  if ((oldStyle ^ newStyle) & WS_VISIBLE) widget->setVisible((newStyle & WS_VISIBLE) != 0);
}

void QtWindowBackend::ZOrderNative(HWND window, HWND insertAfter) {
  if (!OnUiThread()) return;
  auto it = natives_.find(window);
  if (it == natives_.end() || it->second.topLevel) return;
  std::vector<HWND>& list = children_[it->second.parent];
  auto self = std::find(list.begin(), list.end(), window);
  if (self == list.end()) return;
  list.erase(self);
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
    list.insert(list.begin(), window);
  } else {
    auto after = std::find(list.begin(), list.end(), insertAfter);
    list.insert(after == list.end() ? list.end() : after + 1, window);
  }
  ApplyTabOrder(it->second.parent);
}

void QtWindowBackend::ApplyTabOrder(HWND parent) {
  QWidget* previous = nullptr;
  for (HWND child : Children(parent)) {
    QWidget* widget = Widget(child);
    if (!widget) continue;
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void QtWindowBackend::FreeRetired() {
  std::vector<QPointer<QWidget>> retired;
  retired.swap(retired_);
  for (QPointer<QWidget>& widget : retired) delete widget.data();
}

void QtWindowBackend::FlushKeyUps(bool force) {
  if (pendingUps_.empty()) return;
  MSG queued;
  if (!force && PeekMessageA(&queued, nullptr, WM_KEYDOWN, WM_CHAR, PM_NOREMOVE)) return;
  std::vector<int> ups;
  ups.swap(pendingUps_);
  for (int up : ups) UpdateKeyState(up, false);
}

void QtWindowBackend::PostKeyUp(HWND window, int virtualKey) {
  ReleaseKeyForInput(virtualKey);
  if (std::find(pendingUps_.begin(), pendingUps_.end(), virtualKey) == pendingUps_.end())
    pendingUps_.push_back(virtualKey);
  PostInputMessageA(window, WM_KEYUP, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(0xC0000001));
}

void QtWindowBackend::ReleaseLostModifiers(HWND window, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta: case Qt::Key_AltGr: return;
      default: break;
    }
  }
  static const struct {
    Qt::KeyboardModifier modifier;
    int virtualKey;
  } kModifiers[] = {{Qt::ShiftModifier, VK_SHIFT}, {Qt::ControlModifier, VK_CONTROL}, {Qt::AltModifier, VK_MENU}};
  const Qt::KeyboardModifiers held = static_cast<QInputEvent*>(event)->modifiers();
  for (const auto& key : kModifiers) {
    if ((held & key.modifier) || !(GetAsyncKeyState(key.virtualKey) & 0x8000)) continue;
    if (std::find(pendingUps_.begin(), pendingUps_.end(), key.virtualKey) != pendingUps_.end()) continue;
    if (window)
      PostKeyUp(window, key.virtualKey);
    else
      UpdateKeyState(key.virtualKey, false);
  }
}

void QtWindowBackend::PumpEvents() {
  if (++pumpDepth_ == 1) FreeRetired();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (pumpDepth_ == 1) FlushKeyUps(false);
  if (pumpDepth_ == 1) FlushButtonUps();
  --pumpDepth_;
}

void QtWindowBackend::WaitEvents(DWORD milliseconds) {
  if (++pumpDepth_ == 1) FreeRetired();
  // The overload of processEvents with a time limit never waits; this one blocks until an event
  // arrives, Wake is called or the timer ends the wait.
  static QTimer* limit = [] {
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [] {});
    return timer;
  }();
  limit->start(milliseconds > 500 ? 500 : static_cast<int>(milliseconds));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  limit->stop();
  --pumpDepth_;
}

void QtWindowBackend::Wake() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
    dispatcher->wakeUp();
}

namespace {

// The primary screen, in the coordinates the windows use (device-independent pixels, so a
// scale factor of 2 halves them). None on the offscreen platform, whose screen is no desktop:
// there the layer keeps its default screen.
QScreen* DesktopScreen() {
  if (!OnUiThread() || QGuiApplication::platformName() == QLatin1String("offscreen")) return nullptr;
  return QGuiApplication::primaryScreen();
}

}  // namespace

int QtWindowBackend::SystemMetric(int index) {
  if (index == SM_CXSCREEN || index == SM_CYSCREEN) {
    QScreen* screen = DesktopScreen();
    if (!screen) return -1;
    return index == SM_CXSCREEN ? screen->geometry().width() : screen->geometry().height();
  }
  return QtSystemMetric(index);
}

bool QtWindowBackend::WorkArea(RECT* area) {
  QScreen* screen = DesktopScreen();
  if (!screen) return false;
  const QRect work = screen->availableGeometry();
  *area = RECT{work.left(), work.top(), work.left() + work.width(), work.top() + work.height()};
  return true;
}

bool QtWindowBackend::TranslateKey(const MSG& message, std::string* characters) {
  const PendingKey& key = pending_[(message.lParam >> 16) & 0xFF];
  // Keys that type no printable text (Return, Backspace, control combinations) use the layer's table.
  if (key.window != message.hwnd || key.key != message.wParam || key.text.empty()) return false;
  *characters = key.text;
  return true;
}

void QtWindowBackend::ReplayKey(HWND window, UINT message, WPARAM virtualKey) {
  QWidget* widget = Widget(window);
  int key = QtKeyFromVirtualKey(static_cast<int>(virtualKey));
  if (!widget || !key) return;
  Qt::KeyboardModifiers modifiers;
  if (GetKeyState(VK_SHIFT) & 0x8000) modifiers |= Qt::ShiftModifier;
  if (GetKeyState(VK_CONTROL) & 0x8000) modifiers |= Qt::ControlModifier;
  QKeyEvent event(message == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress, key, modifiers);
  bool was = replaying_;
  replaying_ = true;
  QCoreApplication::sendEvent(widget, &event);
  replaying_ = was;
}

bool QtWindowBackend::FilterKey(HWND window, QEvent* event) {
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  int virtualKey = VirtualKeyFromQt(keyEvent->key());
  std::string text;
  QString typed = keyEvent->text();
  // Control with a letter types no letter (the layer's table gives its control character); with
  // Alt as well (AltGr) it is a character of the layout.
  bool control = (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
  if (!control && !typed.isEmpty() && typed.at(0).unicode() >= 0x20 && typed.at(0).unicode() != 0x7F)
    text = ToCp932(typed);
  const bool chord = (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
  if (!virtualKey && text.empty()) return false;
  // Each message carries the keys as they are now: it is served with them, whatever was pressed
  // or let go after it.
  bool down = event->type() == QEvent::KeyPress;
  if (!down) {
    if (virtualKey) PostKeyUp(window, virtualKey);
    return true;
  }
  // Pressed again: its release is queued already, and it is down from here on.
  pendingUps_.erase(std::remove(pendingUps_.begin(), pendingUps_.end(), virtualKey), pendingUps_.end());
  if (virtualKey) UpdateKeyState(virtualKey, true);
  unsigned slot = nextKey_++ & 0xFF;
  pending_[slot] = PendingKey{window, static_cast<WPARAM>(virtualKey), text};
  LPARAM lParam = 1 | static_cast<LPARAM>(slot << 16) | (keyEvent->isAutoRepeat() ? 0x40000000 : 0);
  // A key with Alt held (and not Control) is a system key: its character comes as WM_SYSCHAR,
  // which a dialog takes as a mnemonic and no field types.
  Qt::KeyboardModifiers held = keyEvent->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
  UINT message = held == Qt::AltModifier ? WM_SYSKEYDOWN : WM_KEYDOWN;
  if (message == WM_SYSKEYDOWN) lParam |= LPARAM(1) << 29;
  PostInputMessageA(window, message, static_cast<WPARAM>(virtualKey), lParam);
  // Shift+F10 and the Menu key ask the focused window for its context menu, as a right click
  // does; -1 for the place says it comes from the keyboard.
  const bool shift = (keyEvent->modifiers() & Qt::ShiftModifier) != 0;
  if ((virtualKey == VK_APPS && !chord) || (virtualKey == VK_F10 && shift && !chord))
    PostMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
  return true;
}

void QtWindowBackend::QueueInputMark() {
  if (markQueued_) return;
  markQueued_ = true;
  QMetaObject::invokeMethod(
      filter_,
      [this] {
        markQueued_ = false;
        PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
      },
      Qt::QueuedConnection);
}

bool QtWindowBackend::FilterEvent(QObject* target, QEvent* event) {
  QEvent::Type type = event->type();
  if (type == QEvent::ApplicationStateChange) {
    auto* change = static_cast<QApplicationStateChangeEvent*>(event);
    AnnounceApplicationState(change->applicationState() == Qt::ApplicationActive);
    return false;
  }
  bool buttons = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                 type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
  bool mouse = buttons || type == QEvent::Wheel || type == QEvent::ContextMenu;
  // Input that Qt hands a widget of its own (a box's button, a menu) queues no message: a modal
  // loop waiting for what it decides must wake all the same.
  if ((buttons && type != QEvent::MouseMove) || type == QEvent::KeyPress || type == QEvent::KeyRelease ||
      type == QEvent::Close)
    WakeMessageWait();
  if (type == QEvent::Close) QueueInputMark();
  if (!mouse && type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn &&
      type != QEvent::ShortcutOverride && type != QEvent::InputMethod && type != QEvent::WindowActivate)
    return false;
  HWND window = nullptr;
  QWidget* native = nullptr;
  if (!replaying_ && target->isWidgetType() && (window = WindowOf(target))) native = Widget(window);
  // Popups (a drop-down list's rows) handle their own keys and clicks.
  bool ours = native && static_cast<QWidget*>(target)->window() == native->window();
  // A menu opened by a click and closed by Escape leaves the menu bar with the keyboard; the next
  // key is the window's again (Ctrl+S saves), as after a click.
  if (type == QEvent::MouseButtonPress && qobject_cast<QMenuBar*>(target)) menuByMouse_ = true;
  if (type == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)) menuByMouse_ = false;
  if (ours && type == QEvent::KeyPress && menuByMouse_ && LeaveMenuBar()) menuByMouse_ = false;
  // Escape out of a menu opened by keys (Alt with a letter, F10) gives the keys back to the
  // window at once too, as out of one opened by a click: Ctrl+O then opens.
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      qobject_cast<QMenu*>(QApplication::activePopupWidget()))
    QMetaObject::invokeMethod(filter_, [this] { LeaveMenuBar(); }, Qt::QueuedConnection);
  // An open menu or drop-down list, and the menu bar navigated by keys (F10, Alt with a letter),
  // have the keyboard: a key they leave alone goes on to the window under them in Qt's chain of
  // parents, never as that window's message (F5 in an open menu started a test play).
  if (ours && (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) &&
      (QApplication::activePopupWidget() || qobject_cast<QMenuBar*>(QApplication::focusWidget())))
    ours = false;
  if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
      !replaying_ && event->spontaneous())
    ReleaseLostModifiers(ours ? window : nullptr, event);
  // A click activates its window; so does an activation by the window system, which Qt reports.
  if (ours && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
    // A click in a window ends the menu bar's navigation by keys (Escape out of a menu leaves the
    // bar with the keyboard): the keys are the window's again.
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    if (bar && bar != target) {
      HWND focus = GetFocus();
      if (focus && Widget(focus)) FocusNative(focus);
      else bar->clearFocus();
    }
    ActivateTopOf(window);
  }
  if (type == QEvent::WindowActivate) {
    if (target->isWidgetType() && static_cast<QWidget*>(target)->isWindow()) FollowActivation(static_cast<QWidget*>(target));
    return false;
  }
  if (mouse) {
    bool taken = ours && FilterMouse(static_cast<QWidget*>(target), window, event);
    if (buttons) SyncButtons(event);
    if (buttons && type != QEvent::MouseMove && !taken) QueueInputMark();
    if (ours && !taken && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease))
      NotifyControlParent(window, static_cast<QMouseEvent*>(event));
    return taken;
  }
  if (!ours) {
    // Not on its way through a window to our widget (there a released key reads held until the
    // keys before it are served), but typed in a window of Qt's own or a popup, whose loop serves
    // it now.
    auto* key = (type == QEvent::KeyPress || type == QEvent::KeyRelease) && target->isWidgetType() && !replaying_
                    ? static_cast<QKeyEvent*>(event)
                    : nullptr;
    // The keys let go in our windows are up first, as such a loop serves them: Ctrl let go after
    // the Ctrl+O that opened a file dialog is up while names are typed.
    if (key) FlushKeyUps(true);
    // A key pressed in our windows may be let go there: it is up all the same.
    if (key && type == QEvent::KeyRelease && !key->isAutoRepeat())
      if (int virtualKey = VirtualKeyFromQt(key->key())) UpdateKeyState(virtualKey, false);
    return false;
  }
  if (type == QEvent::FocusIn) {
    if (GetFocus() != window) SetFocus(window);
    return false;
  }
  if (type == QEvent::InputMethod) {
    // The input-method context hears of it; a finished composition the window does not take
    // is typed as characters, which the control inserts itself.
    auto* input = static_cast<QInputMethodEvent*>(event);
    DeliverComposition(window, ToCp932(input->preeditString()), ToCp932(input->commitString()));
    return true;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (type == QEvent::ShortcutOverride) {
    // Alt with a letter opens the menu of that underlined letter in the window's menu bar; every
    // other key reaches the widget, which hands it to the window procedure.
    if ((held & ~Qt::ShiftModifier) == Qt::AltModifier && MenuBarAbove(window)) return false;
    event->accept();
    return true;
  }
  // F10 opens the menu bar's first menu.
  if (type == QEvent::KeyPress && key->key() == Qt::Key_F10 && !held && OpenFirstMenu(window)) {
    menuByMouse_ = false;
    return true;
  }
  return FilterKey(window, event);
}

bool QtWindowBackend::LeaveMenuBar() {
  if (QApplication::activePopupWidget()) return false;
  auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
  if (!bar) return false;
  HWND focus = GetFocus();
  if (focus && Widget(focus)) FocusNative(focus);
  else bar->clearFocus();
  return true;
}

QMenuBar* QtWindowBackend::MenuBarAbove(HWND window) const {
  for (int depth = 0; depth < 16 && window; ++depth) {
    auto it = natives_.find(window);
    if (it == natives_.end()) return nullptr;
    if (it->second.topLevel) return qobject_cast<QMenuBar*>(it->second.menuBar.data());
    window = it->second.parent;
  }
  return nullptr;
}

bool QtWindowBackend::OpenFirstMenu(HWND window) {
  QMenuBar* bar = MenuBarAbove(window);
  if (!bar) return false;
  for (QAction* action : bar->actions())
    if (action->isEnabled() && action->isVisible() && !action->isSeparator()) {
      bar->setActiveAction(action);
      return true;
    }
  return false;
}

QtWindowBackend* InstallQtWindowBackend() {
  if (gBackend) return gBackend;
  InstallQtTranslations();
  gBackend = new QtWindowBackend();
  InstallWindowBackend(gBackend);
  RegisterControlClasses(gBackend);
  return gBackend;
}

QtWindowBackend* QtBackend() { return gBackend; }

QWidget* NativeWidget(HWND window) { return gBackend ? gBackend->Widget(window) : nullptr; }

LRESULT NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return 0;
  int id = static_cast<int>(GetWindowLongPtrA(control, GWLP_ID));
  return SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

int QtSystemMetric(int index) {
  switch (index) {
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CYMENU: return 20;
    default: return -1;
  }
}
