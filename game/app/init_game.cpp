// InitGame: the project and the services in their fixed order.

#include "game/app/game_start.h"

#include "game/app/VIEW_MAIN.h"
#include "game/app/game_data.h"
#include "game/core/SystemIniSettings.h"
#include "game/core/editor_notice.h"
#include "game/input/INPUT_CLASS.h"
#include "game/input/KeyConfig.h"
#include "game/render/DD_CONTEXT.h"
#include "game/rules/party/save_slots.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/render/chara_textures.h"
#include "game/render/display_report.h"
#include "game/render/renderer_device.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/battle/cBattleScene.h"
#include "game/sound/game_music.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/user/cOption.h"
#include "game/user/cWindowInfo.h"
#include "platform/core/window_table.h"
#include "platform/sys/clock.h"
#include "platform/sys/crt_rand.h"
#include "shared/boxes/message_box.h"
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
#include "shared/vocabulary/font_names.h"

#include <cstring>

HWND hWndMain = nullptr;
BYTE bGameRunning = 0;
int bWindowed = 1;
int nColorBits = 32;

namespace {

DD_SURFACE gImages[kImageCount];

constexpr const char* kLoadFailed = "%s のロードに失敗！";
// The desktop of this system always reports 32 bits per pixel.
constexpr int kDesktopBits = 32;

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

bool ReadDisplaySettings() {
  SystemIniSettings& settings = GameIniSettings();
  std::vector<SystemIniKey> keys = SystemIniKeysFrom(CurrentSystem().m_Ini);
  settings = SystemIniSettings();
  SetSystemIniDefaults(settings, keys);
  if (!LoadSystemIni("System.ini", settings, keys)) SetSystemIniDefaults(settings, keys);
  DisplayTiming& timing = GameDisplayTiming();
  timing = DeriveDisplayTiming(settings);
  bWindowed = timing.windowed ? 1 : 0;
  std::string refused = CheckColorDepth(settings, timing.windowed, kDesktopBits);
  if (!refused.empty()) {
    ErrorBox(refused.c_str());
    return false;
  }
  nColorBits = settings.Color;
  SceneManager().SetFrameRate(timing.frameRate);
  return true;
}

bool StartRenderer(HWND window) {
  MainView().Setup(0, nullptr, nullptr);
  hWndMain = window;
  const SystemIniSettings& settings = GameIniSettings();
  if (!DDInit(window, 640, 480, nColorBits, settings.VSync != 0, bWindowed != 0, gImages, ImageTable,
              kImageCount)) {
    ECSP("DDInit失敗");
    return false;
  }
  if (lpDTCon)
    lpDTCon->strTextureFailure =
        "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。";
  for (int slot = 13; slot <= 43; slot += 2) gImages[slot].lpMirror = &gImages[slot - 1];
  return true;
}

// Places the window from "user_data\Window.dat"; answers the show command to use.
int PlaceWindow(int showCommand) {
  if (!bWindowed) return showCommand;
  cWindowInfo info;
  if (!info.LoadFile(ProjectPaths[kPathWindow])) return showCommand;
  VIEW_MAIN& view = MainView();
  view.MoveTo(info.m_nX, info.m_nY);
  if (GameIniSettings().WindowMode == 2) view.SetClientSize(info.m_nWidth, info.m_nHeight);
  return info.m_bZoomed ? SW_MAXIMIZE : showCommand;
}

bool LoadPicturesAndFonts() {
  if (!LoadImages(gImages, StartupImages, kStartupImageCount)) return false;
  const cSystem& system = CurrentSystem();
  TintWindowImage(system.m_nWindowColor, system.m_nWindowBrightness, system.m_nWindowAlpha);
  MakeGreyMapChara(&gImages[49]);
  int font = system.m_nFont;
  if (font < 0 || font >= kFontNameCount) {
    WriteReport("font choice %d out of range; the first face is used", font);
    font = 0;
  }
  for (FONT_TABLE& row : FontTable) {
    std::strncpy(row.szFace, FontNames[font], sizeof row.szFace - 1);
    row.szFace[sizeof row.szFace - 1] = '\0';
  }
  if (!CreateFonts(g_Fonts, FontTable, kFontCount)) return false;
  g_Fonts[2].m_bCentre = system.m_bEvenCharSpacing;
  return true;
}

bool StartSound(HWND window) {
  LoadFresh(GameOption(), ProjectPaths[kPathOption]);
  ResetMusicTables();
  StartGameMusic(GameBgm());
  GameSeNames() = BuildSeNames(CurrentSystem(), ProjectDatabase().m_Sounds);
  if (!DS_Init(window, 22050, 8, 1)) {
    ECSP("DS_Init失敗！");
    return false;
  }
  LoadAllSe(GameSeTable(), GameSeNames(), GameOption().GetSeVolume());
  return true;
}

void StartInput() {
  GameInput() = INPUT_CLASS();
  const DisplayTiming& timing = GameDisplayTiming();
  GameInput().SetRepeat(timing.repeatDelay, timing.repeatInterval);
  KeyConfig& config = GameKeyConfig();
  SetDefaultKeyConfig(config);
  if (!LoadKeyConfig(ProjectPaths[kPathKeyConfig], config)) SetDefaultKeyConfig(config);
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
  NumberRecords();
  // Entry 0 of each character list stands for no character: it is never an active unit.
  FriendList()[0].m_nClass = 0;
  EnemyList()[0].m_nClass = 0;
  for (cFriend& unit : FriendList()) unit.ApplyClass(0);
  for (cEnemy& unit : EnemyList()) unit.ApplyClass(0);
  SetCharaListsLoaded(true);
  return true;
}

bool LoadProject() {
  if (!CreateDefaultData(hWndMain)) {
    WriteReportECBox("%s", "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
    return false;
  }
  CreateFolders(ProjectFolders);
  if (bTestPlayMode) LoadTestPlaySettings();
  LoadRandomNames(GameRandomNames());
  if (!ProjectDatabase().LoadFiles()) return false;
  if (!LoadRequiredRecord(CurrentSystem(), kPathSystem)) return false;
  RefreshProjectContext();
  return true;
}

}  // namespace

bool InitGame(int showCommand) {
  crt::srand(timeGetTime());
  InitDataVersionState(1);
  if (!LoadProject() || !ReadDisplaySettings()) return false;
  HWND window = MainView().m_hWnd;
  if (!StartRenderer(window)) return false;
  showCommand = PlaceWindow(showCommand);
  ShowWindow(window, showCommand);
  WriteDisplayReport(1);
  const cSystem& system = CurrentSystem();
  DDSetTransmit(static_cast<BYTE>(system.m_byTransparentR), static_cast<BYTE>(system.m_byTransparentG),
                static_cast<BYTE>(system.m_byTransparentB));
  if (!LoadPicturesAndFonts() || !StartSound(window)) return false;
  StartInput();
  if (!LoadUnitLists()) return false;
  if (!LoadRequiredRecord(ProjectWorldMap(), kPathWorldMap) ||
      !LoadRequiredRecord(GameStartEvent(), kPathStartEvent))
    return false;
  ResetSaveSlotList();
  BuildCharaTextures();
  RegisterBattleScene();
  SetWindowTextA(window, system.m_strGameName.c_str());
  return true;
}
