#pragma once
// The formation scene under the scene harness: a small project (one skill list with a reserve,
// two classes, three enemies, three terrains, money and difficulty variables, help pages), a
// party of members, the cursor sheet, and the sound effects the scene asks for recorded in order.
// Keys are tapped one at a time; each tap runs two frames.

#include "game/rules/party/cParty.h"
#include "game/scenes/ready/cReadyScene.h"
#include "shared/records/cClass.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEdHelp.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cPtVal.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/ProjectContext.h"
#include "tests/game/text_fixture.h"
#include "tests/support/scene_harness.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class ReadySceneTest : public TextTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A member in `slot` (class 1) holding skills of list 0 in its first slots.
  cFriend& PutMember(int slot, const std::string& name, int level, std::initializer_list<int> skills);
  cFriend MakeUnit(const std::string& name, int level);

  // Starts the harness and runs the scene until the main menu takes keys.
  void Start();
  // Taps a key and runs two frames.
  void Key(int vk);
  void Keys(std::initializer_list<int> vks);
  // Moves the main menu's cursor to command `command` and decides.
  void Choose(int command);
  // Runs frames until the scene is in the state (at most `limit` frames); false if it never is.
  bool RunUntilState(int state, int limit = 200);

  cReadyScene* Scene() const;
  int Money() const;
  // Sounds since the last call.
  std::vector<int> TakeSounds();
  // Saves the canvas for a person to look at.
  void SavePicture(const std::string& name);

  std::unique_ptr<SceneHarness> harness;
  std::vector<int> sounds;

 private:
  cSystem savedSystem;
  VECTOR_CLASS<cSkillList> savedLists;
  VECTOR_CLASS<cClass> savedClasses;
  VECTOR_CLASS<cEnemy> savedEnemies;
  VECTOR_CLASS<cFriend> savedFriends;
  VECTOR_CLASS<cLand> savedLands;
  VECTOR_CLASS<cPtVal> savedVariables;
  VECTOR_CLASS<cEdHelp> savedHelps;
  VECTOR_CLASS<cEdBack> savedBacks;
  cParty savedParty;
  ProjectContext savedContext;
};
