#pragma once
// The Game as an exported game: started with no project folder, it plays the project beside
// its own program file when that folder holds one. Such a folder may be read-only (unpacked
// into /opt), so the player's files (saves, options, keys, the window's place) and the logs
// go to the game's own folder under $XDG_DATA_HOME (by default ~/.local/share/<game>), named
// after the game's title, and never into the game's folder. Without a project beside the
// program nothing changes.

#include <string>

struct BundleStart {
  bool active = false;
  std::string projectFolder;  // the program's folder (host path)
  std::string userFolder;     // $XDG_DATA_HOME/<game> (host path)
  // Why the game cannot start (CP932, for a player): its folder for the player's files cannot be
  // made or written. The start then ends with nothing written anywhere.
  std::string refusal;
};

// The player's folder for a game called `gameName`: $XDG_DATA_HOME/<gameName> when that
// variable holds an absolute path, else $HOME/.local/share/<gameName>; empty when neither is set.
std::string PlayerDataFolder(const std::string& gameName);

// Looks for a project beside the program `programFolder`; when found, enters it, creates the
// player's folder and sends "user_data\" there. Inactive when a folder was named or when the
// program's folder holds no project. Active with a refusal when the player's folder cannot be
// made or written.
BundleStart StartFromBundle(bool folderGiven, const std::string& programFolder);

// Why the player's folder `folder` (host path; empty when neither HOME nor XDG_DATA_HOME is set)
// cannot hold the game's files, `reason` being the system's word (CP932, for a player's box): in
// English when `english` (the English setting of System.ini), else in Japanese.
std::string PlayerFolderRefusal(const std::string& folder, const std::string& reason, bool english);

// Whether this run plays an exported game (StartFromBundle found a project beside the program):
// the start then creates no folder in the game's own folder but the player's "user_data\", and
// its messages speak to a player.
bool PlayingFromBundle();

// The exported game's title (CP932), for a player's boxes; empty when not PlayingFromBundle.
const std::string& BundleGameTitle();
