/*
 * Reads a folder tree into memory and fills the program-wide record objects from the current
 * folder's project files. The loader runs as one chain: each load needs the ones before it to have
 * succeeded, while the context refreshes between them run regardless. Callers find the results in
 * the shared objects, not in a return value.
 */
#include "tests/tools/sample_tree.h"

#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::map<std::string, std::string> ReadTree(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Keys are relative with forward slashes, so trees under different roots can be compared
    // directly as maps.
    files[fs::relative(entry.path(), root).generic_string()] = bytes.str();
  }
  return files;
}

bool LoadSampleData(std::string& failed) {
  // Keeps only the first failure, and only if the caller passes `failed` in empty.
  auto check = [&failed](bool ok, const std::string& path) {
    if (!ok && failed.empty()) failed = path;
    return ok;
  };
  bool ok = check(ProjectDatabase().LoadFiles() != 0, "media lists");
  RefreshProjectContext();
  // Once `ok` is false, && skips the load itself and not just its check, so later objects keep
  // what they held before.
  ok = ok && check(LoadFresh(CurrentSystem(), ProjectPaths[kPathSystem]), ProjectPaths[kPathSystem]);
  RefreshProjectContext();
  ok = ok && check(LoadFreshList(LandList(), ProjectPaths[kPathLand]), ProjectPaths[kPathLand]);
  ok = ok && check(LoadFreshList(SkillLists(), ProjectPaths[kPathSkill]), ProjectPaths[kPathSkill]);
  RefreshProjectContext();
  ok = ok && check(LoadFreshList(ClassList(), ProjectPaths[kPathClass]), ProjectPaths[kPathClass]);
  RefreshProjectContext();
  ok = ok && check(LoadFreshList(FriendList(), ProjectPaths[kPathFriend]), ProjectPaths[kPathFriend]);
  ok = ok && check(LoadFreshList(EnemyList(), ProjectPaths[kPathEnemy]), ProjectPaths[kPathEnemy]);
  RefreshProjectContext();
  ok = ok && check(LoadFresh(ProjectWorldMap(), ProjectPaths[kPathWorldMap]), ProjectPaths[kPathWorldMap]);
  return ok;
}
