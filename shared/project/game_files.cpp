#include "shared/project/game_files.h"

#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "shared/app/remembered_folder.h"
#include "shared/project/project_paths.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/util/text_digest.h"

#include <sys/stat.h>

#include <cstring>

const char* const GameReadRoots[] = {"data", "image", "wave", "bgm", "System.ini", ""};

namespace {

bool SameIgnoringCase(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Bytes of the UTF-8 character that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

}  // namespace

bool IsGameReadPath(const std::string& programPath) {
  // Every root is ASCII, so the first separator ends the first component whole.
  const std::size_t end = programPath.find_first_of("\\/");
  const std::string first = programPath.substr(0, end);
  for (int i = 0; GameReadRoots[i][0] != '\0'; ++i)
    if (SameIgnoringCase(first, GameReadRoots[i])) return true;
  return false;
}

std::string GameFileName(const std::string& title) {
  const std::string utf8 = Cp932ToUtf8(title);
  // A changed title gets "-" and its digest, which must fit in too.
  constexpr std::size_t kMaxBytes = 64;
  constexpr std::size_t kDigestBytes = 9;
  std::string name;
  bool cut = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = Utf8Length(c);
    if (i + length > utf8.size()) {
      cut = true;
      break;
    }
    std::string piece = utf8.substr(i, length);
    i += length;
    if (length == 1 && (c < 0x20 || c == 0x7F || std::strchr(" /\\:*?\"<>|'`$&;", c))) piece = "_";
    if (name.size() + piece.size() > kMaxBytes) {
      cut = true;
      break;
    }
    name += piece;
  }
  while (!name.empty() && (name.front() == '.' || name.front() == '_' || name.front() == '-')) name.erase(0, 1);
  while (!name.empty() && (name.back() == '.' || name.back() == '_')) name.pop_back();
  // A title that is a safe name as it stands keeps it, so a game's saves stay where they were.
  // Any other would share its name with every title that differs only where this one was
  // changed ("A: B" and "A; B"), and so gets its own digest.
  if (!cut && !name.empty() && Utf8ToCp932(name) == title) return name;
  std::size_t keep = 0;
  while (keep < name.size() && keep + Utf8Length(static_cast<unsigned char>(name[keep])) <= kMaxBytes - kDigestBytes)
    keep += Utf8Length(static_cast<unsigned char>(name[keep]));
  name.resize(keep);
  while (!name.empty() && (name.back() == '.' || name.back() == '_')) name.pop_back();
  return (name.empty() ? std::string("game") : name) + "-" + TextDigest(title);
}

std::string ReadGameTitle() {
  cSystem system;
  if (!LoadFresh(system, ProjectPaths[kPathSystem])) return std::string();
  return system.m_strGameName;
}

bool FolderHoldsGame(const std::string& folder) {
  // The records the Game's start reads as required, in data\ (or default\) and its database.
  static const int kNeeded[] = {kPathSystem,      kPathWorldMap, kPathStartEvent, kPathClass,     kPathFriend,
                                kPathEnemy,       kPathSkill,    kPathLand,       kPathCompatiType, kPathPartyVal,
                                kPathPicture,     kPathBack,     kPathSound,      kPathBgm,       kPathCharaAnim,
                                kPathEffectAnim};
  // Most folders have neither folder: they are passed over without converting any path.
  if (folder.empty() || folder[0] != '/' || !FolderHoldsProject(folder)) return false;
  const std::string data = ProjectPaths[kPathData];
  for (const char* under : {"data\\", "default\\"}) {
    bool all = true;
    for (int index : kNeeded) {
      const std::string path = FromHostPath(folder) + "\\" + under + std::string(ProjectPaths[index]).substr(data.size());
      struct stat st;
      if (::stat(ToHostPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        all = false;
        break;
      }
    }
    if (all) return true;
  }
  return false;
}
