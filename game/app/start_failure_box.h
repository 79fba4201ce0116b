#pragma once
// The Game's refused start (no project in the folder, a folder it cannot enter) shown in a box
// as well, for a person who started it from a desktop menu and sees no terminal.

#include <string>

// Shows ProgramStartFailure() in the platform box when there is a display to show it on;
// nothing under the dummy video driver or without a display. A designer's Game adds how it is
// started; an exported game speaks to its player, under the game's title.
void ShowGameStartFailure();
// The same with the text `text` (CP932).
void ShowGameStartFailure(const std::string& text);

// Shows ProgramStartNotice() (an interrupted save set aside) once the Game's boxes are installed.
void ShowGameStartNotice();
