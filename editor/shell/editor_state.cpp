/*
 * Keeps the shell's shared state in plain globals and private storage, where a setter replaces the
 * stored hooks whole and its getter lends them by reference.
 */
#include "editor/shell/editor_state.h"

#include "shared/window/WND_MANAGER.h"

#include <utility>

int bTestPlay = 0;
int bAppActive = 1;
int bFocusRestore = 0;
int nEditMode = kEditModeStage;
BYTE bEditorInitialised = 0;

namespace {

MainDialogFactory gFactory;
WindowSetHooks gSets[2];

// Two slots serve all modes: 2 picks slot 1, and any other value falls to slot 0.
WindowSetHooks& SetOf(int editMode) { return gSets[editMode == kEditModeWorldMap ? 1 : 0]; }

}  // namespace

WND_MANAGER& EditorWindows() {
  static WND_MANAGER registry;
  return registry;
}

void SetMainDialogFactory(MainDialogFactory factory) { gFactory = std::move(factory); }
const MainDialogFactory& GetMainDialogFactory() { return gFactory; }

void SetWindowSetHooks(int editMode, WindowSetHooks hooks) { SetOf(editMode) = std::move(hooks); }
const WindowSetHooks& GetWindowSetHooks(int editMode) { return SetOf(editMode); }
