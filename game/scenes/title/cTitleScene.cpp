/*
 * Runs the title screen as four states: fade in, menu, save list and fade out. Init loads the
 * pictures, builds the menu surface and places the shared cursor; after that the handlers draw the
 * screen and decide the next state. Choosing a new game or a slot prepares the party record first,
 * then names the next scene, which Exit makes current once the fade has ended. The menu and the
 * save list share one cursor, so the list works on a pushed entry that is popped on the way back.
 */
#include "game/scenes/title/cTitleScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/screen_fade.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/cSaveFileInfo.h"
#include "game/rules/party/save_slots.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/title/new_game.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/save_slot_list.h"
#include "shared/boxes/message_box.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cSystem.h"

#include <algorithm>

namespace {

constexpr int kTitleImage = 8;
constexpr int kMenuImage = 9;
// The world map scene draws from this same slot, and the destructor here leaves it loaded.
constexpr int kCursorImage = 11;
constexpr int kRowHeight = 32;
constexpr int kListRowHeight = 16;
constexpr D3DCOLOR kBlack = 0xFF000000u;
constexpr D3DCOLOR kMenuShade = 0xB1000000u;  // black at alpha 177

DD_SURFACE* Image(int index) { return g_DD.lpImages ? &g_DD.lpImages[index] : nullptr; }

VECTOR_CLASS<cCmd>& TitleCommands() { return CurrentSystem().m_TitleMenu; }

bool ImageMode() { return CurrentSystem().m_bShowGameModeImage != 0; }

// The save time as one comparable number (year down to millisecond).
long long SaveTimeKey(const SaveTimeStamp& t) {
  // Fixed decimal places make later times larger numbers: hour 7, minute 8, second 9 and 12
  // milliseconds end the key in 070809012.
  long long key = t.wYear;
  for (int part : {t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond}) key = key * 100 + part;
  return key * 1000 + t.wMilliseconds;
}

// The existing slot with the newest save time, or 0.
int NewestSlot(const VECTOR_CLASS<cSaveFileInfo>& lines) {
  int newest = -1;
  // Starting below zero lets an existing slot with an all-zero time win, and the strict comparison
  // below keeps the lower slot on a tie.
  long long best = -1;
  for (int i = 0; i < lines.count(); ++i) {
    const cSaveFileInfo& line = lines[static_cast<std::size_t>(i)];
    if (!line.m_bExists) continue;
    long long key = SaveTimeKey(line.m_SaveTime);
    if (key > best) best = key, newest = i;
  }
  return newest < 0 ? 0 : newest;
}

void Quit() { PostCloseWindow(GetMainWindowHandle()); }

}  // namespace

cTitleScene::cTitleScene(const cEvent& startEvent) : m_StartEvent(startEvent) {
  // The order has to follow the values of the State enum.
  m_Handlers = {[this] { FadeIn(); }, [this] { TitleMenu(); }, [this] { LoadList(); },
                [this] { Exit(); }};
}

cTitleScene::~cTitleScene() {
  DDReleaseSurface(&m_sdMenu);
  if (g_DD.lpImages) {
    DDReleaseSurface(Image(kTitleImage));
    DDReleaseSurface(Image(kMenuImage));
  }
}

void cTitleScene::Init() {
  const cSystem& system = CurrentSystem();
  RememberDatabaseFriends();
  if (system.m_Bgm.count() > 0 && system.m_BgmLoop.count() > 0)
    SceneManager().RequestBgm(system.m_Bgm[0], system.m_BgmLoop[0], 0);
  static const int kImages[] = {kTitleImage, kMenuImage};
  if (!g_DD.lpImages || !LoadImages(g_DD.lpImages, kImages, 2)) {
    Quit();
    return;
  }
  TintWindowImage(system.m_nWindowColor, system.m_nWindowBrightness, system.m_nWindowAlpha);
  m_nMenuX = LayoutTitle[0].x;
  m_nMenuY = LayoutTitle[0].y;
  // The surface keeps 32 pixels for the cursor left of the picture, so 288 rather than 320 centres
  // the picture: at width 200 the menu starts at 188 and the picture covers 220 to 420.
  if (ImageMode()) m_nMenuX = 288 - Image(kMenuImage)->nWidth / 2;
  if (!BuildMenuWindow()) {
    Quit();
    return;
  }
  CURSOR_CLASS& cursor = GameCursor();
  cursor.Reset();
  int& choice = SceneManager().m_nTitleChoice;
  if (choice < 0 || choice >= TitleCommands().count()) choice = 0;
  // m_nTitleChoice holds a command index, which differs from the row once a command before it is
  // hidden.
  int row = TitleCommands().empty() ? 0 : cCmd::GetCursorPos(choice, TitleCommands());
  cursor.m_pCurrent->nRow = row;
  cursor.m_pCurrent->x = m_nMenuX;
  cursor.m_pCurrent->y = m_nMenuY + kRowHeight * row;
}

// In image mode the menu picture must be loaded first, since the width comes from it. Four shown
// commands give a height of 130; DrawScreen insets the framed box by one pixel on each side, which
// makes it 128, exactly four rows.
bool cTitleScene::BuildMenuWindow() {
  const VECTOR_CLASS<cCmd>& commands = TitleCommands();
  int count = cCmd::GetEnableCount(commands);
  m_nMenuHeight = count * kRowHeight + 2;
  if (ImageMode())
    m_nMenuWidth = Image(kMenuImage)->nWidth + 32;
  else
    m_nMenuWidth = std::max(0, cCmd::GetLongestShown(commands)) * 16 + 64;
  DDReleaseSurface(&m_sdMenu);
  m_bMenuDirty = true;
  return DDCreateSurface(&m_sdMenu, m_nMenuWidth, m_nMenuHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
}

void cTitleScene::DrawMenuWindow() {
  const VECTOR_CLASS<cCmd>& commands = TitleCommands();
  // In text mode the surface holds only the texts: the framed window under them is drawn on the
  // screen (a translucent skin drawn into a transparent surface would lose its colour, and the
  // frame lies one pixel outside the box).
  ClearRect(&m_sdMenu, 0, 0, m_nMenuWidth, m_nMenuHeight, ImageMode() ? kMenuShade : 0);
  int row = 0;
  for (int i = 0; i < commands.count(); ++i) {
    const cCmd& command = commands[static_cast<std::size_t>(i)];
    if (!command.m_bShow) continue;
    // Shown commands close up on the surface, while the picture keeps a strip per command: with
    // command 1 hidden, command 2 is copied from y 64 to y 32.
    if (ImageMode())
      DDBltFast(&m_sdMenu, 32, kRowHeight * row, Image(kMenuImage)->nWidth, kRowHeight, Image(kMenuImage), 0,
                kRowHeight * i, 1);
    else
      g_Fonts[2].DrawText(&m_sdMenu, 32, kRowHeight * row, command.m_strText.c_str());
    ++row;
  }
  m_bMenuDirty = false;
}

void cTitleScene::DrawScreen() {
  DD_SURFACE* screen = &g_DD.sdBackBuffer;
  DDBltFast(screen, 0, 0, 640, 480, Image(kTitleImage), 0, 0, 0);
  if (!m_sdMenu.lpDT) return;
  if (m_bMenuDirty) DrawMenuWindow();
  if (!ImageMode()) g_Fonts[2].DrawBox(screen, m_nMenuX + 1, m_nMenuY + 1, m_nMenuWidth - 2, m_nMenuHeight - 2);
  DDBltFast(screen, m_nMenuX, m_nMenuY, m_nMenuWidth, m_nMenuHeight, &m_sdMenu, 0, 0, 1);
}

void cTitleScene::FadeIn() {
  DrawScreen();
  if (DDFadeIn(SceneManager().m_nFadeStep)) m_nState = kMenu;
}

void cTitleScene::TitleMenu() {
  INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  int count = cCmd::GetEnableCount(TitleCommands());
  int offset = 0;
  // The offset is a throwaway zero, as the menu shows all its rows and has nothing to scroll.
  cursor.MoveList(input.m_wDir, 1, offset, m_nMenuY, kRowHeight, m_nMenuX, count, count, 0, nullptr);
  PlayMoveSe(input.m_wDir, 2, 0);
  if (!(input.m_wButton & 1)) {
    DrawScreen();
    DDBltFast(&g_DD.sdBackBuffer, cursor.m_pCurrent->x, cursor.m_pCurrent->y, 32, 32, Image(kCursorImage), 0, 0, 1);
    return;
  }
  SendPlaySE(1);
  int command = cCmd::GetCmdNum(cursor.m_pCurrent->nRow, TitleCommands());
  if (command < 0) return;
  SCENE_MANAGER& scenes = SceneManager();
  scenes.m_nTitleChoice = command;
  switch (command) {
    case kNewGame:
      // The whole reset and the opening page run within this call, before the fade-out starts.
      StartNewGame(m_StartEvent);
      scenes.m_nNextScene = kSceneReady;
      m_nState = kExit;
      break;
    case kContinue:
      // Keeps the menu's cursor entry below the list's, for LoadList to pop on cancel.
      cursor.Push(0);
      m_bListEntered = false;
      m_nState = kLoadList;
      break;
    case kOption:
      scenes.m_nNextScene = kSceneOption;
      m_nState = kExit;
      break;
    case kQuit:
      Quit();
      break;
    default:
      break;
  }
}

// Runs once per visit to the list, guarded by m_bListEntered, because a repeat would throw the
// cursor back to the newest slot. The scan must come before NewestSlot reads the lines.
void cTitleScene::EnterLoadList() {
  CURSOR_CLASS& cursor = GameCursor();
  *cursor.m_pCurrent = CURSOR_ENTRY{};
  m_nListFirst = 0;
  VECTOR_CLASS<cSaveFileInfo>& lines = SaveSlotList();
  ScanSaveSlots(lines);
  int row = NewestSlot(lines);
  cursor.m_pCurrent->nRow = row;
  if (row >= kMaxListRows) m_nListFirst = row - 11;
  m_bListEntered = true;
}

void cTitleScene::DecideSlot(int slot) {
  const VECTOR_CLASS<cSaveFileInfo>& lines = SaveSlotList();
  if (slot < 0 || slot >= lines.count() || !lines[static_cast<std::size_t>(slot)].m_bExists) {
    SendPlaySE(3);
    return;
  }
  SendPlaySE(1);
  if (!LoadGameFromSlot(slot)) {
    // The file went away or was damaged since the scan: the old party stays and so does the title.
    ErrorBoxF("%s が読み込めません！", MakeSaveFileName(slot).c_str());
    // Refreshes the list in place; m_bListEntered stays set, so the cursor is not sent back to the
    // newest slot.
    ScanSaveSlots(SaveSlotList());
    return;
  }
  cParty& party = GameParty();
  party.m_nLastSaveSlot = slot;
  // Init tinted the window skin with the system's colour; a loaded party brings its own.
  TintWindowImage(party.m_nWindowColor, party.m_nWindowBrightness, party.m_nWindowAlpha);
  SceneManager().m_nNextScene = kSceneReady;
  m_nState = kExit;
}

void cTitleScene::LoadList() {
  if (!m_bListEntered) EnterLoadList();
  INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  int total = SaveSlotList().count();
  m_nListRows = std::min(total, kMaxListRows);
  const LAYOUT_POINT& at = LayoutTitle[1];
  cursor.MoveList(input.m_wDir, 1, m_nListFirst, at.y + kListRowHeight, kListRowHeight, at.x, m_nListRows,
                  total, 0, nullptr);
  PlayMoveSe(input.m_wDir, 2, 0);
  if (input.m_wButton & 1) {
    // The row counts from the first slot, not from the first shown line, so it serves as the slot
    // number.
    DecideSlot(cursor.m_pCurrent->nRow);
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    cursor.Pop(1);
    // Makes the next visit to the list scan the files again.
    m_bListEntered = false;
    m_nState = kMenu;
    return;
  }
  DrawScreen();
  DrawSaveSlotList(&g_DD.sdBackBuffer, at.x, at.y, SaveSlotList(), m_nListFirst, m_nListRows);
  DDBltFast(&g_DD.sdBackBuffer, cursor.m_pCurrent->x, cursor.m_pCurrent->y, 16, 16, Image(kCursorImage), 64, 0, 1);
}

void cTitleScene::Exit() {
  DrawScreen();
  // Until the fade reports its end, the title stays the current scene and is redrawn on the next
  // call.
  if (!DDFadeOut(SceneManager().m_nFadeStep)) return;
  DDClear(&g_DD.sdBackBuffer, kBlack);
  GameCursor().Reset();
  SCENE_MANAGER& scenes = SceneManager();
  scenes.m_nScene = scenes.m_nNextScene;
  scenes.m_nPrevScene = kSceneTitle;
}
