#pragma once
// The texts an exported game carries for its players (UTF-8): the launcher script, the fonts
// configuration, the menu entry and the README in Japanese and English.

#include <string>

// play.sh: runs the Game beside it with the bundle's lib/ first in the library path and the
// bundle's fonts added to the desktop's.
std::string LauncherText();
// fonts/fonts.conf: the desktop's configuration and the fonts folder it sits in.
std::string FontConfigText();
// <game>.desktop: starts play.sh beside the entry, wherever the folder was unpacked.
std::string DesktopEntryText(const std::string& title);
// README.txt: how to start, the keys, where the saves go; `name` is the folder name of the saves.
std::string PlayerReadmeText(const std::string& name, const std::string& title);
