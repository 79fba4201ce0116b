#pragma once
// The world map (scene 2): the party walks cell by cell over the world chips; world events show
// a stage, a road or a wall through their first page whose conditions hold. Choosing a stage
// asks for confirmation, loads its stage file into the program's stage and hands over to the
// map scene; cancel goes to the formation scene. Owned by the scene manager; the view's static
// part is rendered into an off-screen buffer only when the view changes.

#include "game/scenes/BACK_SCROLL.h"
#include "game/scenes/cScene.h"
#include "shared/cursor/CURSOR_CLASS.h"

#include <string>

class cWorldEvent;
class cWorldEventPage;

class cWorldMapScene : public cScene {
 public:
  enum State { kFadeIn = 0, kSelect = 1, kConfirm = 2, kExit = 3 };
  enum ConfirmStep { kLoadStage = 0, kChoose = 1, kNoLeader = 2 };
  // The party's fixed screen cell.
  static constexpr int kPartyColumn = 9;
  static constexpr int kPartyRow = 7;

  cWorldMapScene();
  ~cWorldMapScene() override;

  void Main() override { RunFrame(0x3F); }
  void Init() override;
  void FadeIn() override;
  void Exit() override;
  void Select();
  void ConfirmStage();

  int SubState() const { return m_nSub; }
  int ScrollX() const { return m_nScrollX; }
  int ScrollY() const { return m_nScrollY; }
  int Facing() const { return m_nFacing; }
  const cWorldEventPage* ActivePage() const { return m_pPage; }
  // The last stage-file load of a confirmation succeeded.
  static bool StageLoaded() { return s_bStageLoaded; }
  // Frames counted by the party's walk cycle.
  static int WalkCounter() { return s_nWalkCounter; }

 private:
  void LookUpEvent();
  void SetScroll();
  void MoveParty();
  void OpenConfirmation();
  void LeaveConfirmation();
  void LoadStageFile();
  void EnterStage();
  std::string ConfirmationText() const;

  void DrawMap();
  void DrawBack();
  void DrawChips();
  void DrawEvents();
  void DrawParty();
  void DrawFrame();

  int m_nSub = 0;
  int m_nScrollX = 0;
  int m_nScrollY = 0;
  const cWorldEvent* m_pEvent = nullptr;
  const cWorldEventPage* m_pPage = nullptr;
  int m_nFacing = 0;
  CURSOR_ENTRY m_Saved{};
  BACK_SCROLL m_Back;

  static int s_nWalkCounter;
  static bool s_bStageLoaded;
  static int s_nLastScrollX;
  static int s_nLastScrollY;
};
