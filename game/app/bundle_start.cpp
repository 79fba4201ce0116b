#include "game/app/bundle_start.h"

#include "game/core/SystemIniSettings.h"
#include "platform/audio/MidiVoice.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "shared/files/data_version.h"
#include "shared/project/game_files.h"
#include "shared/project/project_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The General MIDI sound font an export puts beside the Game, when the project plays MIDI.
constexpr const char* kBundledSoundFont = "soundfont/GM.sf2";

bool gPlayingFromBundle = false;
std::string gBundleGameTitle;

bool HoldsProjectAt(const std::string& folder) {
  std::error_code error;
  return fs::is_directory(fs::path(folder) / "data", error) || fs::is_directory(fs::path(folder) / "default", error);
}

// Makes `folder` and proves it writable by creating and removing a file in it (a folder that
// exists already says nothing of that, and root passes every permission check). Empty on
// success, else the reason.
std::string MakeWritableFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return error.message();
  const fs::path probe = folder / (".write-test-" + std::to_string(getpid()));
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return std::string();
}

}  // namespace

std::string PlayerFolderRefusal(const std::string& folder, const std::string& reason, bool english) {
  if (folder.empty())
    return english ? "The game cannot tell where to keep its saves: neither HOME nor XDG_DATA_HOME is set."
                   : "セーブデータを保存する場所がわかりません。\n環境変数 HOME も XDG_DATA_HOME も設定されていません。";
  const std::string shown = Utf8ToCp932(folder);
  if (english)
    return "The game cannot write its save folder\n" + shown + "\n(" + Utf8ToCp932(reason) +
           ").\nMake it writable, then start the game again.";
  return "セーブデータを保存するフォルダ\n" + shown + "\nに書き込めません（" + Utf8ToCp932(reason) +
         "）。\n書き込めるようにしてから、もう一度起動してください。";
}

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
  start.active = true;
  gPlayingFromBundle = true;
  start.projectFolder = programFolder;
  // The title names the player's folder; the record is read again, fully, by the start.
  InitDataVersionState(1);
  gBundleGameTitle = ReadGameTitle();
  const std::string folder = PlayerDataFolder(GameFileName(gBundleGameTitle));
  // Never the game's own folder instead: it may be shared or read-only, and an update replaces it.
  const std::string reason = folder.empty() ? "no folder" : MakeWritableFolder(fs::path(folder) / "user_data");
  if (!reason.empty()) {
    std::fprintf(stderr, "cannot write the player's folder %s (%s): the game keeps its saves and logs there, so it ends\n",
                 folder.empty() ? "(neither HOME nor XDG_DATA_HOME is set)" : folder.c_str(), reason.c_str());
    start.refusal = PlayerFolderRefusal(folder, reason, EnglishBeforeRecords("System.ini"));
    return start;
  }
  RedirectProjectFolder("user_data", (fs::path(folder) / "user_data").string());
  std::error_code error;
  const fs::path soundFont = fs::path(programFolder) / kBundledSoundFont;
  if (fs::is_regular_file(soundFont, error)) SetMidiSoundFont(soundFont.string());
  start.userFolder = folder;
  return start;
}

bool PlayingFromBundle() { return gPlayingFromBundle; }

const std::string& BundleGameTitle() { return gBundleGameTitle; }
