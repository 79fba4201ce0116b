#pragma once
// The texts an exported game carries for its players (UTF-8): the launcher script, the fonts
// configuration, and the README in Japanese and English.

#include <string>

// play.sh: runs the Game beside it with the bundle's lib/ first in the library path and the
// bundle's fonts added to the desktop's; `play.sh --add-to-menu` writes the menu entry
// dravenfold-<name>.desktop, titled `title` (UTF-8), with this folder's real place, into
// $XDG_DATA_HOME/applications. `name` is a safe file name (GameFileName).
std::string LauncherText(const std::string& name, const std::string& title);
// fonts/fonts.conf: the desktop's configuration and the fonts folder it sits in.
std::string FontConfigText();
// README.txt: how to start, the keys, where the saves go; `name` is the folder name of the saves.
std::string PlayerReadmeText(const std::string& name, const std::string& title);
