#pragma once
// Message boxes while the renderer owns the whole screen: the scene is ended, the display
// leaves full screen for the box and comes back afterwards.

#include "platform/core/win_types.h"

#include <functional>

// What DDMesBox needs of the renderer; the renderer installs it at start-up. Members left
// empty act as: windowed false, no open scene, the dialog mode switching the game window out
// of full screen (TRUE) and back (FALSE).
struct FullScreenBoxDevice {
  std::function<bool()> isFullScreenActive;  // renderer active and display mode 0
  std::function<bool()> isWindowed;
  std::function<bool()> isSceneOpen;
  std::function<void()> endScene;  // ends the open scene and clears the scene-open flag
  std::function<HRESULT(BOOL)> setDialogBoxMode;
};
void SetFullScreenBoxDevice(FullScreenBoxDevice device);

// 1 when the box was shown (whatever was pressed), 0 when the screen could not be prepared.
int DDMesBox(const char* text, const char* caption, UINT type);

// Installs the Game's boxes: the SDL box back-end, the active-window query, WM_CLOSE posting
// to the main window and the full-screen path through DDMesBox.
void InstallGameBoxes();
