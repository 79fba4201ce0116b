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
#include <map>
#include <sstream>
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
bool CopyEntry(const fs::path& relative, const fs::path& root, const std::function<bool()>& cancelled,
               std::string& message, std::vector<std::string>& warnings) {
  if (cancelled && cancelled()) return false;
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
      if (!CopyEntry(relative / entry.path().filename(), root, cancelled, message, warnings)) return false;
    if (error) message = Text(relative.string()) + " を読めません: " + Text(error.message());
    return !error;
  }
  if (!fs::is_regular_file(relative, error) || IsTemporaryName(relative.filename().string())) return true;
  return CopyOne(relative, root / relative, message);
}

// The Debian package of each library file (real host paths), by dpkg's database; a file of no
// package is left out. Merged /usr: a file may be known under /lib or /usr/lib.
std::map<std::string, std::string> PackagesOf(const std::vector<std::string>& files) {
  std::vector<std::string> queries = {"--search", "--"};
  for (const std::string& file : files) {
    queries.push_back(file);
    queries.push_back(file.rfind("/usr/", 0) == 0 ? file.substr(4) : "/usr" + file);
  }
  const ProgramOutput run = RunToEnd("/usr/bin/dpkg-query", queries, {"LC_ALL=C"});
  std::map<std::string, std::string> packages;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(": /");
    if (colon == std::string::npos || line.rfind("diversion", 0) == 0) continue;
    std::string package = line.substr(0, line.find_first_of(",:"));
    const std::string file = line.substr(colon + 2);
    for (const std::string& asked : files)
      if (asked == file || asked == "/usr" + file || "/usr" + asked == file) packages.emplace(asked, package);
  }
  return packages;
}

// Each carried library's package copyright file, as lib/copyright/<package>.
void CopyLicences(const std::vector<std::string>& files, const fs::path& root, std::vector<std::string>& warnings) {
  const std::map<std::string, std::string> packages = PackagesOf(files);
  for (const std::string& file : files) {
    const auto found = packages.find(file);
    std::error_code error;
    const fs::path copyright =
        found == packages.end() ? fs::path() : fs::path("/usr/share/doc") / found->second / "copyright";
    std::string ignored;
    if (copyright.empty() || !fs::is_regular_file(copyright, error) ||
        !CopyOne(fs::canonical(copyright, error), root / "lib" / "copyright" / found->second, ignored))
      warnings.push_back(Text(fs::path(file).filename().string()) + " の使用許諾の文書 (copyright) が見つかりません。");
  }
}

// Sets the copied Game's library search path to its own lib/. A search path of the older kind
// (DT_RPATH) also serves the libraries' own needs (SDL2_ttf's harfbuzz, FluidSynth's
// libsndfile), where the newer kind would serve the program's direct ones only.
bool SetLibraryPath(const fs::path& program) {
  return access("/usr/bin/patchelf", X_OK) == 0 &&
         // patchelf takes no "--"; the path is absolute, so never read as an option.
         RunToEnd("/usr/bin/patchelf", {"--force-rpath", "--set-rpath", "$ORIGIN/lib", program.string()})
                 .exitCode == 0;
}

}  // namespace

bool CopyGameFiles(const fs::path& root, const std::function<bool()>& cancelled, std::string& message,
                   std::vector<std::string>& warnings) {
  for (int i = 0; GameReadRoots[i][0] != '\0'; ++i) {
    const fs::path entry = ToHostPath(GameReadRoots[i]);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(entry, error))) continue;
    if (!CopyEntry(entry, root, cancelled, message, warnings)) return false;
  }
  return true;
}

bool CopyGameProgram(const std::string& program, const fs::path& root, std::string& message,
                     std::vector<std::string>& warnings) {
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
  chmod(copy.c_str(), 0755);
  if (!SetLibraryPath(copy))
    warnings.push_back("ゲームにライブラリの場所を書き込めなかった (patchelf) ので、ゲームは play.sh からしか起動しません。");
  std::vector<std::string> carried;
  for (const NeededLibrary& library : libraries) {
    if (IsBaseLibrary(library.soname)) continue;
    carried.push_back(fs::canonical(library.path, error).string());
    if (!CopyOne(carried.back(), root / "lib" / library.soname, message)) return false;
  }
  CopyLicences(carried, root, warnings);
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
  return WriteText(root / "play.sh", LauncherText(name, title), message, true) &&
         WriteText(root / "README.txt", PlayerReadmeText(name, title), message);
}
