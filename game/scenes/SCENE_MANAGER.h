#pragma once
// Owns the Game's scenes and switches between them at the start of each frame; keeps the
// frame-rate dependent timing values every scene uses and forwards music requests to the UI
// thread. One program-wide object (SceneManager()).

#include "game/scenes/cScene.h"
#include "platform/core/win_types.h"

#include <functional>

enum SceneId {
  kSceneTitle = 0,
  kSceneReady = 1,
  kSceneWorldMap = 2,
  kSceneMap = 3,
  kSceneBattle = 4,
  kSceneOption = 5,
  kSceneCount = 6,
};

class SCENE_MANAGER {
 public:
  cScene* m_pTitle = nullptr;
  cScene* m_pReady = nullptr;
  cScene* m_pMap = nullptr;
  cScene* m_pBattle = nullptr;
  cScene* m_pWorldMap = nullptr;
  cScene* m_pOption = nullptr;
  int m_nScene = 0;
  int m_nNextScene = 0;
  int m_nPrevScene = 0;
  int m_nTitleChoice = 0;
  int m_bKeep = 0;
  int m_bRecreate = 0;
  double m_dSpeed = 1.0;   // frame rate / 60
  double m_dStep = 1.0;    // 60 / frame rate
  int m_nFrameRate = 60;
  int m_nFadeStep = 10;
  int m_nLastBgm = 0;
  int m_nLastBgmFlag = 0;

  SCENE_MANAGER() = default;
  SCENE_MANAGER(const SCENE_MANAGER&) = delete;
  SCENE_MANAGER& operator=(const SCENE_MANAGER&) = delete;
  ~SCENE_MANAGER() { DeleteAll(); }

  // Deletes the other scenes (unless keep), rebuilds the target when recreate is set, and
  // creates the scene of `id` when it does not exist. An id above 5 runs no scene.
  void ChangeScene(int id);
  void DeleteAll();
  // The scene of an id, or null.
  cScene* Scene(int id) const;
  // Runs the current scene's Main (none for an id above 5).
  void RunCurrent();

  // Sends the music request to the game window unless it repeats the last one (same non-zero
  // number with a non-zero flag, while the last flag was non-zero too).
  void RequestBgm(int number, BYTE flag, int sceneMusicIndex);

  // Sets the frame rate and the factors derived from it.
  void SetFrameRate(int frameRate);

  // How each scene is made (the scenes register themselves; tests install their own).
  using Factory = std::function<cScene*()>;
  static void SetFactory(int id, Factory factory);
  // How the music request reaches the UI thread (a message sent to the game window).
  static void SetMusicSender(std::function<void(int sceneMusicIndex)> sender);

 private:
  cScene*& Slot(int id);
};

SCENE_MANAGER& SceneManager();
// The program-wide stage-map scene pointer that the event actions and the battle use.
cScene*& StageMapScene();
