#pragma once
// The Editor's program-wide state flags, the registry of its open windows, and the places where
// the windows that other parts of the Editor build hook into the shell: the main window's
// factory and, for the main window (editing mode 0) and the world-map editor (mode 2), how their
// window sets are minimised, shown and focused.

#include "platform/core/win_types.h"

#include <functional>

class WND_CLASS;
class WND_MANAGER;

extern int bTestPlay;          // a test play runs
extern int bAppActive;         // the last WM_ACTIVATEAPP state
extern int bFocusRestore;      // the next idle step gives the focus back
extern int nEditMode;          // 0 stage editing, 2 world-map editing
extern BYTE bEditorInitialised;

constexpr int kEditModeStage = 0;
constexpr int kEditModeWorldMap = 2;

WND_MANAGER& EditorWindows();

// Builds the main window for the frame (null when it cannot). Without a factory the Editor has
// no main window and the frame shows the loaded project instead.
using MainDialogFactory = std::function<WND_CLASS*(HWND frame, WND_MANAGER* registry)>;
void SetMainDialogFactory(MainDialogFactory factory);
const MainDialogFactory& GetMainDialogFactory();

// A window set that minimises and comes back together (the main window with its palettes, the
// world-map editor with its palettes). Any hook may be empty.
struct WindowSetHooks {
  std::function<bool()> ready;          // the window exists and is initialised
  std::function<bool()> minimised;      // the user minimised it
  std::function<void(bool)> show;       // hides or shows the set; showing clears the flag
  std::function<HWND()> focus;          // the window that gets the focus back
  std::function<void(int)> reopenPalette;  // the palette of a mode, after a rebuild (stage only)
};
void SetWindowSetHooks(int editMode, WindowSetHooks hooks);
const WindowSetHooks& GetWindowSetHooks(int editMode);
