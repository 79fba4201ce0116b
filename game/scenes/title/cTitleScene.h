#pragma once
// The title screen (scene 0): the title picture with the title menu (new game, continue,
// options, quit) and the list of save slots to continue from. Owned by the scene manager.

#include "game/render/DD_SURFACE.h"
#include "game/scenes/cScene.h"

#include <string>

class cEvent;

class cTitleScene : public cScene {
 public:
  enum State { kFadeIn = 0, kMenu = 1, kLoadList = 2, kExit = 3 };
  // Title commands by their place in the system's title menu.
  enum Command { kNewGame = 0, kContinue = 1, kOption = 2, kQuit = 3 };
  static constexpr int kMaxListRows = 20;

  // `startEvent` is the project's opening event that a new game runs; it outlives the scene.
  explicit cTitleScene(const cEvent& startEvent);
  ~cTitleScene() override;

  void Main() override { RunFrame(0); }
  // The menu waits for keys with nothing timed or moving on it.
  bool WaitsForInputOnly() const override { return m_nState == kMenu; }
  void Init() override;
  void FadeIn() override;
  void Exit() override;
  void TitleMenu();
  void LoadList();

  // The load list's first shown row and shown row count (for the drawing and the tests).
  int ListFirst() const { return m_nListFirst; }
  int ListRows() const { return m_nListRows; }

 private:
  bool BuildMenuWindow();
  void DrawMenuWindow();
  void DrawScreen();
  void EnterLoadList();
  void DecideSlot(int slot);

  const cEvent& m_StartEvent;
  DD_SURFACE m_sdMenu;
  bool m_bMenuDirty = true;
  int m_nMenuX = 0;
  int m_nMenuY = 0;
  int m_nMenuWidth = 0;
  int m_nMenuHeight = 0;
  bool m_bListEntered = false;
  int m_nListFirst = 0;
  int m_nListRows = 0;
};
