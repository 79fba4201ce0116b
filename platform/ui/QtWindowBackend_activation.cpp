// The activation side of the Editor's window back-end: the layer's active window and Qt's are
// kept in step both ways. SetActiveWindow asks Qt to activate the window and remembers asking;
// Qt's reports come late, so a report that echoes a request, or that a later request overtakes,
// is dropped, and only a report from outside (the window manager, Alt+Tab, a click on a frame,
// the window activated when another closes) moves the layer's active window. The person's press
// outranks what the program asked before it: the pressed window is asked for again, as the
// person's own action.

#include "platform/ui/QtWindowBackend.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/sys/thread.h"
#include "platform/ui/user_activation.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>

namespace {

// A request whose report has not come by then never gets one (the window system refused it);
// it no longer holds back the reports of other windows.
constexpr long long kReportWaitMs = 1500;
// How long a request made before a press can still be answered after it: the window system acts on
// a request to activate a window shown a moment ago once Qt has seen it mapped, which on a busy
// machine comes seconds later.
constexpr long long kLateAnswerMs = 5000;

// Forgets the requests older than `keepMs`, and those of widgets gone.
template <class Requests>
void DropExpired(Requests& requests, long long now, long long keepMs) {
  requests.erase(std::remove_if(requests.begin(), requests.end(),
                                [now, keepMs](const auto& request) { return !request.widget || now - request.at > keepMs; }),
                 requests.end());
}

bool OnUiThread() { return GetCurrentThreadId() == GetBackendThreadId(); }

// Counts the layer's activations; a window remembers the count of its latest.
unsigned long long gActivationCount = 0;

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void QtWindowBackend::ActivateTopOf(HWND window) {
  for (int depth = 0; depth < 16; ++depth) {
    auto it = natives_.find(window);
    if (it == natives_.end()) return;
    if (it->second.topLevel) break;
    window = it->second.parent;
  }
  // A window under a modal one (disabled) stays inactive: its box or dialog comes forward.
  if (!IsWindowEnabled(window)) {
    if (HWND modal = DialogWaitedFor(window)) SetActiveWindow(modal);
    else ActivateQtBox();
    return;
  }
  auto top = natives_.find(window);
  if (top != natives_.end() && top->second.widget) press_ = Press{top->second.widget, NowMs()};
  if (GetActiveWindow() != window) SetActiveWindow(window);
}

void QtWindowBackend::AnnounceApplicationState(bool active) {
  // The other application is not known here: lParam 0, as for a change of this program's own.
  for (const auto& item : natives_)
    if (item.second.topLevel) PostMessageA(item.first, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

void QtWindowBackend::ExpectActivation(QWidget* widget, bool awaited) {
  long long now = NowMs();
  activations_.push_back(ActivationRequest{widget, now, awaited});
  DropExpired(asked_, now, kLateAnswerMs);
  asked_.push_back(ActivationRequest{widget, now, awaited});
}

bool QtWindowBackend::AnswersARequestBeforeThePress(QWidget* widget, long long now) const {
  if (!press_.widget || press_.widget == widget || !press_.widget->isVisible() || now - press_.at > kReportWaitMs)
    return false;
  return std::any_of(asked_.begin(), asked_.end(), [&](const ActivationRequest& request) {
    return request.widget == widget && request.at <= press_.at && now - request.at <= kLateAnswerMs;
  });
}

void QtWindowBackend::ActivateNative(HWND window) {
  if (!OnUiThread() || following_) return;
  auto it = natives_.find(window);
  if (it == natives_.end() || !it->second.topLevel || !it->second.widget) return;
  QWidget* widget = it->second.widget;
  if (!widget->isVisible() || (widget->windowState() & Qt::WindowMinimized)) return;
  // A window disabled under a modal dialog (shown again by ShowWindow, say) leaves the activation
  // to that dialog.
  if (!IsWindowEnabled(window)) {
    HWND modal = DialogWaitedFor(window);
    if (modal && modal != window) {
      SetActiveWindow(modal);
      return;
    }
    if (ActivateQtBox()) return;
  }
  it->second.lastActive = ++gActivationCount;
  widget->raise();
  RaiseOwnedWindows(window);
  // Already active in Qt with nothing asked before: no report comes, none is awaited. Asked all
  // the same, so that a report of another window still on its way is followed by this one's.
  if (QApplication::activeWindow() != widget || !activations_.empty()) ExpectActivation(widget, true);
  widget->activateWindow();
}

bool QtWindowBackend::ActivateQtBox() {
  QWidget* box = QApplication::activeModalWidget();
  if (!box) return false;
  for (const auto& item : natives_)
    if (item.second.widget == box) return false;
  // Requests for the windows under it are void: their late reports must not take the keyboard back.
  activations_.clear();
  box->raise();
  box->activateWindow();
  return true;
}

void QtWindowBackend::ReassertActivation() {
  for (auto it = activations_.rbegin(); it != activations_.rend(); ++it) {
    if (!it->awaited) continue;
    // Qt went to an older request's window (or the window system's choice) after it was asked
    // for this one: asked again, so that Qt ends where the layer is.
    if (it->widget) it->widget->activateWindow();
    return;
  }
}

void QtWindowBackend::FollowActivation(QWidget* widget) {
  long long now = NowMs();
  // A box of Qt's own took the keyboard: what was asked for the windows under it is void.
  if (widget == QApplication::activeModalWidget() &&
      std::none_of(natives_.begin(), natives_.end(), [widget](const auto& item) { return item.second.widget == widget; })) {
    activations_.clear();
    return;
  }
  HWND window = nullptr;
  for (const auto& item : natives_)
    if (item.second.topLevel && item.second.widget == widget) window = item.first;
  // A window disabled under such a box (the window system or Qt handed it the keyboard back)
  // gives it to the box again.
  if (window && !IsWindowEnabled(window) && ActivateQtBox()) return;
  DropExpired(activations_, now, kReportWaitMs);
  auto echo = std::find_if(activations_.rbegin(), activations_.rend(),
                           [widget](const ActivationRequest& request) { return request.widget == widget; });
  if (echo != activations_.rend()) {
    // Ours: it and every older request are answered; a later one still waits for Qt.
    activations_.erase(activations_.begin(), echo.base());
    ReassertActivation();
    return;
  }
  bool overtaken = std::any_of(activations_.begin(), activations_.end(),
                               [](const ActivationRequest& request) { return request.awaited; });
  if (overtaken) {
    ReassertActivation();
    return;
  }
  if (AnswersARequestBeforeThePress(widget, now)) {
    // The window system acted late on an activation asked before the person pressed in another
    // window (Qt asks for a window shown a moment ago only once it is mapped): the press wins.
    ExpectActivation(press_.widget, true);
    press_.widget->activateWindow();
    // A window manager may refuse that request, dated no later than the late answer it just
    // granted: it is asked as well as for the click this restores.
    RequestActivationAsUserAction(press_.widget);
    return;
  }
  if (!window) return;
  // A window under a modal one (disabled; Alt+Tab or the window manager chose it) stays inactive,
  // and the window the layer holds active (the dialog, or a box opening over it) is asked for
  // again. Not the family's dialog: while a box opens the window manager reports such an
  // activation too, and handing it to the dialog took the input from the box.
  if (!IsWindowEnabled(window)) {
    HWND active = GetActiveWindow();
    if (active && active != window && IsWindowEnabled(active) && IsWindowVisible(active)) ActivateNative(active);
    return;
  }
  if (GetActiveWindow() == window) return;
  natives_[window].lastActive = ++gActivationCount;
  following_ = true;
  SetActiveWindow(window);
  following_ = false;
}

void QtWindowBackend::RaiseOwnedWindows(HWND owner, int depth) {
  if (depth > 16) return;
  for (const auto& item : natives_) {
    const Native& native = item.second;
    if (!native.topLevel || native.parent != owner || !native.widget || !native.widget->isVisible()) continue;
    native.widget->raise();
    RaiseOwnedWindows(item.first, depth + 1);
  }
}

HWND QtWindowBackend::DialogWaitedFor(HWND window) const {
  // A box of Qt's own (a message box) is none of ours: Qt keeps it in front and gives it the input.
  if (QApplication::activeModalWidget()) return nullptr;
  // A palette disabled beside its disabled main window waits for the main window's dialog: the
  // search starts at the first owner of the family.
  HWND root = window;
  for (int depth = 0; depth < 16; ++depth) {
    auto it = natives_.find(root);
    if (it == natives_.end() || !it->second.parent || !natives_.count(it->second.parent)) break;
    root = it->second.parent;
  }
  return EnabledOwnedWindow(root);
}

HWND QtWindowBackend::EnabledOwnedWindow(HWND owner, int depth) const {
  if (depth > 16) return nullptr;
  HWND found = nullptr;
  for (const auto& item : natives_) {
    const Native& native = item.second;
    if (!native.topLevel || native.parent != owner || !native.widget || !native.widget->isVisible()) continue;
    // The innermost one: a dialog opened over a dialog is the one that takes the input.
    HWND candidate = EnabledOwnedWindow(item.first, depth + 1);
    if (!candidate && IsWindowEnabled(item.first)) candidate = item.first;
    // Of several (a modal dialog beside enabled palettes), the one active last.
    if (candidate && (!found || natives_.at(candidate).lastActive > natives_.at(found).lastActive)) found = candidate;
  }
  return found;
}
