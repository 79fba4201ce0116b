#pragma once
// What happens when a bounds-checking list is asked for an index it does not hold: the report
// line goes to the error-capture and report logs, and the program's main window is closed in
// the program's own way. Each program installs its closer at start-up; until then (and in
// tests that install none) nothing is closed.

#include "platform/core/win_types.h"

#include <functional>

// How a bad index closes the main window. The Editor's record and dialog code destroys its
// frame window at once; the Game, and the sound and animation services of both programs,
// post WM_CLOSE so that the window's own close handling runs.
enum class CloseStyle { ProgramDefault, PostClose };

// Installs the program's reaction; the function receives the style of the list that failed
// and may be called from any thread.
void SetMainWindowCloser(std::function<void(CloseStyle)> closer);

// The closer of each program, over the window layer's two ways of closing a window: the Editor
// destroys its frame window for a list of the record and dialog code and posts WM_CLOSE for the
// sound and animation services' lists; the Game always posts WM_CLOSE. `mainWindow` answers the
// window to close at the time of the call.
enum class ProgramKind { Editor, Game };
std::function<void(CloseStyle)> MakeProgramCloser(ProgramKind kind, std::function<HWND()> mainWindow,
                                                  std::function<void(HWND)> destroyWindow,
                                                  std::function<void(HWND)> postClose);

// Calls the installed closer (if any) with the given style.
void CloseMainWindow(CloseStyle style);

// Formats `format` ("err V[%d] ( %d , %d )" or "err L[%d] ( %d , %d )") with the index, the count
// and the element size, writes it to both logs and closes the main window.
void ReportBadIndex(const char* format, int index, int count, int elementSize, CloseStyle style);
