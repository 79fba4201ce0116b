// The title scene on the generated sample: the menu over the shown commands, a new game through
// the opening event into the formation scene's id, the load list (newest save preselected and
// scrolled into view, loading, a slot that no longer loads, cancel) and the way to the options
// and back.

#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/party/save_slots.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/title/cTitleScene.h"
#include "game/scenes/title/new_game.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/files/record_file.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/game/scenes/sample_scene_fixture.h"

#include <filesystem>

namespace {

constexpr int kFadeFrames = 12;

cTitleScene* Title() { return dynamic_cast<cTitleScene*>(SceneManager().Scene(kSceneTitle)); }

int Row() { return GameCursor().m_pCurrent->nRow; }

int Occupied() {
  int n = 0;
  for (const cFriend& unit : PartyMembers()) n += unit.m_nClass != 0 ? 1 : 0;
  return n;
}

// Writes slot `slot` as the save does, with a chosen save time and money.
void WriteSlot(int slot, int year, int minute, int money) {
  cParty& party = GameParty();
  party.SetMoney(money);
  party.m_SaveTime = SaveTimeStamp{static_cast<std::uint16_t>(year), 5, 0, 10, 12, static_cast<std::uint16_t>(minute), 0, 0};
  HANDLE file = INVALID_HANDLE_VALUE;
  ASSERT_TRUE(CreateDataFile(file, MakeSaveFileName(slot)));
  party.Save(file);
  cSerial::WriteCount(file, PartyMembers().count());
  for (cFriend& member : PartyMembers()) member.Save(file);
  ASSERT_TRUE(CloseDataFile(file));
}

class TitleSceneTest : public SampleSceneTest {};

TEST_F(TitleSceneTest, MenuSkipsHiddenCommandsAndReturnsFromTheOptionsOnTheOptionRow) {
  CurrentSystem().m_TitleMenu[cTitleScene::kContinue].m_bShow = 0;
  Start(kSceneTitle).SaveAt(kFadeFrames, OutputPng("title_menu.png"));
  harness->RunScene(kFadeFrames + 1);
  ASSERT_NE(Title(), nullptr);
  EXPECT_EQ(Title()->m_nState, cTitleScene::kMenu);
  EXPECT_EQ(Row(), 0);
  Tap(VK_DOWN);
  EXPECT_EQ(Row(), 1);  // the hidden "continue" is no row: row 1 is the options
  TakeSounds();
  Tap('Z');
  EXPECT_EQ(TakeSounds(), std::vector<int>{1});
  ASSERT_TRUE(RunUntilScene(kSceneOption));
  EXPECT_EQ(SceneManager().m_nTitleChoice, cTitleScene::kOption);
  harness->RunScene(kFadeFrames);
  Tap('X');
  ASSERT_TRUE(RunUntilScene(kSceneTitle));
  harness->RunScene(2);
  EXPECT_EQ(Row(), 1);
  EXPECT_EQ(SceneManager().m_nPrevScene, kSceneOption);
}

TEST_F(TitleSceneTest, NewGameResetsTheFriendsRunsTheOpeningEventAndGoesToFormation) {
  Start(kSceneTitle);
  harness->RunScene(kFadeFrames);
  // A change to a database friend during play is undone by the new game before the opening
  // event adds its members.
  std::string name = FriendList()[1].m_strName;
  FriendList()[1].m_strName = "changed";
  GameParty().m_CommonValues.assign(3, 77);
  Tap('Z');
  ASSERT_TRUE(RunUntilScene(kSceneReady));
  EXPECT_EQ(SceneManager().m_nPrevScene, kSceneTitle);
  EXPECT_EQ(SceneManager().m_nTitleChoice, cTitleScene::kNewGame);
  const cParty& party = GameParty();
  EXPECT_EQ(party.m_CommonValues.count(), 1000);
  EXPECT_EQ(party.GetMoney(), 500);  // the opening event's money
  EXPECT_EQ(Occupied(), 4);          // its four heroes
  EXPECT_EQ(FriendList()[1].m_strName, name);
  bool joined = false;
  for (const cFriend& unit : PartyMembers()) joined |= unit.m_nClass != 0 && unit.m_strName == name;
  EXPECT_TRUE(joined);
  EXPECT_EQ(party.m_Cleared[0], 1);
  EXPECT_EQ(party.m_nWorldX, ProjectWorldMap().m_nStartX);
  EXPECT_EQ(party.m_nWorldY, ProjectWorldMap().m_nStartY);
}

TEST_F(TitleSceneTest, LoadListOpensOnTheNewestSaveScrolledIntoViewAndLoadsIt) {
  StartNewGame(startEvent);
  for (int slot = 0; slot < 25; ++slot) WriteSlot(slot, 2020, slot, 100 + slot);
  WriteSlot(22, 2031, 0, 4321);
  WriteSlot(3, 2030, 59, 999);
  GameParty().SetMoney(5);
  Start(kSceneTitle).SaveAt(kFadeFrames + 4, OutputPng("title_load_list.png"));
  harness->RunScene(kFadeFrames);
  Tap(VK_DOWN);
  Tap('Z', 3);
  ASSERT_EQ(Title()->m_nState, cTitleScene::kLoadList);
  EXPECT_EQ(Row(), 22);
  EXPECT_EQ(Title()->ListFirst(), 11);
  EXPECT_EQ(Title()->ListRows(), cTitleScene::kMaxListRows);
  EXPECT_EQ(GameParty().GetMoney(), 5);  // scanning leaves the party alone
  TakeSounds();
  Tap('Z');
  EXPECT_EQ(TakeSounds(), std::vector<int>{1});
  ASSERT_TRUE(RunUntilScene(kSceneReady));
  EXPECT_EQ(GameParty().GetMoney(), 4321);
  EXPECT_EQ(GameParty().m_nLastSaveSlot, 22);
}

TEST_F(TitleSceneTest, EmptySlotIsRefusedAndCancelReturnsToContinue) {
  Start(kSceneTitle);
  harness->RunScene(kFadeFrames);
  Tap(VK_DOWN);
  Tap('Z', 3);
  ASSERT_EQ(Title()->m_nState, cTitleScene::kLoadList);
  EXPECT_EQ(Row(), 0);
  TakeSounds();
  Tap('Z');
  EXPECT_EQ(TakeSounds(), std::vector<int>{3});
  EXPECT_EQ(Title()->m_nState, cTitleScene::kLoadList);
  Tap('X');
  EXPECT_EQ(TakeSounds(), std::vector<int>{2});
  EXPECT_EQ(Title()->m_nState, cTitleScene::kMenu);
  EXPECT_EQ(Row(), cTitleScene::kContinue);
}

TEST_F(TitleSceneTest, SlotThatNoLongerLoadsKeepsTheTitleAndThePartyWithAMessage) {
  StartNewGame(startEvent);
  WriteSlot(0, 2024, 1, 800);
  GameParty().SetMoney(5);
  Start(kSceneTitle);
  harness->RunScene(kFadeFrames);
  Tap(VK_DOWN);
  Tap('Z', 3);
  ASSERT_EQ(Title()->m_nState, cTitleScene::kLoadList);
  std::filesystem::remove(std::filesystem::path(folder->path()) / "user_data" / "SaveData01.dat");
  Tap('Z', 20);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "user_data\\SaveData01.dat が読み込めません！");
  EXPECT_EQ(SceneManager().m_nScene, kSceneTitle);
  EXPECT_EQ(Title()->m_nState, cTitleScene::kLoadList);
  EXPECT_EQ(GameParty().GetMoney(), 5);
  TakeSounds();
  Tap('Z');
  EXPECT_EQ(TakeSounds(), std::vector<int>{3});  // the rescanned slot is empty now
}

TEST_F(TitleSceneTest, TextModeDrawsTheCommandTextsInAFramedWindow) {
  CurrentSystem().m_bShowGameModeImage = 0;
  Start(kSceneTitle).SaveAt(kFadeFrames, OutputPng("title_text_mode.png"));
  harness->RunScene(kFadeFrames + 1);
  ASSERT_EQ(Title()->m_nState, cTitleScene::kMenu);
  // The window stands at the layout's menu position: 4 rows of 32 pixels, the texts from x + 32.
  CanvasRegion withMenu = SceneHarness::Capture(192 + 32, 320, 64, 128);
  CurrentSystem().m_TitleMenu.clear();
  harness.reset();
  SceneManager().DeleteAll();
  Start(kSceneTitle);
  harness->RunScene(kFadeFrames + 1);
  EXPECT_GT(SceneHarness::Capture(192 + 32, 320, 64, 128).Differences(withMenu), 1000);
}

TEST_F(TitleSceneTest, QuitAsksTheGameWindowToClose) {
  int closes = 0;
  SetPostCloseHook([&closes](HWND) { ++closes; });
  Start(kSceneTitle);
  harness->RunScene(kFadeFrames);
  for (int i = 0; i < 3; ++i) Tap(VK_DOWN);
  ASSERT_EQ(Row(), 3);
  EXPECT_EQ(closes, 0);
  Tap('Z');
  SetPostCloseHook(nullptr);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(SceneManager().m_nTitleChoice, cTitleScene::kQuit);
  EXPECT_EQ(SceneManager().m_nScene, kSceneTitle);
}

}  // namespace
