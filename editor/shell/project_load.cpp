#include "editor/shell/project_load.h"

#include "editor/framework/combo_previews.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/file_rules.h"
#include "platform/fs/file_system.h"
#include "shared/boxes/message_box.h"
#include "editor/stage/STAGE_EDIT.h"
#include "shared/files/data_version.h"
#include "shared/files/record_file.h"
#include "shared/log/report_log.h"
#include "shared/project/default_data.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventActPlt.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cMoveAITemplate.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cTestPlay.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/rules/random_names.h"
#include "shared/util/color_util.h"

namespace {

constexpr const char* kDefaultPalettePath = "data\\plt\\default.plt";
// The last stage that was there at start-up but could not be opened.
std::string gUnopenedLastStage;
// Projects older than this kept the test-play settings in the Editor's configuration.
constexpr int kTestPlayFileVersion = 221;

template <class T>
bool LoadList(VECTOR_CLASS<T>& list, int pathIndex) {
  if (LoadFreshList(list, ProjectPaths[pathIndex])) return true;
  ReportLoadFailure(ProjectPaths[pathIndex]);
  return false;
}

template <class T>
bool LoadRecord(T& record, int pathIndex) {
  if (LoadFresh(record, ProjectPaths[pathIndex])) return true;
  ReportLoadFailure(ProjectPaths[pathIndex]);
  return false;
}

void LoadTestPlaySettings(int systemFileVersion) {
  cTestPlay& settings = ProjectTestPlay();
  if (LoadFresh(settings, ProjectPaths[kPathTestPlay]) || systemFileVersion >= kTestPlayFileVersion) return;
  settings.RebuildFromEditConfig(EditorConfig());
}

void NumberSkills() {
  VECTOR_CLASS<cSkillList>& lists = SkillLists();
  for (int i = 0; i < lists.count(); ++i) {
    cSkillList& list = lists[static_cast<std::size_t>(i)];
    list.m_nIndex = i;
    for (int k = 0; k < list.m_Skills.count(); ++k) list.m_Skills[static_cast<std::size_t>(k)].m_nIndex = k;
  }
}

// The database lists with their own files, each check seeing the lists before it.
bool LoadDatabaseLists() {
  if (!LoadList(LandList(), kPathLand)) return false;
  if (!LoadList(SkillLists(), kPathSkill)) return false;
  NumberSkills();
  RefreshProjectContext();
  if (!LoadList(ClassList(), kPathClass)) return false;
  RefreshProjectContext();
  if (!LoadList(FriendList(), kPathFriend) || !LoadList(EnemyList(), kPathEnemy)) return false;
  RefreshProjectContext();
  return true;
}

// Stage paths come from the configuration: only files inside the project folder are opened.
bool LoadStageInside(const std::string& path) {
  if (IsProjectMediaPath(path)) return LoadFresh(ProjectStage(), path);
  WriteReport("%s : the stage lies outside the project folder; not opened", path.c_str());
  return false;
}

void LoadEventPalette() {
  const char* path = ProjectPaths[kPathEventPalette];
  if (LoadFreshList(EventPalette(), path)) return;
  // A palette that is there but unreadable is named; it is not written over unless the
  // designer allows it when saving.
  if (PathExists(path))
    WriteReportECBox("%s の読み込みに失敗しました！\n%s\nデフォルトのイベントパレットで始めます。", path,
                     LoadFailureReason(path).c_str());
  VECTOR_CLASS<cEvent> palette(1);
  palette[0].m_strName = "デフォルト";
  EventPalette().swap(palette);
  LoadFreshList(EventPalette(), kDefaultPalettePath);
}

}  // namespace

unsigned EditorTransColor(unsigned char red, unsigned char green, unsigned char blue) {
  // The surfaces compare blue, green and red in that byte order.
  return static_cast<unsigned>(blue) | (static_cast<unsigned>(green) << 8) | (static_cast<unsigned>(red) << 16);
}

bool PrepareProjectFolder() {
  InitDataVersionState(0);
  if (!CreateDefaultData(nullptr)) return false;
  CreateFolders(EditorFolders);
  CreateFolders(ProjectFolders);
  LoadRandomNameFiles(RandomNameChoices());
  return true;
}

bool LoadConfigAndProject() {
  cEditConfig& config = EditorConfig();
  config = cEditConfig();
  config.LoadAtStartup();
  const char* configPath = ProjectPaths[kPathEditConfig];
  if (WasNotReadWhole(configPath))
    WriteReportECBox("%s の読み込みに失敗しました！\n%s\n設定は初期値で始めます。", configPath,
                     LoadFailureReason(configPath).c_str());
  if (LoadProject()) return true;
  if (bNewerFile)
    ErrorBoxF("%s", "プロジェクトのロードに失敗しました！");
  else
    ErrorBoxF("%s", "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
  // Nothing is written: once the project is repaired it opens again on the designer's stage.
  return false;
}

int LoadProject() {
  if (!LoadList(CommonVariableList(), kPathGValInfo)) return 0;
  FitGValInfoList(CommonVariableList());
  if (!ProjectDatabase().LoadFiles()) return 0;
  RefreshProjectContext();
  if (!LoadRecord(CurrentSystem(), kPathSystem)) return 0;
  const int systemFileVersion = nFileVersion;
  RefreshProjectContext();
  LoadTestPlaySettings(systemFileVersion);
  const cSystem& system = CurrentSystem();
  const auto red = static_cast<unsigned char>(system.m_byTransparentR);
  const auto green = static_cast<unsigned char>(system.m_byTransparentG);
  const auto blue = static_cast<unsigned char>(system.m_byTransparentB);
  SetTransColor(EditorTransColor(red, green, blue));
  if (!LoadDatabaseLists()) return 0;
  LoadStageInside(EditorConfig().m_strDefaultStage);
  if (!LoadList(MoveAITemplates(), kPathMoveAITemplate)) return 0;
  LoadEventPalette();
  if (!LoadList(ActionPalette(), kPathActionPalette)) return 0;
  if (!LoadRecord(ProjectWorldMap(), kPathWorldMap)) return 0;
  if (!LoadRecord(InitialEvent(), kPathStartEvent)) return 0;
  if (!LoadEditorImages(ProjectWorldMap().m_strBackImage, RGB(red, green, blue))) return 0;
  StageEdit().m_bStageOpen = 0;
  StageEdit().m_strStagePath.clear();
  return 1;
}

int ReopenLastStage(const std::string& path) {
  STAGE_EDIT& edit = StageEdit();
  edit.m_bStageOpen = 0;
  edit.m_strStagePath.clear();
  gUnopenedLastStage.clear();
  if (path.empty()) return 0;
  if (LoadStageInside(path)) {
    edit.m_bStageOpen = 1;
    edit.m_strStagePath = path;
    return 1;
  }
  ProjectStage().ResetToDefault();
  // A stage that is there but could not be opened is named, and kept as the last stage; one
  // that is gone is let go with its report line.
  if (PathExists(path)) {
    std::string reason =
        IsProjectMediaPath(path) ? LoadFailureReason(path) : std::string("プロジェクトのフォルダの外にあるファイルです。");
    ErrorBoxF("前回のステージ %s を開けませんでした！\n%s\nステージを開かずに始めます。", path.c_str(), reason.c_str());
    gUnopenedLastStage = path;
  }
  return 0;
}

const std::string& UnopenedLastStage() { return gUnopenedLastStage; }
