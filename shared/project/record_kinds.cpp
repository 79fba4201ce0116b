/*
 * Decides whether a file loads as the kind of record its project path calls for. ReaderOf maps the
 * project path to a loader, first through the fixed path table, then by the rule for stage files.
 * ReadsAsItsKind runs that loader on the copy, while IsRecordKindFile only asks whether there is
 * one and opens nothing. What is loaded goes into a temporary object, and only success or failure
 * is kept.
 */
#include "shared/project/record_kinds.h"

#include "shared/files/cSerial.h"
#include "shared/files/cSerial_templates.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"

#include <cctype>
#include <memory>
#include <utility>

namespace {

template <class T>
bool ReadsAsList(const std::string& path) {
  VECTOR_CLASS<T> fresh;
  return LoadVectorFile(fresh, path) != 0;
}

template <class T>
bool ReadsAsRecord(const std::string& path) {
  auto fresh = std::make_unique<T>();  // a stage is large
  return fresh->LoadFile(path) != 0;
}

// Letter case is ignored for ASCII. The casts matter because bytes above 0x7F can be negative as
// plain char, which std::tolower must not be given.
bool SamePath(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

namespace {

using KindReader = bool (*)(const std::string&);

// The reader of `projectPath`'s kind; null for a file of no such kind.
KindReader ReaderOf(const std::string& projectPath) {
  // Each pair ties a path index to the reader for the type stored in that file; a wrong pairing
  // would refuse good copies.
  const std::pair<int, KindReader> kinds[] = {
      {kPathEventPalette, ReadsAsList<cEvent>},
      {kPathClass, ReadsAsList<cClass>},
      {kPathFriend, ReadsAsList<cFriend>},
      {kPathEnemy, ReadsAsList<cEnemy>},
      {kPathLand, ReadsAsList<cLand>},
      {kPathSkill, ReadsAsList<cSkillList>},
      {kPathSystem, ReadsAsRecord<cSystem>},
      {kPathWorldMap, ReadsAsRecord<cWorldMap>},
      {kPathCompatiType, ReadsAsList<cCompatiType>},
      {kPathPartyVal, ReadsAsList<cPtVal>},
      {kPathPicture, ReadsAsList<cEdPicture>},
      {kPathBack, ReadsAsList<cEdBack>},
      {kPathCharaAnim, ReadsAsList<cCharaAnimPat>},
      {kPathEffectAnim, ReadsAsList<cEffectAnimPat>},
      {kPathSound, ReadsAsList<cEdSound>},
      {kPathBgm, ReadsAsList<cEdBgm>},
      {kPathHelp, ReadsAsList<cEdHelp>},
  };
  for (const auto& [index, reads] : kinds)
    if (SamePath(projectPath, ProjectPaths[index])) return reads;
  // A stage: a ".stg2" file in the stage folder.
  const std::string stageFolder = std::string(ProjectPaths[kPathData]) + "stg\\";
  const std::string extension = std::string(".") + FileExtensions[0];
  // The size test keeps both substr calls in range and demands a name of at least one character:
  // the folder takes 9 and the extension 5, so "data\stg\a.stg2" with 15 is the shortest match.
  // The last test refuses files in sub-folders.
  if (projectPath.size() > stageFolder.size() + extension.size() &&
      SamePath(projectPath.substr(0, stageFolder.size()), stageFolder) &&
      SamePath(projectPath.substr(projectPath.size() - extension.size()), extension) &&
      projectPath.find('\\', stageFolder.size()) == std::string::npos)
    return ReadsAsRecord<cStage>;
  return nullptr;
}

}  // namespace

bool ReadsAsItsKind(const std::string& copyPath, const std::string& projectPath) {
  const KindReader reads = ReaderOf(projectPath);
  // A path of no known kind has a null reader and answers false before the copy is touched.
  return reads && reads(copyPath);
}

bool IsRecordKindFile(const std::string& projectPath) { return ReaderOf(projectPath) != nullptr; }
