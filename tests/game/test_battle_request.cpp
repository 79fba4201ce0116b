// The battle request as the battle rules read it, and the training ground draw.

#include "game/rules/battle/cBattle.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleRequest, SetupTakesTheRecomputedAndTheUnchangedUnits) {
  cFriend a;
  cEnemy b;
  VECTOR_CLASS<int> grounds = {4, 5, 6};
  SetBattleRequest14(&a, &b, grounds, 2, 3, 1);
  BATTLE_REQUEST& request = BattleRequestRecord();
  BattleSetup setup = BattleSetupFromRequest(request);
  EXPECT_EQ(setup.unitA, &a);
  EXPECT_FALSE(setup.unitAAsIs);
  EXPECT_EQ(setup.unitB, &b);
  EXPECT_TRUE(setup.unitBAsIs);
  EXPECT_EQ(setup.terrain, 6);
  EXPECT_EQ(setup.trainingCount, 3);
  EXPECT_EQ(setup.attackerIsA, 1);
  EXPECT_TRUE(setup.training);
  request.nIndex = 0;
  crt::srand(3);
  PickTrainingTerrain(request, 0);
  EXPECT_EQ(request.nValue2, 0);
  EXPECT_EQ(request.nValue, 48 % 2 == 0 ? 5 : 6);  // 1 + rand() % 2: never entry 0
  request.bActive = 0;
  request.nValue = 9;
  PickTrainingTerrain(request, 1);
  EXPECT_EQ(request.nValue, 9);  // a map battle keeps its terrain
}

}  // namespace
