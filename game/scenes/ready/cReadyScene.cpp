/*
 * Runs the camp screen as a table of states, where a handler reads the input and then either
 * changes state or draws the picture. Main-menu command n starts state n + 2 at sub-state 0 with
 * one more cursor entry on the stack, and the way back pops the stack down to the menu's own
 * entry. The cursor and the party are shared with the rest of the game, so pushes and pops must
 * balance and edits to party settings take effect at once. Leaving for another scene means setting
 * the next scene and entering the exit state, which fades out before it hands over.
 */
#include "game/scenes/ready/cReadyScene.h"

#include "game/core/editor_notice.h"
#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/draw_batch.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/screen_fade.h"
#include "game/render/surface_list.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/ready/cursor_moves.h"
#include "game/scenes/scene_ops.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "game/windows/status_panel.h"
#include "game/windows/unit_icon.h"
#include "shared/containers/bad_index.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cFriend.h"
#include "shared/records/cPtVal.h"
#include "shared/records/cSystem.h"
#include "shared/records/cTestPlay.h"
#include "shared/records/project_objects.h"

#include <algorithm>

namespace {

constexpr int kMenuX = 64;
constexpr int kMenuY = 192;
constexpr int kBackImage = 3;
constexpr int kChipImage = 47;
constexpr int kSkinImage = 6;
constexpr int kCursorImage = 11;
// Index into the ready menu, not a state: 9 + 2 gives kReadyTraining, 11.
constexpr int kTrainingCommand = 9;

DD_SURFACE* Back() { return &g_DD.sdBackBuffer; }

// Gives null while the image table is missing or when the index lies outside it, so callers that
// use the surface themselves test it first.
DD_SURFACE* Image(int index) {
  if (!g_DD.lpImages || index < 0 || index >= g_DD.nImageCount) return nullptr;
  return &g_DD.lpImages[index];
}

void Se(int number) { SendPlaySE(number); }

// Null when the system's index is outside the list, for example -1. Init then loads no picture and
// DrawScene leaves the plain gray fill.
const cEdBack* ReadyBackground() {
  const VECTOR_CLASS<cEdBack>& backs = ProjectDatabase().m_Backs;
  int index = CurrentSystem().m_nReadyBack;
  if (index < 0 || index >= backs.count()) return nullptr;
  return &backs[static_cast<std::size_t>(index)];
}

const cPtVal* PartyVariable(int index) {
  const VECTOR_CLASS<cPtVal>& vars = ProjectDatabase().m_PartyVals;
  if (index < 0 || index >= vars.count()) return nullptr;
  return &vars[static_cast<std::size_t>(index)];
}

// Counts digits without the sign: 255 goes to 25 and then 2, which gives 3, and 0 gives 1. The
// value is widened before it is negated because the lowest int has no positive counterpart in int.
int DigitCount(int value) {
  int digits = 1;
  for (long long v = value < 0 ? -static_cast<long long>(value) : value; v >= 10; v /= 10) ++digits;
  return digits;
}

// The window image holds the tint itself, so a change to one of these three party settings is not
// seen until this has run.
void RebuildSkin() {
  const cParty& party = GameParty();
  TintWindowImage(party.m_nWindowColor, party.m_nWindowBrightness, party.m_nWindowAlpha);
}

}  // namespace

// A function-local static, made on the first call and kept until the program ends, so its contents
// do not depend on the life of a scene object.
CURSOR_CLASS& TrainingCursorCopy() {
  static CURSOR_CLASS copy;
  return copy;
}

// m_Cursor is a reference to the game's cursor, not a copy. The handlers capture this, so they are
// valid only as long as the object stays where it is. Hiring and reviving share Scout and differ
// just in its argument.
cReadyScene::cReadyScene() : m_Cursor(GameCursor()) {
  m_Handlers.resize(kReadyStateCount);
  m_Handlers[kReadyFadeIn] = [this] { FadeIn(); };
  m_Handlers[kReadyMenu] = [this] { MainMenu(); };
  m_Handlers[kReadyStatus] = [this] { Status(); };
  m_Handlers[kReadyStock] = [this] { Stock(); };
  m_Handlers[kReadyShop] = [this] { Shop(); };
  m_Handlers[kReadyLeader] = [this] { Leader(); };
  m_Handlers[kReadyScout] = [this] { Scout(false); };
  m_Handlers[kReadyRevive] = [this] { Scout(true); };
  m_Handlers[kReadyDismiss] = [this] { Dismiss(); };
  m_Handlers[kReadySave] = [this] { Save(); };
  m_Handlers[kReadyMove] = [this] { Move(); };
  m_Handlers[kReadyTraining] = [this] { Training(); };
  m_Handlers[kReadyConfig] = [this] { Config(); };
  m_Handlers[kReadyHelp] = [this] { Help(); };
  m_Handlers[kReadyQuit] = [this] { Quit(); };
  m_Handlers[kReadyExit] = [this] { Exit(); };
  m_SkillMenu.m_DrawBack = [this] { DrawScene(false, false); };
  // -1 matches no entry of ReadyState; Exit puts the same value back when the scene is done.
  m_nState = -1;
}

cReadyScene::~cReadyScene() {
  if (DD_SURFACE* chips = Image(kChipImage)) DDReleaseSurface(chips);
  if (DD_SURFACE* back = Image(kBackImage)) DDReleaseSurface(back);
}

// Compares the scroll position before and after the frame, since the background is drawn, and may
// move, inside RunFrame. The result feeds WaitsForInputOnly.
void cReadyScene::Main() {
  const double x = m_BackScroll.m_dX, y = m_BackScroll.m_dY;
  RunFrame(0);
  m_bBackMoved = m_BackScroll.m_dX != x || m_BackScroll.m_dY != y;
}

bool cReadyScene::WaitsForInputOnly() const { return m_nState == kReadyMenu && !m_bBackMoved; }

void cReadyScene::Init() {
  const cParty& party = GameParty();
  const cSystem& system = CurrentSystem();
  // Entry 1 of both music lists belongs to this scene. A list with fewer than two entries gives 0
  // instead of being read past its end.
  int music = party.m_Bgm.count() > 1 ? party.m_Bgm[1] : 0;
  BYTE flag = system.m_BgmLoop.count() > 1 ? system.m_BgmLoop[1] : 0;
  SceneManager().RequestBgm(music, flag, 1);
  const int chips[1] = {kChipImage};
  if (!g_DD.lpImages || !LoadImages(g_DD.lpImages, chips, 1)) {
    CloseMainWindow(CloseStyle::PostClose);
  }
  if (const cEdBack* back = ReadyBackground()) LoadPicture(kBackImage, *back);
  // The scene works on its own copy, so showing the training command below does not alter the
  // system record.
  m_ReadyMenu = system.m_ReadyMenu;
  // The count must exceed 9 before entry 9 is touched. Only the settings 1 and 2 force the command
  // to show; with others the menu's own flag stands.
  if (bTestPlayMode && m_ReadyMenu.count() > kTrainingCommand) {
    int setting = ProjectTestPlay().m_nTraining;
    if (setting == 1 || setting == 2) m_ReadyMenu[kTrainingCommand].m_bShow = 1;
  }
  // Members come back to camp standing and without what the last map left on them.
  for (cFriend& unit : PartyMembers()) {
    unit.m_bDown = 0;
    ResetMapState(unit);
  }
  m_Cursor.Reset();
}

void cReadyScene::DrawScene(bool menu, bool line) {
  // The fill covers the whole 640 x 480 screen first, so nothing of the previous frame remains
  // where no background is drawn. The menu, the grid and the line then go on top in that order.
  DDFillRect(Back(), 0, 0, 640, 480, 0xFF505050u);
  if (const cEdBack* back = ReadyBackground()) m_BackScroll.Draw(Back(), Image(kBackImage), *back);
  if (menu) {
    cCmd::DrawMenu(Back(), kMenuX, kMenuY, m_ReadyMenu, 1);
    DrawPartyGrid(Back(), kGridX, kGridY, 0);
  }
  if (line) DrawPtValLine(Back(), 16, 460);
}

void cReadyScene::DrawCursor(int x, int y) { DrawMark(Back(), x, y, 64, 0); }

void cReadyScene::DrawMemoryMark(int x, int y) { DrawMark(Back(), x, y, 80, 0); }

void cReadyScene::DrawGridCursor(int x, int y) {
  if (DD_SURFACE* sheet = Image(kCursorImage)) DDBltFast(Back(), x, y, 32, 32, sheet, 0, 32, 1);
}

void cReadyScene::DrawBracket(int x, int y, int width, int height) {
  DD_SURFACE* sheet = Image(kCursorImage);
  if (!sheet) return;
  // Sides under 32 are raised to 32 so that the four 16-pixel corners never overlap. At x 50 with
  // width 100 the right corners start at 50 + 100 - 16 = 134 and end at 150.
  const int right = x + std::max(width, 32) - 16, bottom = y + std::max(height, 32) - 16;
  DDBltFast(Back(), x, y, 16, 16, sheet, 0, 32, 1);
  DDBltFast(Back(), right, y, 16, 16, sheet, 16, 32, 1);
  DDBltFast(Back(), x, bottom, 16, 16, sheet, 0, 48, 1);
  DDBltFast(Back(), right, bottom, 16, 16, sheet, 16, 48, 1);
}

void cReadyScene::DrawCursorAtTop() { DrawCursor(m_Cursor.m_pCurrent->x, m_Cursor.m_pCurrent->y); }

void cReadyScene::FadeIn() {
  DrawScene(true, true);
  // Init has reset the cursor, so the mark is drawn at the menu's first row without asking the
  // stack.
  DrawCursor(kMenuX, kMenuY);
  if (DDFadeIn(SceneManager().m_nFadeStep)) m_nState = kReadyMenu;
}

void cReadyScene::Exit() {
  DrawScene(true, true);
  // The scene is redrawn on each frame until the fade reports its end; the hand-over below happens
  // once, on that last frame.
  if (!DDFadeOut(SceneManager().m_nFadeStep)) return;
  DDClear(Back(), 0xFF000000u);
  SCENE_MANAGER& manager = SceneManager();
  manager.m_nScene = manager.m_nNextScene;
  manager.m_nPrevScene = kSceneReady;
  m_nState = -1;
}

void cReadyScene::Enter(int sub) {
  m_nSub = sub;
  // The depth is noted before the sub-state pushes anything of its own, which is what lets BackTo
  // drop those entries later. Numbers outside the 24 places are entered but not remembered.
  if (sub >= 0 && sub < 24) m_nCursorDepth[sub] = m_Cursor.m_Stack.count();
}

void cReadyScene::BackTo(int sub) {
  // A sub-state that was never entered has depth 0, and the floor of 1 keeps the main menu's entry
  // in place. With a noted depth of 2 and four entries on the stack, two are popped.
  int depth = sub >= 0 && sub < 24 ? m_nCursorDepth[sub] : 1;
  while (m_Cursor.m_Stack.count() > std::max(1, depth)) m_Cursor.Pop(1);
  m_nSub = sub;
}

// The bottom entry is the main menu's own, so the cursor reappears on the command that was chosen.
// Extra entries a state has pushed need no separate clean-up.
void cReadyScene::ToMainMenu() {
  while (m_Cursor.m_Stack.count() > 1) m_Cursor.Pop(1);
  m_nState = kReadyMenu;
  m_nSub = 0;
}

bool cReadyScene::CancelTo(int sub) {
  if (!(GameInput().m_wButton & kBtnX)) return false;
  Se(2);
  BackTo(sub);
  return true;
}

bool cReadyScene::CancelToMainMenu() {
  if (!(GameInput().m_wButton & kBtnX)) return false;
  Se(2);
  ToMainMenu();
  return true;
}

bool cReadyScene::CancelMarkTo(int sub) {
  if (!(GameInput().m_wButton & kBtnX)) return false;
  Se(2);
  m_Cursor.Pop(2);
  m_nSub = sub;
  return true;
}

// Called once the decide button is known to be pressed. On the first row no sound is played here;
// that is left to the caller, which may still refuse.
bool cReadyScene::DecidedYes(int back) {
  if (m_Cursor.m_pCurrent->nRow == 0) return true;
  Se(1);
  BackTo(back);
  return false;
}

void cReadyScene::MoveGridCell() {
  std::uint16_t directions = GameInput().m_wDir;
  m_Cursor.MoveGrid(directions, kGridX, kGridY, 32, 32, 8, 8);
  if (directions) Se(0);
}

void cReadyScene::DrawMemberGrid(const CURSOR_ENTRY& at) {
  DrawScene(true, true);
  // An empty cell has no member and therefore shows no status window. The grid cursor is drawn
  // last so that it lies over the icons and the mark.
  if (const cFriend* unit = GetMemberAtCell(at.nColumn, at.nRow)) DrawStatus(Back(), 16, 16, *unit, 0);
  if (m_Cursor.m_pPrevious) DrawMemoryMark(m_Cursor.m_pPrevious->x, m_Cursor.m_pPrevious->y);
  DrawGridCursor(at.x, at.y);
}

void cReadyScene::ShowMessage(const std::string& text, int back, int messageSub) {
  m_strMessage = text;
  m_nMessageReturn = back;
  // This entry is the one RunMessage pops. `messageSub` must therefore be a sub-state whose
  // handler calls RunMessage, or the stack stays one entry too deep.
  m_Cursor.Push(0);
  m_nSub = messageSub;
}

bool cReadyScene::RunMessage() {
  // On the frame of the decide press nothing is drawn and the result is true; the sub-state is
  // already the one to return to.
  if (GameInput().m_wButton & kBtnZ) {
    Se(1);
    m_Cursor.Pop(1);
    m_nSub = m_nMessageReturn;
    return true;
  }
  DrawScene(false, false);
  g_Fonts[2].DrawTextBox(Back(), kCentreCoordinate, kCentreCoordinate, 0, 0, m_strMessage.c_str(), 16);
  return false;
}

void cReadyScene::MainMenu() {
  INPUT_CLASS& in = GameInput();
  int rows = cCmd::GetEnableCount(m_ReadyMenu);
  if (MoveMenuRow(m_Cursor, in.m_wDir, kMenuX, kMenuY, rows)) Se(0);
  if (in.m_wButton & kBtnZ) {
    // The cursor row counts shown entries only, so it has to be turned into a command index. With
    // command 1 hidden, row 1 means command 2. A negative result means no command, and the press
    // is ignored.
    int command = cCmd::GetCmdNum(m_Cursor.m_pCurrent->nRow, m_ReadyMenu);
    if (command < 0) return;
    const cParty& party = GameParty();
    // Commands 4 and 5 lead to hiring and reviving, which need at least one unit to offer; with
    // none the menu stays and the refusal sound plays.
    if ((command == 4 && party.m_Scouts.empty()) || (command == 5 && party.m_Fallen.empty())) {
      Se(3);
      return;
    }
    Se(1);
    // Command 3 gives state 5, the leader choice. Sub-state 0 tells the handler that this is its
    // first frame, and the pushed entry gives it a cursor that leaves the menu's row untouched.
    m_nState = command + 2;
    m_nSub = 0;
    m_Cursor.Push(0);
    return;
  }
  // Cancel in the main menu is a shortcut to the world map. Nothing is pushed because Move goes
  // straight on to the exit state.
  if (in.m_wButton & kBtnX) {
    Se(2);
    m_nState = kReadyMove;
    m_nSub = 0;
    return;
  }
  DrawScene(true, true);
  DrawCursorAtTop();
}

void cReadyScene::Leader() {
  INPUT_CLASS& in = GameInput();
  // The first frame moves the new cursor entry onto the top left cell, before input is applied to
  // it.
  if (m_nSub == 0) {
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, kGridX, kGridY};
    m_nSub = 1;
  }
  MoveGridCell();
  const CURSOR_ENTRY& at = *m_Cursor.m_pCurrent;
  if (in.m_wButton & kBtnZ) {
    Se(1);
    if (!GetMemberAtCell(at.nColumn, at.nRow)) {
      Se(3);
      return;
    }
    // The cell becomes a member slot, counted row by row: with eight columns, column 3 of row 2 is
    // slot 3 + 8 * 2 = 19.
    GameParty().SetLeader(at.nColumn + kPartyColumns * at.nRow);
    m_Cursor.Pop(1);
    ToMainMenu();
    return;
  }
  if (CancelToMainMenu()) return;
  DrawMemberGrid(at);
}

// Draws nothing and only names the next scene; the fade starts when the exit state runs.
void cReadyScene::Move() {
  m_nSub = 0;
  SceneManager().m_nNextScene = kSceneWorldMap;
  m_nState = kReadyExit;
}

void cReadyScene::Quit() {
  INPUT_CLASS& in = GameInput();
  // The cursor starts on row 1, the answer that returns to the menu, so a decide press without any
  // movement does not leave for the title.
  if (m_nSub == 0) {
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 1, 240, 0};
    m_nSub = 1;
  }
  std::string text = SystemTerm(19) + "\n" + SystemTerm(20);
  int w = 0, h = 0;
  g_Fonts[2].Measure(text.c_str(), w, h);
  // Two 16-pixel rows centred on the screen height give 224, so the second answer lies at 240.
  int top = (480 - 32) / 2;
  if (MoveMenuRow(m_Cursor, in.m_wDir, 240, top, 2)) Se(0);
  if (in.m_wButton & kBtnZ) {
    Se(1);
    if (m_Cursor.m_pCurrent->nRow == 0) {
      SceneManager().m_nNextScene = kSceneTitle;
      m_nSub = 0;
      m_nState = kReadyExit;
    } else {
      ToMainMenu();
    }
    return;
  }
  if (CancelToMainMenu()) return;
  DrawScene(false, false);
  g_Fonts[2].DrawTextBox(Back(), 240, top, 0, 0, text.c_str(), 16);
  DrawCursor(240, top + 16 * m_Cursor.m_pCurrent->nRow);
}

void RegisterReadyScene() {
  SCENE_MANAGER::SetFactory(kSceneReady, [] { return new cReadyScene; });
}

// ---- The party grid and the party-variable line ----

void DrawPartyGrid(DD_SURFACE* target, int x, int y, int gridFlag) {
  if (DD_SURFACE* skin = Image(kSkinImage)) DDDrawWindow(target, x, y, 256, 256, skin, 1, 0xFFFAFAFAu);
  cParty& party = GameParty();
  // Drawing the grid also reads the button that toggles the skill overlay, so a second call in the
  // same frame would toggle it back. Outside battle mode 1 the flag is forced off, whatever it was
  // before.
  if (CurrentSystem().m_nBattleMode == 1) {
    if (GameInput().m_wButton & kBtnS) {
      Se(5);
      party.m_bSkillOverlay = !party.m_bSkillOverlay;
    }
  } else {
    party.m_bSkillOverlay = 0;
  }
  DDBatchBegin(1);
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  // Stops at the grid's size even if the party list is longer. Slot 10 falls on column 2, row 1,
  // which is 64 pixels right and 32 down. Class 0 marks an empty slot, which keeps its place but
  // gets no icon.
  for (int slot = 0; slot < members.count() && slot < kPartySlots; ++slot) {
    const cFriend& unit = members[static_cast<std::size_t>(slot)];
    if (unit.m_nClass == 0) continue;
    DrawUnitIcon(target, x + 32 * (slot % kPartyColumns), y + 32 * (slot / kPartyColumns), unit, gridFlag, 0,
                 party);
  }
  DDBatchEnd();
}

// The separator goes in front of an entry once there is text, so the line has no blanks at either
// end. "Gold" at 500 with unit "G" and "Fame" at 3 without one give "Gold 500G  Fame 3". With
// nothing to show the text is empty.
std::string BuildPtValLine() {
  std::string text;
  const VECTOR_CLASS<cPtVal>& vars = ProjectDatabase().m_PartyVals;
  const cParty& party = GameParty();
  for (int i = 0; i < vars.count(); ++i) {
    const cPtVal& var = vars[static_cast<std::size_t>(i)];
    if (!var.m_bShowReady) continue;
    if (!text.empty()) text += "  ";
    text += var.m_strName + " " + std::to_string(party.GetPtVal(i)) + var.m_strUnit;
  }
  return text;
}

void DrawPtValLine(DD_SURFACE* target, int x, int y) {
  std::string text = BuildPtValLine();
  g_Fonts[2].DrawTextBoxFit(target, x, y, text.c_str());
}

// ---- Configuration ----

void cReadyScene::DrawConfigWindow(int x, int y, const VECTOR_CLASS<cCmd>& menu) {
  cParty& party = GameParty();
  // The window must fit the widest command together with its value. The difficulty's room follows
  // from its variable's maximum: a name of length 4 and a maximum of 99 need (4 + 2) * 16 + 32 =
  // 128 pixels. The other three use fixed extra lengths from the table, so a color name of length
  // 4 needs (4 + 5) * 16 = 144.
  int width = cCmd::GetMenuWidth(menu, 16);
  const cPtVal* difficulty = PartyVariable(CurrentSystem().m_nDifficultyVariable);
  const int extra[4] = {0, 5, 6, 6};
  for (int c = 0; c < 4 && c < menu.count(); ++c) {
    const cCmd& command = menu[static_cast<std::size_t>(c)];
    if (!command.m_bShow) continue;
    int length = GetMaxLineLength(command.m_strText.c_str());
    int w = c == 0 ? (length + DigitCount(difficulty ? difficulty->m_nMax : 0)) * 16 + 32 : (length + extra[c]) * 16;
    width = std::max(width, w);
  }
  Font& font = g_Fonts[2];
  font.DrawBox(Back(), x, y, width, cCmd::GetEnableCount(menu) * 16);
  cCmd::DrawMenu(Back(), x, y, menu, 0);
  // The order matches commands 0 to 3 and the table in Config; a change to one needs the same
  // change in the other.
  const int values[4] = {party.GetDifficulty(), party.m_nWindowColor, party.m_nWindowBrightness,
                         party.m_nWindowAlpha};
  for (int c = 0; c < 4 && c < menu.count(); ++c) {
    const cCmd& command = menu[static_cast<std::size_t>(c)];
    if (!command.m_bShow) continue;
    // Hidden commands take up no row, so the value's row is looked up and not taken from the
    // command index.
    int row = cCmd::GetCursorPos(c, const_cast<VECTOR_CLASS<cCmd>&>(menu));
    int length = GetMaxLineLength(command.m_strText.c_str());
    font.DrawTextF(Back(), x + length * 16 + 16, y + 16 * row, " %d", values[c]);
  }
}

void cReadyScene::Config() {
  INPUT_CLASS& in = GameInput();
  const VECTOR_CLASS<cCmd>& menu = CurrentSystem().m_ConfigMenu;
  int left = cCmd::GetMenuLeft(320, menu);
  const int top = 320;
  cParty& party = GameParty();
  if (m_nSub == 0) {
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, left, top};
    m_nSub = 1;
  }
  if (m_nSub == 1) {
    int rows = cCmd::GetEnableCount(menu);
    if (MoveMenuRow(m_Cursor, in.m_wDir, left, top, rows)) Se(0);
    if (in.m_wButton & kBtnZ) {
      int command = cCmd::GetCmdNum(m_Cursor.m_pCurrent->nRow, menu);
      // The first four commands edit a value, and command 4 goes back. The old value is kept for
      // cancel, since editing writes into the party directly. The push leaves the menu's entry as
      // the previous one, from which the value view places its marks.
      if (command >= 0 && command <= 3) {
        Se(1);
        m_nConfigCommand = command;
        const int values[4] = {party.GetDifficulty(), party.m_nWindowColor, party.m_nWindowBrightness,
                               party.m_nWindowAlpha};
        m_nOldValue = values[command];
        m_Cursor.Push(1);
        m_nSub = 3;
      } else if (command == 4) {
        Se(1);
        ToMainMenu();
      }
      return;
    }
    if (CancelToMainMenu()) return;
    DrawScene(false, false);
    DrawConfigWindow(left, top, menu);
    DrawCursorAtTop();
    return;
  }
  // Sub-state 3: the value of the chosen command.
  int low = 0, high = 0;
  int* value = nullptr;
  // Picks the party field to edit and its limits. Without a difficulty variable both limits are 0,
  // so the difficulty can only become 0.
  switch (m_nConfigCommand) {
    case 0: {
      value = party.GetDifficultyPtr();
      const cPtVal* var = PartyVariable(CurrentSystem().m_nDifficultyVariable);
      low = var ? var->m_nMin : 0;
      high = var ? var->m_nMax : 0;
      break;
    }
    case 1: value = &party.m_nWindowColor, low = 0, high = 359; break;
    case 2: value = &party.m_nWindowBrightness, low = -255, high = 255; break;
    default: value = &party.m_nWindowAlpha, low = 0, high = 255; break;
  }
  // The result is held within the limits: an alpha of 250 raised by 10 stops at 255. The windows
  // are tinted again on each step as a preview, except for the difficulty, which does not affect
  // them.
  if (value && in.m_wDir) {
    *value = std::max(low, std::min(high, *value + AmountStep(in.m_wDir)));
    if (m_nConfigCommand > 0) RebuildSkin();
    Se(0);
  }
  if (in.m_wButton & (kBtnZ | kBtnX)) {
    if (in.m_wButton & kBtnZ) {
      Se(1);
    } else {
      Se(2);
      // Restoring has to come before RebuildSkin, or the windows would keep the tint that was just
      // rejected.
      if (value) *value = m_nOldValue;
    }
    RebuildSkin();
    m_Cursor.Pop(1);
    m_nSub = 1;
    return;
  }
  DrawScene(false, false);
  DrawConfigWindow(left, top, menu);
  if (m_Cursor.m_pPrevious) {
    DrawMemoryMark(m_Cursor.m_pPrevious->x, m_Cursor.m_pPrevious->y);
    int length = GetMaxLineLength(menu[static_cast<std::size_t>(m_nConfigCommand)].m_strText.c_str());
    // The mark stands just before the value: a name of length 4 puts it 4 * 16 + 16 = 80 pixels
    // from the window's left.
    DrawCursor(left + length * 16 + 16, m_Cursor.m_pPrevious->y);
  }
}
