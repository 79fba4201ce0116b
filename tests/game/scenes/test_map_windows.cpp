// The stage map's windows over the sample, read on the canvas: the rules texts on the rows the
// cursor points at, the skill window below the unit's description, the map menu's stock view
// (its counts inside the window, no reserve hint), the sample's opaque windows and unit marks,
// and the closing message of the last stage before its clear.

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/rules/party/cHasSkill.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "shared/records/cEndCond.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/util/text_util.h"

#include <string>
#include <vector>
#include "tests/game/scenes/map_scene_fixture.h"

using namespace map_scene_test;

namespace {

class MapWindowTest : public MapSceneTest {
 protected:
  void CursorTo(int x, int y) { Map().MoveCursorTo(*GameCursor().m_pCurrent, x, y); }
  // Runs one frame and copies a rectangle of what it drew.
  CanvasRegion Frame(int x, int y, int w, int h) {
    harness->RunScene(1);
    return SceneHarness::Capture(x, y, w, h);
  }
};

// The first victory condition of the sample's first stage is the cursor's first resting row
// (row 1, y 120): its text must be drawn on that row, and the turn line one line inside the
// window (y 88), not on its top edge.
TEST_F(MapWindowTest, RulesTextsStandOnTheRowsTheCursorPointsAt) {
  Open();
  ASSERT_GE(ProjectStage().m_WinTexts.count(), 1);
  ASSERT_FALSE(ProjectStage().m_WinTexts[0].m_strText.empty());
  for (int i = 0; i < 4; ++i) Tap(VK_DOWN);
  Tap('Z');  // ルール
  harness->RunScene(2);
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kShowRules);
  ASSERT_EQ(GameCursor().m_pCurrent->nRow, 1);
  ASSERT_EQ(GameCursor().m_pCurrent->y, 120);
  harness->SaveAt(harness->frame(), OutputPng("map_rules.png"));
  CanvasRegion withText = Frame(88, 120, 400, 16);
  CanvasRegion rowAbove = SceneHarness::Capture(88, 106, 400, 12);
  CanvasRegion topEdge = SceneHarness::Capture(72, 72, 160, 16);
  CanvasRegion turnLine = SceneHarness::Capture(72, 88, 160, 16);
  std::string text = ProjectStage().m_WinTexts[0].m_strText;
  ProjectStage().m_WinTexts[0].m_strText.clear();
  EXPECT_GT(Frame(88, 120, 400, 16).Differences(withText), 0) << "the condition is drawn on its cursor row";
  EXPECT_EQ(SceneHarness::Capture(88, 106, 400, 12).Differences(rowAbove), 0) << "and not on the row above";
  ProjectStage().m_WinTexts[0].m_strText = text;
  Map().m_nTurn = 12;
  harness->RunScene(1);
  EXPECT_GT(SceneHarness::Capture(72, 88, 160, 16).Differences(turnLine), 0) << "the turn line at y 88";
  EXPECT_EQ(SceneHarness::Capture(72, 72, 160, 16).Differences(topEdge), 0) << "nothing of it on the top edge";
}

// Four conditions of a list are shown: a fifth is neither drawn nor a stop for the cursor, and
// the cursor wraps over the empty rows from the first filled row to the last.
TEST_F(MapWindowTest, RulesShowFourConditionsAListAndTheCursorWrapsToTheLastFilledRow) {
  cStage& stage = ProjectStage();
  stage.m_WinTexts.resize(5);
  for (int i = 0; i < 5; ++i) stage.m_WinTexts[static_cast<std::size_t>(i)].m_strText = "勝利条件" + std::to_string(i + 1);
  stage.m_LoseTexts.resize(1);
  stage.m_LoseTexts[0].m_strText = "敗北条件";
  stage.m_OtherTexts.clear();
  Open();
  for (int i = 0; i < 4; ++i) Tap(VK_DOWN);
  Tap('Z');  // ルール
  harness->RunScene(2);
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kShowRules);
  harness->SaveAt(harness->frame(), OutputPng("map_rules_five.png"));
  const int fifthRowY = cMapScene::kRulesFirstRowY + 16 * 5;
  CanvasRegion fifthRow = Frame(72, fifthRowY, 496, 16);

  struct Step {
    int key, row;
  } steps[] = {
      {VK_UP, 7},    // from the first condition over the top to the defeat condition
      {VK_DOWN, 1},  // and over the bottom back to the first
      {VK_UP, 7}, {VK_UP, 4},  // the heading and the fifth condition's row are passed over
      {VK_DOWN, 7},
  };
  ASSERT_EQ(GameCursor().m_pCurrent->nRow, 1);
  for (const Step& step : steps) {
    Tap(step.key);
    EXPECT_EQ(GameCursor().m_pCurrent->nRow, step.row);
    EXPECT_EQ(GameCursor().m_pCurrent->y, cMapScene::kRulesFirstRowY + 16 * step.row);
  }
  stage.m_WinTexts[4].m_strText = "別の長い第五の勝利条件の文章";
  EXPECT_EQ(Frame(72, fifthRowY, 496, 16).Differences(fifthRow), 0) << "the fifth condition is not drawn";
}

// A condition whose target is an enemy by its ID takes the cursor to that enemy while it is on
// the map, and to the centre of the view once it is down.
TEST_F(MapWindowTest, ARuleAboutAnEnemyOffTheMapPointsAtTheViewCentre) {
  cStage& stage = ProjectStage();
  stage.m_WinTexts.resize(1);
  stage.m_WinTexts[0] = cEndCond();
  stage.m_WinTexts[0].m_strText = "盗賊の頭を倒す";
  stage.m_WinTexts[0].m_nTarget = 2;
  stage.m_WinTexts[0].m_nCharaID = 77;
  Open();
  cChara* enemy = Map().m_EnemyList[0];
  ASSERT_TRUE(cMapState::IsUnitOnMap(enemy));
  enemy->m_bHasID = 1;
  enemy->m_nID = 77;
  for (int i = 0; i < 4; ++i) Tap(VK_DOWN);
  Tap('Z');  // ルール
  harness->RunScene(2);
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kShowRules);
  ASSERT_EQ(GameCursor().m_pCurrent->nRow, 1);
  Tap('Z');
  EXPECT_EQ(GameCursor().m_pCurrent->nColumn, enemy->m_nX);
  EXPECT_EQ(GameCursor().m_pCurrent->nRow, enemy->m_nY);
  Tap('X');
  ASSERT_EQ(GameCursor().m_pCurrent->nRow, 1) << "back on the rules' row";
  enemy->m_bDown = 1;
  Map().m_nViewX = Map().m_nViewY = 0;  // the view away from the enemy's cell
  ASSERT_FALSE(enemy->m_nX == 9 && enemy->m_nY == 7);
  Tap('Z');
  EXPECT_EQ(GameCursor().m_pCurrent->nColumn, 9);
  EXPECT_EQ(GameCursor().m_pCurrent->nRow, 7);
}

// V held hides the units for a look at the ground; released, they are drawn again.
TEST_F(MapWindowTest, HoldingVHidesTheUnits) {
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  const int x = leader.m_nX, y = leader.m_nY;
  CursorTo(x + 2, y);  // the cursor off the leader's cell (the view may scroll)
  const int left = (x - Map().m_nViewX) * 32, top = (y - Map().m_nViewY) * 32;
  CanvasRegion shown = Frame(left, top, 32, 32);
  Map().RemoveUnitFromGrid(leader);
  CanvasRegion ground = Frame(left, top, 32, 32);
  Map().PutUnit(leader, x, y);
  ASSERT_GT(ground.Differences(shown), 0) << "the leader is drawn on its cell";
  harness->keys().Press(harness->frame(), 'V');
  harness->RunScene(2);
  EXPECT_EQ(Frame(left, top, 32, 32).Differences(ground), 0) << "V held: only the ground";
  harness->keys().Release(harness->frame(), 'V');
  harness->RunScene(2);
  EXPECT_GT(Frame(left, top, 32, 32).Differences(ground), 0) << "released: the leader again";
}

// The common-variable list shows variable 1 on its first row and twenty rows at most; its rows
// follow the scroll, and variable 0 is never listed.
TEST_F(MapWindowTest, TheCommonVariableListsRowsFollowTheScroll) {
  bTestPlayMode = 1;
  VECTOR_CLASS<int>& values = GameParty().m_CommonValues;
  values.assign(30, 0);
  PlaceLeaderAndStart();
  Tap('F');
  Keys({VK_DOWN, VK_DOWN, VK_DOWN, 'Z'});  // コモン変数の確認
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kEditCommonVars);
  ASSERT_EQ(values.count(), 30);
  harness->SaveAt(harness->frame(), OutputPng("map_common_variables.png"));
  const int listX = 144, firstRowY = 48 + 16;
  auto rowBand = [&](int row) { return SceneHarness::Capture(listX, firstRowY + 16 * row, 384, 15); };
  // Which of the twenty rows change when variable `n` does.
  auto rowsShowing = [&](int n) {
    std::vector<CanvasRegion> before;
    harness->RunScene(1);
    for (int row = 0; row < 20; ++row) before.push_back(rowBand(row));
    CanvasRegion below = SceneHarness::Capture(listX, firstRowY + 16 * 20, 384, 16);
    values[static_cast<std::size_t>(n)] += 123;
    harness->RunScene(1);
    std::vector<int> rows;
    for (int row = 0; row < 20; ++row)
      if (rowBand(row).Differences(before[static_cast<std::size_t>(row)]) > 0) rows.push_back(row);
    if (SceneHarness::Capture(listX, firstRowY + 16 * 20, 384, 16).Differences(below) > 0) rows.push_back(20);
    return rows;
  };
  EXPECT_EQ(rowsShowing(1), std::vector<int>{0});
  EXPECT_EQ(rowsShowing(20), std::vector<int>{19});
  EXPECT_EQ(rowsShowing(21), std::vector<int>{}) << "a twenty-first row is not drawn";
  EXPECT_EQ(rowsShowing(0), std::vector<int>{}) << "variable 0 is not listed";
  for (int i = 0; i < 20; ++i) Tap(VK_DOWN);  // past the last row: the list scrolls by one
  EXPECT_EQ(rowsShowing(21), std::vector<int>{19});
  EXPECT_EQ(rowsShowing(2), std::vector<int>{0});
}

// The leader's skill window (the cancel key on the leader) opens 16 pixels lower for each line of
// the leader's description, which the status panel draws at y 184: the description stays as the
// plain cursor frame shows it, and the list's first row lies below it.
TEST_F(MapWindowTest, TheSkillWindowLeavesTheUnitsDescriptionUncovered) {
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  int lines = CountLines(leader.m_strHelp);
  ASSERT_GE(lines, 1) << "every sample unit has a description";
  CursorTo(leader.m_nX, leader.m_nY);
  CanvasRegion description = Frame(14, 184, 610, 16 * lines);
  Tap('X');
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kPlayerCursor);
  ASSERT_EQ(MapScene()->SubState(), 2);
  harness->SaveAt(harness->frame(), OutputPng("map_skill_window.png"));
  EXPECT_EQ(Frame(14, 184, 610, 16 * lines).Differences(description), 0);
  EXPECT_EQ(GameCursor().m_pCurrent->y, 216 + 16 * lines + 16);
  Tap('X');
  EXPECT_EQ(MapScene()->SubState(), 1);
}

// The leader's skill window offers no key to a reserve view, which the stage map does not have:
// with the list's reserve switched on, the window and its key guide look as with it off.
TEST_F(MapWindowTest, TheSkillWindowsGuideOffersNoReserveKey) {
  PlaceLeaderAndStart();
  cFriend& leader = Member(leaderSlot);
  CursorTo(leader.m_nX, leader.m_nY);
  Tap('X');
  ASSERT_EQ(MapScene()->SubState(), 2);
  int list = MapScene()->Map().m_nSkillListNo;
  ASSERT_GE(list, 0);
  ASSERT_LT(list, SkillLists().count());
  cSkillList& skillList = SkillLists()[static_cast<std::size_t>(list)];
  const int windowY = 216 + 16 * CountLines(leader.m_strHelp);
  skillList.m_bReserve = 1;
  harness->SaveAt(harness->frame(), OutputPng("map_skill_guide.png"));
  CanvasRegion withReserve = Frame(0, windowY, 640, 480 - windowY);
  skillList.m_bReserve = 0;
  EXPECT_EQ(Frame(0, windowY, 640, 480 - windowY).Differences(withReserve), 0);
  Tap('X');
  EXPECT_EQ(MapScene()->SubState(), 1);
}

// The map menu's ストック: the stock window is the wide kind, so its last row reaches across
// x 230..280 (the narrow kind ends at 224 and leaves its counts outside); and its key guide does
// not change with the skill list's reserve, which the stock view has no key for.
TEST_F(MapWindowTest, TheStockViewHoldsItsCountsAndOffersNoReserveKey) {
  PlaceLeaderAndStart();
  StockLists& stock = GameParty().m_Stock;
  int list = -1;
  for (int l = 0; l < stock.count() && list < 0; ++l)
    if (IsSkillListUsable(l, 7)) list = l;
  ASSERT_GE(list, 0) << "a skill list whose stock the map shows";
  // One entry in stock: three of the list's first skill, in the first free place.
  VECTOR_CLASS<cHasSkill>& entries = stock[static_cast<std::size_t>(list)];
  if (entries.empty()) entries.push_back(cHasSkill());
  entries[0].m_nList = list;
  entries[0].m_nSkill = 1;
  entries[0].m_nCount = 3;
  CursorTo(6, 12);  // empty ground
  Tap('Z');
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kMapMenu);
  CanvasRegion lastRowWithoutWindow = Frame(230, 364, 50, 16);
  Keys({VK_DOWN, VK_DOWN, 'Z'});
  ASSERT_EQ(MapScene()->Phase(), cMapScene::kViewStock);
  harness->SaveAt(harness->frame(), OutputPng("map_stock_view.png"));
  EXPECT_GT(Frame(230, 364, 50, 16).Differences(lastRowWithoutWindow), 0) << "the window covers x 230..280";
  // The window and its guide: the same with and without a reserve on the list.
  cSkillList& skillList = SkillLists()[static_cast<std::size_t>(list)];
  skillList.m_bReserve = 1;
  CanvasRegion window = Frame(0, 48, 296, 420);
  skillList.m_bReserve = 0;
  EXPECT_EQ(Frame(0, 48, 296, 420).Differences(window), 0);
  Tap('X');
  EXPECT_EQ(MapScene()->Phase(), cMapScene::kMapMenu);
}

// The sample's windows are opaque: a box drawn over black and over white looks the same.
TEST_F(MapWindowTest, TheSamplesWindowsAreOpaque) {
  PlaceLeaderAndStart();
  CanvasRegion inside[2];
  for (int i = 0; i < 2; ++i) {
    DDClear(&g_DD.sdBackBuffer, i == 0 ? 0xFF000000u : 0xFFFFFFFFu);
    g_Fonts[2].DrawBox(&g_DD.sdBackBuffer, 100, 100, 96, 48);
    inside[i] = SceneHarness::Capture(104, 104, 88, 40);
  }
  EXPECT_EQ(inside[1].Differences(inside[0]), 0);
}

// The marks the unit icons and status panels read from the sample's accessory sheet hold art:
// the leader's crown, the flying mark, the equip mark and the three HP-bar rows.
TEST_F(MapWindowTest, TheSamplesUnitMarksAreDrawn) {
  PlaceLeaderAndStart();
  struct Mark {
    int sx, sy, w, h;
  } marks[] = {{64, 16, 16, 16}, {80, 16, 16, 16}, {64, 112, 16, 16}, {64, 96, 30, 1}, {64, 97, 30, 1}, {64, 98, 30, 1}};
  DD_SURFACE* sheet = &images[kMarkImage];
  ASSERT_NE(sheet->lpDT, nullptr);
  for (const Mark& m : marks) {
    DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
    CanvasRegion empty = SceneHarness::Capture(0, 0, m.w, m.h);
    DDBltFast(&g_DD.sdBackBuffer, 0, 0, m.w, m.h, sheet, m.sx, m.sy, 1);
    EXPECT_GT(SceneHarness::Capture(0, 0, m.w, m.h).Differences(empty), 0) << m.sx << ", " << m.sy;
  }
  // On the map: the leader's icon carries the crown in its top-right quarter.
  cFriend& leader = Member(leaderSlot);
  CursorTo(leader.m_nX + 2, leader.m_nY);
  int x = (leader.m_nX - Map().m_nViewX) * 32 + 16, y = (leader.m_nY - Map().m_nViewY) * 32;
  CanvasRegion crowned = Frame(x, y, 16, 16);
  leader.m_bLeader = 0;
  EXPECT_GT(Frame(x, y, 16, 16).Differences(crowned), 0);
  leader.m_bLeader = 1;
}

// The third stage with every enemy down: the leader's wait fires the clear event, whose closing
// message is on the screen before the clear (and the game's end that follows it).
TEST_F(MapWindowTest, TheLastStageShowsAClosingMessageBeforeItsClear) {
  EnterStage(3);
  if (HasFatalFailure()) return;
  CurrentSystem().m_bAutoTurnEnd = 0;
  PlaceLeaderAndStart();
  for (cChara* enemy : Map().m_EnemyList) {
    enemy->m_bDown = 1;
    Map().RemoveUnitFromGrid(*enemy);
  }
  cFriend& leader = Member(leaderSlot);
  CursorTo(leader.m_nX, leader.m_nY);
  eventPng = OutputPng("map_closing_message.png");
  saveEventFrame = eventFrames + 6;
  OpenUnitMenu();
  ChooseCommand(2);
  ASSERT_TRUE(RunUntilPhase(cMapScene::kStageClear, 900));
  EXPECT_GT(eventFrames, saveEventFrame);
  EXPECT_EQ(messagesSeen, 1u) << "the closing message was on the screen";
}

}  // namespace
