#pragma once
// The Game as an exported game: started with no project folder, it plays the project beside
// its own program file when that folder holds one. Such a folder may be read-only (unpacked
// into /opt), so the player's files (saves, options, keys, the window's place) and the logs
// go to the game's own folder under $XDG_DATA_HOME (by default ~/.local/share/<game>), named
// after the game's title. Without a project beside the program nothing changes.

#include <string>

struct BundleStart {
  bool active = false;
  std::string projectFolder;  // the program's folder (host path)
  std::string userFolder;     // $XDG_DATA_HOME/<game> (host path)
};

// The player's folder for a game called `gameName`: $XDG_DATA_HOME/<gameName> when that
// variable holds an absolute path, else $HOME/.local/share/<gameName>; empty when neither is set.
std::string PlayerDataFolder(const std::string& gameName);

// Looks for a project beside the program `programFolder`; when found, enters it, creates the
// player's folder and sends "user_data\" there. Inactive when a folder was named, when the
// program's folder holds no project, or when the player's folder cannot be made (the Game then
// keeps its files in the project, as without a bundle).
BundleStart StartFromBundle(bool folderGiven, const std::string& programFolder);

// Whether this run plays an exported game (StartFromBundle answered active): the start then
// creates no folder in the game's own folder but the player's "user_data\".
bool PlayingFromBundle();
