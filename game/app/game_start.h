#pragma once
// The Game as a program: start-up (logs, single instance, the game window, the project and the
// services in their fixed order), the run, and shut-down. State set once at start-up.

#include "platform/core/win_types.h"

// The game window; cleared when the window is destroyed.
extern HWND hWndMain;
// 1 once InitGame has succeeded (the window then saves its placement on close).
extern BYTE bGameRunning;
// 1 when System.ini asks for a window rather than full screen.
extern int bWindowed;
// The colour depth the renderer was started with.
extern int nColorBits;

// The frame a key script's play starts from: the frames the choice screen played before the
// start (0 when there was none).
void SetScriptedPlayStartFrame(int frame);

// The program: answers the exit code (0 after a normal run, an end by signal or a second start
// that leaves the running Game alone; 1 after a start-up failure).
int WinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);
// Loads the project and starts every service; false at the first step that fails.
bool InitGame(int showCommand);
// Loads the sound effects that InitGame left out of the start (on the window's thread, once the
// first frame is shown); until then a sound effect plays nothing.
void LoadGameSoundEffects();
// Releases what start-up acquired; also after a failed InitGame.
void UnInitGame();
