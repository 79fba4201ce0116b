#pragma once
// The life of the Editor process: the single-instance guard, the frame class, InitEditor (the
// project, sound, the frame and the main window), the message loop with the idle step, and
// UnInitEditor, which writes the configuration and the common-variable names back.

#include "platform/ipc/InstanceLock.h"

constexpr const char* kEditorInstanceName = "Dravenfold2_Editor";

// True when start-up may go on: the lock is taken, or the person asked chose to start a second
// Editor. With nobody to ask (no display) the running Editor is left alone, the reason goes to
// standard error and the answer is false.
bool GuardEditorInstance(InstanceLock& lock);

// Registers the frame class "DravenfoldWorkbench2_Editor" (once); false on failure.
bool RegisterEditorFrameClass();

// The start-up after the single-instance guard: project, sound, configuration, last stage, frame
// window and main window, in the fixed order. False when the Editor must end (already shown).
bool InitEditor();
// Writes the configuration (when initialised) and "data\GValInfo.dat", and stops the sound.
void UnInitEditor();

// Serves messages until WM_QUIT, then runs UnInitEditor; answers the quit code. When the queue
// is empty: the idle step, or a plain wait while a test play runs or the Editor is inactive.
int RunEditorLoop();

// The whole program after the window layer is up: guard, class, InitEditor, loop. Answers the
// exit code. `guarded`: the lock of a guard the start already passed (before asking for a
// project), which is not asked again.
int EditorWinMain(InstanceLock* guarded = nullptr);
