#pragma once
// F1 in any Editor window opens the manual at the page of the window that has the keyboard. A
// keyboard hook of the window layer serves it, so modal dialogs and sheet pages answer F1 as the
// main window does; the key is taken there and reaches no window.

#include "platform/core/win_types.h"

// Installs the hook once; later calls do nothing. Needs the window back-end.
void InstallHelpKey();
// The ヘルプ menu's commands for the window `window`: opens the manual at its page or shows the
// version box. False for any other command.
bool RunHelpCommand(HWND window, UINT command);
