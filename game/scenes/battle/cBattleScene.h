#pragma once
// Scene 4: one battle between two units on its own screen. The battle rules object (cBattle)
// holds the units, the clock, the chosen action and the queues; this scene runs the sixteen
// states over it (the clock, the command and skill menus, the battle AI's turn, the skill name,
// effect, popups, messages, the fall and the result), draws it and hands the units back. Built
// from the program's battle request; owned by the scene manager.

#include "game/rules/battle/cBattle.h"
#include "game/scenes/BACK_SCROLL.h"
#include "game/scenes/cScene.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/timing/ANIM_SEQUENCER.h"

#include <functional>

struct DD_SURFACE;
struct BATTLE_REQUEST;

// The states of the battle scene.
enum BattleSceneState {
  kBsFadeIn = 0,
  kBsWaitTime = 1,
  kBsCommandMenu = 2,
  kBsAttackConfirm = 3,
  kBsSkillMenu = 4,
  kBsQuickMenu = 5,
  kBsStockMenu = 6,
  kBsAIAction = 7,
  kBsShowSkillName = 8,
  kBsPlayEffect = 9,
  kBsShowPopups = 10,
  kBsShowMessages = 11,
  kBsShowDown = 12,
  kBsAfterAction = 13,
  kBsEndBattle = 14,
  kBsExit = 15,
};

// The skill effect being played: its animation, where it stands and moves, the sheet cell row,
// its drawn size, direction, colour shift and sound.
struct BattleEffect {
  ANIM_SEQUENCER seq;
  double x = 0.0, y = 0.0;    // position of the drawn cell
  double ox = 0.0, oy = 0.0;  // movement offsets
  double vx = 0.0, vy = 0.0;  // velocity of a moving frame (pixels a tick)
  int sheet = 52;             // image number of the effect sheet
  int row = 0;                // y of the effect's row on the sheet
  int width = 64, height = 64;
  int direction = 64;         // 64, or -64 for a mirrored effect
  int mirror = 0;             // movements mirrored
  int effectAnim = 0;
  int frame = -1;             // frame whose first tick was handled
  int followActor = 0;        // the action's target is the actor itself
  int sound = 0;              // database sound
  int hue = 0, saturation = 0, value = 0, alpha = 255;
};

class cBattleScene : public cScene {
 public:
  cBattleScene();
  ~cBattleScene() override;

  void Main() override;
  void Init() override;
  void FadeIn() override;
  void Exit() override;

  // The unit's turn begins (reduction ends, quick may be used again, messages emptied).
  void BeginAction(cBattleChara& unit);
  // True in a training battle when the quit button is newly pressed.
  bool IsTrainingQuitKey() const;

  // ---- States 1-14 ----
  void WaitTime();
  void CommandMenu();
  void AttackConfirm();
  void SkillMenu();
  void StockMenu();
  void AIAction();
  void ShowSkillName();
  void PlayEffect();
  void ShowPopups();
  void ShowMessages();
  void ShowDown();
  void AfterAction();
  void EndBattle();

  // ---- Presentation ----
  void DrawScreen();
  void DrawCommandWindow();
  void DrawForecast();
  void DrawActionOrder(int x, int y);
  void DrawTerrainInfo();
  void SetBackground(int terrain);
  void PlaceEffect(CURSOR_ENTRY& cursor, const cBattleChara& actor, int action, int list, int skill,
                   const cBattleChara& target);
  void SetupEffect(cBattleChara& actor, int action, int list, int skill, cBattleChara& target);
  void SetEffectColor(int hue, int saturation, int value, int alpha);
  bool DrawEffect();
  void PlayActionSE();
  bool DrawPopups();
  void DrawMessageLine();
  void DrawResultLine();

  cBattle m_Battle;
  int m_nSub = 0;           // the current state's own step
  CURSOR_CLASS m_Cursor;
  int m_nListTop = 0;       // first visible row of the open list
  int m_nListRows = 0;      // visible rows of the open list
  int m_nListCount = 0;     // rows of the open list
  int m_nList = 0;          // skill list of the open menu
  int m_nUse = 0;           // scene use of the open menu's lists
  int m_nNextScene = 3;
  int m_bTrainingQuit = 0;
  int m_bFailed = 0;        // the battle images did not load: nothing more is drawn
  BACK_SCROLL m_Back;
  int m_nBackIndex = -1;    // background record of the terrain, -1 none
  int m_nSpriteShift = 0;   // rows of this battle lie this far below the base layout
  BattleEffect m_Effect;
  int m_nFrames = 0;        // frames drawn (blinking)
  int m_nWait = 0;          // wait counter of the current state
  int m_bSoundsPlayed = 0;  // the hit sounds or the action's sound of this state were played

 private:
  void SetState(int state);
  bool CheckTrainingQuit();
  void StartUnits(const BATTLE_REQUEST& request);
  void ActAgainOrWait();
  // The skill and quick menus' start: the remembered list and row of the actor's map unit;
  // false (refused, back to the command menu) when it has none.
  bool OpenSkillList();
  // One frame of an open list: the list key, the cursor and cancel; true when decide was pressed
  // on a list with rows. `rowsOf` answers the rows of a list.
  bool ListStep(int listCount, const std::function<int(int)>& rowsOf, int x, int y);
  // One frame of the target confirmation after a skill or stock row was chosen.
  void ConfirmStep();
  void ChooseStock(int row);
  void ChooseSkill(int row);
  void DrawTrainingMarks();
  void DrawCursorMark(int size);
  void DrawSkillList();
  void DrawStockList();
  int FrameCount(int frames) const;
  int CommandX() const;
};

// Plays database sound `sound` (entry sound + 17 of the sound table); 0 plays nothing.
void SendPlayDatabaseSE(int sound);

// Registers the battle scene's factory with the scene manager (scene 4).
void RegisterBattleScene();
