/*
 * Runs the option menu as a fade in, a menu and a fade out. Init collects the visible entries and
 * creates the surface on which DrawWindow paints the whole window. DrawScreen copies that surface
 * and repaints it only when m_bDirty is set, so code that alters a shown value must set the flag.
 * Choose moves along the rows, and Change edits one value through m_pValue, which points straight
 * into the shared options. Edits take effect at once, a cancel puts the previous value back, and
 * the file is written only when the fade out has ended.
 */
#include "game/scenes/option/cOptionScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/screen_fade.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/sound/game_music.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/user/cOption.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/records/cSystem.h"
#include "shared/util/text_util.h"

#include <algorithm>

namespace {

constexpr int kCursorImage = 11;
constexpr int kListX = 48;
constexpr int kListY = 96;
constexpr int kRowHeight = 16;
constexpr int kOptionMusic = 4;  // scene music and title command of the options
constexpr int kTitleOptionCommand = 2;

DD_SURFACE* CursorSheet() { return g_DD.lpImages ? &g_DD.lpImages[kCursorImage] : nullptr; }

// An index outside the list gives an empty text, so a short command list in the project leaves a
// blank and not a bad access.
const char* CommandText(const VECTOR_CLASS<cCmd>& list, int index) {
  if (index < 0 || index >= list.count()) return "";
  return list[static_cast<std::size_t>(index)].m_strText.c_str();
}

}  // namespace

// Passes a changed value on to the sound side. Entries other than music and volume have nothing to
// apply.
void ApplyOption(int entry) {
  cOption& option = GameOption();
  if (entry == cOptionScene::kMusic) ApplyMusicOption();
  if (entry == cOptionScene::kVolume) SetAllSeVolume(option.GetSeVolume());
}

cOptionScene::cOptionScene() {
  m_Handlers = {[this] { FadeIn(); }, [this] { OptionMenu(); }, [this] { Exit(); }};
}

cOptionScene::~cOptionScene() { DDReleaseSurface(&m_sdWindow); }

void cOptionScene::Init() {
  const cSystem& system = CurrentSystem();
  // Both lists are tested because the same index reads from each of them.
  if (system.m_Bgm.count() > kOptionMusic && system.m_BgmLoop.count() > kOptionMusic)
    SceneManager().RequestBgm(system.m_Bgm[kOptionMusic], system.m_BgmLoop[kOptionMusic], kOptionMusic);
  GameCursor().Reset();
  // The file may hold any number: the values are brought into their ranges before use.
  cOption& option = GameOption();
  option.m_bMusicOn = std::clamp(option.m_bMusicOn, 0, 1);
  option.m_nSeVolume = std::clamp(option.m_nSeVolume, 0, 10);
  // Keeps the command numbers of the visible rows: if command 0 of three is hidden, row 0 stands
  // for command 1.
  m_Entries.clear();
  const VECTOR_CLASS<cCmd>& commands = system.m_OptionMenu;
  for (int i = 0; i < commands.count(); ++i)
    if (commands[static_cast<std::size_t>(i)].m_bShow) m_Entries.push_back(i);
  // The list is never left empty, since Choose clamps its row to 0 up to count - 1.
  if (m_Entries.empty()) m_Entries.push_back(0);
  TintWindowImage(system.m_nWindowColor, system.m_nWindowBrightness, 255);
  // A failure is only reported. The drawing methods test the surface, so the menu still runs, with
  // just the cursor on black.
  if (!DDCreateSurface(&m_sdWindow, 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0))
    WriteReport("%s", "option window: the work surface cannot be created");
  m_bDirty = true;
  m_nSub = kEnter;
}

void cOptionScene::DrawWindow() {
  if (!m_sdWindow.lpDT) return;
  const cSystem& system = CurrentSystem();
  const cOption& option = GameOption();
  Font& font = g_Fonts[2];
  ClearRect(&m_sdWindow, 0, 0, 640, 480, 0);
  font.DrawBox(&m_sdWindow, 1, 1, 638, 478);
  const char* title = CommandText(system.m_TitleMenu, kTitleOptionCommand);
  // Centred at 8 pixels a character: a title of 10 characters starts at 320 - 80 = 240.
  font.DrawText(&m_sdWindow, 320 - CountTextChars(title) * 16 / 2, 32, title);
  for (std::size_t i = 0; i < m_Entries.size(); ++i) {
    int y = kListY + kRowHeight * static_cast<int>(i);
    font.DrawText(&m_sdWindow, 64, y, CommandText(system.m_OptionMenu, m_Entries[i]));
    if (m_Entries[i] == kMusic)
      font.DrawText(&m_sdWindow, 208, y, option.m_bMusicOn ? "ON" : "OFF");
    else if (m_Entries[i] == kVolume)
      font.DrawTextF(&m_sdWindow, 208, y, "%d", option.m_nSeVolume);
  }
  m_bDirty = false;
}

void cOptionScene::DrawScreen() {
  if (m_bDirty) DrawWindow();
  DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
  if (m_sdWindow.lpDT) DDBltFast(&g_DD.sdBackBuffer, 0, 0, 640, 480, &m_sdWindow, 0, 0, 1);
}

void cOptionScene::FadeIn() {
  DrawScreen();
  if (DDFadeIn(SceneManager().m_nFadeStep)) m_nState = kMenu;
}

void cOptionScene::OptionMenu() {
  switch (m_nSub) {
    case kEnter:
      *GameCursor().m_pCurrent = CURSOR_ENTRY{0, 0, kListX, kListY};
      m_nSub = kChoose;
      [[fallthrough]];
    case kChoose:
      Choose();
      break;
    case kChange:
      Change();
      break;
    default:
      m_nSub = kEnter;
      break;
  }
}

// Expects kMusic or kVolume, as any other entry would edit the volume. The pushed cursor entry
// leaves the list row beneath it, where Change finds the position to draw at.
void cOptionScene::StartChange(int entry) {
  cOption& option = GameOption();
  m_nEntry = entry;
  m_pValue = entry == kMusic ? &option.m_bMusicOn : &option.m_nSeVolume;
  m_nMin = 0;
  m_nMax = entry == kMusic ? 1 : 10;
  m_nPrevious = *m_pValue;
  GameCursor().Push(1);
  m_nSub = kChange;
}

void cOptionScene::Choose() {
  INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  int count = static_cast<int>(m_Entries.size());
  // All rows are visible at once, so the list never scrolls and the offset need not outlive the
  // call.
  int offset = 0;
  cursor.MoveList(input.m_wDir, 1, offset, kListY, kRowHeight, kListX, count, count, 0, nullptr);
  PlayMoveSe(input.m_wDir, 2, 0);
  if (input.m_wButton & 1) {
    SendPlaySE(1);
    int entry = m_Entries[static_cast<std::size_t>(std::clamp(cursor.m_pCurrent->nRow, 0, count - 1))];
    if (entry == kMusic || entry == kVolume) {
      StartChange(entry);
    } else if (entry == kReturn) {
      SceneManager().m_nNextScene = kSceneTitle;
      m_nState = kExit;
    }
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    SceneManager().m_nNextScene = kSceneTitle;
    m_nState = kExit;
    return;
  }
  DrawScreen();
  DDBltFast(&g_DD.sdBackBuffer, cursor.m_pCurrent->x, cursor.m_pCurrent->y, 16, 16, CursorSheet(), 64, 0, 1);
}

void cOptionScene::Change() {
  INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  // Up wins when both directions are held.
  int step = (input.m_wDir & kDirUp) ? 1 : (input.m_wDir & kDirDown) ? -1 : 0;
  if (step != 0) {
    *m_pValue = std::clamp(*m_pValue + step, m_nMin, m_nMax);
    // Applied with each step, so the player hears the new setting while still choosing.
    ApplyOption(m_nEntry);
    m_bDirty = true;
  }
  if (input.m_wButton & 1) {
    SendPlaySE(1);
    cursor.Pop(1);
    m_nSub = kChoose;
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    *m_pValue = m_nPrevious;
    // The old value has to be applied again, because the steps before the cancel were already in
    // effect.
    ApplyOption(m_nEntry);
    cursor.Pop(1);
    m_nSub = kChoose;
    m_bDirty = true;
    return;
  }
  DrawScreen();
  // The first cursor marks the row in the list and the second, at 192, stands just left of the
  // value drawn at 208.
  const CURSOR_ENTRY& entry = cursor.m_pPrevious ? *cursor.m_pPrevious : *cursor.m_pCurrent;
  DDBltFast(&g_DD.sdBackBuffer, entry.x, entry.y, 16, 16, CursorSheet(), 64, 0, 1);
  DDBltFast(&g_DD.sdBackBuffer, 192, entry.y, 16, 16, CursorSheet(), 64, 0, 1);
}

void cOptionScene::Exit() {
  DrawScreen();
  // Until the fade is over each call ends here, so the save and the scene change below run once.
  if (!DDFadeOut(SceneManager().m_nFadeStep)) return;
  DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
  // A failed save is reported but does not hold up the return to the title; the options in memory
  // stay as chosen.
  if (!GameOption().SaveFile(ProjectPaths[kPathOption]))
    WriteReport("%s : the options could not be saved", ProjectPaths[kPathOption]);
  GameCursor().Reset();
  SCENE_MANAGER& scenes = SceneManager();
  scenes.m_nScene = kSceneTitle;
  scenes.m_nPrevScene = kSceneOption;
}
