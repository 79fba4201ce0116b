#include "platform/ui/keyboard_hook.h"

#include "platform/core/WindowBackend.h"
#include "platform/core/window_table.h"
#include "platform/sys/thread.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/key_codes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace {

struct Hook {
  HHOOK handle;
  HOOKPROC procedure;
};

// Newest first.
std::vector<Hook> gHooks;
std::uintptr_t gNextHandle = 1;

class KeyFilter : public QObject {
 public:
  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  // A key a widget leaves alone goes on to its parents; the hooks have seen it already.
  const QEvent* lastEvent_ = nullptr;
  QPointer<QObject> lastTarget_;
};

KeyFilter* gFilter = nullptr;

LRESULT CallFrom(std::size_t index, int code, WPARAM wParam, LPARAM lParam) {
  if (index >= gHooks.size()) return 0;
  return gHooks[index].procedure(code, wParam, lParam);
}

// Whether the widget's keys stay away from the hooks. A popup (a menu, a drop-down list) and the
// menu bar navigated by keys take the keyboard until they close: an arrow moves in the menu, not
// the map under it, and Return takes the list's item without pressing the dialog's default
// button. A window of Qt's own (a file dialog, a box; it may have one of ours for its parent) is
// none of the layer's windows.
bool KeptFromTheHooks(QWidget* widget) {
  QWidget* top = widget->window();
  if (top->windowType() == Qt::Popup || qobject_cast<QMenuBar*>(widget)) return true;
  QtWindowBackend* backend = QtBackend();
  HWND window = backend ? backend->WindowOf(widget) : nullptr;
  QWidget* native = window ? backend->Widget(window) : nullptr;
  return !native || native->window() != top;
}

bool KeyFilter::eventFilter(QObject* target, QEvent* event) {
  QEvent::Type type = event->type();
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !target->isWidgetType() || gHooks.empty())
    return false;
  // A key handed on to its widget after its messages were served was offered when it was typed.
  if (QtBackend() && QtBackend()->IsReplayingKey()) return false;
  if (event == lastEvent_ && lastTarget_ && target != lastTarget_.data() &&
      static_cast<QWidget*>(target)->isAncestorOf(static_cast<QWidget*>(lastTarget_.data())))
    return false;
  lastEvent_ = event;
  lastTarget_ = target;
  auto* key = static_cast<QKeyEvent*>(event);
  int virtualKey = VirtualKeyFromQt(key->key());
  if (!virtualKey) return false;
  bool release = type == QEvent::KeyRelease;
  if (release && key->isAutoRepeat()) return false;
  if (KeptFromTheHooks(static_cast<QWidget*>(target))) {
    // The hooks act on the layer's active window, which such a window is not (or stands under
    // the popup), and would hand the keys to it as messages.
    UpdateKeyState(virtualKey, !release);
    return false;
  }
  LPARAM data = 1;
  if (release || key->isAutoRepeat()) data |= static_cast<LPARAM>(1) << 30;
  if (release) data |= static_cast<LPARAM>(1) << 31;
  if (!release) UpdateKeyState(virtualKey, true);
  bool swallowed = CallFrom(0, HC_ACTION, static_cast<WPARAM>(virtualKey), data) != 0;
  // The back-end releases keys of our windows itself, after their messages are served.
  bool ours = QtBackend() && QtBackend()->WindowOf(target);
  if (release && (swallowed || !ours)) UpdateKeyState(virtualKey, false);
  return swallowed;
}

// The newest filter runs first: the hooks see keys before the back-end turns them into messages.
void PlaceFilter() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (!gFilter) gFilter = new KeyFilter();
  app->removeEventFilter(gFilter);
  app->installEventFilter(gFilter);
}

std::size_t IndexOf(HHOOK hook) {
  for (std::size_t i = 0; i < gHooks.size(); ++i)
    if (gHooks[i].handle == hook) return i;
  return gHooks.size();
}

}  // namespace

HHOOK SetWindowsHookExA(int idHook, HOOKPROC procedure, HINSTANCE, DWORD threadId) {
  if (idHook != WH_KEYBOARD || !procedure || !QCoreApplication::instance() || !GetWindowBackend()) return nullptr;
  if (GetCurrentThreadId() != GetBackendThreadId()) return nullptr;
  if (threadId != 0 && threadId != GetBackendThreadId()) return nullptr;
  HHOOK handle = reinterpret_cast<HHOOK>(gNextHandle++);
  gHooks.insert(gHooks.begin(), Hook{handle, procedure});
  PlaceFilter();
  return handle;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  std::size_t index = IndexOf(hook);
  return index < gHooks.size() ? CallFrom(index + 1, code, wParam, lParam) : 0;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  std::size_t index = IndexOf(hook);
  if (index >= gHooks.size()) return FALSE;
  gHooks.erase(gHooks.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}
