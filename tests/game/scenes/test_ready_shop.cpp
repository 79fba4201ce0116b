// The formation scene's stock viewer and skill shop through the harness: buying unlimited goods
// (9999 stays), buying the last finite item (the entry goes, the cursor stays in the list), an
// amount that the money cannot pay, selling (money up, goods unchanged), the placeholder of a
// list without goods, cancel leaving the shop only in the formation scene, stock reordering, and
// shop sounds handed to the game thread while the event thread runs; the stock viewer's and the
// shop list's counts and arrow inside their windows.

#include "tests/game/scenes/ready_scene_fixture.h"

#include "game/core/THREAD_CLASS.h"
#include "game/input/INPUT_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/sys/clock.h"
#include "platform/sys/thread.h"
#include "shared/records/cSkillList.h"

#include <algorithm>
#include <cstdint>

namespace {

cHasSkill Goods(int skill, int count) {
  cHasSkill entry;
  entry.m_nList = 0;
  entry.m_nSkill = skill;
  entry.m_nCount = count;
  return entry;
}

class ReadyShopTest : public ReadySceneTest {
 protected:
  void SetUp() override {
    ReadySceneTest::SetUp();
    PutMember(0, "アレス", 5, {1});
    GameParty().m_ShopGoods[0] = {Goods(1, 9999), Goods(4, 1), Goods(2, 3)};
  }
  cSkillMenu& Shop() { return Scene()->m_SkillMenu; }
  void OpenShop() {
    Start();
    Choose(2);
    harness->RunScene(1);
    ASSERT_EQ(Scene()->m_nState, kReadyShop);
    ASSERT_EQ(Shop().m_nSub, 1);
    TakeSounds();
  }
};

TEST_F(ReadyShopTest, BuysUnlimitedGoodsAndTheLastFiniteItem) {
  OpenShop();
  Key('Z');  // 買う
  ASSERT_EQ(Shop().m_nSub, 2);
  Key('Z');  // ファイア, unlimited
  ASSERT_EQ(Shop().m_nSub, 3);
  Key(VK_UP);
  EXPECT_EQ(Shop().m_nAmount, 2);
  SavePicture("formation_shop_buy.png");
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8}));
  EXPECT_EQ(GameParty().GetStock(0, 1), 2);
  EXPECT_EQ(Money(), 800);
  EXPECT_EQ(Shop().m_Goods[0][0].m_nCount, 9999);
  // The last potion: the entry goes and the cursor stays on a row of the list.
  Key(VK_DOWN);
  Key('Z');
  Key(VK_UP);  // more than there is: the amount stays 1
  EXPECT_EQ(Shop().m_nAmount, 1);
  Key('Z');
  EXPECT_EQ(GameParty().GetStock(0, 4), 1);
  EXPECT_EQ(Money(), 770);
  ASSERT_EQ(Shop().m_Goods[0].count(), 2);
  EXPECT_EQ(Shop().m_Goods[0][1].m_nSkill, 2);
  Key(VK_DOWN);  // to the last row
  Key('Z');
  for (int i = 0; i < 3; ++i) Key(VK_UP);
  Key('Z');  // all three healing skills
  EXPECT_EQ(Shop().m_Goods[0].count(), 1);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 0);
  // Leaving writes the goods back to the party.
  Key('X');
  Key('X');
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
  ASSERT_EQ(GameParty().m_ShopGoods[0].count(), 1);
  EXPECT_EQ(GameParty().m_ShopGoods[0][0].m_nCount, 9999);
}

TEST_F(ReadyShopTest, MoneyBelowThePriceRefusesTheBuy) {
  GameParty().SetPtValRaw(0, 50);
  OpenShop();
  Key('Z');
  Key('Z');
  harness->RunScene(1);
  EXPECT_EQ(Shop().m_nAmount, 0);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(GameParty().GetStock(0, 1), 0);
  EXPECT_EQ(Money(), 50);
}

TEST_F(ReadyShopTest, SellingPaysAndNeverAddsToTheGoods) {
  GameParty().m_Stock[0][0] = Goods(1, 3);
  OpenShop();
  Key(VK_DOWN);
  Key('Z');  // 売る
  ASSERT_EQ(Shop().m_nSub, 4);
  Key('Z');
  Key(VK_UP);
  EXPECT_EQ(Shop().m_nAmount, 2);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8}));
  EXPECT_EQ(GameParty().GetStock(0, 1), 1);
  EXPECT_EQ(Money(), 1000 + 2 * 50);
  EXPECT_EQ(Shop().m_Goods[0][0].m_nCount, 9999);
  EXPECT_EQ(Shop().m_Goods[0].count(), 3);
}

TEST_F(ReadyShopTest, AListWithoutGoodsShowsAPlaceholderThatCannotBeBought) {
  GameParty().m_ShopGoods[0].clear();
  OpenShop();
  ASSERT_EQ(Shop().m_Goods[0].count(), 1);
  EXPECT_EQ(Shop().m_Goods[0][0].m_nSkill, 0);
  Key('Z');
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(Shop().m_nSub, 2);
  Key('X');
  Key('X');
  EXPECT_EQ(GameParty().m_ShopGoods[0].count(), 0);  // the placeholder is not kept
}

TEST_F(ReadyShopTest, CancelLeavesTheShopOnlyWhereItIsAllowed) {
  Start();
  CURSOR_CLASS cursor;
  cSkillMenu menu;
  menu.Open(GameParty().m_ShopGoods);
  harness->keys().Tap(harness->frame() + 2, 'X');
  int answers = 0;
  harness->Run(6, [&](int) {
    answers += menu.Main(cursor, false);
    return true;
  });
  EXPECT_EQ(answers, 0);  // as in the stage map scene
  EXPECT_EQ(menu.m_nSub, 1);
  harness->keys().Tap(harness->frame() + 2, 'X');
  harness->Run(6, [&](int) {
    answers += menu.Main(cursor, true);
    return true;
  });
  EXPECT_EQ(answers, 1);
}

TEST_F(ReadyShopTest, TheStockViewerExchangesTwoEntries) {
  GameParty().m_Stock[0][0] = Goods(1, 3);
  GameParty().m_Stock[0][2] = Goods(4, 2);
  Start();
  Choose(1);
  harness->RunScene(1);
  ASSERT_EQ(Scene()->m_nState, kReadyStock);
  Key('Z');
  Keys({VK_DOWN, VK_DOWN});
  Key('Z');
  EXPECT_EQ(GameParty().m_Stock[0][0].m_nSkill, 4);
  EXPECT_EQ(GameParty().m_Stock[0][2].m_nSkill, 1);
  EXPECT_EQ(GameParty().m_Stock[0][2].m_nCount, 3);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 2);
  Key('X');
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
}

constexpr std::uint32_t kSceneGround = 0xFF505050u;  // the formation scene's plain background
constexpr std::uint32_t kArrowWhite = 0xFFFFFFFFu;   // the arrow of the fixture's cursor sheet

// Pixels of the colour in the canvas rectangle.
int CountColour(int x, int y, int w, int h, std::uint32_t colour) {
  CanvasRegion region = SceneHarness::Capture(x, y, w, h);
  return static_cast<int>(std::count(region.pixels.begin(), region.pixels.end(), colour));
}

// After buying, the stock viewer lists "2コ" and "5コ": the count column stands at x 240..286, so the
// window is the 272-pixel kind (x 16..288, with the window margin and the one-pixel frame just
// outside: x 13..290) and the arrow stands on its first column (x 16..32), never left of it. The
// shop's goods list (window at x 72) keeps its arrow inside too.
TEST_F(ReadyShopTest, TheStockViewerAndTheShopListKeepCountsAndArrowInsideTheirWindows) {
  GameParty().m_Stock[0][0] = Goods(1, 2);
  GameParty().m_Stock[0][1] = Goods(4, 5);
  Start();
  Choose(1);
  harness->RunScene(2);
  ASSERT_EQ(Scene()->m_nState, kReadyStock);
  SavePicture("formation_stock_viewer.png");
  const int rowsY = 64, rowsH = 32;  // the two entries' rows
  EXPECT_EQ(CountColour(16, rowsY, 272, rowsH, kSceneGround), 0) << "the window covers x 16..288";
  EXPECT_EQ(CountColour(291, rowsY, 7, rowsH, kSceneGround), 7 * rowsH) << "and ends there";
  EXPECT_GT(32 * rowsH - CountColour(240, rowsY, 32, rowsH, kSkin), 0) << "the counts are drawn";
  EXPECT_EQ(CountColour(0, rowsY, 13, rowsH, kSceneGround), 13 * rowsH) << "nothing left of the window";
  EXPECT_GT(CountColour(16, rowsY, 16, 16, kArrowWhite), 0) << "the arrow on the first row";
  Key('X');
  ASSERT_EQ(Scene()->m_nState, kReadyMenu);

  Choose(2);
  harness->RunScene(1);
  Key('Z');  // 買う: the goods list at x 72
  ASSERT_EQ(Shop().m_nSub, 2);
  harness->RunScene(1);
  SavePicture("formation_shop_list.png");
  EXPECT_EQ(CountColour(0, 80, 69, 16, kSceneGround), 69 * 16) << "nothing left of the goods window";
  EXPECT_GT(CountColour(72, 80, 16, 16, kArrowWhite), 0) << "the arrow on the first row";
}

// Waits for WM_QUIT.
DWORD IdleWorker(void*) {
  for (;;) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT) return 0;
    ThreadSuspendPoint();
    Sleep(1);
  }
}

TEST_F(ReadyShopTest, ShopSoundsGoToTheGameThreadWhileTheEventThreadRuns) {
  PlayShopSound(8);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8}));
  ASSERT_TRUE(EventThread().Start(IdleWorker, nullptr));
  EXPECT_TRUE(EventThread().IsRunning());
  PlayShopSound(8);
  EventThread().Stop();
  EXPECT_FALSE(EventThread().IsRunning());
  EXPECT_TRUE(TakeSounds().empty());
  WorkItem item;
  ASSERT_TRUE(EventThread().TakeItem(item));
  EXPECT_EQ(item.nKind, 1);
  EXPECT_EQ(item.nValue, 8);
}

}  // namespace
