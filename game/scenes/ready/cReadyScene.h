#pragma once
// The formation scene (scene id 1): the camp between stages where the party's units and skills
// are managed, the stock is sorted, skills are bought and sold, units are hired, revived and
// dismissed, the game is saved, training battles are set up and the help is read. Owned by the
// scene manager; a training battle keeps it alive and it takes over again afterwards.

#include "game/scenes/BACK_SCROLL.h"
#include "game/scenes/cScene.h"
#include "game/scenes/ready/cSkillMenu.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cCmd.h"
#include "shared/records/cEnemy.h"

#include <string>

class cChara;
class cFriend;
struct DD_SURFACE;

// States of the scene; main-menu command n leads to state n + 2.
enum ReadyState {
  kReadyFadeIn = 0,
  kReadyMenu = 1,
  kReadyStatus = 2,
  kReadyStock = 3,
  kReadyShop = 4,
  kReadyLeader = 5,
  kReadyScout = 6,
  kReadyRevive = 7,
  kReadyDismiss = 8,
  kReadySave = 9,
  kReadyMove = 10,
  kReadyTraining = 11,
  kReadyConfig = 12,
  kReadyHelp = 13,
  kReadyQuit = 14,
  kReadyExit = 15,
  kReadyStateCount = 16,
};

// Buttons of the scene's input record.
enum ReadyButton {
  kBtnZ = 1, kBtnX = 2, kBtnC = 4, kBtnV = 8, kBtnA = 16, kBtnS = 32, kBtnD = 64, kBtnF = 128,
};

// A unit chosen for a training entry: a member slot or an enemy choice.
struct TrainingEntry {
  cChara* pUnit = nullptr;
  int bEnemy = 0;
  int nIndex = 0;  // member slot or enemy choice
};

class cReadyScene : public cScene {
 public:
  cReadyScene();
  ~cReadyScene() override;

  void Main() override;
  // The main menu, while the background did not scroll in the last frame.
  bool WaitsForInputOnly() const override;
  void Init() override;
  void FadeIn() override;
  void Exit() override;

  // The background, optionally the main menu with the party grid and the party-variable line.
  void DrawScene(bool menu, bool line);

  int m_nSub = 0;  // sub-state of the current state
  CURSOR_CLASS& m_Cursor;  // the Game's menu cursor (GameCursor())
  VECTOR_CLASS<cCmd> m_ReadyMenu;
  BACK_SCROLL m_BackScroll;
  bool m_bBackMoved = true;  // the background scrolled in the last frame
  cSkillMenu m_SkillMenu;
  std::string m_strMessage;
  int m_nMessageReturn = 0;

  // Skill screen and skill views.
  int m_nMember = 0;       // member slot being examined
  int m_nList = 0;         // current skill list
  int m_nListCount = 0;    // usable skill lists of the screen
  int m_nScroll = 0;       // upper list or candidate list
  int m_nLowerScroll = 0;  // stock or reserve list
  int m_nAmount = 0;
  int m_bReserveView = 0;
  int m_nCursorDepth[24] = {};  // cursor stack size when a sub-state was shown

  // Configuration.
  int m_nConfigCommand = 0;
  int m_nOldValue = 0;

  // Training.
  TrainingEntry m_Entry[2];
  int m_nEditEntry = 0;
  TrainingEntry m_Candidate;
  int m_bReturnToEntryMenu = 0;
  VECTOR_CLASS<cEnemy> m_EnemyChoices;
  VECTOR_CLASS<int> m_TerrainChoices;
  int m_nHelpPage = 0;
  int m_nHelpSection = 0;

 private:
  // The top left of the 8 x 8 party grid, in screen pixels.
  static constexpr int kGridX = 208;
  static constexpr int kGridY = 192;

  void MainMenu();
  void Leader();
  void Save();
  void Move();
  void Config();
  void Quit();
  void Status();
  void Stock();
  void Shop();
  void Scout(bool revive);
  void Dismiss();
  void Training();
  void Help();

  // Skill screen parts (ready_skills.cpp).
  void SkillScreen();
  void SkillCommand();
  void SkillLearn(bool confirm);
  void SkillReserveMove();
  void SkillRestore();
  void SkillSell();
  void SkillForget();
  void DrawSkillScreen(int lower, bool guide);
  cFriend* Member();
  // Training parts (ready_training.cpp).
  void TrainingEnter();
  void TrainingMenu();
  void TrainingStart();
  void TrainingEntryMenu();
  void TrainingChoose(bool enemy);
  void TrainingConfirm();
  void TrainingSkills();
  void DrawTraining(bool entries);
  void DrawTrainingWindow();
  // The shared skill view of candidates and training entries; false when it was left.
  bool SkillView(const cChara& unit, int use);
  void DrawSkillView(const cChara& unit, int use);

  // Shows `text` as a message box and comes back to sub-state `back` on decide.
  void ShowMessage(const std::string& text, int back, int messageSub);
  bool RunMessage();
  // Goes to sub-state `sub`, remembering the cursor depth it starts with.
  void Enter(int sub);
  // Back to sub-state `sub` with its cursor where it was.
  void BackTo(int sub);
  void ToMainMenu();
  // On the cancel button: the cancel sound, then BackTo(sub) or ToMainMenu(); true when it was
  // pressed (the caller returns).
  bool CancelTo(int sub);
  bool CancelToMainMenu();
  // The same while a first entry is marked on the cursor stack: the mark goes too (Pop(2)) and
  // the sub-state becomes `sub`.
  bool CancelMarkTo(int sub);
  // The decide of a yes/no menu: true over the first row; over the second the decide sound and
  // BackTo(back).
  bool DecidedYes(int back);
  // The party grid's cursor moved by the pad, with the cursor sound on any direction.
  void MoveGridCell();
  // The scene with the party grid, the status of the unit under the grid cursor `at`, the mark
  // of the remembered entry and the grid cursor.
  void DrawMemberGrid(const CURSOR_ENTRY& at);

 public:
  // Drawing helpers shared by the states.
  void DrawCursor(int x, int y);
  void DrawMemoryMark(int x, int y);
  void DrawGridCursor(int x, int y);
  // The grid cursor's four corners around a rectangle of any size (each side at least 32).
  void DrawBracket(int x, int y, int width, int height);
  void DrawCursorAtTop();
  void DrawConfigWindow(int x, int y, const VECTOR_CLASS<cCmd>& menu);
};

// The cursor stack of the formation scene, saved while a training battle runs.
CURSOR_CLASS& TrainingCursorCopy();

// The 8 x 8 party grid of 32-pixel icons in a 256 x 256 window.
void DrawPartyGrid(DD_SURFACE* target, int x, int y, int gridFlag);
// The party variables shown in the formation scene as one line in a window fitted to it.
void DrawPtValLine(DD_SURFACE* target, int x, int y);
// The text of that line: "name value unit" entries two blanks apart.
std::string BuildPtValLine();

// Registers the formation scene with the scene manager as scene 1.
void RegisterReadyScene();
