#pragma once
// Shared by the tool bar and the status bar.

#include "platform/core/win_types.h"

class QtWindowBackend;

// Places a bar across the top (or bottom) of its parent's client area, at the parent's width.
void FitBarToParent(HWND window, bool bottom);
void RegisterStatusBarClass(QtWindowBackend* backend);
