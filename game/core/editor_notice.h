#pragma once
// Test play: whether the Editor started this Game (show command SW_SHOW), and the notices the
// Game sends to the Editor's frame window when its window exists and when it ends.

#include "platform/core/win_types.h"

constexpr const char* kEditorWindowClass = "DravenfoldWorkbench2_Editor";

// 1 when the Game was started for a test play; read by the window and the start-up.
extern int bTestPlayMode;

// Sets bTestPlayMode from the show command the program was started with.
void InitTestPlayMode(int showCommand);
// The game window whose handle the notices carry (null once the window is destroyed).
void SetNoticeWindow(HWND window);

// In test play: WM_COPYDATA with data code 1 and the 32-bit value. No Editor, no notice.
void NotifyEditorStarted(int value);
// In test play: WM_COPYDATA with data code 0 and the value, once per run; later calls (the
// window's destruction and the end of the message loop both call it) send nothing.
void NotifyEditorClosed(int value);
