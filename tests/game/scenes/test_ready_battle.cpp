// A training from the formation scene fought in the battle scene and back: the formation scene
// fills the request (member アレン against the enemy choice ゴブリン), fades out and stays alive
// while the battle scene runs; the battle's quit key ends the training, and the formation scene
// takes over again in its training menu with the same cursors.

#include "tests/game/scenes/battle_scene_fixture.h"

#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/ready/cReadyScene.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/cEnemy.h"
#include "shared/records/project_objects.h"

namespace {

class ReadyBattleTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    if (HasFatalFailure()) return;
    savedEnemies = EnemyList();
    EnemyList().assign(2, cEnemy());
    EnemyList()[1] = records->b;
    EnemyList()[1].m_nTraining = 1;
    LandList()[0].m_bTraining = 1;
    ClearPartyMembers();
    PartyMembers()[0] = records->a;
    cTraining& training = GameParty().m_Training;
    training.m_nKind[0] = 0;
    training.m_nUnit[0] = 0;
    training.m_nKind[1] = 1;
    training.m_nUnit[1] = 0;
    training.m_nTerrain = 0;
    training.m_nWins = 1;
    RegisterReadyScene();
    SceneManager().m_nScene = kSceneReady;
  }
  void TearDown() override {
    SCENE_MANAGER::SetFactory(kSceneReady, nullptr);
    ClearPartyMembers();
    EnemyList() = savedEnemies;
    BattleSceneTest::TearDown();
  }
  cReadyScene* Ready() const { return dynamic_cast<cReadyScene*>(SceneManager().m_pReady); }

  VECTOR_CLASS<cEnemy> savedEnemies;
};

TEST_F(ReadyBattleTest, ATrainingBattleComesBackToTheTrainingMenuWithTheSameCursors) {
  for (int i = 0; i < 200 && !(Ready() && Ready()->m_nState == kReadyMenu); ++i) harness->RunScene(1);
  ASSERT_EQ(Ready()->m_nState, kReadyMenu);
  int row = cCmd::GetCursorPos(9, Ready()->m_ReadyMenu);
  while (Ready()->m_Cursor.m_pCurrent->nRow < row) Tap(0x28);
  Tap('Z');
  harness->RunScene(1);
  ASSERT_EQ(Ready()->m_nState, kReadyTraining);
  ASSERT_EQ(Ready()->m_nSub, 1);
  cReadyScene* ready = Ready();
  VECTOR_CLASS<CURSOR_ENTRY> cursors = ready->m_Cursor.m_Stack;
  crt::srand(3);
  Tap('Z');  // 戦闘開始
  ASSERT_EQ(ready->m_nSub, 9);
  EXPECT_EQ(BattleRequestRecord().u1, &PartyMembers()[0]);
  EXPECT_EQ(BattleRequestRecord().u4, &ready->m_EnemyChoices[0]);
  EXPECT_EQ(BattleRequestRecord().nValue, 0);  // the one selectable terrain
  ASSERT_TRUE(RunUntilState(kBsCommandMenu));
  EXPECT_EQ(SceneManager().m_nScene, kSceneBattle);
  EXPECT_EQ(Ready(), ready);  // kept while the battle runs
  Tap('Z');
  Tap('Z');
  ASSERT_TRUE(RunUntilState(kBsShowPopups));
  Tap('V');  // the training's quit key
  for (int i = 0; i < 300 && !(SceneManager().m_nScene == kSceneReady && ready->m_nSub == 1); ++i) harness->RunScene(1);
  ASSERT_EQ(SceneManager().m_nScene, kSceneReady);
  ASSERT_EQ(Ready(), ready);
  EXPECT_EQ(ready->m_nState, kReadyTraining);
  EXPECT_EQ(ready->m_nSub, 1);
  ASSERT_EQ(ready->m_Cursor.m_Stack.count(), cursors.count());
  for (int i = 0; i < cursors.count(); ++i) {
    const CURSOR_ENTRY& now = ready->m_Cursor.m_Stack[static_cast<std::size_t>(i)];
    const CURSOR_ENTRY& then = cursors[static_cast<std::size_t>(i)];
    EXPECT_EQ(now.nRow, then.nRow);
    EXPECT_EQ(now.x, then.x);
    EXPECT_EQ(now.y, then.y);
  }
  Tap('X');  // the training menu still answers
  EXPECT_EQ(ready->m_nState, kReadyMenu);
}

}  // namespace
