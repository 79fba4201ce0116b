/*
 * Gives the scene manager a factory for the title, option, world-map and map scenes, then lets
 * battle and ready register themselves.
 */
#include "game/app/game_scenes.h"

#include "game/app/game_data.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/battle/cBattleScene.h"
#include "game/scenes/map/cMapScene.h"
#include "game/scenes/option/cOptionScene.h"
#include "game/scenes/ready/cReadyScene.h"
#include "game/scenes/title/cTitleScene.h"
#include "game/scenes/worldmap/cWorldMapScene.h"

void RegisterGameScenes() {
  SCENE_MANAGER::SetFactory(kSceneTitle, [] { return new cTitleScene(GameStartEvent()); });
  SCENE_MANAGER::SetFactory(kSceneOption, [] { return new cOptionScene; });
  SCENE_MANAGER::SetFactory(kSceneWorldMap, [] { return new cWorldMapScene; });
  SCENE_MANAGER::SetFactory(kSceneMap, [] { return new cMapScene; });
  // The list is a function-local static, so this pointer stays valid for the rest of the run.
  cMapScene::SetCommonVariableNames(&GameGValInfo());
  RegisterBattleScene();
  RegisterReadyScene();
}
