/*
 * Lets tests drive the window layer from a single thread and see what it sends. EnsureUiLayer
 * comes first, then a test creates windows and calls PumpMessages to have posted messages
 * delivered. Where a modal loop would hold the test up, Later and AfterQueue leave a step to be
 * run from inside that loop, by a Qt timer or by a message to a hidden window. LoggingDialogProc
 * writes what a dialog receives into the DialogLog passed at its creation, found again through a
 * map keyed by window.
 */
#include "tests/editor_ui/ui_test_util.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "resources/sample_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>

#include <map>
#include <set>
#include <string>

namespace {

// Entered at WM_INITDIALOG and erased at WM_NCDESTROY. The logs belong to the tests and must
// outlive their dialogs.
std::map<HWND, DialogLog*> gLogs;

std::string Format(const char* kind, int id, int code) {
  return std::string(kind) + " " + std::to_string(id) + " " + std::to_string(code);
}

}  // namespace

void EnsureUiLayer() {
  static bool done = false;
  if (done) return;
  InstallQtWindowBackend();
  RegisterSampleDialogs();
  done = true;
}

void PumpMessages(HWND dialog) {
  MSG message;
  for (int round = 0; round < 20; ++round) {
    bool any = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      // A message the dialog navigation has used must not be dispatched a second time. The handle
      // is checked each time because an earlier message may have destroyed the dialog.
      if (dialog && IsWindow(dialog) && IsDialogMessageA(dialog, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    // An empty round ends the pump from the third round on, so work that shows up just after a
    // first empty look is still served. Twenty rounds are the limit if messages keep coming.
    if (!any && round > 1) break;
  }
}

bool WaitAndPumpUntil(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done() && std::chrono::steady_clock::now() < end) {
    // Waits at most 20 ms at a time, so a condition that changes without any message is noticed
    // too. `done` is asked once more at the end, which counts a success in the last round.
    WaitMessageTimeout(20);
    PumpMessages();
  }
  return done();
}

// A zero timer fires in whichever event loop runs next. The step runs after this call has
// returned, so anything it captures by reference must still exist then.
void Later(std::function<void()> step) { QTimer::singleShot(0, QCoreApplication::instance(), std::move(step)); }

namespace {

constexpr UINT kStepMessage = WM_APP + 7;
// A message cannot carry a function, so its lParam carries the key under which the step waits
// here.
std::map<LPARAM, std::function<void()>> gSteps;
LPARAM gNextStep = 1;

// Re-posts itself a few rounds, so that what was queued before (and what that queues in turn,
// such as characters of keys) is served first.
LRESULT StepProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kStepMessage) return DefWindowProcA(window, message, wParam, lParam);
  // wParam counts the rounds left: posted with 3, the message goes to the end of the queue three
  // more times and runs its step on the fourth delivery.
  if (wParam > 0) {
    PostMessageA(window, kStepMessage, wParam - 1, lParam);
    return 0;
  }
  auto it = gSteps.find(lParam);
  if (it == gSteps.end()) return 0;
  // Taken out of the map before it runs, as the step may queue further steps or start a loop of
  // its own. It can then neither run twice nor be disturbed by changes to the map.
  std::function<void()> step = std::move(it->second);
  gSteps.erase(it);
  step();
  return 0;
}

// Created on first use, without WS_VISIBLE, and kept for all later steps.
HWND StepWindow() {
  static HWND window = nullptr;
  if (!window) {
    WNDCLASSEXA info{};
    info.cbSize = sizeof(info);
    info.lpfnWndProc = StepProc;
    info.lpszClassName = "UiTestSteps";
    RegisterClassExA(&info);
    window = CreateWindowExA(0, "UiTestSteps", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  }
  return window;
}

}  // namespace

void AfterQueue(std::function<void()> step) {
  LPARAM id = gNextStep++;
  gSteps[id] = std::move(step);
  PostMessageA(StepWindow(), kStepMessage, 3, id);
}

DialogLog* LogOf(HWND dialog) {
  auto it = gLogs.find(dialog);
  return it == gLogs.end() ? nullptr : it->second;
}

INT_PTR LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The log is known from here on. Messages that arrive earlier find none and are answered FALSE
  // without an entry.
  if (message == WM_INITDIALOG) gLogs[dialog] = reinterpret_cast<DialogLog*>(lParam);
  DialogLog* log = LogOf(dialog);
  if (!log) return FALSE;
  switch (message) {
    case WM_INITDIALOG: log->entries.push_back(IsWindowVisible(dialog) ? "init visible" : "init"); break;
    case WM_CLOSE: log->entries.push_back("close"); break;
    case WM_COMMAND: log->entries.push_back(Format("command", LOWORD(wParam), HIWORD(wParam))); break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      HWND control = reinterpret_cast<HWND>(lParam);
      log->entries.push_back(Format(message == WM_HSCROLL ? "hscroll" : "vscroll",
                                    control ? GetDlgCtrlID(control) : 0, LOWORD(wParam)));
      break;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      std::string entry = Format("notify", static_cast<int>(header->idFrom), static_cast<int>(header->code));
      if (header->code == UDN_DELTAPOS) entry += " " + std::to_string(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
      log->entries.push_back(entry);
      // The result of a notification travels through DWLP_MSGRESULT, and TRUE says that it is set.
      // It is written before `react` runs, so `react` can replace it, while its return value is
      // ignored here.
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, log->notifyResult);
      if (log->react) log->react(dialog, message, wParam, lParam);
      return TRUE;
    }
    // Neither logged nor passed to `react`; LogOf answers null for this dialog afterwards.
    case WM_NCDESTROY: gLogs.erase(dialog); return FALSE;
    default: break;
  }
  if (!log->react) return message == WM_INITDIALOG ? TRUE : FALSE;
  return log->react(dialog, message, wParam, lParam);
}

HWND CreateTopWindow(const char* className, WNDPROC proc, DWORD style, int width, int height) {
  static std::set<std::string> registered;
  // Registers a class name just once per process. A later call with the same name but another
  // `proc` still gets windows with the first one.
  if (registered.insert(className).second) {
    WNDCLASSEXA info{};
    info.cbSize = sizeof(info);
    info.lpfnWndProc = proc;
    info.lpszClassName = className;
    RegisterClassExA(&info);
  }
  return CreateWindowExA(0, className, "", style, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

int RightClickRow(HWND list, int row, HWND active, HWND window, int downs) {
  RECT own{};
  GetWindowRect(list, &own);
  int rowY = -1;  // a point of the row, as the list box places its rows
  // Walks down the list at x = 12 until a point is reported inside (high word 0) and on the wanted
  // row. Three pixels are added to get off the row's edge: a row first hit at y = 24 is clicked at
  // 27.
  for (int y = 0; y < own.bottom - own.top && rowY < 0; ++y) {
    LRESULT hit = SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(12, y));
    if (HIWORD(static_cast<std::uintptr_t>(hit)) == 0 && LOWORD(static_cast<std::uintptr_t>(hit)) == row) rowY = y + 3;
  }
  if (rowY < 0) return -1;
  SetActiveWindow(active);
  UpdateCursorPos(own.left + 12, own.top + rowY);
  bool shown = false;
  // Queued before the click, because an open menu may run its own loop within poke(). If no menu
  // opens, the step runs during the pump at the end, finds no popup and leaves `shown` false.
  Later([&shown, downs] {
    QWidget* popup = QApplication::activePopupWidget();
    shown = popup != nullptr;
    if (!popup) return;
    for (int i = 0; i < downs; ++i) QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  // WM_NULL asks nothing of the window; its delivery gives the layer the occasion to look at
  // cursor and keys. Each change of the button needs a poke of its own, or down and up would pass
  // unseen.
  auto poke = [window] { SendMessageA(window, WM_NULL, 0, 0); };
  poke();  // the button up: a click may begin
  UpdateKeyState(VK_RBUTTON, true);
  poke();
  UpdateKeyState(VK_RBUTTON, false);
  poke();
  PumpMessages();
  return shown ? 1 : 0;
}
