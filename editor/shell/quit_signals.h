#pragma once
// SIGINT and SIGTERM close the Editor's frame the way its close box does (WM_CLOSE), so that a
// terminal's Ctrl+C or a stop request ends the Editor through its own shut-down. The signal
// handler only writes a byte to a pipe; the Qt event loop turns it into the message.

#include "platform/core/win_types.h"

// Installs the handlers for the frame `window` (once per program).
void InstallQuitSignals(HWND window);
