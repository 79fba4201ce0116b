// The sample played through as a player plays it, one stage a test (see playthrough_fixture.h for
// the steps and the player's way of fighting):
//   1. title -> new game (the opening event gives the party and the money) -> formation -> save
//      in the first slot -> quit to the title -> continue -> world map -> the first stage
//      (place the four heroes, start, fight to the clear) -> world map -> formation -> save ->
//      quit -> continue -> world map;
//   2. a new game whose party is made as the first stage leaves it (its clear, its money, the
//      heroes' levels), saved and continued -> the road to the second stage -> fought to the
//      clear -> world map;
//   3. the same after the second stage -> the third stage, whose clear ends the game: the
//      stage-clear picture, the fade, and the game window closing without a question.
// Checked: the scene ids reached in order, the money (the opening's and every reward), the
// experience and levels (never lower, some rising), every hero standing after each stage, on
// each stage a unit standing where another fell, the cleared flags, each save loaded back into
// the same state, the ending. Pictures of the title, the world map,
// each stage, a battle on the first and on the last stage and the last clear go to the build
// tree's test_output folder.

#include "game/app/game_data.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/game/app/playthrough_fixture.h"

#include <numeric>
#include <vector>

namespace {

// What a save keeps of the game.
struct PlayState {
  int money;
  std::vector<int> levels;
  int worldX, worldY, leader;
  bool operator==(const PlayState& o) const {
    return money == o.money && levels == o.levels && worldX == o.worldX && worldY == o.worldY && leader == o.leader;
  }
};

PlayState Now(const std::vector<int>& levels) {
  const cParty& party = GameParty();
  return PlayState{party.GetMoney(), levels, party.m_nWorldX, party.m_nWorldY, GetLeaderIndex()};
}

int Sum(const std::vector<int>& levels) { return std::accumulate(levels.begin(), levels.end(), 0); }

// The party's experience counted over its levels: 100 a level plus what the level holds.
int ExperienceOfParty() {
  int total = 0;
  for (const cFriend& unit : PartyMembers())
    if (unit.m_nClass != 0) total += 100 * unit.m_nLevel + unit.m_nExp;
  return total;
}

// The heroes' levels as the playthrough of the stages before leaves them (the first test's
// party after the first stage; the second test's party after the second).
const std::vector<int> kLevelsAfterStage1{2, 2, 1, 1};
const std::vector<int> kLevelsAfterStage2{3, 3, 1, 1};

// Each level at least the one before.
void ExpectNoLower(const std::vector<int>& now, const std::vector<int>& before) {
  ASSERT_EQ(now.size(), before.size());
  for (std::size_t i = 0; i < now.size(); ++i) EXPECT_GE(now[i], before[i]) << "hero " << i;
}

class LaterStageTest : public PlaythroughTest {
 protected:
  // A new game whose party is made as the stages before `stage` leave it, saved in the
  // formation, quit and continued: the continue must bring it back whole.
  void StartFromTheStageBefore(int stage, const std::vector<int>& levels) {
    ASSERT_TRUE(Play(NewGame()));
    PrepareParty(stage - 1, levels);
    ASSERT_EQ(Levels(), levels);
    ASSERT_TRUE(Play(SaveInTheFormation()));
    PlayState saved = Now(Levels());
    GameParty().AddMoney(77);  // changed after the save: the continue must bring the saved value back
    GameParty().m_Cleared[static_cast<std::size_t>(stage - 1)] = 0;
    ASSERT_TRUE(Play(QuitAndContinue()));
    EXPECT_EQ(Now(Levels()), saved);
    EXPECT_EQ(GameParty().m_Cleared[static_cast<std::size_t>(stage - 1)], 1);
    EXPECT_EQ(saved.money, MoneyAfter(stage - 1));
  }
  // From the formation: the world map, the road to the stage, the stage fought to its clear.
  void PlayStage(int stage) {
    Script script = ToWorldMap();
    for (Step& step : ToStage(stage)) script.push_back(step);
    for (Step& step : StartStage(stage)) script.push_back(step);
    for (Step& step : FightToTheClear(stage)) script.push_back(step);
    ASSERT_TRUE(Play(script));
  }
};

TEST_F(PlaythroughTest, TheFirstStageIsPlayedToItsClearSavedAndContinued) {
  battlePicture = "play_battle.png";
  // A new game, saved and continued at once.
  Script script = NewGame();
  for (Step& step : SaveInTheFormation()) script.push_back(step);
  ASSERT_TRUE(Play(script));
  PlayState saved = Now(Levels());
  // The opening event's four heroes at their database levels, and its money.
  std::vector<int> heroes;
  for (int f = 1; f <= 4; ++f) heroes.push_back(FriendList()[f].m_nLevel);
  EXPECT_EQ(saved.levels, heroes);
  EXPECT_EQ(saved.money, 500);
  EXPECT_EQ(saved.leader, 0);
  GameParty().AddMoney(77);
  ASSERT_TRUE(Play(QuitAndContinue()));
  EXPECT_EQ(Now(Levels()), saved);
  int experience = ExperienceOfParty();

  // The first stage, played to its clear.
  script = ToWorldMap();
  for (Step& step : ToStage(1)) script.push_back(step);
  for (Step& step : StartStage(1)) script.push_back(step);
  for (Step& step : FightToTheClear(1)) script.push_back(step);
  ASSERT_TRUE(Play(script));
  EXPECT_EQ(ProjectStage().m_strName, "始まりの草原");
  EXPECT_EQ(GameParty().GetMoney(), MoneyAfter(1)) << "the opening's money, the clear's reward and every enemy's";
  EXPECT_EQ(Heroes(), 4) << PartyReport() << "a careful player clears the first stage with every hero standing";
  std::vector<int> levels = Levels();
  ExpectNoLower(levels, heroes);
  EXPECT_GT(ExperienceOfParty(), experience) << "the heroes gained experience";
  EXPECT_EQ(levels, kLevelsAfterStage1) << "the party the second stage's test starts from";
  EXPECT_EQ(fallenCellsEntered, 1) << "a unit stood where another had fallen";

  // Saved after the clear, quit, continued: the same party on the same cell of the world map.
  script = ToFormation();
  for (Step& step : SaveInTheFormation()) script.push_back(step);
  ASSERT_TRUE(Play(script));
  saved = Now(Levels());
  GameParty().AddMoney(77);
  script = QuitAndContinue();
  for (Step& step : ToWorldMap()) script.push_back(step);
  ASSERT_TRUE(Play(script));
  EXPECT_EQ(Now(Levels()), saved);
  EXPECT_EQ(GameParty().m_Cleared[1], 1);
  EXPECT_EQ(GameCursor().m_pCurrent->nColumn, 5);
  EXPECT_EQ(GameCursor().m_pCurrent->nRow, 4);

  ASSERT_GE(scenes.size(), 7u);
  EXPECT_EQ(std::vector<int>(scenes.begin(), scenes.begin() + 7),
            (std::vector<int>{kSceneTitle, kSceneReady, kSceneTitle, kSceneReady, kSceneWorldMap, kSceneMap,
                              kSceneBattle}));
  const std::vector<int> tail{kSceneMap, kSceneWorldMap, kSceneReady, kSceneTitle, kSceneReady, kSceneWorldMap};
  EXPECT_EQ(std::vector<int>(scenes.end() - static_cast<long>(tail.size()), scenes.end()), tail);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
}

TEST_F(LaterStageTest, TheSecondStageIsPlayedToItsClear) {
  StartFromTheStageBefore(2, kLevelsAfterStage1);
  if (HasFatalFailure()) return;
  PlayStage(2);
  if (HasFatalFailure()) return;
  EXPECT_EQ(ProjectStage().m_strName, "霧の森");
  EXPECT_EQ(GameParty().m_Cleared[2], 1);
  EXPECT_EQ(GameParty().GetMoney(), MoneyAfter(2));
  EXPECT_EQ(Heroes(), 4) << PartyReport();
  std::vector<int> levels = Levels();
  ExpectNoLower(levels, kLevelsAfterStage1);
  EXPECT_GT(Sum(levels), Sum(kLevelsAfterStage1));
  EXPECT_EQ(levels, kLevelsAfterStage2) << "the party the third stage's test starts from";
  EXPECT_EQ(fallenCellsEntered, 1) << "a unit stood where another had fallen";
  EXPECT_EQ(GameParty().m_nWorldX, 11);
  EXPECT_EQ(GameParty().m_nWorldY, 6);
  EXPECT_EQ(scenes.back(), kSceneWorldMap);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
}

TEST_F(LaterStageTest, TheThirdStagesClearEndsTheGame) {
  StartFromTheStageBefore(3, kLevelsAfterStage2);
  if (HasFatalFailure()) return;
  battlePicture = "play_battle_fort.png";
  clearPicture = "play_ending.png";
  PlayStage(3);
  if (HasFatalFailure()) return;
  EXPECT_EQ(ProjectStage().m_strName, "黒鉄の砦");
  EXPECT_EQ(GameParty().m_Cleared[3], 1);
  EXPECT_EQ(GameParty().GetMoney(), MoneyAfter(3));
  EXPECT_EQ(Heroes(), 4) << PartyReport();
  ExpectNoLower(Levels(), kLevelsAfterStage2);
  EXPECT_EQ(fallenCellsEntered, 1) << "a unit stood where another had fallen";
  EXPECT_TRUE(clearPicture.empty()) << "the clear picture was shown";
  // The ending: no scene follows the stage map, and the game window is asked to close.
  EXPECT_EQ(SceneManager().m_nScene, kSceneCount);
  EXPECT_EQ(std::vector<int>(scenes.end() - 2, scenes.end()), (std::vector<int>{kSceneMap, kSceneCount}));
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "the game window is closed";
  // The close is the game's own: no question, so a No could not leave a window with nothing
  // running; the window goes and the program's loop is told to end.
  boxes.answer = IDNO;
  DispatchMessageA(&message);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
