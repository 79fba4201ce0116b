#include "game/app/project_load.h"

#include "game/app/bundle_start.h"
#include "game/app/game_data.h"
#include "game/app/game_start.h"
#include "game/core/editor_notice.h"
#include "game/rules/unit/game_unit_rules.h"
#include "platform/fs/file_system.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/project/default_data.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/cTestPlay.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/rules/random_names.h"

namespace {

constexpr const char* kLoadFailed = "%s のロードに失敗！";

// A required list file; its failure is shown with the path.
template <class T>
bool LoadRequiredList(VECTOR_CLASS<T>& list, int pathIndex) {
  if (LoadFreshList(list, ProjectPaths[pathIndex])) return true;
  ErrorBoxF(kLoadFailed, ProjectPaths[pathIndex]);
  return false;
}

template <class T>
bool LoadRequiredRecord(T& record, int pathIndex) {
  if (LoadFresh(record, ProjectPaths[pathIndex])) return true;
  ErrorBoxF(kLoadFailed, ProjectPaths[pathIndex]);
  return false;
}

void LoadTestPlaySettings() {
  cTestPlay& settings = ProjectTestPlay();
  if (!LoadFresh(settings, ProjectPaths[kPathTestPlay])) {
    settings.Clear();
    settings.m_bAutoFindGame = 1;
    settings.m_strGamePath = "";
    settings.m_nTraining = 2;
  }
  SetGameDrawOptions(DrawOptionsFromTestPlay(settings));
}

// Every record's own number becomes its place in its list.
void NumberRecords() {
  for (int i = 0; i < LandList().count(); ++i) LandList()[i].m_nIndex = i;
  for (int i = 0; i < SkillLists().count(); ++i) {
    cSkillList& list = SkillLists()[i];
    list.m_nIndex = i;
    for (int k = 0; k < list.m_Skills.count(); ++k) list.m_Skills[k].m_nIndex = k;
  }
  // A class's first word is its own number in the Game.
  for (int i = 0; i < ClassList().count(); ++i) ClassList()[i].m_nReserved = i;
  for (int i = 0; i < FriendList().count(); ++i) FriendList()[i].m_nNumber = i;
  for (int i = 0; i < EnemyList().count(); ++i) EnemyList()[i].m_nNumber = i;
}

}  // namespace

bool LoadProjectRecords() {
  if (!CreateDefaultData(hWndMain)) {
    WriteReportECBox("%s", "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
    return false;
  }
  if (PlayingFromBundle()) CreateFolder(ProjectPaths[kPathUserData]);
  else CreateFolders(ProjectFolders);
  if (bTestPlayMode) LoadTestPlaySettings();
  LoadRandomNames(GameRandomNames());
  if (!ProjectDatabase().LoadFiles()) return false;
  // The system record's checks count the backgrounds and the music entries just loaded.
  RefreshProjectContext();
  if (!LoadRequiredRecord(CurrentSystem(), kPathSystem)) return false;
  RefreshProjectContext();
  return true;
}

bool LoadUnitLists() {
  InstallGameUnitRules();
  LoadVectorFile(GameGValInfo(), ProjectPaths[kPathGValInfo]);
  if (!LoadRequiredList(LandList(), kPathLand) || !LoadRequiredList(SkillLists(), kPathSkill))
    return false;
  RefreshProjectContext();
  if (!LoadRequiredList(ClassList(), kPathClass)) return false;
  RefreshProjectContext();
  if (!LoadRequiredList(FriendList(), kPathFriend) || !LoadRequiredList(EnemyList(), kPathEnemy))
    return false;
  // Entry 0 of each character list stands for no character; a list without it cannot be played.
  for (int pathIndex : {kPathFriend, kPathEnemy}) {
    bool empty = pathIndex == kPathFriend ? FriendList().empty() : EnemyList().empty();
    if (!empty) continue;
    WriteReport("%s : no records", ProjectPaths[pathIndex]);
    ErrorBoxF(kLoadFailed, ProjectPaths[pathIndex]);
    return false;
  }
  RefreshProjectContext();
  return true;
}

void PrepareUnits() {
  NumberRecords();
  // Entry 0 of each character list stands for no character: it is never an active unit.
  FriendList()[0].m_nClass = 0;
  EnemyList()[0].m_nClass = 0;
  for (cFriend& unit : FriendList()) unit.ApplyClass(0);
  for (cEnemy& unit : EnemyList()) unit.ApplyClass(0);
  SetCharaListsLoaded(true);
}

bool LoadWorldMapAndStartEvent() {
  return LoadRequiredRecord(ProjectWorldMap(), kPathWorldMap) &&
         LoadRequiredRecord(GameStartEvent(), kPathStartEvent);
}
