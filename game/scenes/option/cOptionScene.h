#pragma once
// The options screen (scene 5): music on or off and the sound-effect volume, changed in place
// and saved to "user_data\Option.dat" when the scene is left. Owned by the scene manager.

#include "game/render/DD_SURFACE.h"
#include "game/scenes/cScene.h"

#include <vector>

class cOptionScene : public cScene {
 public:
  enum State { kFadeIn = 0, kMenu = 1, kExit = 2 };
  enum SubState { kEnter = 0, kChoose = 1, kChange = 2 };
  // What an entry does, by its place in the system's option menu.
  enum Entry { kMusic = 0, kVolume = 1, kReturn = 2 };

  cOptionScene();
  ~cOptionScene() override;

  void Main() override { RunFrame(0); }
  void Init() override;
  void FadeIn() override;
  void Exit() override;
  void OptionMenu();

  int SubState() const { return m_nSub; }
  // Option-menu indexes of the shown entries.
  const std::vector<int>& Entries() const { return m_Entries; }

 private:
  void Choose();
  void Change();
  void StartChange(int entry);
  void DrawWindow();
  void DrawScreen();

  std::vector<int> m_Entries;
  int m_nSub = kEnter;
  int m_nEntry = 0;  // option-menu index of the value being changed
  int* m_pValue = nullptr;
  int m_nPrevious = 0;
  int m_nMin = 0;
  int m_nMax = 0;
  DD_SURFACE m_sdWindow;
  bool m_bDirty = true;
};

// Applies one option of the program's options: the music switch starts or stops the music
// manager, the volume sets every sound-effect buffer.
void ApplyOption(int entry);
