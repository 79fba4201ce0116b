// What the export asks of the project in the current folder: whether it would start, its
// version and whether it plays MIDI.

#include "editor/export/game_export.h"

#include "platform/fs/file_io.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Written with a backslash like the project's own paths. Reading passes it through ToHostPath
// first, while FileCreateWrite gets it as it stands.
constexpr const char* kExportSettings = "e_data\\Export.ini";

std::string Failure(int pathIndex) {
  return std::string(ProjectPaths[pathIndex]) + " : " + LoadFailureReason(ProjectPaths[pathIndex]);
}

template <class T>
bool LoadsList(int pathIndex, bool needsEntries, std::string& failure) {
  VECTOR_CLASS<T> list;
  // A list that loads but holds no records passes unless needsEntries is set, which
  // ProjectStartFailure does for friends and enemies alone.
  if (LoadFreshList(list, ProjectPaths[pathIndex]) && (!needsEntries || !list.empty())) return true;
  failure = list.empty() && PathExists(ProjectPaths[pathIndex])
                ? std::string(ProjectPaths[pathIndex]) + " : レコードがありません。"
                : Failure(pathIndex);
  return false;
}

template <class T>
bool LoadsRecord(int pathIndex, std::string& failure) {
  T record;
  if (LoadFresh(record, ProjectPaths[pathIndex])) return true;
  failure = Failure(pathIndex);
  return false;
}

// A file that cannot be opened reads as an empty string, so a project without Export.ini behaves
// like one whose settings are empty.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only the name is lowered, so `ending` must be given in lower case. "Theme.MID" becomes
// "theme.mid" and matches ".mid" from position 5; the size test keeps that subtraction from
// wrapping round on names shorter than the ending.
bool LowerEndsWith(std::string name, const char* ending) {
  // The unsigned char parameter matters: bytes above 0x7F would otherwise reach tolower as
  // negative numbers, which it does not allow.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string tail = ending;
  return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// The files the Game's start requires, read with the same loaders into fresh records.
std::string ProjectStartFailure() {
  if (!IsDirectory(ProjectPaths[kPathData]))
    return std::string(ProjectPaths[kPathData]) + " : フォルダがありません。";
  std::string failure;
  cDatabase database;
  if (!database.LoadFiles()) {
    // The database loads as a whole, so this looks for the first missing file to name. A missing
    // help file is not named; it leads to the general message below, as does a file that exists
    // but does not load.
    for (int index = kPathCompatiType; index <= kPathHelp; ++index)
      if (!PathExists(ProjectPaths[index]) && index != kPathHelp) return Failure(index);
    return "data\\database : データベースを読み込めません。";
  }
  // The && chain stops at the first record that fails, so `failure` describes that one and the
  // later files are not read.
  const bool loads = LoadsRecord<cSystem>(kPathSystem, failure) && LoadsList<cLand>(kPathLand, false, failure) &&
                     LoadsList<cSkillList>(kPathSkill, false, failure) &&
                     LoadsList<cClass>(kPathClass, false, failure) &&
                     LoadsList<cFriend>(kPathFriend, true, failure) && LoadsList<cEnemy>(kPathEnemy, true, failure) &&
                     LoadsRecord<cWorldMap>(kPathWorldMap, failure) && LoadsRecord<cEvent>(kPathStartEvent, failure);
  return loads ? std::string() : failure;
}

// Filters by leaving characters out, not by replacing them: "-v1.0 beta/2" gives "v1.0beta2".
// Leading dots and dashes go too, since the first would hide a file and the second reads as an
// option. A filtered version comes through a second pass unchanged, so callers may apply it again.
std::string SafeVersion(const std::string& version) {
  std::string safe;
  // A double-byte character is left out whole: its second byte may look like a letter.
  for (std::size_t i = 0; i < version.size(); i += CharByteLength(version, i)) {
    const char c = version[i];
    if (CharByteLength(version, i) > 1) continue;
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' || c == '_')
      safe += c;
  }
  while (!safe.empty() && (safe.front() == '.' || safe.front() == '-')) safe.erase(0, 1);
  // Each character kept is a single byte, so the cut cannot split one.
  if (safe.size() > 32) safe.resize(32);
  return safe.empty() ? std::string("1.0") : safe;
}

namespace {

// The value of "key=" on a line of its own in the export's settings; `found` says whether the
// line is there.
std::string ExportSetting(const std::string& key, bool& found) {
  const std::string text = ReadWhole(ToHostPath(kExportSettings));
  const std::string start = key + "=";
  for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
    // A match counts only at the start of the text or right after a line break, so "version="
    // inside a folder's path is passed over. The first line that qualifies wins.
    if (at > 0 && text[at - 1] != '\n') continue;
    const std::size_t end = text.find_first_of("\r\n", at);
    found = true;
    // With "version=1.2\r\n" at position 0, the start is 8 long and the end is 11, so 3 characters
    // are taken: "1.2". A last line without a line break runs to the end of the text.
    return text.substr(at + start.size(), end == std::string::npos ? std::string::npos : end - at - start.size());
  }
  found = false;
  return std::string();
}

// Keeps "key=value" in the export's settings, the other lines as they were.
bool StoreExportSetting(const std::string& key, const std::string& value) {
  // Every earlier line for the key is dropped and the new one goes at the end, so the key stands
  // once however often it is stored.
  std::string kept;
  std::istringstream lines(ReadWhole(ToHostPath(kExportSettings)));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.rfind(key + "=", 0) != 0) kept += line + "\n";
  const std::string text = kept + key + "=" + value + "\n";
  CreateFolder("e_data");
  HANDLE file = FileCreateWrite(kExportSettings);
  if (file == INVALID_HANDLE_VALUE) return false;
  if (!FileWrite(file, text.data(), text.size())) {
    FileAbandon(file);
    return false;
  }
  // The answer of the close is the result, so a failure that shows up only there still reaches the
  // caller.
  return FileClose(file);
}

}  // namespace

std::string StoredGameVersion() {
  bool found = false;
  const std::string version = ExportSetting("version", found);
  // The value is filtered again on reading because the settings file can be edited by hand;
  // "version=" with nothing after it also ends up as "1.0".
  return found ? SafeVersion(version) : std::string("1.0");
}

bool StoreGameVersion(const std::string& version) { return StoreExportSetting("version", SafeVersion(version)); }

std::string StoredExportFolder() {
  bool found = false;
  return ExportSetting("folder", found);
}

bool StoreExportFolder(const std::string& folder) {
  // A line break would split the value into two lines of the file, and the second could pass for
  // another setting, such as "version=9".
  if (folder.find_first_of("\r\n") != std::string::npos) return false;
  return StoreExportSetting("folder", folder);
}

bool ProjectPlaysMidi() {
  std::error_code error;
  const std::string music = ToHostPath("bgm");
  if (!fs::is_directory(music, error)) return false;
  // An error ends the walk without throwing, and the answer is then false unless a MIDI file was
  // met before it. ExportGame copies a sound font into the bundle only when this answers true.
  for (auto it = fs::recursive_directory_iterator(music, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (LowerEndsWith(name, ".mid") || LowerEndsWith(name, ".midi")) return true;
  }
  return false;
}

std::vector<SoundFontChoice> InstalledSoundFonts() {
  std::vector<SoundFontChoice> fonts;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/usr/share/sounds/sf2", error)) {
    if (!LowerEndsWith(entry.path().filename().string(), ".sf2")) continue;
    // Following links here gives a link and the file it points to the same path, which is what the
    // comparison below relies on.
    const fs::path real = fs::canonical(entry.path(), error);
    if (error || !fs::is_regular_file(real, error)) continue;
    // default-GM.sf2 is a link to one of the others: each file once, by its own name.
    if (std::any_of(fonts.begin(), fonts.end(), [&](const SoundFontChoice& f) { return f.path == real.string(); }))
      continue;
    fonts.push_back({real.string(), fs::file_size(real, error)});
  }
  std::sort(fonts.begin(), fonts.end(), [](const SoundFontChoice& a, const SoundFontChoice& b) {
    // Fonts of equal size are ordered by path, so the list does not depend on the order in which
    // the folder is read.
    return a.bytes != b.bytes ? a.bytes < b.bytes : a.path < b.path;
  });
  return fonts;
}

std::string SoundFontLabel(const SoundFontChoice& font) {
  char size[32];
  // Megabytes are counted as 1,000,000 bytes: 6,000,000 gives " (6.0 MB)". Even the largest 64-bit
  // size needs fewer than the 32 characters of the buffer.
  std::snprintf(size, sizeof size, " (%.1f MB)", static_cast<double>(font.bytes) / 1e6);
  return Utf8ToCp932(fs::path(font.path).filename().string()) + size;
}
