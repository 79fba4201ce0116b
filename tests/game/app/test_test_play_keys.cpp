// The test-play keys F1 to F8 on the sample after a new game, pressed through the game window:
// levels for the first or every member, money and the scout counter, acting again, recovery and
// HP 1 for the friends on the stage map (asked first) or for the battle's player-side unit (at
// once), and every skill into the stock and learned from the formation scene's main menu.

#include "game/core/editor_notice.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/battle/cBattleScene.h"
#include "game/scenes/title/new_game.h"
#include "game/app/game_data.h"
#include "platform/core/message_queue.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "tests/game/app/sample_game_fixture.h"

#include <vector>

namespace {

// Drives the test-play keys through the real window procedure and reads the results straight from
// the party, the battle units and the recorded message boxes. SetUp starts a new game on the
// sample, notes which party slots are filled, switches test play on and leaves the world map as
// current scene. Each test then sets the scene number, and where needed a scene object, because
// the same key acts, asks or does nothing depending on them. Tests address units through Hero,
// which counts filled slots and not party slots.
class TestPlayKeysTest : public SampleGameTest {
 protected:
  void SetUp() override {
    SampleGameTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // new game would start on a project that was not set up.
    if (HasFatalFailure()) return;
    StartNewGame(GameStartEvent());
    // Slots with class 0 are empty and are skipped, so heroes holds slot numbers. With slots 0, 1
    // and 4 filled it is {0, 1, 4}, and Hero(2) is the member in slot 4.
    for (int i = 0; i < PartyMembers().count(); ++i)
      if (PartyMembers()[i].m_nClass != 0) heroes.push_back(i);
    // The tests below use Hero(0) to Hero(2), so fewer than three members would index past the
    // list.
    ASSERT_GE(heroes.size(), 3u);
    ASSERT_EQ(heroes[0], 0) << "the opening event fills the first slot";
    InitTestPlayMode(SW_SHOW);
    SceneManager().m_nScene = kSceneWorldMap;
  }
  void TearDown() override {
    // Removes the scenes the tests put into the manager with new, before the base class takes the
    // rest down.
    SceneManager().DeleteAll();
    SampleGameTest::TearDown();
  }
  // SendMessageA runs the window procedure before it returns, so a test can check the effect on
  // the next line without a message loop.
  void Press(int key) { SendMessageA(window, WM_KEYDOWN, static_cast<WPARAM>(key), 0); }
  cFriend& Hero(int n) { return PartyMembers()[heroes[static_cast<std::size_t>(n)]]; }
  // The stage map as current scene, with heroes 0 and 1 placed, hero 1 fallen, hero 2 not
  // placed; all of them have acted and lost HP.
  void EnterStageMap() {
    SceneManager().m_nScene = kSceneMap;
    SceneManager().m_pMap = new cScene;
    for (int n = 0; n < 3; ++n) {
      Hero(n).m_bPlaced = n < 2;
      Hero(n).m_bDown = n == 1;
      Hero(n).m_bActed = 1;
      // A current HP of 2 differs from the 1 that F7 sets, so a unit the key left alone can be
      // told from one it changed.
      Hero(n).m_Param[0].m_nCurrent = 2;
    }
  }
  std::vector<int> heroes;
};

TEST_F(TestPlayKeysTest, F1RaisesTheFirstMemberAndF2EveryMemberOneLevelButNotPastTheCap) {
  cFriend& capped = Hero(2);
  // Raised to the cap before any key is pressed, so that F2 meets a member that can go no further.
  capped.SetLevel(capped.m_nMaxLevel, 0, 0, 0);
  std::vector<int> levels;
  for (std::size_t n = 0; n < heroes.size(); ++n) levels.push_back(Hero(static_cast<int>(n)).m_nLevel);
  Press(VK_F1);
  EXPECT_EQ(Hero(0).m_nLevel, levels[0] + 1);
  EXPECT_EQ(Hero(1).m_nLevel, levels[1]);
  Press(VK_F2);
  // Hero 0 gains from both keys, one level from F1 and one from F2; hero 1 gains from F2 alone.
  EXPECT_EQ(Hero(0).m_nLevel, levels[0] + 2);
  EXPECT_EQ(Hero(1).m_nLevel, levels[1] + 1);
  EXPECT_EQ(Hero(2).m_nLevel, capped.m_nMaxLevel);
  EXPECT_EQ(Hero(0).m_nExp, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TestPlayKeysTest, F3AddsMoneyAndF4AddsToTheScoutCounterOnlyWhenItIsOn) {
  cParty& party = GameParty();
  // A fixed start makes the sums independent of what the new game gives: 500 + 100 = 600.
  party.SetMoney(500);
  Press(VK_F3);
  EXPECT_EQ(party.GetMoney(), 600);
  cSystem& system = CurrentSystem();
  // With both counters on one variable, GetMoney shows what F4 does: 600 stays 600 while m_bScout
  // is 0 and becomes 610 once it is 1.
  system.m_nScoutVariable = system.m_nMoneyVariable;  // a counter the test can read
  system.m_bScout = 0;
  Press(VK_F4);
  EXPECT_EQ(party.GetMoney(), 600);
  system.m_bScout = 1;
  Press(VK_F4);
  EXPECT_EQ(party.GetMoney(), 610);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TestPlayKeysTest, F5LetsThePlacedFriendsActAgainOnlyOnTheStageMap) {
  EnterStageMap();
  // The friends are already set up as on the stage map and only the scene number differs, so the
  // first press shows that the number alone holds the key back.
  SceneManager().m_nScene = kSceneWorldMap;
  Press(VK_F5);
  EXPECT_EQ(Hero(0).m_bActed, 1);
  SceneManager().m_nScene = kSceneMap;
  Press(VK_F5);
  EXPECT_EQ(Hero(0).m_bActed, 0);
  EXPECT_EQ(Hero(1).m_bActed, 1);  // fallen
  EXPECT_EQ(Hero(2).m_bActed, 1);  // not on the map
}

TEST_F(TestPlayKeysTest, F6AndF7OnTheStageMapAskFirstAndActOnThePlacedFriends) {
  struct Case {
    int key;
    int answer;
    int expectedHp;  // of hero 0; -1: its maximum
    const char* question;
  } cases[] = {
      {VK_F6, IDYES, -1, "味方全員を全回復させますか？"},
      {VK_F6, IDNO, 2, "味方全員を全回復させますか？"},
      {VK_F7, IDYES, 1, "味方全員のHPを1にしますか？"},
      {VK_F7, IDNO, 2, "味方全員のHPを1にしますか？"},
  };
  // Each row builds the stage map anew, which puts every HP back to 2. The old scene is deleted
  // first because EnterStageMap overwrites the pointer to it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    SCOPED_TRACE(c.answer);
    SceneManager().DeleteAll();
    EnterStageMap();
    boxes.shown.clear();
    boxes.answer = c.answer;
    Press(c.key);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, c.question);
    EXPECT_EQ(boxes.shown[0].caption, "テストコマンド");
    EXPECT_EQ(boxes.shown[0].type, static_cast<UINT>(MB_YESNO));
    // The maximum comes from the sample, so -1 in the table stands for reading m_nValue here.
    // Heroes 1 and 2 must stay at 2 in every row: a Yes to F6 does not heal the fallen one, nor
    // the one off the map.
    EXPECT_EQ(Hero(0).m_Param[0].m_nCurrent, c.expectedHp < 0 ? Hero(0).m_Param[0].m_nValue : c.expectedHp);
    EXPECT_EQ(Hero(1).m_Param[0].m_nCurrent, 2);
    EXPECT_EQ(Hero(2).m_Param[0].m_nCurrent, 2);
  }
}

TEST_F(TestPlayKeysTest, F6AndF7DoNothingOnTheWorldMapOrInTheFormationScene) {
  for (int scene : {kSceneWorldMap, kSceneReady}) {
    Hero(0).m_Param[0].m_nCurrent = 2;
    SceneManager().m_nScene = scene;
    Press(VK_F6);
    Press(VK_F7);
    EXPECT_EQ(Hero(0).m_Param[0].m_nCurrent, 2);
    // Not even the question may appear, so the scene is tested before the box is shown.
    EXPECT_TRUE(boxes.shown.empty());
  }
}

TEST_F(TestPlayKeysTest, F6AndF7InABattleActOnThePlayerSideUnitAtOnce) {
  // Gives the friends HP 2 beneath the battle, so that the last check can tell whether the keys
  // reached them too.
  EnterStageMap();
  auto* battle = new cBattleScene;
  SceneManager().m_pBattle = battle;
  SceneManager().m_nScene = kSceneBattle;
  cBattleChara& unit = battle->m_Battle.m_UnitA;
  // Both values start below their maximum. F6 fills them, 3 to 50 and 0 to 20; F7 then lowers the
  // first to 1 and leaves the second at 20. The other unit keeps its 5 of 40 throughout.
  unit.m_Param[0].m_nValue = 50;
  unit.m_Param[0].m_nCurrent = 3;
  unit.m_Param[1].m_nValue = 20;
  unit.m_Param[1].m_nCurrent = 0;
  battle->m_Battle.m_UnitB.m_Param[0].m_nValue = 40;
  battle->m_Battle.m_UnitB.m_Param[0].m_nCurrent = 5;
  Press(VK_F6);
  EXPECT_EQ(unit.m_Param[0].m_nCurrent, 50);
  EXPECT_EQ(unit.m_Param[1].m_nCurrent, 20);
  EXPECT_EQ(battle->m_Battle.m_UnitB.m_Param[0].m_nCurrent, 5);
  Press(VK_F7);
  EXPECT_EQ(unit.m_Param[0].m_nCurrent, 1);
  EXPECT_EQ(unit.m_Param[1].m_nCurrent, 20);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Hero(0).m_Param[0].m_nCurrent, 2);  // the map units wait for the battle's end
}

TEST_F(TestPlayKeysTest, F8FromTheFormationMainMenuStocksAndTeachesEverySkillOnYes) {
  VECTOR_CLASS<cSkillList>& lists = SkillLists();
  ASSERT_GT(lists.count(), 0);
  // Both switches are set here, so the result does not rest on how the sample has them.
  lists[0].m_bTestGetAll = 1;
  lists[0].m_bTestLearnAll = 1;
  const int skills = lists[0].m_Skills.count();
  // Counts the slots holding a skill, the reserve sets included, since a taught skill may land in
  // either. Skill number 0 marks an empty slot.
  auto held = [](const cChara& unit) {
    int n = 0;
    for (const auto& set : unit.m_Slots)
      for (const cAcqSkill& slot : set) n += slot.m_nSkill != 0 ? 1 : 0;
    for (const auto& set : unit.m_ReserveSlots)
      for (const cAcqSkill& slot : set) n += slot.m_nSkill != 0 ? 1 : 0;
    return n;
  };
  std::vector<int> stock;
  // Skill 0 is left out, so the stock of skill s sits at index s - 1: skill 1 at stock[0], skill 2
  // at stock[1].
  for (int s = 1; s < skills; ++s) stock.push_back(GameParty().GetStock(0, s));
  int heldBefore = held(Hero(1));
  SceneManager().m_nScene = kSceneReady;
  SceneManager().m_pReady = new cScene;
  // State 1 is the one in which F8 asks its question; the end of this test shows state 2 getting a
  // plain notice.
  SceneManager().m_pReady->m_nState = 1;

  boxes.answer = IDNO;
  Press(VK_F8);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "全てのスキルを１つずつ入手し、なおかつ味方全員に全てのスキルを習得させますか？");
  EXPECT_EQ(boxes.shown[0].type, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(GameParty().GetStock(0, 1), stock[0]);
  EXPECT_EQ(held(Hero(1)), heldBefore);

  boxes.answer = IDYES;
  Press(VK_F8);
  for (int s = 1; s < skills; ++s) {
    // Skills marked unused are left out of the check, so nothing is required of their stock.
    if (lists[0].m_Skills[static_cast<std::size_t>(s)].m_bUnused) continue;
    EXPECT_EQ(GameParty().GetStock(0, s), stock[static_cast<std::size_t>(s - 1)] + 1) << "skill " << s;
  }
  EXPECT_GT(held(Hero(1)), heldBefore);

  SceneManager().m_pReady->m_nState = 2;
  boxes.shown.clear();
  Press(VK_F8);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].type, static_cast<UINT>(MB_OK));
}

// The sample as written: F8 stocks one of each skill and teaches the heroes, never leaving a hero
// emptied (the switches of its skill list are on).
TEST_F(TestPlayKeysTest, F8OnTheSampleAsWrittenTeachesEveryHeroAndStocksEverySkill) {
  const VECTOR_CLASS<cSkillList>& lists = SkillLists();
  ASSERT_GT(lists.count(), 0);
  const int skills = lists[0].m_Skills.count();
  // Counts only m_Slots and not the reserve, so a hero whose skills had all gone to the reserve
  // would fail the check below.
  auto held = [](const cChara& unit) {
    int n = 0;
    for (const auto& set : unit.m_Slots)
      for (const cAcqSkill& slot : set) n += slot.m_nSkill != 0 ? 1 : 0;
    return n;
  };
  std::vector<int> stock, heldBefore;
  for (int s = 1; s < skills; ++s) stock.push_back(GameParty().GetStock(0, s));
  for (std::size_t n = 0; n < heroes.size(); ++n) heldBefore.push_back(held(Hero(static_cast<int>(n))));
  SceneManager().m_nScene = kSceneReady;
  SceneManager().m_pReady = new cScene;
  SceneManager().m_pReady->m_nState = 1;
  boxes.answer = IDYES;
  Press(VK_F8);
  for (int s = 1; s < skills; ++s) {
    if (lists[0].m_Skills[static_cast<std::size_t>(s)].m_bUnused) continue;
    EXPECT_EQ(GameParty().GetStock(0, s), stock[static_cast<std::size_t>(s - 1)] + 1) << "skill " << s;
  }
  for (std::size_t n = 0; n < heroes.size(); ++n) {
    SCOPED_TRACE(Hero(static_cast<int>(n)).m_strName);
    EXPECT_GT(held(Hero(static_cast<int>(n))), 0);
    // Equal is allowed, because a hero whose slots were already full cannot show a higher count.
    EXPECT_GE(held(Hero(static_cast<int>(n))), heldBefore[n]);
  }
}

}  // namespace
