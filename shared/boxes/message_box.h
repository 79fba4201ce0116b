#pragma once
// The message boxes of both programs: a fixed error caption, printf-style variants, the
// error-capture variants, the out-of-memory reaction and the quit question. The boxes are shown
// by a back-end that each program installs (the Editor's widgets, the Game's window); without
// one, a box is written to the report log and answered with its default button.

#include "platform/core/win_types.h"

#include <functional>
#include <string>

// Shows one box and answers IDOK, IDCANCEL, IDYES, IDNO, ...
class MessageBoxBackend {
 public:
  virtual ~MessageBoxBackend() = default;
  virtual int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) = 0;
  // A question only a person may answer: as Show, but 0 when the box reached nobody, never a
  // default answer. A back-end whose boxes are always seen keeps this form.
  virtual int Ask(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return Show(owner, text, caption, type);
  }
};

// Installs the program's back-end (not owned; null restores the default) and answers the
// previous one.
MessageBoxBackend* SetMessageBoxBackend(MessageBoxBackend* backend);

// The answer of a box when nobody presses a button: its default button.
int DefaultBoxAnswer(UINT type);

// The Game's full-screen path: while `fullScreenActive` answers true, boxes go through
// `fullScreenBox` (DDMesBox) instead of the back-end. Both are installed by the Game's renderer.
void SetFullScreenBoxHook(std::function<bool()> fullScreenActive,
                          std::function<int(const char*, const char*, UINT)> fullScreenBox);

// The program's main window (the Editor's frame window, the Game's window) and the currently
// active window, as the window layer reports them. Null until set.
void SetMainWindowHandle(HWND window);
HWND GetMainWindowHandle();
void SetActiveWindowQuery(std::function<HWND()> query);
// Posts WM_CLOSE to the main window; installed by the window layer.
void SetPostCloseHook(std::function<void(HWND)> postClose);
// Posts WM_CLOSE to `window` through the installed hook; nothing without one.
void PostCloseWindow(HWND window);

int MesBoxHwnd(HWND owner, const char* text, const char* caption, UINT type);
int MesBox(const char* text, const char* caption, UINT type);
int ErrorBox(const char* text);
int ErrorBoxF(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NoMemoryClose();
void ECSP(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ECMSP(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool ConfirmQuit(HWND owner, bool english);

// Asks a question whose answer may end another process or lose someone's work: through the
// back-end's Ask, 0 when nobody could be asked (no back-end, no display). The caller then takes
// the choice that changes nothing.
int AskPerson(const char* text, const char* caption, UINT type);

// The platform box itself, bypassing the full-screen path.
int PlatformMessageBox(HWND owner, const char* text, const char* caption, UINT type);
