#include "game/app/bundle_start.h"

#include "platform/audio/MidiVoice.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "shared/files/data_version.h"
#include "shared/project/game_files.h"
#include "shared/project/project_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The General MIDI sound font an export puts beside the Game, when the project plays MIDI.
constexpr const char* kBundledSoundFont = "soundfont/GM.sf2";

bool gPlayingFromBundle = false;

bool HoldsProjectAt(const std::string& folder) {
  std::error_code error;
  return fs::is_directory(fs::path(folder) / "data", error) || fs::is_directory(fs::path(folder) / "default", error);
}

}  // namespace

std::string PlayerDataFolder(const std::string& gameName) {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return (fs::path(data) / gameName).string();
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return (fs::path(home) / ".local" / "share" / gameName).string();
  return std::string();
}

BundleStart StartFromBundle(bool folderGiven, const std::string& programFolder) {
  BundleStart start;
  if (folderGiven || programFolder.empty() || !HoldsProjectAt(programFolder)) return start;
  if (!SetCurrentFolder(FromHostPath(programFolder))) return start;
  // The title names the player's folder; the record is read again, fully, by the start.
  InitDataVersionState(1);
  const std::string folder = PlayerDataFolder(GameFileName(ReadGameTitle()));
  std::error_code error;
  if (folder.empty() || (fs::create_directories(fs::path(folder) / "user_data", error), error)) return start;
  RedirectProjectFolder("user_data", (fs::path(folder) / "user_data").string());
  const fs::path soundFont = fs::path(programFolder) / kBundledSoundFont;
  if (fs::is_regular_file(soundFont, error)) SetMidiSoundFont(soundFont.string());
  start.active = true;
  gPlayingFromBundle = true;
  start.projectFolder = programFolder;
  start.userFolder = folder;
  return start;
}

bool PlayingFromBundle() { return gPlayingFromBundle; }
