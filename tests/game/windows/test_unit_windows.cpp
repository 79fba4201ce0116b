// The unit windows: the status panel (rows closing up, values), skill rows greyed in each colour
// mode, the skill window's rows from a first row, stock counts, the cost column of unlimited
// skills, the key guide, and a screen of them saved for a person to look at.

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/rules/party/cHasSkill.h"
#include "game/rules/party/cParty.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/windows/skill_rows.h"
#include "game/windows/skill_windows.h"
#include "game/windows/status_panel.h"
#include "game/windows/unit_icon.h"
#include "shared/records/cLand.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "tests/game/text_fixture.h"
#include "shared/util/text_util.h"
#include "tests/support/scene_harness.h"

#include <fstream>

namespace {

class UnitWindowTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    savedSystem = CurrentSystem();
    savedLists = SkillLists();
    savedClasses = ClassList();
    savedParty = GameParty();
    savedContext = CurrentProject();
    CurrentSystem() = cSystem();
    cSkillList list;
    list.m_strName = "魔法";
    list.m_UseTable.assign(11, 1);
    list.m_Categories.resize(2);
    list.m_Categories[0].m_nSymbol = 3;
    list.m_Categories[1].m_nSymbol = 5;
    list.m_Skills.resize(6);
    const char* names[6] = {"", "ファイア", "ヒール", "ポーション", "銅の剣", "サンダー"};
    for (int s = 0; s < 6; ++s) {
      cSkill& skill = list.m_Skills[s];
      skill.m_nIndex = s;
      skill.m_strName = names[s];
      skill.m_nCategory = s % 2;
      skill.m_nKind = 1;
      skill.m_bMapSkill = skill.m_bBattleSkill = 1;
      skill.m_nResourceType = 0;
      skill.m_nSPCost = 4;
    }
    list.m_Skills[2].m_nResourceType = 1;
    list.m_Skills[2].m_nUseLimit = 3;
    list.m_Skills[3].m_nResourceType = 1;
    list.m_Skills[3].m_bUnlimitedUses = 1;
    list.m_Skills[3].m_nUseLimit = 2;
    list.m_Skills[4].m_nKind = 7;
    list.m_Skills[5].m_nSPCost = 30;  // more than the unit has
    SkillLists().assign(2, list);
    SkillLists()[1].m_strName = "技";
    ClassList().resize(2);
    ClassList()[1].m_strName = "剣士";
    ClassList()[1].m_nMove = 5;
    unit.m_nClass = 1;
    unit.m_strName = "アレス";
    unit.m_nLevel = 12;
    unit.m_nExp = 45;
    for (int k = 0; k < 9; ++k) {
      unit.m_Param[k].m_nValue = 18 + k;
      unit.m_Param[k].m_nCurrent = 20 + k;
    }
    unit.m_Param[0].m_nCurrent = 12;
    unit.m_Param[0].m_nValue = 40;
    unit.m_Param[1].m_nCurrent = 8;
    unit.m_Param[1].m_nValue = 20;
    unit.m_Slots.assign(2, VECTOR_CLASS<cAcqSkill>(9));
    for (int i = 0; i < 9; ++i) {
      cAcqSkill& entry = unit.m_Slots[0][i];
      entry.m_nList = 0;
      entry.m_nSkill = i < 6 ? i : 1 + i % 5;
      entry.m_nUses = 2;
    }
    unit.m_Slots[0][0].m_nSkill = 1;
    unit.m_Sense.assign(2, VECTOR_CLASS<int>(2, 3));
    RefreshProjectContext();
  }
  void TearDown() override {
    CurrentSystem() = savedSystem;
    SkillLists() = savedLists;
    ClassList() = savedClasses;
    GameParty() = savedParty;
    CurrentProject() = savedContext;
    TextTest::TearDown();
  }

  // Pixels of the block that are not the window skin (letters, icons, marks).
  int Marks(int x, int y, int w, int h) const {
    int n = 0;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (Screen(x + i, y + j) != kSkin) ++n;
    return n;
  }
  // Draws the unit's entry on a patch of skin at (300, 440) in `mode` and compares it with the
  // row at (x, y), as ShowsText does.
  bool ShowsEntry(int x, int y, const cAcqSkill& entry, int mode) {
    DDFillRect(back(), 300, 440, 340, 16, kSkin);
    DrawAcqSkill(back(), 300, 440, entry, mode, 1);
    return SameBlock(x, y + 1, 300, 441, 200, 14);
  }
  // Draws `text` in the main font on a patch of skin at (0, 440) and compares it with the block
  // at (x, y); the top and bottom pixel rows are left out (a glyph of the row above may reach
  // one pixel down, and the separator line lies under a header).
  bool ShowsText(int x, int y, const std::string& text) {
    int w = 16 * CountTextChars(text.c_str());
    DDFillRect(back(), 0, 440, 640, 16, kSkin);
    fonts[2].DrawText(back(), 0, 440, text.c_str());
    return SameBlock(x, y + 1, 0, 441, w, 14);
  }

  cFriend unit;
  cSystem savedSystem;
  VECTOR_CLASS<cSkillList> savedLists;
  VECTOR_CLASS<cClass> savedClasses;
  cParty savedParty;
  ProjectContext savedContext;
};

TEST_F(UnitWindowTest, StatusPanelShowsValuesAndClosesUpHiddenRows) {
  DrawStatus(back(), 16, 16, unit, 1);
  // Labels are two characters wide: values start at 224 + 32.
  EXPECT_TRUE(ShowsText(16 + 256, 16, "  12 /  40"));  // three digits
  EXPECT_TRUE(ShowsText(16 + 256, 32, "   8 /  20"));
  EXPECT_TRUE(ShowsText(16 + 256, 48, "  22  ( 20)"));  // 攻撃 with its own value
  EXPECT_TRUE(ShowsText(16 + 2 + 32, 96, " 12"));       // LV
  EXPECT_TRUE(ShowsText(16 + 2 + 48, 128, " 5"));       // 移動力: one digit
  CanvasRegion attackRow = SceneHarness::Capture(16 + 224, 48, 300, 16);

  // SP hidden: 攻撃 moves up a row; a long hidden label still widens the column.
  CurrentSystem().m_ParamInfo[1].m_bShow = 0;
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  DrawStatus(back(), 16, 16, unit, 1);
  EXPECT_EQ(SceneHarness::Capture(16 + 224, 32, 300, 16).Differences(attackRow), 0);
  CurrentSystem().m_ParamInfo[8].m_strName = "すばやさ";
  CurrentSystem().m_ParamInfo[8].m_bShow = 0;
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  DrawStatus(back(), 16, 16, unit, 0);
  EXPECT_TRUE(ShowsText(16 + 224 + 64, 16, "  12 /  40"));
  EXPECT_TRUE(ShowsText(16 + 224 + 64, 32, "  22    "));  // without the own value

  // Digit counts from data are held to ten places.
  CurrentSystem().m_ParamInfo[0].m_nDigits = 1000000;
  EXPECT_EQ(BoundedDigits(1000000), 10);
  EXPECT_EQ(BoundedDigits(-4), 0);
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  DrawStatus(back(), 16, 16, unit, 0);
  EXPECT_TRUE(ShowsText(16 + 224 + 64, 16, "         12 /"));  // " %10d"
}

TEST_F(UnitWindowTest, EmptySlotDrawsNoPanel) {
  unit.m_nClass = 0;
  DrawStatus(back(), 16, 16, unit, 1);
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
}

TEST_F(UnitWindowTest, RowsGreyedInEachColourMode) {
  cSkill& fire = SkillLists()[0].m_Skills[1];
  fire.m_bMapSkill = 1;
  fire.m_bMapStock = fire.m_bBattleSkill = fire.m_bBattleQuick = fire.m_bBattleStock = 0;
  const bool grey[7] = {false, true, false, true, true, true, true};
  for (int mode = 0; mode < 7; ++mode) {
    DDFillRect(back(), 0, 0, 640, 480, kSkin);
    DrawSkillRow(back(), 10, 10, 0, 1, mode, 1, 0, kNoPrice);
    DrawSkillRow(back(), 10, 40, 0, 1, kColourGrey, 1, 0, kNoPrice);
    DrawSkillRow(back(), 10, 70, 0, 1, kColourNormal, 1, 0, kNoPrice);
    ASSERT_FALSE(SameBlock(10, 40, 10, 70, 200, 16));
    EXPECT_EQ(SameBlock(10, 10, 10, 40, 200, 16), grey[mode]) << "mode " << mode;
    EXPECT_EQ(SameBlock(10, 10, 10, 70, 200, 16), !grey[mode]) << "mode " << mode;
    EXPECT_EQ(IsGreyed(fire, mode), grey[mode]);
  }
  // The skill 0 and a skill beyond the list draw nothing.
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  DrawSkillRow(back(), 10, 10, 0, 0, 0, 1, 0, kBuyPrice);
  DrawSkillRow(back(), 10, 10, 0, 99, 0, 1, 0, kBuyPrice);
  DrawSkillRow(back(), 10, 10, 7, 1, 0, 1, 0, kBuyPrice);
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
}

TEST_F(UnitWindowTest, SkillWindowDrawsTheRowsLeftFromItsFirstRow) {
  CurrentSystem().m_nBattleMode = 0;  // no equip column
  DrawSkillWindow(back(), 20, 20, unit, 0, 5, 8);
  // Rows 0-3 hold entries 5-8; rows 4-7 stay empty skin.
  for (int row = 0; row < 8; ++row)
    EXPECT_EQ(Marks(36, 36 + 16 * row, 200, 16) > 20, row < 4) << "row " << row;
  // Entry 5 costs 30 SP and the unit has 8: grey; entry 6 (ファイア, 4 SP) is not.
  EXPECT_TRUE(ShowsEntry(36, 36, unit.m_Slots[0][5], kColourGrey));
  EXPECT_TRUE(ShowsEntry(36, 52, unit.m_Slots[0][6], kColourNormal));
  // Uses left: 2 of 3 is usable, none left is grey.
  unit.m_Slots[0][7].m_nSkill = 2;
  unit.m_Slots[0][7].m_nUses = 0;
  DrawSkillWindow(back(), 20, 20, unit, 0, 5, 8);
  EXPECT_TRUE(ShowsEntry(36, 68, unit.m_Slots[0][7], kColourGrey));
  // The header names the list; with the SP switch it adds the SP.
  SkillLists()[0].m_bHeaderSP = 1;
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  DrawSkillWindow(back(), 20, 20, unit, 0, 0, 2);
  EXPECT_TRUE(ShowsText(20, 20, "魔法 SP 8"));
}

// In the formation scene an empty slot of a list with slot definitions shows what it takes.
TEST_F(UnitWindowTest, EmptySlotsShowTheirSymbolsInTheFormationScene) {
  CurrentSystem().m_nBattleMode = 0;
  cSkillList& list = SkillLists()[0];
  list.m_nSlotType = 0;
  list.m_bSymbolNumbers = 0;
  list.m_Categories[0].m_nSymbol = 3;
  list.m_Categories[1].m_nSymbol = 2;
  cAcqSkill& own = unit.m_Slots[0][0];
  own.m_nSkill = 0;
  own.m_Slot.m_bShowAllSymbols = 0;
  own.m_Slot.m_nEmptySymbol = 1;
  cAcqSkill& all = unit.m_Slots[0][1];
  all.m_nSkill = 0;
  all.m_Slot.m_bShowAllSymbols = 1;
  all.m_Slot.m_bAnyCategory = 0;
  all.m_Slot.m_Conds.resize(2);
  all.m_Slot.m_Conds[0].m_nCategory = 1;
  all.m_Slot.m_Conds[1].m_nCategory = 0;
  int scene = SceneManager().m_nScene;
  SceneManager().m_nScene = kSceneReady;
  DrawSkillWindow(back(), 20, 20, unit, 0, 0, 2);
  EXPECT_EQ(Screen(36 + 8, 36 + 8), IconColour(1));
  EXPECT_EQ(Screen(36 + 8, 52 + 8), IconColour(2));
  EXPECT_EQ(Screen(52 + 8, 52 + 8), IconColour(3));
  EXPECT_EQ(Screen(68 + 8, 52 + 8), kSkin);
  SceneManager().m_nScene = kSceneMap;  // elsewhere empty slots are empty
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  DrawSkillWindow(back(), 20, 20, unit, 0, 0, 2);
  EXPECT_EQ(Marks(36, 37, 200, 30), 0);
  SceneManager().m_nScene = scene;
}

TEST_F(UnitWindowTest, StockCountsAndThePlaceholder) {
  VECTOR_CLASS<cHasSkill> stock(3);
  stock[0].m_nList = 0;
  stock[0].m_nSkill = 1;
  stock[0].m_nCount = 3;
  stock[1].m_nList = 0;
  stock[1].m_nSkill = 2;
  stock[1].m_nCount = 9999;
  DrawStockWindow(back(), 10, 10, stock, 0, 0, 3, 1, kNoPrice, "", "なし");
  // The count column of a wide window without prices is at x + 16 + 208.
  EXPECT_TRUE(ShowsText(10 + 16 + 208, 26, " 3" + SystemTerm(13)));
  EXPECT_EQ(Marks(10 + 16 + 208, 42, 48, 16), 0);
  EXPECT_TRUE(ShowsText(10 + 16, 58, "なし"));
  EXPECT_TRUE(ShowsText(10, 10, SystemTerm(5) + ">魔法"));
  // The party's stock window draws the party's list.
  GameParty().m_Stock.assign(2, stock);
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  DrawPartyStockWindow(GameParty(), back(), 10, 10, 0, 0, 3, 1, kNoPrice);
  EXPECT_TRUE(ShowsText(10 + 16 + 208, 26, " 3" + SystemTerm(13)));
}

TEST_F(UnitWindowTest, UnlimitedUsesShowDashesWhateverIsLeft) {
  auto costColumn = [this](int skill, int uses) {
    DDFillRect(back(), 0, 0, 640, 480, kSkin);
    DrawSkillRow(back(), 0, 0, 0, skill, 0, 1, uses, kNoPrice);
    return SceneHarness::Capture(150, 0, 40, 16);
  };
  CanvasRegion unlimited = costColumn(3, 5);
  EXPECT_EQ(costColumn(3, 0).Differences(unlimited), 0);
  EXPECT_GT(costColumn(2, 2).Differences(unlimited), 5);  // "2/3" differs from "-/-"
  EXPECT_GT(costColumn(2, 2).Differences(costColumn(2, 1)), 5);
  // A weapon shows no cost column.
  costColumn(4, 0);
  EXPECT_EQ(Marks(146, 0, 60, 16), 0);
}

TEST_F(UnitWindowTest, GuideAndPreviewDrawOnlyWhenThereIsSomethingToShow) {
  SkillLists()[0].m_bReserve = 0;
  DrawSkillGuide(back(), 10, 10, 0, 2, 1, 0, 0, 0, 0, 0);
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
  DrawSkillGuide(back(), 10, 10, 0, 2, 2, 0, 0, 0, 0, 0);
  EXPECT_GT(Ink(10, 10 + 32 + 20, 160, 10), 100);  // just below row 2
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  CurrentSystem().m_bTwoSkillLists = 0;
  DrawNextSkillWindow(300, 10, unit, 0, 4);
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
  CurrentSystem().m_bTwoSkillLists = 1;
  DrawNextSkillWindow(300, 10, unit, 0, 4);
  EXPECT_TRUE(ShowsText(300, 10, "技"));
  SkillLists()[1].m_UseTable[4] = 0;  // only one usable list: no preview
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  DrawNextSkillWindow(300, 10, unit, 0, 4);
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
}

TEST_F(UnitWindowTest, HpBarLengthAndRow) {
  struct {
    int current, maximum, width, row;
  } cases[] = {{12, 40, 9, 98}, {17, 40, 12, 97}, {16, 40, 12, 98}, {40, 40, 30, 97},
               {50, 40, 30, 97}, {0, 40, 0, 98}, {-5, 40, 0, 98}, {5, 0, 0, 97}};
  for (const auto& c : cases) {
    int width = -1, row = -1;
    HpBar(c.current, c.maximum, width, row);
    EXPECT_EQ(width, c.width) << c.current << "/" << c.maximum;
    EXPECT_EQ(row, c.row) << c.current << "/" << c.maximum;
  }
}

std::uint32_t CellColour(int column, int row) { return 0xFF000000u | (0x30u + 0x40u * column) << 16 | (0x20u + 0x60u * row) << 8 | 0x44u; }
constexpr std::uint32_t kBarBack = 0xFF101010u, kBarHigh = 0xFF00C000u, kBarLow = 0xFFC00000u, kLeader = 0xFFE0E000u;

TEST_F(UnitWindowTest, UnitIconWithLeaderMarkHpBarAndGreyedSheet) {
  std::vector<std::uint32_t> sheet(64 * 64), marks(128 * 128, kKey);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) sheet[y * 64 + x] = CellColour(x / 32, y / 32);
  for (int x = 64; x < 128; ++x) {
    marks[96 * 128 + x] = kBarBack;
    marks[97 * 128 + x] = kBarHigh;
    marks[98 * 128 + x] = kBarLow;
    for (int y = 16; y < 32; ++y) marks[y * 128 + x] = kLeader;
  }
  LoadBmp(images[48], "image\\MapChara.bmp", 64, 64, sheet);
  LoadBmp(images[11], "image\\Accessory.bmp", 128, 128, marks);
  ClassList()[1].m_nGraphic = 1;  // column 0 (a friend), row 1
  unit.m_Param[0].m_nCurrent = 12;
  unit.m_Param[0].m_nValue = 40;
  cParty party;
  party.m_bSkillOverlay = 0;
  party.m_bSecondOverlay = 1;
  DrawUnitIcon(back(), 100, 100, unit, 0, 1, party);
  EXPECT_EQ(Screen(100, 101), CellColour(0, 1));
  EXPECT_EQ(Screen(101, 100), kBarLow);   // 9 pixels of row 98
  EXPECT_EQ(Screen(109, 100), kBarLow);
  EXPECT_EQ(Screen(110, 100), kBarBack);
  EXPECT_EQ(Screen(130, 100), kBarBack);
  EXPECT_EQ(Screen(131, 100), CellColour(0, 1));
  unit.m_Param[0].m_nCurrent = 17;
  DrawUnitIcon(back(), 100, 100, unit, 0, 1, party);
  EXPECT_EQ(Screen(112, 100), kBarHigh);  // 12 pixels of row 97
  EXPECT_EQ(Screen(113, 100), kBarBack);
  // Outside the map scene no bar; an enemy takes the next column; the leader gets the mark.
  unit.m_bEnemy = 1;
  unit.m_bLeader = 1;
  DrawUnitIcon(back(), 200, 100, unit, 0, 0, party);
  EXPECT_EQ(Screen(201, 100), CellColour(1, 1));
  EXPECT_EQ(Screen(216, 100), kLeader);
  EXPECT_EQ(Screen(215, 100), CellColour(1, 1));
  // A unit that has acted is drawn from the greyed sheet: every channel about halved.
  unit.m_bActed = 1;
  DrawUnitIcon(back(), 300, 100, unit, 0, 0, party);
  std::uint32_t grey = Screen(305, 120), normal = CellColour(1, 1);
  EXPECT_NEAR(static_cast<int>((grey >> 16) & 0xFF), static_cast<int>((normal >> 16) & 0xFF) / 2, 2);
  EXPECT_NEAR(static_cast<int>((grey >> 8) & 0xFF), static_cast<int>((normal >> 8) & 0xFF) / 2, 2);
  // With the grid flag it is the placed flag that greys.
  DrawUnitIcon(back(), 400, 100, unit, 1, 0, party);
  EXPECT_EQ(Screen(405, 120), normal);
  // A fallen unit and an empty slot draw nothing.
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  unit.m_bDown = 1;
  DrawUnitIcon(back(), 100, 100, unit, 0, 1, party);
  unit.m_bDown = 0;
  unit.m_nClass = 0;
  DrawUnitIcon(back(), 100, 100, unit, 0, 1, party);
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
  ReleaseGreyUnitSheet();
}

TEST_F(UnitWindowTest, TerrainBoxWithAndWithoutHeader) {
  cLand forest;
  forest.m_strName = "森";
  forest.m_nMoveCost = 2;
  forest.m_bNoEntry = 0;
  forest.m_strExplain = "";
  DrawLandInfo(back(), 10, 10, forest, 0);
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);  // no header, no description: nothing
  DrawLandInfo(back(), 10, 10, forest, 1);
  EXPECT_TRUE(ShowsText(10, 10, "森   " + SystemTerm(50) + " 2"));
  forest.m_bNoEntry = 1;
  forest.m_strExplain = "深い森。";
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  DrawLandInfo(back(), 10, 10, forest, 1);
  EXPECT_TRUE(ShowsText(10, 10, SystemTerm(51) + "   森"));
  EXPECT_TRUE(ShowsText(10, 26, "深い森。"));
}

// A screen of the unit windows, saved for a person to look at.
TEST_F(UnitWindowTest, SavesAScreenOfUnitWindows) {
  DDFillRect(back(), 0, 0, 640, 480, 0xFF101830u);
  unit.m_strHelp = "王国の若き騎士。\n剣の腕は確かだが、魔法は苦手。";
  SkillLists()[0].m_bStatusSense = 1;
  SkillLists()[0].m_strStatusCaption = "センス";
  SkillLists()[0].m_bSymbolNumbers = 0;
  SkillLists()[0].m_Categories[1].m_nSymbol = 2;
  DrawStatus(back(), 16, 8, unit, 1);
  DrawSkillWindow(back(), 16, 216, unit, 0, 0, 9);
  VECTOR_CLASS<cHasSkill> stock(4);
  for (int i = 0; i < 3; ++i) {
    stock[i].m_nList = 0;
    stock[i].m_nSkill = i + 1;
    stock[i].m_nCount = i + 2;
  }
  DrawStockWindowInMode(back(), 208, 392, stock, 0, 0, 4, 1, kBuyPrice, kColourMapStock);
  DrawSkillGuide(back(), 16, 216, 0, 9, 2, 0, 0, 0, 1, 0);
  std::string path = std::string(DRAVENFOLD_TEST_OUTPUT) + "/unit_windows.png";
  ASSERT_TRUE(SceneHarness::SavePng(path));
  EXPECT_GT(Ink(16, 8, 608, 160), 608 * 160 / 2);
}

}  // namespace
