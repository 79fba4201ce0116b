#pragma once
// Recovery of the drawing device after it was lost, and the frame loop's close on error.

#include "platform/core/win_types.h"

#include <functional>

// Releases the device's textures, resets the device, loads every image again and re-creates
// the work surfaces (marked content-lost for their owners). False when the device cannot be
// reset yet; the next failed present tries again.
bool DDRestoreDevice();

// Shows the game window again after a full-screen restore; installed by the window layer.
void SetRestoreShowHook(std::function<void()> show);

// Writes the message to the error-capture log (when it is on) and posts WM_CLOSE to `window`.
void CloseOnError(HWND window, const char* format, ...) __attribute__((format(printf, 2, 3)));
