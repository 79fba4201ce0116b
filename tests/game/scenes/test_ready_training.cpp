// The formation scene's training and help through the harness: entries naming the same member
// are separated on entry, the wins asked for stay in 0..9, the request the battle scene reads,
// leaving for the battle with the scene kept and coming back to the same cursors, a training
// with no selectable terrain, the same unit twice refused; help sections merged by group name,
// paged topics, a database without help, and a long section list that scrolls.

#include "tests/game/scenes/ready_scene_fixture.h"

#include "game/rules/party/party_members.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/ready/help_sections.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"

namespace {

class ReadyTrainingTest : public ReadySceneTest {
 protected:
  void SetUp() override {
    ReadySceneTest::SetUp();
    PutMember(0, "アレス", 5, {1});
    PutMember(9, "リナ", 3, {4});
    cTraining& training = GameParty().m_Training;
    training.m_nKind[0] = training.m_nKind[1] = 0;
    training.m_nUnit[0] = training.m_nUnit[1] = 0;  // the same member twice
    training.m_nTerrain = 0;
    training.m_nWins = 3;
    BattleRequestRecord() = BATTLE_REQUEST();
  }
  void OpenTraining() {
    Start();
    Choose(9);
    harness->RunScene(1);
    ASSERT_EQ(Scene()->m_nState, kReadyTraining);
    ASSERT_EQ(Scene()->m_nSub, 1);
    TakeSounds();
  }
  void TrainingCommand(int command) {
    while (Scene()->m_Cursor.m_pCurrent->nRow < command) Key(VK_DOWN);
    while (Scene()->m_Cursor.m_pCurrent->nRow > command) Key(VK_UP);
    TakeSounds();
    Key('Z');
  }
};

TEST_F(ReadyTrainingTest, EntriesNamingTheSameMemberAreSeparatedOnEntry) {
  OpenTraining();
  EXPECT_EQ(Scene()->m_Entry[0].pUnit, &PartyMembers()[0]);
  EXPECT_EQ(Scene()->m_Entry[1].pUnit, &PartyMembers()[9]);
  EXPECT_EQ(GameParty().m_Training.m_nUnit[1], 9);
  // Enemy 1 is always offered, enemy 2 only once defeated; terrains 0 and 2 are selectable.
  ASSERT_EQ(Scene()->m_EnemyChoices.count(), 1);
  EXPECT_EQ(Scene()->m_EnemyChoices[0].m_strName, "スライム");
  EXPECT_EQ(Scene()->m_TerrainChoices, (VECTOR_CLASS<int>{-1, 0, 2}));
  SavePicture("formation_training.png");
}

TEST_F(ReadyTrainingTest, ASingleMemberMeetsTheFirstEnemyChoice) {
  PartyMembers()[9] = cFriend();
  PartyMembers()[9].m_nClass = 0;
  GameParty().m_EnemyFlags[2] = 1;
  OpenTraining();
  ASSERT_EQ(Scene()->m_EnemyChoices.count(), 2);
  EXPECT_EQ(Scene()->m_Entry[1].bEnemy, 1);
  EXPECT_EQ(Scene()->m_Entry[1].nIndex, 0);
  EXPECT_EQ(GameParty().m_Training.m_nKind[1], 1);
}

TEST_F(ReadyTrainingTest, RequiredWinsStayWithinZeroToNineAndCancelRestores) {
  OpenTraining();
  TrainingCommand(4);
  for (int i = 0; i < 8; ++i) Key(VK_UP);
  EXPECT_EQ(GameParty().m_Training.m_nWins, 9);
  Key('X');
  EXPECT_EQ(GameParty().m_Training.m_nWins, 3);
  Key('Z');
  for (int i = 0; i < 5; ++i) Key(VK_DOWN);
  Key('Z');
  EXPECT_EQ(GameParty().m_Training.m_nWins, 0);
  EXPECT_EQ(Scene()->m_nSub, 1);
}

TEST_F(ReadyTrainingTest, StartsABattleAndComesBackWithTheSameCursors) {
  crt::srand(7);
  OpenTraining();
  TrainingCommand(0);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{1}));
  EXPECT_EQ(Scene()->m_nSub, 9);
  const BATTLE_REQUEST& request = BattleRequestRecord();
  EXPECT_EQ(request.bActive, 1);
  EXPECT_EQ(request.u1, &PartyMembers()[0]);
  EXPECT_EQ(request.u2, &PartyMembers()[9]);
  EXPECT_EQ(request.u3, nullptr);
  EXPECT_EQ(request.u4, nullptr);
  EXPECT_EQ(request.nValue1, 3);
  EXPECT_TRUE(request.nValue2 == 0 || request.nValue2 == 1);
  EXPECT_EQ(request.pList, &Scene()->m_TerrainChoices);
  EXPECT_TRUE(request.nValue == 0 || request.nValue == 2) << request.nValue;  // never the random entry
  VECTOR_CLASS<CURSOR_ENTRY> before = Scene()->m_Cursor.m_Stack;
  cReadyScene* scene = Scene();
  for (int i = 0; i < 100 && SceneManager().m_nScene != kSceneBattle; ++i) harness->RunScene(1);
  ASSERT_EQ(SceneManager().m_nScene, kSceneBattle);
  EXPECT_EQ(SceneManager().m_bKeep, 1);
  EXPECT_EQ(SceneManager().m_nPrevScene, kSceneReady);
  harness->RunScene(3);  // no battle scene here: the switch keeps the formation scene
  ASSERT_EQ(Scene(), scene);
  // The battle scene hands back to scene 1.
  SceneManager().m_nScene = kSceneReady;
  for (int i = 0; i < 100 && Scene()->m_nSub != 1; ++i) harness->RunScene(1);
  ASSERT_EQ(Scene(), scene);
  EXPECT_EQ(Scene()->m_nState, kReadyTraining);
  EXPECT_EQ(Scene()->m_nSub, 1);
  ASSERT_EQ(Scene()->m_Cursor.m_Stack.count(), before.count());
  for (int i = 0; i < before.count(); ++i) {
    EXPECT_EQ(Scene()->m_Cursor.m_Stack[static_cast<std::size_t>(i)].nRow, before[static_cast<std::size_t>(i)].nRow);
    EXPECT_EQ(Scene()->m_Cursor.m_Stack[static_cast<std::size_t>(i)].y, before[static_cast<std::size_t>(i)].y);
  }
  // The menu still takes keys.
  Key(VK_DOWN);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 1);
}

TEST_F(ReadyTrainingTest, EnemyEntryAndTheSameUnitTwice) {
  OpenTraining();
  // Entry 2 := the enemy スライム.
  TrainingCommand(2);
  ASSERT_EQ(Scene()->m_nSub, 3);
  Key(VK_DOWN);
  Key('Z');  // 敵
  ASSERT_EQ(Scene()->m_nSub, 5);
  Key('Z');
  ASSERT_EQ(Scene()->m_nSub, 6);
  Key('Z');  // エントリー
  EXPECT_EQ(Scene()->m_nSub, 1);
  EXPECT_EQ(Scene()->m_Entry[1].bEnemy, 1);
  EXPECT_EQ(GameParty().m_Training.m_nKind[1], 1);
  EXPECT_EQ(GameParty().m_Training.m_nUnit[1], 0);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 2);  // back on "エントリー２"
  // Entry 1 := member アレス again (slot 0); then entry 2 := member アレス: the same unit.
  TrainingCommand(2);
  Key('Z');  // 味方
  ASSERT_EQ(Scene()->m_nSub, 4);
  Key('Z');  // slot 0
  Key('Z');
  EXPECT_EQ(Scene()->m_Entry[1].pUnit, &PartyMembers()[0]);
  TrainingCommand(0);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(Scene()->m_strMessage, "同キャラ対戦はできません！");
  EXPECT_EQ(BattleRequestRecord().bActive, 0);
  Key('Z');
  EXPECT_EQ(Scene()->m_nSub, 1);
  // Member against enemy fills the member and enemy slots.
  TrainingCommand(2);
  Key(VK_DOWN);
  Key('Z');
  Key('Z');
  Key('Z');
  TrainingCommand(0);
  EXPECT_EQ(BattleRequestRecord().u1, &PartyMembers()[0]);
  EXPECT_EQ(BattleRequestRecord().u4, &Scene()->m_EnemyChoices[0]);
  EXPECT_EQ(BattleRequestRecord().u2, nullptr);
}

TEST_F(ReadyTrainingTest, NoSelectableTerrainNeverDrawsFromAnEmptyRange) {
  for (cLand& land : LandList()) land.m_bTraining = 0;
  OpenTraining();
  EXPECT_EQ(Scene()->m_TerrainChoices, (VECTOR_CLASS<int>{-1}));
  TrainingCommand(3);
  Key(VK_UP);  // nothing above the random entry
  EXPECT_EQ(GameParty().m_Training.m_nTerrain, 0);
  Key('Z');
  TrainingCommand(0);
  EXPECT_EQ(Scene()->m_nSub, 9);
  EXPECT_EQ(BattleRequestRecord().nValue, -1);
  EXPECT_TRUE(ReportHas("SetBattleRequest: no entry to draw from (1)"));
}

// ---- Help ----

cEdHelp HelpPage(const std::string& group, const std::string& title, std::initializer_list<const char*> pages) {
  cEdHelp help;
  help.m_strParent = group;
  help.m_strHeading = title;
  help.m_vText.clear();
  for (const char* page : pages) {
    cEdHelpText text;
    text.m_strText = page;
    help.m_vText.push_back(text);
  }
  return help;
}

TEST_F(ReadyTrainingTest, HelpSectionsAreMergedByGroupNameInDatabaseOrder) {
  VECTOR_CLASS<cEdHelp> helps = {HelpPage("基本", "移動", {"一", "二"}), HelpPage("戦闘", "攻撃", {"三"}),
                                 HelpPage("基本", "セーブ", {"四"}), HelpPage("基本 ", "空白", {"五"})};
  VECTOR_CLASS<cHelpSection> sections = BuildHelpSections(helps);
  ASSERT_EQ(sections.count(), 3);
  EXPECT_EQ(sections[0].m_strName, "基本");
  ASSERT_EQ(sections[0].m_Topics.count(), 2);
  EXPECT_EQ(sections[0].m_Topics[0].m_strTitle, "移動");
  EXPECT_EQ(sections[0].m_Topics[1].m_strTitle, "セーブ");
  EXPECT_EQ(sections[1].m_strName, "戦闘");
  EXPECT_EQ(sections[2].m_strName, "基本 ");  // names match exactly
}

TEST_F(ReadyTrainingTest, HelpPagesTurnWithDecideAndCancel) {
  ProjectDatabase().m_Helps = {HelpPage("基本", "移動", {"一ページ目", "二ページ目"}), HelpPage("戦闘", "攻撃", {"三"}),
                               HelpPage("基本", "セーブ", {"四"})};
  Start();
  Choose(11);
  harness->RunScene(1);
  ASSERT_EQ(Scene()->m_nState, kReadyHelp);
  Key('Z');  // 基本
  ASSERT_EQ(Scene()->m_nSub, 2);
  Key('Z');  // 移動, page 0
  ASSERT_EQ(Scene()->m_nSub, 3);
  EXPECT_EQ(Scene()->m_nHelpPage, 0);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(Scene()->m_nHelpPage, 1);
  Key('X');
  EXPECT_EQ(Scene()->m_nHelpPage, 0);
  Key('X');  // before the first page: back to the topics
  EXPECT_EQ(Scene()->m_nSub, 2);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{13, 13, 2}));
  Key(VK_DOWN);
  Key('Z');  // セーブ: one page
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{1}));
  EXPECT_EQ(Scene()->m_nSub, 2);
  Key('X');
  Key('X');
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
}

TEST_F(ReadyTrainingTest, HelpWithoutEntriesAndAScrollingSectionList) {
  Start();
  Choose(11);
  harness->RunScene(1);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(Scene()->m_nSub, 1);
  Key('X');
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
  ProjectDatabase().m_Helps.clear();
  for (int i = 0; i < 25; ++i) ProjectDatabase().m_Helps.push_back(HelpPage("G" + std::to_string(i), "t", {"p"}));
  Choose(11);
  harness->RunScene(1);
  for (int i = 0; i < 22; ++i) Key(VK_DOWN);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 22);
  EXPECT_EQ(Scene()->m_nScroll, 3);
  Key(VK_RIGHT);  // no page keys in these lists
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 22);
}

}  // namespace
