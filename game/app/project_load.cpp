#include "game/app/project_load.h"

#include "game/app/game_data.h"
#include "game/app/game_start.h"
#include "game/core/editor_notice.h"
#include "game/rules/unit/game_unit_rules.h"
#include "platform/fs/file_system.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/bad_index.h"
#include "shared/files/data_version.h"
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

#include <system_error>
#include <thread>
#include <vector>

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

// The records LoadProjectRecords reads once "data\" is there. `report` false (a read ahead): a
// failure shows nothing and changes nothing the in-line read would not change again.
bool ReadProjectRecords(bool report) {
  if (bTestPlayMode) LoadTestPlaySettings();
  LoadRandomNames(GameRandomNames());
  if (!ProjectDatabase().LoadFiles(report)) return false;
  // The system record's checks count the backgrounds and the music entries just loaded.
  RefreshProjectContext();
  if (report ? !LoadRequiredRecord(CurrentSystem(), kPathSystem)
             : !LoadFresh(CurrentSystem(), ProjectPaths[kPathSystem]))
    return false;
  RefreshProjectContext();
  return true;
}

// The helper of StartReadingRecordsAhead, what it read, and the report lines it kept.
struct RecordsAhead {
  std::thread reader;
  bool read = false;
  std::vector<KeptReportLine> lines;
};

RecordsAhead& Ahead() {
  static RecordsAhead ahead;
  return ahead;
}

// Joins the helper; true when it read every record whole. Its report lines are written then,
// where the in-line read would have written them; after a failure they are dropped, since the
// in-line read writes them again.
bool TakeRecordsReadAhead() {
  RecordsAhead& ahead = Ahead();
  if (!ahead.reader.joinable()) return false;
  ahead.reader.join();
  if (ahead.read) WriteKeptReportLines(ahead.lines);
  ahead.lines.clear();
  const bool read = ahead.read;
  ahead.read = false;
  return read;
}

}  // namespace

void StartReadingRecordsAhead() {
  RecordsAhead& ahead = Ahead();
  if (ahead.reader.joinable()) return;
  ahead.read = false;
  ahead.lines.clear();
  try {
    ahead.reader = std::thread([&ahead] {
      KeepReportLinesOnThisThread(&ahead.lines);
      InitDataVersionState(1);
      // Without "data\" the start asks to make it first; the records are read in line then. A
      // bad index closes the window, which does not exist yet: that read is redone in line too.
      const int badIndices = BadIndicesOnThisThread();
      ahead.read = IsDirectory(ProjectPaths[kPathData]) && ReadProjectRecords(false) &&
                   BadIndicesOnThisThread() == badIndices;
      KeepReportLinesOnThisThread(nullptr);
    });
  } catch (const std::system_error&) {
    // No helper: the records are read in line.
  }
}

void AbandonRecordsAhead() {
  RecordsAhead& ahead = Ahead();
  if (ahead.reader.joinable()) ahead.reader.join();
  ahead.read = false;
  ahead.lines.clear();
}

bool LoadProjectRecords() {
  const bool readAhead = TakeRecordsReadAhead();
  InitDataVersionState(1);
  if (!CreateDefaultData(hWndMain)) {
    WriteReportECBox("%s", "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
    return false;
  }
  CreateFolders(ProjectFolders);
  return readAhead || ReadProjectRecords(true);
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
