// cBattleScene: the start, the sixteen states and the hand-over back to the map or formation.

#include "game/scenes/battle/cBattleScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/render/screen_fade.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_list.h"
#include "game/rules/party/cHasSkill.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cClass.h"
#include "shared/records/cCmd.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSystem.h"
#include "shared/records/record_checks.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"
#include "shared/util/text_util.h"

#include <algorithm>
#include <functional>

namespace {

// Runs one battle as a state machine: Init loads the images and starts m_Battle, then RunFrame
// calls the handler of m_nState. A turn goes from the clock through a menu or the AI to the skill
// name, effect, popups, messages and fall check, then back to the clock or on to the result. The
// menus and the AI leave the chosen action in m_Battle, and ExecAction carries it out once the
// effect has ended. Handlers change state through SetState, and a true CheckTrainingQuit must end
// the calling handler at once. EndBattle writes the units back before Exit fades out and names the
// next scene.
constexpr std::uint16_t kDecide = 1;
constexpr std::uint16_t kCancel = 2;
constexpr std::uint16_t kListKey = 4;
constexpr std::uint16_t kQuitKey = 8;
constexpr int kSeDecide = 1;
constexpr int kSeCancel = 2;
constexpr int kSeRefused = 3;
constexpr int kSeListSwitch = 5;
constexpr int kSeHit = 14;
constexpr int kSeCritical = 15;
constexpr int kUseBattleStockList = 10;
constexpr int kBgmBattle = 3;
constexpr int kMaxListRows = 10;
// The battle's own images: the action-order gauge, the effect work surface, the popup digits.
constexpr int kBattleImages[] = {51, 60, 61};
constexpr int kBackImage = 5;
constexpr int kCommandXB = 400;

// The button constants are single bits, so one mask test works even when several buttons arrive in
// the same frame.
bool Pressed(std::uint16_t button) { return (GameInput().m_wButton & button) != 0; }

}  // namespace

cBattleScene::cBattleScene() {
  // The position in this table is the state number, so the order must match BattleSceneState.
  // States 4 and 5 share SkillMenu, which tells them apart by m_nState.
  m_Handlers = {
      [this] { FadeIn(); },        [this] { WaitTime(); },     [this] { CommandMenu(); },
      [this] { AttackConfirm(); }, [this] { SkillMenu(); },    [this] { SkillMenu(); },
      [this] { StockMenu(); },     [this] { AIAction(); },     [this] { ShowSkillName(); },
      [this] { PlayEffect(); },    [this] { ShowPopups(); },   [this] { ShowMessages(); },
      [this] { ShowDown(); },      [this] { AfterAction(); },  [this] { EndBattle(); },
      [this] { Exit(); }};
  // The rules object plays its sounds through this callback, so it needs no knowledge of the sound
  // code.
  m_Battle.m_PlaySE = [](int number) { SendPlaySE(number); };
}

cBattleScene::~cBattleScene() {
  // The battle's own images and the terrain background go with the scene.
  if (!g_DD.lpImages) return;
  // Each index is checked against nImageCount first, so a shorter image table is not read past its
  // end.
  for (int index : kBattleImages)
    if (index < g_DD.nImageCount) DDReleaseSurface(&g_DD.lpImages[index]);
  if (kBackImage < g_DD.nImageCount) DDReleaseSurface(&g_DD.lpImages[kBackImage]);
}

void cBattleScene::Main() {
  if (m_bFailed) {
    // The images did not load and the window is closing: draw nothing from them.
    DDFillRect(&g_DD.sdBackBuffer, 0, 0, 640, 480, 0xFF000000u);
    return;
  }
  RunFrame(0);
}

// Scales a wait by the game speed: 12 frames at speed 0.5 give 6. The result is at least 1, so a
// tiny factor that truncates to 0 still leaves one frame.
int cBattleScene::FrameCount(int frames) const {
  return std::max(1, TruncToInt(frames * SceneManager().m_dSpeed));
}

// Clearing these counters is what lets a handler take m_nSub == 0 as its first frame and count
// m_nWait from zero. The cursor, the open list and the chosen action are left alone, because later
// states still need them.
void cBattleScene::SetState(int state) {
  m_nState = state;
  m_nSub = 0;
  m_nWait = 0;
  m_bSoundsPlayed = 0;
}

void cBattleScene::Init() {
  SCENE_MANAGER& scenes = SceneManager();
  const cSystem& system = CurrentSystem();
  // Both lists are indexed below, so both must reach the entry; otherwise no music is requested.
  if (kBgmBattle < system.m_Bgm.count() && kBgmBattle < system.m_BgmLoop.count())
    scenes.RequestBgm(system.m_Bgm[kBgmBattle], system.m_BgmLoop[kBgmBattle], kBgmBattle);
  // The 3 must equal the length of kBattleImages. On failure the units are not started, and
  // m_bFailed keeps Main from running any handler on the unstarted battle.
  if (!g_DD.lpImages || !LoadImages(g_DD.lpImages, kBattleImages, 3)) {
    ErrorBoxF("ビットマップの読み込みに失敗！");
    PostCloseWindow(GetMainWindowHandle());
    m_bFailed = 1;
    return;
  }
  StartUnits(BattleRequestRecord());
}

void cBattleScene::StartUnits(const BATTLE_REQUEST& request) {
  BattleSetup setup = BattleSetupFromRequest(request);
  setup.frameFactor = SceneManager().m_dSpeed;
  SetBackground(setup.terrain);
  m_Battle.Start(setup);
  // The 50 pixel shift applies in equip mode with the forecast turned off, and moves both units
  // down through SetLayout.
  m_nSpriteShift = IsEquipMode() && !CurrentSystem().m_bShowForecast ? 50 : 0;
  for (int i = 0; i < 2; ++i) {
    cBattleChara& unit = i == 0 ? m_Battle.m_UnitA : m_Battle.m_UnitB;
    const cClass* cls = ClassAt(unit.m_nClass);
    // A unit whose class record is missing is laid out at scale 100.
    unit.SetLayout(cls ? cls->m_nScale : 100, LayoutBattle[i].x, LayoutBattle[i].y + m_nSpriteShift);
  }
  m_Cursor.Reset();
}

void cBattleScene::BeginAction(cBattleChara& unit) { m_Battle.BeginAction(unit); }

bool cBattleScene::IsTrainingQuitKey() const { return m_Battle.m_bTraining && Pressed(kQuitKey); }

// On a quit this already switches to kBsExit and draws the frame, so the caller must return
// without touching the state again. The jump bypasses EndBattle, so neither its win counts nor
// WriteBackTraining is carried out.
bool cBattleScene::CheckTrainingQuit() {
  if (!IsTrainingQuitKey()) return false;
  m_bTrainingQuit = 1;
  m_nNextScene = kSceneReady;
  SetState(kBsExit);
  DrawScreen();
  return true;
}

void cBattleScene::FadeIn() {
  DrawScreen();
  if (DDFadeIn(SceneManager().m_nFadeStep)) SetState(kBsWaitTime);
}

void cBattleScene::WaitTime() {
  if (CheckTrainingQuit()) return;
  if (m_nSub == 0) {
    m_Cursor.Reset();
    m_nSub = 1;
  }
  // At speed 1 the first 12 calls only draw and the 13th advances the clock. m_nWait is not
  // cleared afterwards, so while no one is due the clock moves one slot every frame.
  if (m_nWait < FrameCount(12)) {
    ++m_nWait;
    DrawScreen();
    return;
  }
  // 1 means unit A acts, 2 means unit B acts and 3 ends the battle; with other values the state
  // stays as it is and the next frame tries again.
  int who = m_Battle.AdvanceSlot();
  if (CurrentSystem().m_nTurnMode == 0) m_Battle.RebuildActTime(0);
  if (who == 1 || who == 2) {
    cBattleChara& actor = who == 1 ? m_Battle.m_UnitA : m_Battle.m_UnitB;
    BeginAction(actor);
    // The menu, AI and effect states dereference m_pActor and m_pTarget without a check, so both
    // must be set before leaving this state.
    m_Battle.m_pActor = &actor;
    m_Battle.m_pTarget = &m_Battle.Other(actor);
    // In equip mode the AI plays both sides; otherwise it plays just the enemy units.
    SetState(IsEquipMode() || actor.m_bEnemy ? kBsAIAction : kBsCommandMenu);
  } else if (who == 3) {
    m_Battle.MakeResult();
    SetState(kBsEndBattle);
  }
  DrawScreen();
}

int cBattleScene::CommandX() const {
  // The command window of unit B's slot stands on the right half.
  return m_Battle.m_pActor && m_Battle.m_pActor->m_nSlot == kSlotB ? kCommandXB : LayoutBattle[2].x;
}

void cBattleScene::CommandMenu() {
  if (CheckTrainingQuit()) return;
  const VECTOR_CLASS<cCmd>& commands = CurrentSystem().m_BattleMenu;
  int rows = cCmd::GetEnableCount(commands);
  int offset = 0;
  // The direction is masked to up and down, so left and right have no effect in this menu.
  m_Cursor.MoveList(GameInput().m_wDir & (kDirUp | kDirDown), 1, offset, LayoutBattle[2].y, 16,
                    CommandX(), rows, rows, 0, nullptr);
  if (Pressed(kDecide) && rows > 0) {
    // The cursor counts enabled rows, so the row has to be translated into a command number before
    // use.
    int command = cCmd::GetCmdNum(m_Cursor.m_pCurrent->nRow, commands);
    // A second quick action in the same turn is refused, and the menu stays open.
    if (command == kActQuick && m_Battle.m_pActor->m_bQuickUsed) {
      SendPlaySE(kSeRefused);
    } else if (command >= 0 && command <= kActStock) {
      SendPlaySE(kSeDecide);
      m_Battle.m_bQuick = command == kActQuick ? 1 : 0;
      // Saves the menu's cursor entry; cancelling or a refused list takes it back with Pop(1), so
      // pushes and pops must stay paired.
      m_Cursor.Push(0);
      // Command numbers and menu states run in the same order: command 0 gives state 3,
      // kBsAttackConfirm, and command 2 gives state 5, kBsQuickMenu. Reordering either one opens
      // the wrong menu.
      SetState(command + kBsAttackConfirm);
    }
  }
  DrawScreen();
  // A decision above has already changed the state, so the window is left out of that last frame.
  if (m_nState == kBsCommandMenu) {
    DrawCommandWindow();
    DrawCursorMark(16);
  }
}

void cBattleScene::AttackConfirm() {
  if (CheckTrainingQuit()) return;
  cBattleChara& actor = *m_Battle.m_pActor;
  // The first frame fills in the whole action before SetupCalc, which the forecast below relies
  // on. A missing class falls back to list 0 and skill 0, and both entry pointers are cleared so
  // none is left from an earlier skill or stock choice.
  if (m_nSub == 0) {
    const cClass* cls = ClassAt(actor.m_nClass);
    m_Battle.m_nAction = kActAttack;
    m_Battle.m_nSkillList = cls ? cls->m_nAttackList : 0;
    m_Battle.m_nSkill = cls ? cls->m_nAttackSkill : 0;
    m_Battle.m_pAcqSkill = nullptr;
    m_Battle.m_pStock = nullptr;
    PlaceEffect(*m_Cursor.m_pCurrent, actor, kActAttack, m_Battle.m_nSkillList, m_Battle.m_nSkill,
                *m_Battle.m_pTarget);
    m_Battle.SetupCalc();
    m_nSub = 1;
  }
  if (Pressed(kDecide)) {
    SendPlaySE(kSeDecide);
    SetState(kBsShowSkillName);
  } else if (Pressed(kCancel)) {
    SendPlaySE(kSeCancel);
    m_Cursor.Pop(1);
    SetState(kBsCommandMenu);
  }
  DrawScreen();
  if (m_nState == kBsAttackConfirm) {
    DrawForecast();
    DrawCursorMark(32);
  }
}

// m_nSub is the step: 0 opens the list, 1 browses it and 2 confirms the target. Opening runs on
// into browsing in the same frame, while a chosen row is confirmed from the next frame on.
void cBattleScene::SkillMenu() {
  if (CheckTrainingQuit()) return;
  if (m_nSub == 0 && !OpenSkillList()) return;
  if (m_nSub == 1) {
    const VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& lists = m_Battle.m_pActor->m_Slots;
    if (ListStep(lists.count(), [&](int list) { return lists[static_cast<std::size_t>(list)].count(); },
                 LayoutBattle[3].x, LayoutBattle[3].y))
      ChooseSkill(m_Cursor.m_pCurrent->nRow);
    DrawScreen();
    if (m_nSub == 1 && m_nState != kBsCommandMenu) {
      DrawSkillList();
      DrawCursorMark(16);
    }
    return;
  }
  ConfirmStep();
}

bool cBattleScene::OpenSkillList() {
  cBattleChara& actor = *m_Battle.m_pActor;
  int quick = m_nState == kBsQuickMenu ? 1 : 0;
  m_Battle.m_nAction = quick ? kActQuick : kActSkill;
  m_nUse = quick ? kUseBattleQuick : kUseBattleSkill;
  int list = 0, position = 0;
  // A unit without a cChara record has no remembered position, so it counts as not found and the
  // menu is refused.
  int found = actor.m_pChara ? (quick ? GetQuickSkillPos(*actor.m_pChara, &list, &position)
                                      : GetBattleSkillPos(*actor.m_pChara, &list, &position))
                             : 0;
  if (!found || IndexOutOfRange(list, actor.m_Slots.count())) {
    SendPlaySE(kSeRefused);
    m_Cursor.Pop(1);
    SetState(kBsCommandMenu);
    DrawScreen();
    return false;
  }
  m_nList = list;
  m_nListTop = 0;
  m_Cursor.m_pCurrent->nRow = position;
  m_nSub = 1;
  return true;
}

// Serves both the skill and the stock menu. Decide is tested before cancel, so it wins if both
// arrive together; on an empty list it is ignored and cancel still works.
bool cBattleScene::ListStep(int listCount, const std::function<int(int)>& rowsOf, int x, int y) {
  if (Pressed(kListKey)) {
    SendPlaySE(kSeListSwitch);
    const void* selection = nullptr;
    int row = m_Cursor.m_pCurrent->nRow;
    NextSkillListReset(&m_nList, &selection, &row, m_nUse);
    // The list number may fall outside this container after the switch, so it goes back to 0
    // before it is used as an index.
    if (IndexOutOfRange(m_nList, listCount)) m_nList = 0;
    m_Cursor.m_pCurrent->nRow = row;
    if (row == 0) m_nListTop = 0;
  }
  // rowsOf indexes its container directly, so it is called just for a list number in range. With
  // 25 rows, m_nListCount is 25 and m_nListRows is 10, and m_nListTop scrolls the rest.
  m_nListCount = IndexOutOfRange(m_nList, listCount) ? 0 : rowsOf(m_nList);
  m_nListRows = std::min(m_nListCount, kMaxListRows);
  m_Cursor.MoveList(GameInput().m_wDir, 1, m_nListTop, y + 16, 16, x, m_nListRows, m_nListCount, 1, nullptr);
  if (Pressed(kDecide) && m_nListCount > 0) return true;
  if (Pressed(kCancel)) {
    SendPlaySE(kSeCancel);
    m_Cursor.Pop(1);
    SetState(kBsCommandMenu);
  }
  return false;
}

void cBattleScene::ConfirmStep() {
  if (Pressed(kDecide)) {
    SendPlaySE(kSeDecide);
    // Quick is spent here and not when the row is picked, so cancelling the confirmation leaves it
    // available.
    if (m_Battle.m_nAction == kActQuick) m_Battle.m_pActor->m_bQuickUsed = 1;
    SetState(kBsShowSkillName);
  } else if (Pressed(kCancel)) {
    SendPlaySE(kSeCancel);
    m_Cursor.Pop(1);
    // Returns to browsing in the same state; the popped cursor entry brings back the list row and
    // m_nListTop is unchanged.
    m_nSub = 1;
  }
  DrawScreen();
  if (m_nSub == 2 && m_nState != kBsShowSkillName) {
    DrawForecast();
    DrawCursorMark(32);
  }
}

void cBattleScene::ChooseSkill(int row) {
  cBattleChara& actor = *m_Battle.m_pActor;
  cAcqSkill& entry = actor.m_Slots[static_cast<std::size_t>(m_nList)][static_cast<std::size_t>(row)];
  // An entry with skill number 0 is an empty row, refused before the usability test; the list
  // stays open.
  if (entry.m_nSkill == 0 || !cBattle::CanUseInBattle(actor, entry, m_Battle.m_nAction == kActQuick)) {
    SendPlaySE(kSeRefused);
    return;
  }
  SendPlaySE(kSeDecide);
  m_Battle.m_nSkillList = m_nList;
  m_Battle.m_nSkill = entry.m_nSkill;
  // This points into the actor's own m_Slots, so those lists must not be resized while the action
  // is pending.
  m_Battle.m_pAcqSkill = &entry;
  m_Battle.m_pStock = nullptr;
  // The position is stored separately for quick and normal skills, and already on choosing, so it
  // stays even if the confirmation is cancelled.
  if (cChara* chara = actor.m_pChara) {
    if (m_Battle.m_nAction == kActQuick) {
      chara->m_nQuickSkillList = m_nList;
      chara->m_nQuickSkillSlot = row;
    } else {
      chara->m_nBattleSkillList = m_nList;
      chara->m_nBattleSkillSlot = row;
    }
  }
  m_Battle.SetupCalc();
  // The push must come before PlaceEffect, which writes into the current entry; otherwise the
  // saved list row would be overwritten.
  m_Cursor.Push(1);
  PlaceEffect(*m_Cursor.m_pCurrent, actor, m_Battle.m_nAction, m_nList, entry.m_nSkill, *m_Battle.m_pTarget);
  m_nSub = 2;
}

// Follows the same three steps as SkillMenu, but on the stock shared by the party. No position is
// remembered, so it opens on row 0 of the first list found.
void cBattleScene::StockMenu() {
  if (CheckTrainingQuit()) return;
  auto& stock = GameParty().m_Stock;
  if (m_nSub == 0) {
    m_Battle.m_nAction = kActStock;
    m_nUse = kUseBattleStockList;
    int list = 0;
    if (!SelectFirstStockedSkillList(&list, m_nUse, stock) || IndexOutOfRange(list, stock.count())) {
      SendPlaySE(kSeRefused);
      m_Cursor.Pop(1);
      SetState(kBsCommandMenu);
      DrawScreen();
      return;
    }
    m_nList = list;
    m_nListTop = 0;
    m_Cursor.m_pCurrent->nRow = 0;
    m_nSub = 1;
  }
  if (m_nSub == 1) {
    if (ListStep(stock.count(), [&](int list) { return stock[static_cast<std::size_t>(list)].count(); },
                 LayoutBattle[5].x, LayoutBattle[5].y))
      ChooseStock(m_Cursor.m_pCurrent->nRow);
    DrawScreen();
    if (m_nSub == 1 && m_nState != kBsCommandMenu) {
      DrawStockList();
      DrawCursorMark(16);
    }
    return;
  }
  ConfirmStep();
}

void cBattleScene::ChooseStock(int row) {
  cBattleChara& actor = *m_Battle.m_pActor;
  cHasSkill& entry = GameParty().m_Stock[static_cast<std::size_t>(m_nList)][static_cast<std::size_t>(row)];
  if (entry.m_nSkill == 0 || !cBattle::CanUseStockInBattle(actor, entry)) {
    SendPlaySE(kSeRefused);
    return;
  }
  SendPlaySE(kSeDecide);
  m_Battle.m_nSkillList = m_nList;
  m_Battle.m_nSkill = entry.m_nSkill;
  m_Battle.m_pAcqSkill = nullptr;
  // Points into the party's stock, and m_pAcqSkill is cleared, so just one of the two sources is
  // set for the action.
  m_Battle.m_pStock = &entry;
  m_Battle.SetupCalc();
  m_Cursor.Push(1);
  PlaceEffect(*m_Cursor.m_pCurrent, actor, kActStock, m_nList, entry.m_nSkill, *m_Battle.m_pTarget);
  m_nSub = 2;
}

void cBattleScene::AIAction() {
  if (CheckTrainingQuit()) return;
  m_Battle.AIChoose(*m_Battle.m_pActor, *m_Battle.m_pTarget);
  // With no action chosen the turn passes and the clock runs on. Otherwise the AI goes straight to
  // the skill name, without a menu or confirmation.
  if (m_Battle.m_nAction == kActNone) {
    SetState(kBsWaitTime);
  } else {
    m_Battle.SetupCalc();
    SetState(kBsShowSkillName);
  }
  DrawScreen();
}

void cBattleScene::ShowSkillName() {
  if (CheckTrainingQuit()) return;
  cBattleChara& actor = *m_Battle.m_pActor;
  int attack = m_Battle.m_nAction == kActAttack;
  DrawScreen();
  if (!attack) {
    const cSkill* skill = SkillAt(m_Battle.m_nSkillList, m_Battle.m_nSkill);
    int chars = skill ? CountTextChars(skill->m_strName.c_str()) + 1 : 1;
    // The box's frame stands the window margin and one pixel outside the row: kept on the screen.
    const int edge = kWindowMargin + 1;
    // Counting 16 pixels a character, chars * 8 centres the box on the actor. With chars at 10 and
    // a centre of 600, x would be 520 and is held to 463. For very long names the inner max keeps
    // the upper limit from dropping below the lower one, which std::clamp requires.
    int x = std::clamp(actor.GetCenterX() - chars * 8, edge, std::max(edge, 639 - chars * 16 - 16));
    int y = std::clamp(actor.m_rcBody[1] - 36, edge, 463 - kWindowMarginBelow);
    DrawSkillNameBox(&g_DD.sdBackBuffer, x, y, m_Battle.m_nSkillList, m_Battle.m_nSkill);
  }
  // A plain attack shows no name box and waits half as long as a skill.
  if (++m_nWait < FrameCount(attack ? 30 : 60)) return;
  SetupEffect(actor, m_Battle.m_nAction, m_Battle.m_nSkillList, m_Battle.m_nSkill, *m_Battle.m_pTarget);
  SetState(kBsPlayEffect);
}

void cBattleScene::PlayEffect() {
  if (CheckTrainingQuit()) return;
  DrawScreen();
  // Until the actor's start frame is reached, neither the sound nor the effect begins.
  if (m_Battle.m_pActor->BeforeStartFrame()) return;
  if (!m_bSoundsPlayed) {
    PlayActionSE();
    m_bSoundsPlayed = 1;
  }
  // DrawEffect is called every frame until it reports the end. ExecAction then runs once, because
  // the state changes right after it, and it must come before the popups and messages that show
  // its outcome.
  if (!DrawEffect()) return;
  m_Battle.ExecAction();
  SetState(kBsShowPopups);
}

void cBattleScene::ShowPopups() {
  if (CheckTrainingQuit()) return;
  cBattleChara* units[2] = {&m_Battle.m_UnitA, &m_Battle.m_UnitB};
  if (m_nSub == 0) {
    for (cBattleChara* unit : units) unit->m_Popup.Start();
    m_nSub = 1;
    // With nothing to show for either unit, the state is skipped at once.
    if (!units[0]->m_Popup.bShown && !units[1]->m_Popup.bShown) {
      SetState(kBsShowMessages);
      DrawScreen();
      return;
    }
  }
  if (!m_bSoundsPlayed) {
    for (cBattleChara* unit : units) {
      // A unit that is not blinking makes no hit sound. The critical mark is cleared once its
      // sound has been chosen.
      if (unit->m_Popup.nBlink <= 0) continue;
      SendPlaySE(unit->m_Popup.bCritical ? kSeCritical : kSeHit);
      unit->m_Popup.bCritical = 0;
    }
    m_bSoundsPlayed = 1;
  }
  DrawScreen();
  // The digits wait until neither unit is blinking any more.
  if (units[0]->m_Popup.nBlink > 0 || units[1]->m_Popup.nBlink > 0) return;
  if (DrawPopups()) SetState(kBsShowMessages);
}

void cBattleScene::ShowMessages() {
  if (CheckTrainingQuit()) return;
  DrawScreen();
  TextQueue& messages = m_Battle.m_Messages;
  if (messages.empty()) {
    SetState(kBsShowDown);
    return;
  }
  DrawMessageLine();
  if (++m_nWait < FrameCount(70)) return;
  // The state does not change between messages, so the counter is reset by hand to give each one
  // its full 70 frames, scaled by the speed.
  m_nWait = 0;
  if (messages.Next()) SetState(kBsShowDown);
}

void cBattleScene::ShowDown() {
  if (CheckTrainingQuit()) return;
  DrawScreen();
  // Moves a fresh fall on to kFallShown. AfterAction tests for anything but kStanding, so the
  // battle still ends.
  for (cBattleChara* unit : {&m_Battle.m_UnitA, &m_Battle.m_UnitB})
    if (unit->m_nDown == kJustFell) unit->m_nDown = kFallShown;
  SetState(kBsAfterAction);
}

void cBattleScene::AfterAction() {
  if (CheckTrainingQuit()) return;
  if (m_Battle.m_UnitA.m_nDown != kStanding || m_Battle.m_UnitB.m_nDown != kStanding) {
    m_Battle.MakeResult();
    SetState(kBsEndBattle);
  } else {
    m_Battle.m_Messages.Clear();
    m_Cursor.Reset();
    if (m_Battle.m_nAction == kActQuick) ActAgainOrWait();
    else SetState(kBsWaitTime);
  }
  DrawScreen();
}

// After a quick action the same unit acts again. BeginAction is not called, so m_bQuickUsed stays
// set and CommandMenu refuses another quick action this turn.
void cBattleScene::ActAgainOrWait() {
  if (CurrentSystem().m_nTurnMode == 0) m_Battle.RebuildActTime(0);
  // Once the slot has reached the battle's length, time is up and the result is made instead of
  // granting the second action.
  if (m_Battle.m_nSlot >= m_Battle.m_nLength) {
    m_Battle.MakeResult();
    SetState(kBsEndBattle);
    return;
  }
  SetState(m_Battle.m_pActor->m_bEnemy ? kBsAIAction : kBsCommandMenu);
}

void cBattleScene::EndBattle() {
  if (CheckTrainingQuit()) return;
  DrawScreen();
  TextQueue& results = m_Battle.m_Results;
  bool last = results.empty();
  if (!last) {
    DrawResultLine();
    // Each result line stays until decide is pressed; after the last one the hand-over follows in
    // the same frame.
    if (!Pressed(kDecide)) return;
    SendPlaySE(kSeDecide);
    last = results.Next();
    if (!last) return;
  }
  BATTLE_REQUEST& request = BattleRequestRecord();
  if (m_Battle.m_bTraining) {
    // The win counts go into the request because the next training battle is a new scene built
    // from it.
    request.nCleared1 = m_Battle.m_nWinsA;
    request.nCleared2 = m_Battle.m_nWinsB;
    m_Battle.WriteBackTraining();
    if (m_Battle.m_bTrainingOver) {
      m_nNextScene = kSceneReady;
    } else {
      PickTrainingTerrain(request, request.nValue2 ? 0 : 1);
      m_nNextScene = kSceneBattle;
    }
  } else {
    m_Battle.WriteBack();
    m_nNextScene = kSceneMap;
  }
  SetState(kBsExit);
}

void cBattleScene::Exit() {
  SCENE_MANAGER& scenes = SceneManager();
  DrawScreen();
  // Called every frame until the fade is complete; the scene change below must wait for that.
  if (!DDFadeOut(scenes.m_nFadeStep)) return;
  // Another training battle has the same scene number as this one, so the change of m_nScene alone
  // would not show that a new scene is wanted; m_bRecreate says so.
  if (m_Battle.m_bTraining && m_nNextScene == kSceneBattle) scenes.m_bRecreate = 1;
  else scenes.m_bKeep = 0;
  m_nState = -1;
  scenes.m_nScene = m_nNextScene;
  scenes.m_nPrevScene = kSceneBattle;
}

void RegisterBattleScene() {
  SCENE_MANAGER::SetFactory(kSceneBattle, [] { return new cBattleScene; });
}
