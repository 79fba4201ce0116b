/*
 * Runs the stage map as a state machine: the constructor fills the handler table and prepares the
 * retry snapshot, and Main filters the keys, runs Init once and calls the handler of m_nState.
 * Handlers change phase through GoTo, and events can do so through SetPhase. FadeIn leads to the
 * pre-stage menu or, after a battle, to ReturnFromBattle; Exit fades out and tells the scene
 * manager what comes next. The other steps are shared by the phases and work on the current entry
 * of the program-wide cursor stack, so a phase that pushes a level must give it back.
 */
#include "game/scenes/map/cMapScene.h"

#include "game/core/THREAD_CLASS.h"
#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/render/screen_fade.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_list.h"
#include "game/rules/map/StageRetrySnapshot.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/map/map_stage_page.h"
#include "game/scenes/scene_ops.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/status_panel.h"
#include "game/windows/unit_icon.h"
#include "shared/boxes/message_box.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/rules/unit_math.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int kBackImage = 4;
constexpr int kMapImages[] = {47, 50, 63};
constexpr int kStageMusic = 2;
constexpr int kConfirmY = 224;

std::mutex gHookLock;
std::function<void()> gEventFrameHook;


}  // namespace

void cMapScene::SetEventFrameHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(gHookLock);
  gEventFrameHook = std::move(hook);
}

// The base class is built before the members, so it receives m_Windows before that object is
// constructed and may do no more than keep the reference. m_Map has to stay declared ahead of
// m_Engine, which is given it.
cMapScene::cMapScene()
    : GameEventHost(m_Windows, *this),
      m_Map(ProjectStage(), LandList()),
      m_Text(GameParty()),
      m_Engine(ProjectStage(), m_Map, *this, EventThread()) {
  // Phases 31 to 33 get no entry; their slots stay empty, and Main's test of the slot makes such a
  // frame call nothing.
  m_Handlers.resize(kPhaseCount);
  auto set = [this](int phase, void (cMapScene::*handler)()) {
    m_Handlers[static_cast<std::size_t>(phase)] = [this, handler] { (this->*handler)(); };
  };
  set(kFadeIn, &cMapScene::FadeIn);
  set(kPreStageMenu, &cMapScene::PreStageMenu);
  set(kPlaceFriends, &cMapScene::PlaceFriends);
  set(kSwapFriends, &cMapScene::SwapFriends);
  set(kRemoveFriends, &cMapScene::RemoveFriends);
  set(kViewMap, &cMapScene::ViewMap);
  set(kShowRules, &cMapScene::ShowRules);
  set(kStartStage, &cMapScene::StartStagePrompt);
  set(kTurnBack, &cMapScene::ConfirmTurnBack);
  set(kPlayerCursor, &cMapScene::PlayerCursor);
  set(kMoveCommand, &cMapScene::MoveCommand);
  set(kSpecialCommand, &cMapScene::SpecialCommand);
  set(kBattleCommand, &cMapScene::BattleCommand);
  set(kWaitCommand, &cMapScene::WaitCommand);
  set(kEquipCommand, &cMapScene::EquipCommand);
  set(kSkillCommand, &cMapScene::SkillCommand);
  set(kStockCommand, &cMapScene::StockCommand);
  set(kMapMenu, &cMapScene::MapMenu);
  set(kSearch, &cMapScene::Search);
  set(kRulesFromMapMenu, &cMapScene::ShowRules);
  set(kViewStock, &cMapScene::ViewStock);
  set(kConfirmTurnEnd, &cMapScene::ConfirmTurnEnd);
  set(kSystemMenu, &cMapScene::SystemMenuPhase);
  set(kConfirmRetry, &cMapScene::ConfirmRetry);
  set(kConfirmClear, &cMapScene::ConfirmClear);
  set(kSkipTurns, &cMapScene::SkipTurns);
  set(kEditCommonVars, &cMapScene::EditCommonVars);
  set(kConfirmGameEnd, &cMapScene::ConfirmGameEnd);
  set(kStartBattle, &cMapScene::StartBattle);
  set(kEnemyTurnStep, &cMapScene::EnemyTurnStep);
  set(kEnemyAct, &cMapScene::EnemyAct);
  set(kStageClear, &cMapScene::StageClear);
  set(kGameOver, &cMapScene::GameOver);
  set(kExit, &cMapScene::Exit);

  // Retry: the stage again from its file, and the party as it entered; else the snapshot.
  cParty& party = GameParty();
  // m_nPrevScene is kSceneMap here when Exit asked for the map again and set m_bRecreate. A return
  // from battle keeps the old object and does not run this constructor.
  if (SceneManager().m_nPrevScene == kSceneMap && StageRetry().IsTaken()) {
    const cWorldEventPage* page = EnteredStagePage();
    StageRetry().Restore(ProjectStage(), page ? page->m_strStageFile : std::string());
  } else {
    StageRetry().Take();
  }
  int stage = party.m_nStageEventNum;
  int cleared = 1;
  // Stage 0 counts as cleared; a negative number or one past the table counts as not cleared. With
  // 10 entries, stage 3 reads m_Cleared[3] and stage 10 gives 0.
  if (stage != 0) cleared = stage > 0 && stage < party.m_Cleared.count() ? party.m_Cleared[static_cast<std::size_t>(stage)] : 0;
  m_Map.ResetForStage(cleared);
  m_Map.SetEventSink(this);
  m_Windows.Clear();
  m_nFlag = 0;
  m_nState = -1;
}

cMapScene::~cMapScene() {
  m_Map.SetEventSink(nullptr);
  if (g_DD.lpImages) {
    for (int index : kMapImages) DDReleaseSurface(&g_DD.lpImages[index]);
    DDReleaseSurface(&g_DD.lpImages[kBackImage]);
  }
  m_Windows.Clear();
  // A newer scene may already have stored itself in Init, and its pointer must survive the end of
  // this one.
  if (StageMapScene() == this) StageMapScene() = nullptr;
}

void cMapScene::Main() {
  INPUT_CLASS& input = GameInput();
  input.RepeatDirections();
  // The masks differ in bit 0x04, which MapCursorStep reads as a held key; the latch makes it a
  // single press for one frame. Bit 0x08 is in neither, so DrawUnits sees it held.
  input.TriggerButtons(m_bLatchListKeys ? 0xF7 : 0xF3);
  m_bLatchListKeys = 0;
  m_bDecideThisFrame = (input.m_wButton & 1) != 0;
  if (m_nState == -1) {
    // A throw leaves the scene with its images released and the window closing, never half made.
    try {
      Init();
    } catch (const char* text) {
      m_bImagesLoaded = false;
      ReportSceneError(text ? text : "");
    } catch (const std::string& text) {
      m_bImagesLoaded = false;
      ReportSceneError(text);
    }
    // Set even after a throw, so Init is not tried again in the next frame; FadeIn then stops at
    // m_bImagesLoaded.
    m_nState = kFadeIn;
  }
  if (m_nState >= 0 && m_nState < kPhaseCount && m_Handlers[static_cast<std::size_t>(m_nState)])
    m_Handlers[static_cast<std::size_t>(m_nState)]();
}

void cMapScene::Init() {
  cParty& party = GameParty();
  cStage& stage = ProjectStage();
  StageMapScene() = this;
  // ReturnFromBattle reads this entry to ask for the map's music again.
  if (party.m_Bgm.count() > kStageMusic) party.m_Bgm[kStageMusic] = stage.m_nBgm;
  SceneManager().RequestBgm(stage.m_nBgm, 1, kStageMusic);
  m_bImagesLoaded = g_DD.lpImages && LoadImages(g_DD.lpImages, kMapImages, 3);
  if (!m_bImagesLoaded) {
    // The window closes; until then the scene draws only the plain screen.
    NoMemoryClose();
  }
  const VECTOR_CLASS<cEdBack>& backs = ProjectDatabase().m_Backs;
  if (g_DD.lpImages && stage.m_nBack >= 0 && stage.m_nBack < backs.count())
    LoadPicture(kBackImage, backs[static_cast<std::size_t>(stage.m_nBack)]);
  GuestFriends().clear();
  m_Map.SetUpStage(m_Map.m_nClearedBefore);
  const cGroupPos* start = m_Map.GroupAt(stage.m_nStartGroup, "start position");
  CURSOR_CLASS& cursor = GameCursor();
  cursor.Reset();
  // Moves the view as well as the cursor, which is why it is done here although the cursor is
  // reset again at the end.
  if (start) m_Map.MoveCursorTo(*cursor.m_pCurrent, start->m_nCenterX, start->m_nCenterY);
  const cWorldEventPage* page = EnteredStagePage();
  if (page && page->m_bVariation && page->m_nVariationVar >= 0 && page->m_nVariationVar < party.m_CommonValues.count())
    party.m_CommonValues[static_cast<std::size_t>(page->m_nVariationVar)] = page->m_nVariationValue;
  party.InitKeywords();
  // The view stays on the start cells; the phases put the cursor at the view's centre.
  cursor.Reset();
}

void cMapScene::FadeIn() {
  DrawMap();
  // A scene whose set-up failed shows the plain screen until the window closes.
  if (!m_bImagesLoaded) return;
  if (!DDFadeIn(FadeStep())) return;
  SCENE_MANAGER& scenes = SceneManager();
  if (scenes.m_nPrevScene == kSceneWorldMap || scenes.m_nPrevScene == kSceneMap) {
    // A non-zero answer means the event has taken over; changing the phase after it would
    // overwrite the event's own choice.
    if (Took(FireEvent(nullptr, 21))) return;
    GameCursor().Reset();
    GoTo(kPreStageMenu);
  } else if (scenes.m_nPrevScene == kSceneBattle) {
    ReturnFromBattle();
  }
}

// Timings 11 and 18 are fired first in all cases; then 12 and 19 if the enemy fell, or else, if
// the friend fell, 14 (for the leader), 13 and 20. The first event that takes over ends the
// method, so later timings and the phase change are left out. If both sides are down, the enemy's
// branch runs.
void cMapScene::ReturnFromBattle() {
  const cParty& party = GameParty();
  SceneManager().RequestBgm(party.m_Bgm.count() > kStageMusic ? party.m_Bgm[kStageMusic] : 0, 1, kStageMusic);
  GameCursor().ResetKeepTop();
  const BATTLE_REQUEST& request = BattleRequestRecord();
  cChara* friendSide = request.u1;
  cChara* enemySide = request.u2;
  // A unit that fell no longer holds its cell: others may move onto it.
  for (cChara* unit : {friendSide, enemySide})
    if (unit && unit->m_bDown) m_Map.RemoveUnitFromGrid(*unit);
  m_Engine.SetBattleUnits(friendSide, enemySide);
  cChara* acting = m_Map.m_pActingUnit;
  for (int timing : {11, 18})
    if (Took(FireEvent(acting, timing))) return;
  if (enemySide && enemySide->m_bDown) {
    for (int timing : {12, 19})
      if (Took(FireEvent(acting, timing))) return;
  } else if (friendSide && friendSide->m_bDown) {
    if (friendSide == m_Map.m_pLeader && Took(FireEvent(acting, 14))) return;
    for (int timing : {13, 20})
      if (Took(FireEvent(acting, timing))) return;
  }
  if (m_Map.m_nPlayerSide == 1) {
    if (friendSide && cMapState::IsUnitOnMap(friendSide)) m_Map.MoveCursorTo(Cursor(), friendSide->m_nX, friendSide->m_nY);
    if (CurrentSystem().m_bActAgainAfterKill && enemySide && enemySide->m_bDown) m_Map.m_nActAgain = 1;
    GoTo(kWaitCommand, 3);
  } else {
    // When EndAction answers true, the phase is left as it stands instead of moving on to the next
    // enemy step.
    if (enemySide && m_Map.EndAction(*enemySide)) return;
    GameCursor().ResetKeepTop();
    GoTo(kEnemyTurnStep);
  }
}

// Called frame after frame until the fade is out; what follows waits for that. m_nScene is written
// at the end, after the switch has chosen between rebuilding and keeping this object.
void cMapScene::Exit() {
  DrawMap();
  if (!DDFadeOut(FadeStep())) return;
  DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
  SCENE_MANAGER& scenes = SceneManager();
  if (m_bCloseAfterExit) {
    // The Game ends here: no scene runs any more while the close reaches the window.
    PostCloseWindow(GetMainWindowHandle());
    scenes.m_nNextScene = kSceneCount;
  }
  switch (scenes.m_nNextScene) {
    case kSceneTitle:
    case kSceneWorldMap: m_nState = -1; break;
    case kSceneMap: scenes.m_bRecreate = 1; break;
    case kSceneBattle:
      // The battle returns to this same object. Starting at kFadeIn rather than -1 keeps Init from
      // setting the stage up a second time, and FadeIn goes on to ReturnFromBattle.
      scenes.m_bKeep = 1;
      m_nState = kFadeIn;
      break;
    default: break;
  }
  m_nFlag = 0;
  scenes.m_nScene = scenes.m_nNextScene;
  scenes.m_nPrevScene = kSceneMap;
}

// ---- Hosts ----

void cMapScene::WaitFrame() {
  // The rest still works on the previous frame's counters, so it comes first. m_bDecideThisFrame
  // is taken last, after the base class has waited, so that DecidePressed answers for the new
  // frame.
  RestThroughStillEventFrames();
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(gHookLock);
    hook = gEventFrameHook;
  }
  if (hook) hook();
  GameEventHost::WaitFrame();
  m_bDecideThisFrame = (GameInput().m_wButton & 1) != 0;
}

void cMapScene::DrawMapFrame() { DrawMap(); }

void cMapScene::MoveCursorTo(int x, int y) { m_Map.MoveCursorTo(Cursor(), x, y); }

void cMapScene::SetPhase(int phase) { GoTo(phase); }

EVENT_VIEW cMapScene::View() const {
  EVENT_VIEW view;
  view.nViewX = m_Map.m_nViewX;
  view.nViewY = m_Map.m_nViewY;
  view.bTerrainInfo = m_bTerrainInfo;
  view.pText = &m_Text;
  return view;
}

bool cMapScene::DecidePressed() const { return m_bDecideThisFrame; }

void cMapScene::PostWorkItem(int kind, int value, int extra) { EventThread().PostItem(kind, value, extra); }

int cMapScene::FireEvent(cChara* unit, int timing) {
  // The current entry moves with the cursor stack, so the engine is given it anew before each
  // event.
  m_Engine.SetCursor(GameCursor().m_pCurrent);
  return m_Engine.FireEvent(unit, timing);
}

// ---- Common steps ----

void cMapScene::GoTo(int phase, int subState) {
  // The caller runs on to its own end; the new phase's handler is first called by a later Main.
  m_nState = phase;
  m_nFlag = subState;
}

CURSOR_ENTRY& cMapScene::Cursor() { return *GameCursor().m_pCurrent; }

const char* cMapScene::Term(int index) const {
  const VECTOR_CLASS<std::string>& terms = CurrentSystem().m_Terms;
  // An index outside the list gives an empty text, never null, so the result can be drawn or
  // joined unchecked.
  return index >= 0 && index < terms.count() ? terms[static_cast<std::size_t>(index)].c_str() : "";
}

int cMapScene::CalcReward(int base, int step, bool stepInPercent, int turn, bool clearedBefore,
                          int repeatPercent) {
  // With base 1000, a step of 10 percent and turn 3, the amount is 100 and the reward 1000 - 100 *
  // 2 = 800; a repeat percentage of 50 then leaves 400. The floor at 0 comes before that
  // percentage.
  int amount = stepInPercent ? ApplyPercent(base, step) : step;
  int reward = base - amount * (turn - 1);
  if (reward < 0) reward = 0;
  if (clearedBefore) reward = ApplyPercent(reward, repeatPercent);
  return reward;
}

int cMapScene::FadeStep() { return std::max(SceneManager().m_nFadeStep, 1); }

int cMapScene::EffectStep(int frameRate) {
  // The division is in integers: 60 frames a second gives 2, 30 gives 4, and 144 gives 0, which
  // the last line raises to 1.
  int step = frameRate > 0 ? 2 * (60 / frameRate) : 2;
  return std::max(step, 1);
}

void cMapScene::MapCursorStep(cChara** unitOut, const cMapState::Grid* overlay,
                              const VECTOR_CLASS<MapPos>* positions) {
  const INPUT_CLASS& input = GameInput();
  // The move comes before the look-up, so the caller and the status panel get the unit on the cell
  // just reached.
  m_Map.MoveMapCursor(Cursor(), input.m_wDir, (input.m_wButton & 4) != 0);
  PlayMoveSe(input.m_wDir, 3, 0);
  cChara* unit = m_Map.UnitAtCursor(Cursor());
  if (unitOut) *unitOut = unit;
  DrawMap(overlay, positions);
  DrawMapCursor();
  if (unit && cMapState::IsUnitOnMap(unit)) DrawStatus(&g_DD.sdBackBuffer, 16, 16, *unit, 0);
  DrawTerrainInfo();
}

// On decide nothing is drawn here, and a new cursor level is pushed for the chosen command; the
// level below keeps the menu's row for the way back.
int cMapScene::MenuStep(const VECTOR_CLASS<cCmd>& menu, int x, int y, const std::function<void()>& draw) {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  cursor.MoveGrid(input.m_wDir, x, y, 0, 16, 1, cCmd::GetEnableCount(menu));
  PlayMoveSe(input.m_wDir, 2, 0);
  if (input.m_wButton & 1) {
    SendPlaySE(1);
    int command = cCmd::GetCmdNum(cursor.m_pCurrent->nRow, menu);
    cursor.Push(0);
    // The caller takes -1 as still waiting, so a negative command number is answered as 0.
    return std::max(command, 0);
  }
  DrawMap();
  draw();
  DrawArrow();
  return -1;
}

// Starts on row 1, the refusal, so that a decide key pressed too quickly confirms nothing.
void cMapScene::OpenConfirmation() {
  CURSOR_ENTRY& at = Cursor();
  at = CURSOR_ENTRY{};
  at.nRow = 1;
}

// Both ways of refusing pop the cursor level, but yes leaves it in place for the caller to deal
// with.
int cMapScene::ConfirmStep(int yesTerm, int noTerm) {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  // The choices stand one cell in, past the arrow that points at them (as the world map's).
  std::string text = " " + std::string(Term(yesTerm)) + "\n " + Term(noTerm);
  // Centres the text on the 640-pixel screen: a longest line of 10 gives x = 320 - 80 = 240.
  int x = 320 - 8 * GetMaxLineLength(text.c_str());
  cursor.MoveGrid(input.m_wDir, x, kConfirmY, 0, 16, 1, 2);
  PlayMoveSe(input.m_wDir, 2, 0);
  if (input.m_wButton & 1) {
    SendPlaySE(1);
    if (cursor.m_pCurrent->nRow == 0) return 1;
    cursor.Pop(1);
    return 2;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    cursor.Pop(1);
    return 2;
  }
  DrawMap();
  g_Fonts[2].DrawTextBoxAround(&g_DD.sdBackBuffer, x, kConfirmY, text.c_str());
  DrawArrow();
  return 0;
}

const VECTOR_CLASS<MapPos>* cMapScene::StartCells() const {
  const cGroupPos* group = m_Map.GroupAt(ProjectStage().m_nStartGroup, "start position");
  return group ? &group->m_Cells : nullptr;
}

bool cMapScene::IsStartCell(int x, int y) const {
  const VECTOR_CLASS<MapPos>* cells = StartCells();
  return cells && cMapState::IsCellInList(x, y, *cells);
}

// An empty start cell is allowed, and a unit that is not placed counts as empty. A placed unit
// blocks its cell if it is an enemy or has m_bFixedPlace set.
bool cMapScene::CanSwapCell(int x, int y) const {
  if (!IsStartCell(x, y)) return false;
  const cChara* unit = m_Map.UnitAt(x, y);
  if (!unit || !cMapState::IsPlaced(*unit)) return true;
  return !unit->m_bEnemy && !unit->m_bFixedPlace;
}
