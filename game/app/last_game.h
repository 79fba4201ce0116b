#pragma once
// The game the Game last played: its project folder, kept in the Game's own state folder
// ($XDG_STATE_HOME/dravenfold-game/last-game) for a start without a project. Host paths.

#include <string>

std::string GameStateFolder();
// The folder of the last game played; empty when none is remembered, the entry is damaged or
// the folder no longer holds a game.
std::string LastGameFolder();
// Whether the project the Game starts on is remembered as the last game once its records have
// loaded (not for an exported game); a folder whose start failed is never remembered.
void RememberGameOnceLoaded(bool remember);
// The start's records have loaded: the current folder is remembered when asked for.
void GameRecordsLoaded();
// Remembers the project folder `folder` (absolute) as the last game played; false when it cannot
// be written (the game goes on).
bool RememberGameFolder(const std::string& folder);
