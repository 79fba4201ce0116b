#pragma once
// The export of the project in the current folder as a game for players: a folder that holds
// the Game program, the libraries a desktop lacks (lib/), a font (fonts/), the sound font when
// the project plays MIDI (soundfont/), the project files the Game reads, a launcher, a menu
// entry, the icon and a README; and a .tar.gz of that folder. Everything, the archive
// included, is written into a hidden folder beside the target first and renamed into place
// when whole; only a game folder an earlier export made is ever replaced. No window: the menu
// command and the command line both call it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct GameExportOptions {
  std::string targetFolder;  // FOLDER (host path): FOLDER/<game>/ and the archive go there
  std::string gameProgram;   // the Game program to carry (host path)
  std::string version;       // empty: the project's stored version ("1.0" when none)
  std::string soundFont;     // the sound font for a project that plays MIDI (host path)
  std::string icon;          // a PNG picture for the menu entry; empty: the Game's own
  bool replaceEarlier = false;  // an earlier export of this game in the folder may be replaced
  std::function<bool()> cancelled;  // asked between pieces of work: true ends the export, nothing left
};

struct GameExportResult {
  bool ok = false;
  bool earlierExport = false;  // refused only because an earlier export is there: ask, then replace
  bool cancelled = false;
  std::string message;                // why it failed (CP932)
  std::vector<std::string> warnings;  // CP932
  std::string bundleFolder;           // host paths, after a success
  std::string archive;
  std::uint64_t bundleBytes = 0;
};

// Called as the export goes: the step's number, the number of steps and what it does (CP932).
using GameExportProgress = std::function<void(int step, int steps, const std::string& what)>;

GameExportResult ExportGame(const GameExportOptions& options, const GameExportProgress& progress = {});

// Why the project in the current folder would not start (CP932): the first required file that
// is missing or does not load, by name; empty when every one loads.
std::string ProjectStartFailure();

// The version kept in the project ("e_data\Export.ini", line "version=..."); "1.0" when none.
std::string StoredGameVersion();
// Keeps `version` in the project; false when it cannot be written.
bool StoreGameVersion(const std::string& version);
// The target folder last typed in the export dialog (CP932, as typed), kept in the project
// ("folder=..." in the same file); empty when none.
std::string StoredExportFolder();
bool StoreExportFolder(const std::string& folder);
// A version made safe for a file name: letters, digits, '.', '-' and '_' only; "1.0" if empty.
std::string SafeVersion(const std::string& version);

// Whether the project in the current folder plays MIDI music (a .mid file among its music).
bool ProjectPlaysMidi();

struct SoundFontChoice {
  std::string path;  // host path
  std::uint64_t bytes = 0;
};
// The installed General MIDI sound fonts, smallest first.
std::vector<SoundFontChoice> InstalledSoundFonts();
// A sound font as the export dialog lists it (CP932): "TimGM6mb.sf2 (6.0 MB)".
std::string SoundFontLabel(const SoundFontChoice& font);
