#pragma once
// The stage map (scene 3): one stage played on its grid as a phase machine of 37 handlers, from
// the preparation before the start through the player's and the enemy's turns to the clear, the
// game over or the way back. The rules live in the map state (cMapState) and the event engine;
// the scene reads the keys, calls them, draws the frame and hands battles to the battle scene,
// which returns to the same object. Owned by the scene manager; also the event engine's host and
// the event windows' host while a page runs.

#include "game/event/GameEventHost.h"
#include "game/rules/event/cEventEngine.h"
#include "game/rules/map/cMapState.h"
#include "game/scenes/cScene.h"
#include "game/windows/EVENT_WINDOWS.h"
#include "game/windows/PartyTextSource.h"
#include "platform/core/win_types.h"
#include "shared/records/cCmd.h"

#include <functional>
#include <vector>

class cChara;
class cEndCond;
class cGValInfo;
struct CURSOR_ENTRY;

class cMapScene : public cScene, public GameEventHost, public EventWindowHost, public MapEventSink {
 public:
  enum Phase {
    kFadeIn = 0, kPreStageMenu = 1, kPlaceFriends = 2, kSwapFriends = 3, kRemoveFriends = 4,
    kViewMap = 5, kShowRules = 6, kStartStage = 7, kTurnBack = 8, kPlayerCursor = 9,
    kMoveCommand = 10, kSpecialCommand = 11, kBattleCommand = 12, kWaitCommand = 13,
    kEquipCommand = 14, kSkillCommand = 15, kStockCommand = 16, kMapMenu = 17, kSearch = 18,
    kRulesFromMapMenu = 19, kViewStock = 20, kConfirmTurnEnd = 21, kSystemMenu = 22,
    kConfirmRetry = 23, kConfirmClear = 24, kSkipTurns = 25, kEditCommonVars = 26,
    kConfirmGameEnd = 27, kStartBattle = 28, kEnemyTurnStep = 29, kEnemyAct = 30,
    kEventThread = 31, kStageClear = 34, kGameOver = 35, kExit = 36, kPhaseCount = 37,
  };
  // Milliseconds each step of an enemy's action is shown.
  static constexpr DWORD kEnemyStepMs = 120;

  cMapScene();
  ~cMapScene() override;

  void Main() override;
  void Init() override;
  void FadeIn() override;
  void Exit() override;
  // The pre-stage menu waiting for a key: its picture changes only with the events' blink.
  int StillFramesAhead() const override;
  void SkipStillFrames(int frames) override;

  cMapState& Map() { return m_Map; }
  int Phase() const { return m_nState; }
  int SubState() const { return m_nFlag; }
  int Reward() const { return m_nShownReward; }
  bool ImagesLoaded() const { return m_bImagesLoaded; }
  const std::vector<int>& UnitMenu() const { return m_UnitMenu; }
  EVENT_WINDOWS& Windows() { return m_Windows; }

  // Clear reward: base less the step (in percent of the base when asked) per turn after the
  // first, not below 0; a stage cleared before gets the repeat percentage of it.
  static int CalcReward(int base, int step, bool stepInPercent, int turn, bool clearedBefore,
                        int repeatPercent);
  // The frame-rate step of the picture effects, never below 1 (rates above 120 frames a second
  // would make 60 / rate 0 in integers).
  static int EffectStep(int frameRate);
  // The scene manager's fade step, never below 1 (very high frame rates round it to 0).
  static int FadeStep();
  // Steps a blink counter and answers its half: 0 for the first half of `period` frames at 60
  // frames a second, 1 for the second; the period lasts as long at any frame rate.
  static int BlinkFrame(int& counter, int period);
  // The frames after the last BlinkFrame call on `counter` that show the same half (the next
  // that changes it is the one after them), and the counter as `frames` calls would leave it.
  static int BlinkStillFrames(int counter, int period);
  static void SkipBlinkFrames(int& counter, int period, int frames);

  // The rules window's cursor rows (the conditions with their headings and gaps, the key hint
  // last): row 0 lies at kRulesFirstRowY, rows are 16 pixels apart.
  static constexpr int kRuleRows = 18;
  static constexpr int kRulesFirstRowY = 104;

  // Called once per frame of the event thread before it reads the keys (tests advance their
  // scripted input there); null for none.
  static void SetEventFrameHook(std::function<void()> hook);
  // The common-variable names the variable list shows (the Game's list; null: none).
  static void SetCommonVariableNames(const VECTOR_CLASS<cGValInfo>* names);

  // One map frame: background, chips, events, the range overlay and start positions when given,
  // units, event pictures and message windows.
  void DrawMap(const cMapState::Grid* overlay = nullptr, const VECTOR_CLASS<MapPos>* positions = nullptr);

  // ---- EventHost ----
  void WaitFrame() override;
  void DrawMapFrame() override;
  void MoveCursorTo(int x, int y) override;
  void SetPhase(int phase) override;
  // ---- EventWindowHost ----
  const MessageTextSource& TextSource() const override { return m_Text; }
  EVENT_VIEW View() const override;
  bool DecidePressed() const override;
  void PostWorkItem(int kind, int value, int extra) override;
  // ---- MapEventSink ----
  int FireEvent(cChara* unit, int timing) override;

 private:
  // Phases (map_prestage.cpp)
  void PreStageMenu();
  void PlaceFriends();
  void SwapFriends();
  void RemoveFriends();
  void ViewMap();
  void ShowRules();
  void StartStagePrompt();
  void ConfirmTurnBack();
  // Plays `sound`, takes back the cursor the phase pushed and returns to the pre-stage menu.
  void BackToPreStageMenu(int sound);

  // Player turn (map_player_turn.cpp)
  void PlayerCursor();
  void MoveCommand();
  void SpecialCommand();
  void BattleCommand();
  void WaitCommand();
  // Skill and stock windows (map_skill_commands.cpp)
  void EquipCommand();
  void SkillCommand();
  void StockCommand();
  void ViewStock();
  void UseFromList(bool stock);
  // Back to the unit command menu: the cursor level of the command popped and the view centred
  // on the unit's cell (the entry below the menu's row). LeaveToUnitMenu plays the error sound
  // first (nothing to choose).
  void ReturnToUnitMenu();
  void LeaveToUnitMenu();
  // The list window step over the unit's skills (or the party's stock) of SkillListNo for scene
  // use `use`: the row on decide, kListCancel on cancel, else kListWaiting (the frame drawn).
  static constexpr int kListWaiting = -1;
  static constexpr int kListCancel = -2;
  int ListStep(cChara& unit, int use, bool stock, int colourMode);
  // SkillListNo, the row and ListTop on the unit's equipped skill, or on the first usable list;
  // false when no list is usable.
  bool OpenEquipList(cChara& unit, int use);
  // The skill window of the unit under the map cursor (looking at the map): opening it, and its
  // step, which returns to sub-state `backTo` on cancel.
  static constexpr int kMapLookUse = 4;
  void OpenSkillWindowOfUnit();
  void SkillWindowOfUnit(int backTo = 1);
  void MapMenu();
  void Search();
  void ConfirmTurnEnd();
  void BuildUnitMenu(cChara& unit);
  // System menu and ends (map_system_menu.cpp)
  void SystemMenuPhase();
  void ConfirmRetry();
  void ConfirmClear();
  void SkipTurns();
  void EditCommonVars();
  void ConfirmGameEnd();
  void StartBattle();
  void StageClear();
  void GameOver();
  // Enemy turn (map_enemy_turn.cpp)
  void EnemyTurnStep();
  void EnemyAct();
  void ResetStepTimer();
  DWORD StepTimerElapsed() const;

  // Common steps (cMapScene.cpp)
  void GoTo(int phase, int subState = 0);
  bool Took(int result) const { return result != 0; }
  CURSOR_ENTRY& Cursor();
  // The map-cursor step: moves the cursor, sets *unitOut to the unit under it, draws.
  void MapCursorStep(cChara** unitOut, const cMapState::Grid* overlay,
                     const VECTOR_CLASS<MapPos>* positions);
  // The menu step over `menu` at (x, y): -1 until decide, then the command number.
  int MenuStep(const VECTOR_CLASS<cCmd>& menu, int x, int y, const std::function<void()>& draw);
  // The confirmation window of the terms yes/no: 0 waiting, 1 yes, 2 no or cancel (the cursor
  // level popped).
  int ConfirmStep(int yesTerm, int noTerm);
  void OpenConfirmation();
  const VECTOR_CLASS<MapPos>* StartCells() const;
  bool IsStartCell(int x, int y) const;
  bool CanSwapCell(int x, int y) const;
  void ReturnFromBattle();
  const char* Term(int index) const;

  // Drawing (map_draw.cpp)
  void DrawChips();
  void DrawEvents();
  void DrawUnits();
  void DrawRangeOverlay(const cMapState::Grid& grid);
  void DrawPositionsOverlay(const VECTOR_CLASS<MapPos>& positions);
  void DrawTerrainInfo();
  void DrawMapCursor();
  void DrawArrow();
  void DrawPreStageMenu();
  void DrawMapMenu();
  void DrawSystemMenu();
  void DrawPartyGrid();
  void DrawPtValLine();
  void DrawUnitCommands();
  void DrawRules();
  void DrawCommonVars(int x, int y, int first, int rows);
  void DrawCentredText(const char* text);

  // Still frames (map_draw.cpp): the frames ahead that would repeat the map's picture, whose
  // only timer is the events' blink (0 while the background scrolls); the event thread's
  // message waiting for the decide key, and its rest before a frame while that message waits.
  int MapStillFramesAhead() const;
  // The frames said to stand still when nothing in view blinks (a minute at 60 a second).
  static constexpr int kStillForLong = 3600;
  // Calls visit(column, row, graphic) for each event shown in the view until it answers false.
  template <typename Visit>
  void ForEachShownEvent(Visit visit) const;
  bool MessageWaitsForKey() const;
  void RestThroughStillEventFrames();

  cMapState m_Map;
  EVENT_WINDOWS m_Windows;
  PartyTextSource m_Text;
  cEventEngine m_Engine;

  int m_nReturnPhase = 0;
  int m_nReturnSubState = 0;
  std::vector<int> m_UnitMenu;
  std::vector<std::string> m_UnitMenuTexts;
  VECTOR_CLASS<cCmd> m_SystemMenu;
  cChara* m_pChosenMember = nullptr;
  int m_nListTop = 0;
  int m_nSavedEquipList = -1;  // the equipped skill when the battle command began
  int m_nSavedEquipPos = -1;
  int m_nListRows = 0;
  int m_bLatchListKeys = 0;
  bool m_bImagesLoaded = false;
  DWORD m_dwStepStart = 0;
  int m_nShownReward = 0;
  int m_nEffect = 0;
  int m_nEntryTurn = 0;
  int m_nEditVariable = 0;
  int m_nEditOldValue = 0;
  std::vector<int> m_CommonSnapshot;
  std::vector<const cEndCond*> m_RuleRows;
  bool m_bNoRules = true;
  int m_nRangeBlink = 0;
  int m_nPositionBlink = 0;
  int m_nEventBlink = 0;
  int m_nRepeatsSeen = 0;  // the device's repeated presents at the event thread's last frame
  bool m_bTerrainInfo = false;
  bool m_bDecideThisFrame = false;
  bool m_bCloseAfterExit = false;  // after-clear kind 2: the Game closes once the fade is out
};
