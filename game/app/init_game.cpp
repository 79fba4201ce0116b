// InitGame: the project and the services in their fixed order.

#include "game/app/game_start.h"

#include "game/app/VIEW_MAIN.h"
#include "game/app/game_data.h"
#include "game/app/last_game.h"
#include "game/app/project_load.h"
#include "game/core/start_phases.h"
#include "game/core/SystemIniSettings.h"
#include "game/input/INPUT_CLASS.h"
#include "game/input/KeyConfig.h"
#include "game/render/DD_CONTEXT.h"
#include "game/rules/party/save_slots.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/render/chara_textures.h"
#include "game/render/display_report.h"
#include "game/render/renderer_device.h"
#include "game/render/screen_tables.h"
#include "game/render/startup_pictures.h"
#include "game/render/surface_create.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/sound/game_music.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/text/GlyphFace.h"
#include "game/user/cOption.h"
#include "game/user/cWindowInfo.h"
#include "platform/audio/ggs4_library.h"
#include "platform/core/window_table.h"
#include "platform/fs/file_io.h"
#include "platform/gamewin/game_window.h"
#include "platform/sys/clock.h"
#include "platform/sys/crt_rand.h"
#include "shared/boxes/message_box.h"
#include "shared/files/data_version.h"
#include "shared/files/file_failure_text.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/font_names.h"

#include <algorithm>
#include <cstring>
#include <thread>

HWND hWndMain = nullptr;
BYTE bGameRunning = 0;
int bWindowed = 1;
int nColorBits = 32;

namespace {

DD_SURFACE gImages[kImageCount];

constexpr const char* kSystemIniFailed =
    "System.ini の読み込みに失敗しました！\nSystem.ini のバージョンが古い可能性があります。";

// The desktop of this system always reports 32 bits per pixel.
constexpr int kDesktopBits = 32;

bool ReadDisplaySettings() {
  SystemIniSettings& settings = GameIniSettings();
  std::vector<SystemIniKey> keys = SystemIniKeysFrom(CurrentSystem().m_Ini);
  settings = SystemIniSettings();
  SetSystemIniDefaults(settings, keys);
  if (!LoadSystemIni("System.ini", settings, keys)) {
    if (LastFileOpenFailure() == FileOpenFailure::TooLarge)
      WriteReportECBox("%s\n%s", kSystemIniFailed, DescribeFileFailure("System.ini", false).c_str());
    else
      WriteReportECBox("%s", kSystemIniFailed);
    SetSystemIniDefaults(settings, keys);
  }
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

// In WindowMode 2 the window gets its sizing frame around the same 640 x 480 client area,
// centred again for the frame's size.
void AddSizingFrame() {
  if (!bWindowed || GameIniSettings().WindowMode != 2) return;
  VIEW_MAIN& view = MainView();
  view.AddStyle(WS_THICKFRAME);
  view.SetClientSize(kGameClientWidth, kGameClientHeight);
  view.CenterOnDesktop();
}

// The work area, and the frame the window layer gives a window of the main view's style, as
// its thickness on each side.
void WorkAreaAndOwnFrame(RECT* area, RECT* frame) {
  SystemParametersInfoA(SPI_GETWORKAREA, 0, area, 0);
  RECT outer{0, 0, 0, 0};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(MainView().m_hWnd, GWL_STYLE)), FALSE, 0);
  *frame = RECT{-outer.left, -outer.top, outer.right, outer.bottom};
}

// Places the window from "user_data\Window.dat"; answers the show command to use. Only the
// resizable window takes the stored size and the maximised state: WindowMode 1 stays at
// 640 x 480. The window manager's frame is known only once the window is shown: until then
// the layer's own frame stands for it, and KeepOnWorkArea mends the place after the show.
int PlaceWindow(int showCommand) {
  if (!bWindowed) return showCommand;
  cWindowInfo info;
  if (!info.LoadPlacement(ProjectPaths[kPathWindow])) return showCommand;
  const bool resizable = GameIniSettings().WindowMode == 2;
  RECT area{}, frame{};
  WorkAreaAndOwnFrame(&area, &frame);
  // A size from another screen, or a damaged file, never opens a window larger than this
  // screen's work area nor smaller than the picture.
  if (resizable)
    info.ClampClientSize(kGameClientWidth, kGameClientHeight,
                         (area.right - area.left) - (frame.left + frame.right),
                         (area.bottom - area.top) - (frame.top + frame.bottom));
  else
    info.m_nWidth = kGameClientWidth, info.m_nHeight = kGameClientHeight;
  const POINT corner = info.PlaceOnArea(frame, area);
  VIEW_MAIN& view = MainView();
  if (!resizable) {
    view.MoveTo(corner.x, corner.y);
    return showCommand;
  }
  view.MoveAndSize(corner.x, corner.y, info.m_nWidth, info.m_nHeight);
  return info.m_bZoomed ? SW_MAXIMIZE : showCommand;
}

// The shown window with the window manager's own frame: one that does not stand whole on the
// work area is made to (smaller, when resizable and too large; then moved the least).
void KeepOnWorkArea(HWND window) {
  if (!bWindowed || IsZoomed(window) || IsIconic(window)) return;
  RECT outer{}, frame{}, area{}, ownFrame{};
  if (!GameWindowFrameRect(&outer, &frame)) return;
  WorkAreaAndOwnFrame(&area, &ownFrame);
  cWindowInfo shown;
  shown.m_nX = outer.left;
  shown.m_nY = outer.top;
  shown.m_nWidth = (outer.right - outer.left) - (frame.left + frame.right);
  shown.m_nHeight = (outer.bottom - outer.top) - (frame.top + frame.bottom);
  if (GameIniSettings().WindowMode == 2) {
    const int width = shown.m_nWidth, height = shown.m_nHeight;
    shown.ClampClientSize(kGameClientWidth, kGameClientHeight, (area.right - area.left) - (frame.left + frame.right),
                          (area.bottom - area.top) - (frame.top + frame.bottom));
    if (shown.m_nWidth != width || shown.m_nHeight != height) MainView().SetClientSize(shown.m_nWidth, shown.m_nHeight);
  }
  const POINT corner = shown.PlaceOnArea(frame, area);
  if (corner.x != outer.left || corner.y != outer.top) GameWindowMoveFrameTo(corner.x, corner.y);
}

// The face of the system's font choice; the first face for a choice out of range.
const char* ChosenFace() {
  int font = CurrentSystem().m_nFont;
  return FontNames[font < 0 || font >= kFontNameCount ? 0 : font];
}

bool LoadPicturesAndFonts() {
  const cSystem& system = CurrentSystem();
  // The title's pictures now; the others decode once the title is on screen, on half the cores,
  // and the class textures are built from them once all are in.
  unsigned workers = std::max(1u, std::thread::hardware_concurrency() / 2);
  if (!BeginStartupPictures(gImages, system.m_nWindowColor, system.m_nWindowBrightness, system.m_nWindowAlpha,
                            workers, BuildCharaTextures))
    return false;
  MarkGameStartPhase("pictures");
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

// The options' sound-effect level at start-up, for the sound effects loaded after it.
int gSeVolume = 0;

bool StartSound(HWND window) {
  LoadFresh(GameOption(), ProjectPaths[kPathOption]);
  ResetMusicTables();
  // The sound font loads while the first frames are drawn; the music starts when it is ready.
  Ggs4LoadInBackground(true);
  StartGameMusic(GameBgm());
  // The sound-effect table: an entry for each name (the system's sounds, then the database's),
  // loaded by LoadGameSoundEffects once the first frame is shown.
  GameSeNames() = BuildSeNames(CurrentSystem(), ProjectDatabase().m_Sounds);
  GameSeTable().clear();
  GameSeTable().resize(GameSeNames().size());
  if (!DS_Init(window, 22050, 8, 1)) {
    ECSP("DS_Init失敗！");
    return false;
  }
  UseSeTables(GameSeTable(), GameSeNames());
  gSeVolume = GameOption().GetSeVolume();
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

}  // namespace

void LoadGameSoundEffects() { LoadPendingSe(gSeVolume); }

bool InitGame(int showCommand) {
  crt::srand(timeGetTime());
  InitDataVersionState(1);
  if (!LoadProjectRecords() || !ReadDisplaySettings()) return false;
  AddSizingFrame();
  // The project's face is looked up while the renderer starts and the pictures load.
  StartFontLookup({ChosenFace()});
  MarkGameStartPhase("records");
  HWND window = MainView().m_hWnd;
  if (!StartRenderer(window)) return false;
  showCommand = PlaceWindow(showCommand);
  ShowWindow(window, showCommand);
  KeepOnWorkArea(window);
  MarkGameStartPhase("window-shown");
  WriteDisplayReport(1);
  const cSystem& system = CurrentSystem();
  DDSetTransmit(static_cast<BYTE>(system.m_byTransparentR), static_cast<BYTE>(system.m_byTransparentG),
                static_cast<BYTE>(system.m_byTransparentB));
  if (!LoadPicturesAndFonts()) return false;
  MarkGameStartPhase("fonts");
  if (!StartSound(window)) return false;
  MarkGameStartPhase("sound");
  StartInput();
  if (!LoadUnitLists()) return false;
  PrepareUnits();
  if (!LoadWorldMapAndStartEvent()) return false;
  GameRecordsLoaded();
  ResetSaveSlotList();
  SetWindowTextA(window, system.m_strGameName.c_str());
  MarkGameStartPhase("init-done");
  return true;
}
