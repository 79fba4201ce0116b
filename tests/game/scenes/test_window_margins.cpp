// Text, arrows and cursors inside their windows, read on the canvas of the sample's screens: the
// stage map's yes/no prompts (the arrow clear of the choices), the shop's amount steps (the
// remembered mark inside the goods list), the revive screen (the candidate cursor inside the
// status window and clear of its text, the price inside one window), the formation and shop
// menus, the buy list, the status screen's key guide, the stage map's unit menu and the battle's
// skill label (every text at least the window margin inside its frame), and the menus' remembered
// mark beside the menu on the status and placement grids, the unit's description below it.

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/chara_textures.h"
#include "game/render/draw_fill.h"
#include "game/scenes/ready/cReadyScene.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "game/windows/status_panel.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "tests/game/scenes/map_scene_fixture.h"
#include "tests/game/scenes/window_probe.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace map_scene_test;
using namespace window_probe;

namespace {

// Pixels of the window's one-pixel frame that are not the frame colour: something drawn across it.
int BrokenFramePixels(const Rect& window) {
  int broken = 0;
  for (int x = window.x - 1; x <= window.x + window.w; ++x)
    for (int y : {window.y - 1, window.y + window.h})
      if (SceneHarness::Pixel(x, y) != kFrameColour) ++broken;
  for (int y = window.y; y < window.y + window.h; ++y)
    for (int x : {window.x - 1, window.x + window.w})
      if (SceneHarness::Pixel(x, y) != kFrameColour) ++broken;
  return broken;
}

// The bounding box of the pixels of `colour` inside `area`.
Rect PixelsOf(std::uint32_t colour, const Rect& area) {
  CanvasRegion region = SceneHarness::Capture(area.x, area.y, area.w, area.h);
  int x0 = area.w, y0 = area.h, x1 = -1, y1 = -1;
  for (int y = 0; y < area.h; ++y)
    for (int x = 0; x < area.w; ++x)
      if (region.pixels[static_cast<std::size_t>(y * area.w + x)] == colour) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {area.x + x0, area.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The colour a 16 x 16 cell of the accessory sheet draws most.
std::uint32_t MarkColour(int sx, int sy) {
  DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
  DrawMark(&g_DD.sdBackBuffer, 0, 0, sx, sy);
  CanvasRegion mark = SceneHarness::Capture(0, 0, 16, 16);
  std::map<std::uint32_t, int> counts;
  for (std::uint32_t p : mark.pixels)
    if (p != 0xFF000000u) ++counts[p];
  std::uint32_t best = 0;
  int most = 0;
  for (const auto& [colour, n] : counts)
    if (n > most) most = n, best = colour;
  return best;
}

// A pixel a player tells from the skin under it (the faint edge of a glyph is not).
bool Visible(std::uint32_t pixel, std::uint32_t skin) {
  int most = 0;
  for (int shift : {0, 8, 16}) {
    int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((skin >> shift) & 0xFF);
    most = std::max(most, std::abs(a - b));
  }
  return most > 48;
}

// Pixels in the band `margin` wide just inside the window's frame that differ from the bare
// window: text, icons or cursors closer to the frame than the margin.
int PixelsInMarginBand(const Rect& window, int margin) {
  CanvasRegion drawn = SceneHarness::Capture(window.x, window.y, window.w, window.h);
  g_Fonts[2].DrawBox(&g_DD.sdBackBuffer, window.x, window.y, window.w, window.h);
  CanvasRegion bare = SceneHarness::Capture(window.x, window.y, window.w, window.h);
  int count = 0;
  for (int y = 0; y < window.h; ++y)
    for (int x = 0; x < window.w; ++x) {
      bool band = x < margin || y < margin || x >= window.w - margin || y >= window.h - margin;
      std::size_t i = static_cast<std::size_t>(y * window.w + x);
      if (band && Visible(drawn.pixels[i], bare.pixels[i])) ++count;
    }
  return count;
}

// A window of a screen and what must stay inside it: a point inside the window, and the accessory
// cell of a cursor or mark drawn over it (none: -1).
struct WindowCase {
  const char* what;
  int x, y;
  int markX = -1, markY = -1;
};

// Nothing crosses the window's frame, nothing but its skin lies within the margin inside the
// frame, and a cursor or mark stands inside that margin, on no pixel of text. `draw` draws the
// screen again (the checks draw over it).
void ExpectClean(const WindowCase& c, const std::function<void()>& draw) {
  SCOPED_TRACE(c.what);
  std::uint32_t mark = c.markX >= 0 ? MarkColour(c.markX, c.markY) : 0;
  draw();
  Rect window = WindowAround(c.x, c.y);
  ASSERT_FALSE(window.Empty()) << "no window around (" << c.x << ", " << c.y << ")";
  EXPECT_EQ(BrokenFramePixels(window), 0) << "window " << window;
  if (c.markX >= 0) {
    Rect near{std::max(window.x - 24, 0), std::max(window.y - 24, 0), 0, 0};
    near.w = std::min(window.x + window.w + 24, 640) - near.x;
    near.h = std::min(window.y + window.h + 24, 480) - near.y;
    Rect cursor = PixelsOf(mark, near);
    ASSERT_FALSE(cursor.Empty()) << "the cursor is drawn";
    EXPECT_TRUE(window.Shrunk(kWindowMargin).Contains(cursor)) << "cursor " << cursor << " in window " << window;
    EXPECT_TRUE(PixelsOf(kFrameColour, cursor).Empty()) << "text under the cursor " << cursor;
  }
  EXPECT_EQ(PixelsInMarginBand(window, kWindowMargin), 0) << "window " << window;
}

class WindowMarginTest : public MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterReadyScene();
    BuildCharaTextures();  // the status panels' portraits, as the start-up makes them
  }
  void TearDown() override {
    ReleaseCharaTextures();
    MapSceneTest::TearDown();
  }
  cReadyScene* Ready() { return dynamic_cast<cReadyScene*>(SceneManager().Scene(kSceneReady)); }
  void FormationMenu() {
    Start(kSceneReady);
    for (int i = 0; i < 200 && !(Ready() && Ready()->m_nState == kReadyMenu); ++i) harness->RunScene(1);
    ASSERT_TRUE(Ready() && Ready()->m_nState == kReadyMenu);
  }
  void ChooseFormationCommand(int command) {
    int row = cCmd::GetCursorPos(command, Ready()->m_ReadyMenu);
    for (int i = 0; i < 20 && Ready()->m_Cursor.m_pCurrent->nRow < row; ++i) Tap(VK_DOWN);
    Tap('Z', 3);
  }
  void Check(const WindowCase& c, const char* png) {
    harness->RunScene(1);
    SceneHarness::SavePng(OutputPng(png));
    ExpectClean(c, [this] { harness->RunScene(1); });
  }
};

// The formation menu (トレーニング its longest command), the shop's menu (出る its last row), the
// buy list (its last row) with its arrow, the lists under the buy and sell amount steps with the
// remembered mark of the chosen row, and the amount step's boxes.
TEST_F(WindowMarginTest, FormationAndShopWindowsKeepTheirContentsInside) {
  VECTOR_CLASS<cHasSkill>& stock = GameParty().m_Stock[0];
  ASSERT_GE(stock.count(), 1);
  stock[0].m_nList = 0;
  stock[0].m_nSkill = 13;  // 薬草, sold in the shop
  stock[0].m_nCount = 2;
  FormationMenu();
  if (HasFatalFailure()) return;
  Check({"the formation menu", 66, 300}, "window_formation_menu.png");
  ChooseFormationCommand(2);  // ショップ
  ASSERT_EQ(Ready()->m_nState, kReadyShop);
  Check({"the shop menu", 298, 310}, "window_shop_menu.png");
  Tap('Z');  // 買う
  ASSERT_EQ(Ready()->m_SkillMenu.m_nSub, 2);
  Check({"the buy list", 74, 120, 64, 0}, "window_shop_buy_list.png");
  Tap('Z');
  ASSERT_EQ(Ready()->m_SkillMenu.m_nSub, 3);
  Check({"the buy list under the amount step", 74, 120, 80, 0}, "window_shop_amount.png");
  Check({"the money box of the amount step", 241, 192}, "window_shop_amount.png");
  Check({"the held count's box of the amount step", 241, 217}, "window_shop_amount.png");
  Check({"the amount box", 245, 262, 64, 0}, "window_shop_amount.png");
  Keys({'X', 'X', VK_DOWN, 'Z'});  // 売る
  ASSERT_EQ(Ready()->m_SkillMenu.m_nSub, 4);
  Tap('Z');
  ASSERT_EQ(Ready()->m_SkillMenu.m_nSub, 5);
  Check({"the stock list under the sell amount step", 74, 120, 80, 0}, "window_shop_sell_amount.png");
}

// Two fallen members on the revive screen: the candidate cursor stands inside the first status
// panel on no text, and the prices cross no window's frame (nor do they break the descriptions').
TEST_F(WindowMarginTest, TheReviveScreensCursorAndPricesStayInsideTheirWindows) {
  GameParty().m_Fallen.push_back(Member(Slot(1)));
  GameParty().m_Fallen.push_back(Member(Slot(2)));
  FormationMenu();
  if (HasFatalFailure()) return;
  ChooseFormationCommand(5);  // 復活
  ASSERT_EQ(Ready()->m_nState, kReadyRevive);
  Check({"the first candidate's status panel", 300, 200, 0, 32}, "window_revive.png");
  Check({"the first candidate's description", 600, 240}, "window_revive.png");
  Check({"the second candidate's status panel", 300, 400}, "window_revive.png");
  Check({"the second candidate's description", 600, 440}, "window_revive.png");
}

// The revive screen's candidate bracket frames the whole 48 px portrait, not its upper 32 px
// across the legs: the portrait's pixels, drawn alone where the panel draws it, lie within the
// bracket's.
TEST_F(WindowMarginTest, TheCandidatesBracketFramesItsWholePortrait) {
  GameParty().m_Fallen.push_back(Member(Slot(1)));
  FormationMenu();
  if (HasFatalFailure()) return;
  ChooseFormationCommand(5);  // 復活
  ASSERT_EQ(Ready()->m_nState, kReadyRevive);
  const std::uint32_t mark = MarkColour(0, 32);
  harness->RunScene(1);
  SceneHarness::SavePng(OutputPng("window_revive_bracket.png"));
  const Rect bracket = PixelsOf(mark, {0, 40, 200, 120});
  ASSERT_FALSE(bracket.Empty()) << "the bracket is drawn";
  const Rect panel = WindowAround(300, 200);
  ASSERT_FALSE(panel.Empty());
  DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
  const CanvasRegion empty = SceneHarness::Capture(0, 40, 200, 120);
  DrawPortrait(&g_DD.sdBackBuffer, panel.x, panel.y - 4 + kWindowMargin, GameParty().m_Fallen[0], 0, 0);
  const Rect portrait = ChangedPixels(empty, SceneHarness::Capture(0, 40, 200, 120));
  ASSERT_FALSE(portrait.Empty()) << "the portrait is drawn";
  EXPECT_TRUE(bracket.Contains(portrait)) << "portrait " << portrait << " in bracket " << bracket;
}

// The grey mark of a menu's remembered row (at `row`) while a unit's status panel stands over
// the menu: drawn where the row is, on no text, and the unit's description window clear of it.
// `grey` is the mark's colour (MarkColour, before the screen is drawn).
void ExpectMarkBesideTheDescription(std::uint32_t grey, const CURSOR_ENTRY& row, const std::string& png) {
  SCOPED_TRACE(png);
  SceneHarness::SavePng(png);
  const Rect cell{row.x, row.y, 16, 16};
  const Rect mark = PixelsOf(grey, cell);
  EXPECT_FALSE(mark.Empty()) << "no remembered mark at " << cell;
  EXPECT_TRUE(PixelsOf(kFrameColour, cell).Empty()) << "text under the remembered mark at " << cell;
  Rect description;  // the first window as wide as the panel met below it
  for (int y = 180; y < 320 && description.w < 600; y += 2) description = WindowAround(600, y);
  ASSERT_FALSE(description.Empty()) << "the unit's description window";
  const Rect frame{description.x - 1, description.y - 1, description.w + 2, description.h + 2};
  EXPECT_GE(frame.y, cell.y + cell.h) << "the description " << frame << " over the mark " << cell;
}

// Every unit of the party has a two-line description, as the sample's do.
void DescribeEveryMember() {
  for (int i = 0; i < PartyMembers().count(); ++i)
    PartyMembers()[static_cast<std::size_t>(i)].m_strHelp = "旅の僧侶。森の辺境から来た。\njpqy_g";
}

// The status screen's party grid: the main menu's remembered row (ステータス at (64, 192)) is
// marked beside the menu, and the unit's description stands below it.
TEST_F(WindowMarginTest, TheStatusGridShowsTheMenusRememberedRowBesideTheDescription) {
  DescribeEveryMember();
  FormationMenu();
  if (HasFatalFailure()) return;
  ChooseFormationCommand(0);  // ステータス
  ASSERT_EQ(Ready()->m_nState, kReadyStatus);
  ASSERT_EQ(Ready()->m_nSub, 1);
  const std::uint32_t grey = MarkColour(80, 0);
  harness->RunScene(1);
  const CURSOR_ENTRY* row = Ready()->m_Cursor.GetMemory(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->x, 64);
  EXPECT_EQ(row->y, 192);
  ExpectMarkBesideTheDescription(grey, *row, OutputPng("window_status_grid.png"));
}

// The stage's placement grid: the preparation menu's remembered row (配置) is marked beside the
// menu, and the unit's description stands below it.
TEST_F(WindowMarginTest, ThePlacementGridShowsTheMenusRememberedRowBesideTheDescription) {
  DescribeEveryMember();
  Open();
  Tap('Z');  // 配置: the grid, its cursor on the leader
  const std::uint32_t grey = MarkColour(80, 0);
  harness->RunScene(1);
  const CURSOR_ENTRY* row = GameCursor().GetMemory(1);
  ASSERT_NE(row, nullptr);
  ExpectMarkBesideTheDescription(grey, *row, OutputPng("window_placement_grid.png"));
}

// A scout's and a fallen member's skill view (スキル on the candidate): the list's arrow stands
// inside the skill window, not on its left frame.
TEST_F(WindowMarginTest, TheCandidatesSkillViewKeepsItsArrowInside) {
  GameParty().m_Fallen.push_back(Member(Slot(1)));
  GameParty().m_Scouts.push_back(Member(Slot(2)));
  struct Case {
    int command, state;
    const VECTOR_CLASS<cCmd>* menu;
    const char* png;
  } cases[] = {{4, kReadyScout, &CurrentSystem().m_ScoutMenu, "window_scout_skills.png"},
               {5, kReadyRevive, &CurrentSystem().m_ReviveMenu, "window_revive_skills.png"}};
  FormationMenu();
  if (HasFatalFailure()) return;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.png);
    ChooseFormationCommand(c.command);
    ASSERT_EQ(Ready()->m_nState, c.state);
    Tap('Z');  // the first candidate
    ASSERT_EQ(Ready()->m_nSub, 2);
    const int skills = cCmd::GetCursorPos(0, const_cast<VECTOR_CLASS<cCmd>&>(*c.menu));
    for (int i = 0; i < 5 && Ready()->m_Cursor.m_pCurrent->nRow > skills; ++i) Tap(VK_UP);
    Tap('Z');  // スキル
    ASSERT_EQ(Ready()->m_nSub, 3);
    Check({"the candidate's skill window", 40, 260, 64, 0}, c.png);
    Keys({'X', 'X', 'X'});
    ASSERT_EQ(Ready()->m_nState, kReadyMenu);
  }
}

// The stage map's unit menu: its longest command (ストック) keeps the window margin from the
// right frame, every command inside the window.
TEST_F(WindowMarginTest, TheUnitMenuKeepsItsCommandsInside) {
  PlaceLeaderAndStart();
  if (HasFatalFailure()) return;
  Map().MoveCursorTo(*GameCursor().m_pCurrent, 1, 5);
  OpenUnitMenu();
  if (HasFatalFailure()) return;
  const int rows = static_cast<int>(MapScene()->UnitMenu().size());
  Check({"the unit menu", 240, 230}, "window_unit_menu.png");
  const Rect window = WindowAround(240, 230);
  const Rect commands{208, 224, 16 + 64, 16 * rows};  // the cursor's cell and four-letter commands
  EXPECT_TRUE(window.Shrunk(kWindowMargin).Contains(commands)) << "window " << window << ", commands " << commands;
}

// Every yes/no prompt of the stage map: the arrow stands beside the choices, inside the window.
TEST_F(WindowMarginTest, TheStageMapsPromptsShowTheArrowBesideTheirChoices) {
  bTestPlayMode = 1;  // every command of the system menu
  Open();
  Keys({'Z', 'Z', 'Z', 'X', 'X'});  // the leader placed
  for (int i = 0; i < 5; ++i) Tap(VK_DOWN);
  Tap('Z');  // 攻略開始
  const WindowCase prompt{"a prompt", 320, 250, 64, 0};
  Check(prompt, "window_map_prompt_start.png");
  Keys({VK_UP, 'Z'});
  ASSERT_TRUE(RunUntilPhase(cMapScene::kPlayerCursor, 200));
  Release('Z');
  struct Prompt {
    const char* png;
    std::vector<int> keys;  // from the map cursor
    int phase;
  } prompts[] = {
      {"window_map_prompt_turn_end.png", {'Z', VK_DOWN, VK_DOWN, VK_DOWN, 'Z'}, cMapScene::kConfirmTurnEnd},
      {"window_map_prompt_retry.png", {'F', 'Z'}, cMapScene::kConfirmRetry},
      {"window_map_prompt_clear.png", {'F', VK_DOWN, 'Z'}, cMapScene::kConfirmClear},
      {"window_map_prompt_game_end.png", {'F', VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, 'Z'}, cMapScene::kConfirmGameEnd},
  };
  for (const Prompt& p : prompts) {
    SCOPED_TRACE(p.png);
    Map().MoveCursorTo(*GameCursor().m_pCurrent, 6, 12);  // empty ground
    for (int key : p.keys) Tap(key);
    ASSERT_EQ(MapScene()->Phase(), p.phase);
    Check(prompt, p.png);
    Keys({'X', 'X'});
    ASSERT_TRUE(RunUntilPhase(cMapScene::kPlayerCursor, 20));
  }
}

// The status screen's key guide (two lines and more of the small font) and the battle's skill
// label of the sample's lance skill (its icon on the label's left edge).
TEST_F(WindowMarginTest, TheKeyGuideAndTheBattleSkillLabelKeepTheirTextInside) {
  FormationMenu();
  if (HasFatalFailure()) return;
  ChooseFormationCommand(0);  // ステータス
  Tap('Z');
  ASSERT_EQ(Ready()->m_nState, kReadyStatus);
  ASSERT_EQ(Ready()->m_nSub, 3);
  Check({"the status screen's key guide", 20, 362}, "window_status_guide.png");

  const int thrust = 2;
  ASSERT_GT(SkillLists()[0].m_Skills.count(), thrust);
  ASSERT_EQ(SkillLists()[0].m_Skills[thrust].m_nCategory, 1) << "the lance category";
  auto label = [&] {
    DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
    DrawSkillNameBox(&g_DD.sdBackBuffer, 100, 100, 0, thrust);
  };
  label();
  SceneHarness::SavePng(OutputPng("window_battle_skill_label.png"));
  ExpectClean({"the battle's skill label", 104, 104}, label);
}

}  // namespace
