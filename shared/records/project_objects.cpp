/*
 * Hands out the single instances of the project's data through function-local statics, and turns a
 * failed load into text for the user. A caller gets a reference to the one object, so replacing
 * its contents is seen everywhere. RefreshProjectContext() then publishes these objects to the
 * records' reference checks as addresses and copied counts. The two failure functions read state
 * left by the last load, so they belong directly after it, before another file is opened.
 */
#include "shared/records/project_objects.h"

#include "platform/fs/file_io.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "shared/files/data_version.h"
#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cTestPlay.h"
#include "shared/records/cWorldMap.h"

#include <cerrno>
#include <cstring>

cDatabase& ProjectDatabase() {
  static cDatabase database;
  return database;
}

cWorldMap& ProjectWorldMap() {
  static cWorldMap world;
  return world;
}

cStage& ProjectStage() {
  static cStage stage;
  return stage;
}

cTestPlay& ProjectTestPlay() {
  static cTestPlay testPlay;
  return testPlay;
}

cEditConfig& EditorConfig() {
  static cEditConfig config;
  return config;
}

VECTOR_CLASS<cClass>& ClassList() {
  static VECTOR_CLASS<cClass> list;
  return list;
}

VECTOR_CLASS<cFriend>& FriendList() {
  static VECTOR_CLASS<cFriend> list;
  return list;
}

VECTOR_CLASS<cEnemy>& EnemyList() {
  static VECTOR_CLASS<cEnemy> list;
  return list;
}

VECTOR_CLASS<cLand>& LandList() {
  static VECTOR_CLASS<cLand> list;
  return list;
}

VECTOR_CLASS<cSkillList>& SkillLists() {
  static VECTOR_CLASS<cSkillList> list;
  return list;
}

// The list addresses stay right after a reload, because LoadFreshList() swaps contents into the
// same objects. The counts are copies: after a list grows from 10 to 12 entries the context still
// says 10 until this runs again.
void RefreshProjectContext() {
  ProjectContext& c = CurrentProject();
  const cDatabase& db = ProjectDatabase();
  const cSystem& system = CurrentSystem();
  const cStage& stage = ProjectStage();
  c.classes = &ClassList();
  c.skillLists = &SkillLists();
  c.friends = &FriendList();
  c.enemies = &EnemyList();
  c.compatiTypeCount = db.m_CompatiTypes.count();
  c.partyVariableCount = db.m_PartyVals.count();
  c.backCount = db.m_Backs.count();
  c.bgmCount = db.m_Bgms.count();
  c.pictureCount = db.m_Pictures.count();
  c.soundCount = db.m_Sounds.count();
  c.attributeCount = system.m_Elem.count();
  c.battleMode = system.m_nBattleMode;
  c.landCount = LandList().count();
  c.friendCount = FriendList().count();
  // Emptied first, since the loop appends; otherwise a second refresh would put the new counts
  // behind the old ones.
  c.skillCounts.clear();
  for (const cSkillList& list : SkillLists()) c.skillCounts.push_back(list.m_Skills.count());
  c.stageWidth = stage.m_nWidth;
  c.stageHeight = stage.m_nHeight;
  c.stageGroupCount = stage.m_GroupPos.count();
}

void CheckSkillClassLimits() {
  // Both loops go by reference, so whatever CheckClassRef() changes lands in the stored skills and
  // not in copies.
  for (cSkillList& list : SkillLists())
    for (cSkill& skill : list.m_Skills) skill.CheckClassRef();
}

void ReportLoadFailure(const std::string& path) {
  if (bNewerFile)
    WriteReportECBox("%s の読み込みに失敗しました！\nソフトより上位のバージョンのファイルは使用できません。", path.c_str());
  else
    WriteReportECBox("%s の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。",
                     path.c_str());
}

// Tests run from the most specific cause to the most general, and the first that fits gives the
// answer. The newer-version flag comes first, as such a file exists and opens normally.
std::string LoadFailureReason(const std::string& path) {
  if (bNewerFile) return "ソフトより上位のバージョンのファイルは使用できません。";
  // Only paths that are not absolute program paths are held to the current folder. This comes
  // before the existence test, so a link leading outside is named as such.
  if (!IsAbsoluteProgramPath(path) && !ResolvesInsideCurrentFolder(path))
    return "プロジェクトのフォルダの外を指すリンクです。";
  if (!PathExists(path)) return "ファイルが存在しません。";
  if (IsDirectory(path)) return "ファイルではなくフォルダです。";
  switch (LastFileOpenFailure()) {
    case FileOpenFailure::TooLarge: return "ファイルが大きすぎます。";
    case FileOpenFailure::NotRegular: return "通常のファイルではありません。";
    case FileOpenFailure::Missing: return "ファイルが存在しません。";
    case FileOpenFailure::Other:
      if (LastFileError() == EACCES || LastFileError() == EPERM) return "ファイルを読む権限がありません。";
      return std::string("ファイルを開けません（") + std::strerror(LastFileError()) + "）。";
    // With no open failure on record the file could be opened, which leaves its contents as the
    // cause.
    default: break;
  }
  return "ファイルが壊れているか、途中で切れています。";
}
