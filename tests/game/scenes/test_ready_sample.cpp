// The formation scene on the generated sample project, between the title's scenes: a new game
// reaches the formation menu (saved as a picture), the party is saved to slot 5 there, the quit
// command returns to the title, and the title's load list shows the slot and loads it back into
// the formation scene.

#include "game/render/chara_textures.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/cSaveFileInfo.h"
#include "game/rules/party/party_members.h"
#include "game/rules/party/save_slots.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/ready/cReadyScene.h"
#include "game/scenes/title/cTitleScene.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cSystem.h"
#include "tests/game/scenes/sample_scene_fixture.h"

namespace {

class ReadySampleTest : public SampleSceneTest {
 protected:
  void SetUp() override {
    SampleSceneTest::SetUp();
    RegisterReadyScene();
  }
  cReadyScene* Ready() { return dynamic_cast<cReadyScene*>(SceneManager().Scene(kSceneReady)); }
  cTitleScene* Title() { return dynamic_cast<cTitleScene*>(SceneManager().Scene(kSceneTitle)); }
  bool RunUntilReadyState(int state) {
    for (int i = 0; i < 200; ++i) {
      if (Ready() && SceneManager().m_nScene == kSceneReady && Ready()->m_nState == state) return true;
      harness->RunScene(1);
    }
    return false;
  }
  // From the title through a new game to the formation menu.
  void NewGameToFormationMenu() {
    Start(kSceneTitle);
    harness->RunScene(15);
    Tap('Z');  // 初めから
    ASSERT_TRUE(RunUntilScene(kSceneReady));
    ASSERT_TRUE(RunUntilReadyState(kReadyMenu));
  }
  void TapUntilRow(int row) {
    for (int i = 0; i < 20 && Ready()->m_Cursor.m_pCurrent->nRow < row; ++i) Tap(VK_DOWN);
    for (int i = 0; i < 20 && Ready()->m_Cursor.m_pCurrent->nRow > row; ++i) Tap(VK_UP);
  }
};

TEST_F(ReadySampleTest, ASaveFromTheFormationSceneAppearsInTheTitlesLoadList) {
  Start(kSceneTitle);
  harness->RunScene(15);
  Tap('Z');  // 初めから
  ASSERT_TRUE(RunUntilScene(kSceneReady));
  ASSERT_TRUE(RunUntilReadyState(kReadyMenu));
  EXPECT_GT(CountCharas(PartyMembers()), 0);
  SceneHarness::SavePng(OutputPng("formation_sample_main_menu.png"));
  int money = GameParty().GetMoney();
  // セーブ: slot 5 (file 06).
  TapUntilRow(cCmd::GetCursorPos(7, Ready()->m_ReadyMenu));
  Tap('Z');
  harness->RunScene(1);
  ASSERT_EQ(Ready()->m_nState, kReadySave);
  TapUntilRow(5);
  Tap('Z');
  Tap(VK_UP);
  TakeSounds();
  Tap('Z');
  EXPECT_EQ(TakeSounds(), std::vector<int>{12});
  SceneHarness::SavePng(OutputPng("formation_sample_save_list.png"));
  Tap('X');
  // ゲーム終了 → the title.
  TapUntilRow(cCmd::GetCursorPos(12, Ready()->m_ReadyMenu));
  Tap('Z');
  Tap(VK_UP);
  Tap('Z');
  ASSERT_TRUE(RunUntilScene(kSceneTitle));
  GameParty().SetMoney(money + 1);
  harness->RunScene(15);
  Tap(VK_DOWN);
  Tap('Z', 3);  // 続きから
  ASSERT_EQ(Title()->m_nState, cTitleScene::kLoadList);
  EXPECT_EQ(GameCursor().m_pCurrent->nRow, 5);  // the newest save
  ASSERT_EQ(SaveSlotList()[5].m_bExists, 1);
  EXPECT_FALSE(FormatSaveSlotLine(SaveSlotList()[5]).empty());
  EXPECT_EQ(SaveSlotList()[4].m_bExists, 0);
  SceneHarness::SavePng(OutputPng("formation_sample_title_load_list.png"));
  Tap('Z');
  ASSERT_TRUE(RunUntilScene(kSceneReady));
  EXPECT_EQ(GameParty().GetMoney(), money);
  EXPECT_EQ(GameParty().m_nLastSaveSlot, 5);
}

TEST_F(ReadySampleTest, SkillScreenShopAndTrainingOnTheSample) {
  NewGameToFormationMenu();
  if (HasFatalFailure()) return;
  // ステータス: the first member's skill screen.
  TapUntilRow(cCmd::GetCursorPos(0, Ready()->m_ReadyMenu));
  Tap('Z');
  Tap('Z');
  ASSERT_EQ(Ready()->m_nState, kReadyStatus);
  ASSERT_EQ(Ready()->m_nSub, 3);
  SceneHarness::SavePng(OutputPng("formation_sample_skill_screen.png"));
  Tap('X');
  Tap('X');
  ASSERT_EQ(Ready()->m_nState, kReadyMenu);
  // ショップ: the buy list.
  TapUntilRow(cCmd::GetCursorPos(2, Ready()->m_ReadyMenu));
  Tap('Z', 3);
  ASSERT_EQ(Ready()->m_nState, kReadyShop);
  Tap('Z');
  ASSERT_EQ(Ready()->m_SkillMenu.m_nSub, 2);
  SceneHarness::SavePng(OutputPng("formation_sample_shop.png"));
  Tap('X');
  Tap('X');
  ASSERT_EQ(Ready()->m_nState, kReadyMenu);
  // トレーニング.
  TapUntilRow(cCmd::GetCursorPos(9, Ready()->m_ReadyMenu));
  Tap('Z', 3);
  ASSERT_EQ(Ready()->m_nState, kReadyTraining);
  ASSERT_EQ(Ready()->m_nSub, 1);
  EXPECT_NE(Ready()->m_Entry[0].pUnit, nullptr);
  EXPECT_NE(Ready()->m_Entry[1].pUnit, nullptr);
  EXPECT_NE(Ready()->m_Entry[0].pUnit, Ready()->m_Entry[1].pUnit);
  SceneHarness::SavePng(OutputPng("formation_sample_training.png"));
}

// Training shows both entries as 96 x 96 pictures, entry 1 at (64, 64) with its class's second
// (mirrored) texture and entry 2 at (480, 64): each picture goes when its entry is taken away.
TEST_F(ReadySampleTest, TrainingShowsThePicturesOfBothEntries) {
  BuildCharaTextures();  // as the start-up does
  struct Release {
    ~Release() { ReleaseCharaTextures(); }
  } release;
  NewGameToFormationMenu();
  if (HasFatalFailure()) return;
  TapUntilRow(cCmd::GetCursorPos(9, Ready()->m_ReadyMenu));
  Tap('Z', 3);
  ASSERT_EQ(Ready()->m_nState, kReadyTraining);
  ASSERT_EQ(Ready()->m_nSub, 1);
  harness->RunScene(1);
  SceneHarness::SavePng(OutputPng("formation_sample_training_entries.png"));
  const int pictureX[2] = {64, 480};
  for (int e = 0; e < 2; ++e) {
    CanvasRegion shown = SceneHarness::Capture(pictureX[e], 64, 96, 96);
    cChara* unit = Ready()->m_Entry[e].pUnit;
    ASSERT_NE(unit, nullptr);
    Ready()->m_Entry[e].pUnit = nullptr;
    harness->RunScene(1);
    EXPECT_GT(SceneHarness::Capture(pictureX[e], 64, 96, 96).Differences(shown), 500) << "entry " << e + 1;
    Ready()->m_Entry[e].pUnit = unit;
    harness->RunScene(1);
  }
}

}  // namespace
