#pragma once
// SIGINT, SIGTERM and SIGHUP close the Editor the way a close box does (WM_CLOSE to the frame,
// which hands it to the main window while there is one), so that a terminal's Ctrl+C or a stop
// request ends the Editor through its own save questions and shut-down; the close waits while a
// message box is open. Each of these signals first writes the unsaved work to recovery copies
// (recovery_copies.h), which a normal end removes. SIGQUIT keeps its default (end at once with a core dump): it is the way
// out of an Editor that no longer answers, which a save question would defeat. The signal
// handler only writes a byte to a pipe; the Qt event loop turns it into the message.

#include "platform/core/win_types.h"

// Installs the handlers for the frame `window` (once per program).
void InstallQuitSignals(HWND window);
