#pragma once
// The Game's refused start (no project in the folder, a folder it cannot enter) shown in a box
// as well, for a person who started it from a desktop menu and sees no terminal.

// Shows ProgramStartFailure() in the platform box when there is a display to show it on;
// nothing under the dummy video driver or without a display.
void ShowGameStartFailure();

// Shows ProgramStartNotice() (an interrupted save set aside) once the Game's boxes are installed.
void ShowGameStartNotice();
