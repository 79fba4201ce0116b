#pragma once
// What of a project folder the Game reads, and the name a game goes by on a player's disk. An
// exported game holds only these entries; the Editor's files (e_data, csv, reports, recovery
// copies) stay behind. The Game's own loaders name their files under these roots.

#include <string>

// Folders and files (program paths, relative to the project folder) the Game reads; the list
// ends with an empty entry.
extern const char* const GameReadRoots[];

// Whether the folder `folder` (an absolute host path) holds a game the Game can start: every
// record file the Game cannot start without is there as a regular file, under "data" or under
// "default" (which the Game makes "data" from); letter case ignored. A folder that only has a
// "data" folder is no game.
bool FolderHoldsGame(const std::string& folder);

// Whether a relative program path lies under one of GameReadRoots (letter case ignored).
bool IsGameReadPath(const std::string& programPath);

// The system record's game title (CP932) made safe as one host file name (UTF-8): no separators,
// control characters, spaces or characters file systems refuse; no leading dot; at most 64
// bytes, whole characters. A title that is such a name already is its own name; any other is
// made safe ("game" when nothing is left) and ends in "-" and the title's TextDigest, so that
// distinct titles never share a name (and a player's save folder).
std::string GameFileName(const std::string& title);

// The game title of the project in the current folder, read from its system record; empty when
// the record cannot be read.
std::string ReadGameTitle();
