/*
 * Holds one slot for each scene and makes scenes on demand through registered factories.
 * ChangeScene frees scenes that are not kept, then builds the wanted one if its slot is empty;
 * RunCurrent runs the scene that m_nScene names, which ChangeScene itself does not set. The
 * stage-map pointer is kept in step with the map slot, so that it does not outlive the scene.
 */
#include "game/scenes/SCENE_MANAGER.h"

#include "shared/boxes/message_box.h"
#include "shared/util/color_util.h"

#include <mutex>
#include <new>

namespace {

// Guards the factories and the music sender. Both are copied under the lock and called after it is
// released, so a callback may register another without a deadlock.
std::mutex gConfigLock;
SCENE_MANAGER::Factory gFactories[kSceneCount];
std::function<void(int)> gMusicSender;
cScene* gNoScene = nullptr;

}  // namespace

SCENE_MANAGER& SceneManager() {
  static SCENE_MANAGER manager;
  return manager;
}

cScene*& StageMapScene() {
  static cScene* scene = nullptr;
  return scene;
}

void SCENE_MANAGER::SetFactory(int id, Factory factory) {
  if (id < 0 || id >= kSceneCount) return;
  std::lock_guard<std::mutex> lock(gConfigLock);
  gFactories[id] = std::move(factory);
}

void SCENE_MANAGER::SetMusicSender(std::function<void(int)> sender) {
  std::lock_guard<std::mutex> lock(gConfigLock);
  gMusicSender = std::move(sender);
}

cScene*& SCENE_MANAGER::Slot(int id) {
  switch (id) {
    case kSceneTitle: return m_pTitle;
    case kSceneReady: return m_pReady;
    case kSceneWorldMap: return m_pWorldMap;
    case kSceneMap: return m_pMap;
    case kSceneBattle: return m_pBattle;
    case kSceneOption: return m_pOption;
    default:
      // An unknown id gets a dummy slot, emptied each time, so a caller always has a reference and
      // no real scene is touched.
      gNoScene = nullptr;
      return gNoScene;
  }
}

cScene* SCENE_MANAGER::Scene(int id) const { return const_cast<SCENE_MANAGER*>(this)->Slot(id); }

void SCENE_MANAGER::ChangeScene(int id) {
  if (m_bKeep != 1) {
    for (int other = 0; other < kSceneCount; ++other) {
      if (other == id) continue;
      cScene*& slot = Slot(other);
      if (other == kSceneMap && slot && StageMapScene() == slot) StageMapScene() = nullptr;
      SafeDeleteWnd(slot);
    }
  }
  // The request is used up once. The emptied slot then makes the creation below run.
  if (m_bRecreate == 1) {
    m_bRecreate = 0;
    if (id >= 0 && id < kSceneCount) {
      cScene*& slot = Slot(id);
      if (id == kSceneMap && StageMapScene() == slot) StageMapScene() = nullptr;
      SafeDeleteWnd(slot);
    }
  }
  if (id < 0 || id >= kSceneCount) return;
  cScene*& slot = Slot(id);
  if (slot) return;
  Factory factory;
  {
    std::lock_guard<std::mutex> lock(gConfigLock);
    factory = gFactories[id];
  }
  if (!factory) return;
  cScene* scene = nullptr;
  // A thrown text is reported and leaves the slot empty; lack of memory or a null result goes to
  // NoMemoryClose.
  try {
    scene = factory();
  } catch (const std::bad_alloc&) {
    scene = nullptr;
  } catch (const char* text) {
    ReportSceneError(text ? text : "");
    return;
  } catch (const std::string& text) {
    ReportSceneError(text);
    return;
  }
  if (!scene) {
    NoMemoryClose();
    return;
  }
  slot = scene;
  if (id == kSceneMap) StageMapScene() = scene;
}

void SCENE_MANAGER::DeleteAll() {
  for (int id = 0; id < kSceneCount; ++id) SafeDeleteWnd(Slot(id));
  StageMapScene() = nullptr;
}

void SCENE_MANAGER::RunCurrent() {
  if (cScene* scene = Scene(m_nScene)) scene->Main();
}

void SCENE_MANAGER::RequestBgm(int number, BYTE flag, int sceneMusicIndex) {
  // A flag of 0, now or last time, sends the request again even for the same number.
  if (number != 0 && flag != 0 && number == m_nLastBgm && m_nLastBgmFlag != 0) return;
  m_nLastBgm = number;
  m_nLastBgmFlag = flag;
  std::function<void(int)> sender;
  {
    std::lock_guard<std::mutex> lock(gConfigLock);
    sender = gMusicSender;
  }
  if (sender) sender(sceneMusicIndex);
}

void SCENE_MANAGER::SetFrameRate(int frameRate) {
  if (frameRate <= 0) frameRate = 60;
  m_nFrameRate = frameRate;
  // At 30 frames a second the speed is 0.5, the step 2.0 and the fade step 20.
  m_dSpeed = frameRate / 60.0;
  m_dStep = 60.0 / frameRate;
  m_nFadeStep = static_cast<int>(60.0 / frameRate * 10);
}
