#include "editor/export/bundle_files.h"

#include "editor/export/bundle_libraries.h"
#include "editor/export/game_export.h"
#include "editor/export/player_texts.h"
#include "platform/fs/host_path.h"
#include "platform/ipc/run_to_end.h"
#include "platform/sys/program_files.h"
#include "platform/text/cp932.h"
#include "shared/project/game_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The IPA Gothic font of the fonts-ipafont-gothic package, which the Game's Japanese texts need.
constexpr const char* kFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kFontLicence = "/usr/share/doc/fonts-ipafont-gothic/copyright";

// Host paths and system messages (UTF-8) inside a message (CP932).
std::string Text(const std::string& utf8) { return Utf8ToCp932(utf8); }

bool CopyOne(const fs::path& from, const fs::path& to, std::string& message) {
  std::error_code error;
  fs::create_directories(to.parent_path(), error);
  if (!error) fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  if (error) message = Text(from.filename().string()) + " をコピーできません: " + Text(error.message());
  return !error;
}

bool WriteText(const fs::path& to, const std::string& text, std::string& message, bool program = false) {
  {
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      message = Text(to.filename().string()) + " を書き込めません";
      return false;
    }
  }
  if (program) chmod(to.c_str(), 0755);
  return true;
}

// A writer's temporary: the target's name, a dot, eight hex digits and ".tmp".
bool IsTemporaryName(const std::string& name) {
  if (name.size() < 14 || name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
  const std::size_t dot = name.size() - 13;
  if (name[dot] != '.') return false;
  for (std::size_t i = dot + 1; i < dot + 9; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Copies one entry of the project (relative host path) into `root`.
bool CopyEntry(const fs::path& relative, const fs::path& root, std::string& message, std::vector<std::string>& warnings) {
  std::error_code error;
  const fs::file_status link = fs::symlink_status(relative, error);
  // A link is followed to a file inside the project only: never out of it, never into a loop.
  if (fs::is_symlink(link) && (!ResolvesInsideCurrentFolder(FromHostPath(relative.string())) ||
                               !fs::is_regular_file(relative, error))) {
    warnings.push_back(Text(relative.string()) + " はプロジェクトの外かフォルダを指すリンクなので書き出しません。");
    return true;
  }
  if (fs::is_directory(relative, error)) {
    fs::create_directories(root / relative, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(relative, error))
      if (!CopyEntry(relative / entry.path().filename(), root, message, warnings)) return false;
    if (error) message = Text(relative.string()) + " を読めません: " + Text(error.message());
    return !error;
  }
  if (!fs::is_regular_file(relative, error) || IsTemporaryName(relative.filename().string())) return true;
  return CopyOne(relative, root / relative, message);
}

}  // namespace

bool CopyGameFiles(const fs::path& root, std::string& message, std::vector<std::string>& warnings) {
  for (int i = 0; GameReadRoots[i][0] != '\0'; ++i) {
    const fs::path entry = ToHostPath(GameReadRoots[i]);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(entry, error))) continue;
    if (!CopyEntry(entry, root, message, warnings)) return false;
  }
  return true;
}

bool CopyGameProgram(const std::string& program, const fs::path& root, std::string& message) {
  std::error_code error;
  if (program.empty() || !fs::is_regular_file(program, error)) {
    message = "ゲームのプログラムが見つかりません: " + Text(program);
    return false;
  }
  std::vector<NeededLibrary> libraries;
  std::string why;
  if (!ListNeededLibraries(program, libraries, why)) {
    message = "ゲームが使うライブラリを調べられません: " + Text(why);
    return false;
  }
  // A build's Game carries its debugging sections (most of its size); players need none of them.
  const fs::path copy = root / "dravenfold-game";
  if (access("/usr/bin/objcopy", X_OK) != 0 ||
      RunToEnd("/usr/bin/objcopy", {"--strip-debug", "--", program, copy.string()}).exitCode != 0) {
    if (!CopyOne(program, copy, message)) return false;
  }
  chmod((root / "dravenfold-game").c_str(), 0755);
  for (const NeededLibrary& library : libraries) {
    if (IsBaseLibrary(library.soname)) continue;
    if (!CopyOne(fs::canonical(library.path, error), root / "lib" / library.soname, message)) return false;
  }
  return true;
}

bool CopyFont(const fs::path& root, std::string& message) {
  if (!CopyOne(kFontFile, root / "fonts" / fs::path(kFontFile).filename(), message)) return false;
  std::error_code error;
  if (fs::is_regular_file(kFontLicence, error) && !CopyOne(kFontLicence, root / "fonts" / "COPYING-ipafont", message))
    return false;
  return WriteText(root / "fonts" / "fonts.conf", FontConfigText(), message);
}

bool CopySoundFont(const std::string& soundFont, const fs::path& root, std::string& message) {
  std::string chosen = soundFont;
  if (chosen.empty()) {
    const std::vector<SoundFontChoice> fonts = InstalledSoundFonts();
    if (fonts.empty()) {
      message = "MIDI の音色 (サウンドフォント) がインストールされていません";
      return false;
    }
    chosen = fonts.front().path;
  }
  std::error_code error;
  return CopyOne(fs::canonical(chosen, error), root / "soundfont" / "GM.sf2", message);
}

bool WritePlayerFiles(const fs::path& root, const std::string& name, const std::string& icon, std::string& message) {
  const std::string title = Cp932ToUtf8(ReadGameTitle());
  std::string picture = icon;
  std::error_code error;
  if (picture.empty()) {
    for (const char* relative : {"../icons/hicolor/128x128/apps/org.dravenfold.Editor.png", "../../icons/128x128.png"}) {
      const std::string candidate = InstalledDataPath(relative);
      if (!candidate.empty() && fs::is_regular_file(candidate, error)) {
        picture = candidate;
        break;
      }
    }
  }
  if (!picture.empty() && !CopyOne(picture, root / "icon.png", message)) return false;
  return WriteText(root / "play.sh", LauncherText(), message, true) &&
         WriteText(root / (name + ".desktop"), DesktopEntryText(title), message) &&
         WriteText(root / "README.txt", PlayerReadmeText(name, title), message);
}
