#pragma once
// Helpers of the window-layer tests: the back-end, a message pump, and a log of what a dialog
// procedure receives.

#include "platform/core/win_types.h"
#include "platform/ui/ui_types.h"

#include <functional>
#include <string>
#include <vector>

// Installs the Qt back-end and the sample templates (once).
void EnsureUiLayer();
// Serves the thread's queue and Qt's events until both are idle, passing messages through the
// dialog's navigation when `dialog` is given.
// A top-level window of the class `className` (registered with `proc` on first use) at (0, 0).
HWND CreateTopWindow(const char* className, WNDPROC proc, DWORD style, int width, int height);

void PumpMessages(HWND dialog = nullptr);
// Waits for messages and serves them until `done` answers true or `ms` milliseconds have passed;
// answers `done` then.
bool WaitAndPumpUntil(const std::function<bool()>& done, int ms);
// Runs `step` from inside whatever loop is running next (a modal dialog's, a box's).
void Later(std::function<void()> step);
// Runs `step` once the messages queued so far, and those they queue, have been served.
void AfterQueue(std::function<void()> step);
// A right click released over row `row` of the list box `list`, as the window layer sees it:
// `active` becomes the active window, the cursor rests on the row and the right button goes down
// and up while `window` hears from the layer. In the context menu that opens, `downs` presses of
// the down key and Return choose an item. Answers 1 when a menu opened, 0 when none did, -1
// when the row is not on screen.
int RightClickRow(HWND list, int row, HWND active, HWND window, int downs);

// The messages a test dialog procedure saw, as short strings: "init", "close",
// "command <id> <code>", "hscroll <id> <code>", "vscroll <id> <code>", "notify <id> <code> <delta>".
struct DialogLog {
  std::vector<std::string> entries;
  // Answered for WM_NOTIFY through DWLP_MSGRESULT.
  LONG_PTR notifyResult = 0;
  // Called for every message after it is logged; answers the dialog procedure's result (for
  // WM_INITDIALOG: non-zero sets the focus). Without it, WM_INITDIALOG answers TRUE.
  std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> react;
};
INT_PTR LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The log the procedure writes to (LoggingDialogProc reads it from WM_INITDIALOG's lParam).
DialogLog* LogOf(HWND dialog);
