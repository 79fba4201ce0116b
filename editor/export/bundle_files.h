#pragma once
// The pieces of an exported game's folder, each written into `root` (a host path of the
// temporary folder). On failure: false with the reason (CP932) in `message`.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The project files the Game reads, from the project in the current folder. Symbolic links are
// followed only to a file inside the project; a link to a folder or out of the project is left
// out with a warning, as are the writers' temporary files. `cancelled` (may be empty) is asked
// between files; true ends the copy with false and no message.
bool CopyGameFiles(const std::filesystem::path& root, const std::function<bool()>& cancelled, std::string& message,
                   std::vector<std::string>& warnings);

// The Game program as "dravenfold-game", its library search path set to its own lib/ (so that
// it starts without play.sh too), and every library it needs beyond the base list, into lib/
// under their sonames, each with its package's copyright file in lib/copyright/<package>.
// What could not be done for a player's comfort goes to `warnings`.
bool CopyGameProgram(const std::string& program, const std::filesystem::path& root, std::string& message,
                     std::vector<std::string>& warnings);

// The Japanese font the Game's texts are drawn with, into fonts/ with a fonts.conf that adds it
// to the desktop's own fonts.
bool CopyFont(const std::filesystem::path& root, std::string& message);

// The General MIDI sound font at `soundFont` (the smallest installed one when empty) as
// soundfont/GM.sf2, where the Game looks for it.
bool CopySoundFont(const std::string& soundFont, const std::filesystem::path& root, std::string& message);

// The launcher play.sh (which also puts the game into the desktop's menu), icon.png and README.txt.
bool WritePlayerFiles(const std::filesystem::path& root, const std::string& name, const std::string& icon,
                      std::string& message);
