#pragma once
// A battle on the screen: the sample project's pictures in a temporary project folder, the
// battle rules' two units (friend A "アレン" of class 1, enemy B "ゴブリン" of class 2) with a
// magic attack, a quick damage reduction and a recovery in stock, one terrain with a grass
// background, a character animation and an effect animation; sound requests are recorded.

#include "game/scenes/battle/cBattleScene.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cClass.h"
#include "shared/records/cLand.h"
#include "tests/game/rules/battle_fixture.h"
#include "tests/game/text_fixture.h"
#include "tests/support/scene_harness.h"

#include <memory>
#include <string>
#include <vector>

// The battle records as a plain object (the rules' fixture, made outside a test of its own).
class BattleRecords : public BattleTest {
 public:
  BattleRecords();
  void TestBody() override {}
  using BattleTest::a;
  using BattleTest::b;
  using BattleTest::system;
  using BattleTest::skillAt;
  using BattleTest::classAt;
  using BattleTest::project;
  using BattleTest::Give;
  BattleSetup MakeSetupForScene() { return MakeSetup(); }
};

class BattleSceneTest : public TextTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Fills the program's battle request for a map battle (A attacks) or a training.
  void RequestMapBattle();
  void RequestTraining(int winsNeeded);
  cBattleScene* Scene() const;
  int State() const;
  // Runs frames until `state` is reached (true) or `limit` frames passed.
  bool RunUntilState(int state, int limit = 3000);
  // Taps a key in the next frame and runs it and one more frame.
  void Tap(int virtualKey);
  std::string OutputPath(const std::string& name) const;

  std::unique_ptr<BattleRecords> records;
  std::unique_ptr<SceneHarness> harness;
  std::vector<int> sounds;
  VECTOR_CLASS<int> trainingGrounds;
  cDatabase savedDatabase;
  VECTOR_CLASS<cLand> savedLands;
  VECTOR_CLASS<cClass> savedClasses;
  int savedScenes[3] = {0, 0, 0};  // the scene manager's current, next and previous scene
};
