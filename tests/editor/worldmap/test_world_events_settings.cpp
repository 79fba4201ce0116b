// Placing world events (automatic stage numbers), the world-event page rules (roads and walls
// carry no stage number, what each kind enables) and the world-map settings' clamps.

#include "editor/worldmap/world_event_page_rules.h"
#include "editor/worldmap/world_event_place.h"
#include "editor/worldmap/world_settings.h"
#include "shared/editing/WORLD_EDIT.h"
#include "tests/editor/worldmap/world_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks world-event placement and map settings as plain data changes, with no window. Placement
// takes two steps: PrepareWorldEvent returns a numbered copy of the template for a given cell, and
// only PlaceWorldEvent changes the map. The fixture gives each placement test a fresh map and
// template; the later tests build their own pages, settings or palette.
class WorldEventPlacing : public ::testing::Test {
 protected:
  // Stage numbers 1, 2 and 4 are taken, leaving 3 as the first gap; the kind 1 event carries 0 and
  // holds no number.
  WorldEventPlacing() {
    world.PutEvent(WorldEventOf(0, 1), 0, 0);
    world.PutEvent(WorldEventOf(0, 2), 1, 0);
    world.PutEvent(WorldEventOf(0, 4), 2, 0);
    world.PutEvent(WorldEventOf(1, 0), 3, 0);
    // A template with a stage page, a road page and another stage page.
    templ = WorldEventOf(0, 50, "テンプレート");
    templ.m_Pages.resize(3);
    templ.m_Pages[1].m_nType = 1;
    templ.m_Pages[2].m_nType = 0;
    // Differs from the first page's 50, so a test can tell whether each page kept its own number.
    templ.m_Pages[2].m_nStageNum = 60;
  }
  cWorldMap world = SmallWorld();
  cWorldEvent templ;
};

// Both stage pages of one event share a single number, here 3.
TEST_F(WorldEventPlacing, AutomaticNumbersTakeTheSmallestFreeStageNumber) {
  cWorldEvent placed = PrepareWorldEvent(world, templ, MapPos(5, 5), true);
  EXPECT_EQ(placed.m_Pages[0].m_nStageNum, 3);
  EXPECT_EQ(placed.m_Pages[1].m_nStageNum, 0);  // the road page keeps none
  EXPECT_EQ(placed.m_Pages[2].m_nStageNum, 3);
  ASSERT_EQ(PlaceWorldEvent(world, placed, MapPos(5, 5)), 1);
  // The first placement now holds 3 and the fixture holds 4, so the next free number is 5.
  EXPECT_EQ(PrepareWorldEvent(world, templ, MapPos(6, 5), true).m_Pages[0].m_nStageNum, 5);
  EXPECT_EQ(templ.m_Pages[0].m_nStageNum, 50);  // the template itself is untouched
}

// The target cell matters when numbering: the event at (1, 0) is left out of the search, so 2 is
// free while 1 stays taken.
TEST_F(WorldEventPlacing, TheEventBeingReplacedDoesNotHoldItsNumber) {
  // Placing over the event with stage 2 frees 2.
  cWorldEvent placed = PrepareWorldEvent(world, templ, MapPos(1, 0), true);
  EXPECT_EQ(placed.m_Pages[0].m_nStageNum, 2);
  ASSERT_EQ(PlaceWorldEvent(world, placed, MapPos(1, 0)), 1);
  EXPECT_EQ(world.m_Events.count(), 4);  // replaced, not added
  EXPECT_EQ(world.FindEventAt(1, 0)->m_strName, "テンプレート");
}

TEST_F(WorldEventPlacing, WithoutAutomaticNumbersTheTemplatesNumbersStay) {
  cWorldEvent placed = PrepareWorldEvent(world, templ, MapPos(5, 5), false);
  EXPECT_EQ(placed.m_Pages[0].m_nStageNum, 50);
  EXPECT_EQ(placed.m_Pages[2].m_nStageNum, 60);
}

// The map is 10 x 8, so column 10 and row 8 are each one past the end; the refusal is reported as
// 0.
TEST_F(WorldEventPlacing, ACellOffTheMapTakesNoEvent) {
  EXPECT_EQ(PlaceWorldEvent(world, templ, MapPos(10, 0)), 0);
  EXPECT_EQ(PlaceWorldEvent(world, templ, MapPos(0, 8)), 0);
  EXPECT_EQ(world.m_Events.count(), 4);
}

// The condition value depends only on a nonzero variable, whatever the kind, while the variation
// fields need both kind 0 and the variation flag.
TEST(WorldEventPageRules, KindAndChoicesDecideWhatIsEnabled) {
  struct Case {
    int kind, variable, variation;
    bool condValue, stageFields, variationFields;
  } cases[] = {
      {0, 0, 0, false, true, false},
      {0, 3, 1, true, true, true},
      {1, 3, 1, true, false, false},  // road: nothing of the stage, variation included
      {2, 0, 1, false, false, false},  // wall
  };
  for (const Case& c : cases) {
    cWorldEventPage page;
    page.m_nType = c.kind;
    page.m_nGVal = c.variable;
    page.m_bVariation = c.variation;
    WorldEventPageEnables e = WorldEventPageEnablesFor(page);
    EXPECT_EQ(e.bCondValue, c.condValue) << c.kind << " " << c.variable;
    EXPECT_EQ(e.bStageFields, c.stageFields) << c.kind;
    EXPECT_EQ(e.bStageOptions, c.stageFields) << c.kind;
    EXPECT_EQ(e.bVariation, c.variationFields) << c.kind << " " << c.variation;
  }
}

TEST(WorldEventPageRules, RoadsAndWallsForceStageNumberZero) {
  for (int kind : {0, 1, 2}) {
    cWorldEventPage page;
    page.m_nType = kind;
    page.m_nStageNum = 17;
    ApplyWorldEventKindRule(page);
    EXPECT_EQ(page.m_nStageNum, kind == 0 ? 17 : 0) << kind;
  }
  EXPECT_EQ(WorldEventPreviewColumn(0), 32);
  EXPECT_EQ(WorldEventPreviewColumn(5), 0);
  EXPECT_EQ(WorldEventGraphicCount(96), 3);
  EXPECT_EQ(WorldEventGraphicCount(0), 0);
}

// Each number is clamped alone, to 1-200 by 1-150 for the size and 0-199 by 0-149 for the start.
// In the first row start y stays 149 although the height becomes 1.
TEST(WorldMapSettingsClamp, NumbersOutOfRangeAreClamped) {
  struct Case {
    int width, height, x, y;
    int cw, ch, cx, cy;
  } cases[] = {
      {300, 0, -4, 500, 200, 1, 0, 149},
      {0, 151, 200, -1, 1, 150, 199, 0},
      {20, 15, 9, 7, 20, 15, 9, 7},
  };
  for (const Case& c : cases) {
    WorldMapSettings s;
    s.nWidth = c.width;
    s.nHeight = c.height;
    s.nStartX = c.x;
    s.nStartY = c.y;
    s.Clamp();
    EXPECT_EQ(s.nWidth, c.cw);
    EXPECT_EQ(s.nHeight, c.ch);
    EXPECT_EQ(s.nStartX, c.cx);
    EXPECT_EQ(s.nStartY, c.cy);
  }
}

TEST(WorldMapSettingsApply, ShrinkingKeepsInnerCellsAndPullsTheStartAndEventsIn) {
  cWorldMap world = SmallWorld();
  world.PutEvent(WorldEventOf(0, 1), 2, 2);
  world.PutEvent(WorldEventOf(0, 2), 6, 2);  // outside the new size
  WorldMapSettings s = WorldMapSettings::From(world);
  s.nWidth = 5;
  s.nHeight = 4;
  // Within Clamp's range but outside a 5 x 4 map, so applying the settings must also pull the
  // start to the last cell, (4, 3).
  s.nStartX = 199;
  s.nStartY = 149;
  ApplyWorldMapSettings(world, s);
  EXPECT_EQ(world.m_nWidth, 5);
  EXPECT_EQ(world.m_nHeight, 4);
  EXPECT_EQ(world.m_nStartX, 4);
  EXPECT_EQ(world.m_nStartY, 3);
  // Comparing by coordinates would reveal rows shifted by the change of width from 10 to 5.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(CellAt(world, x, y), (x + 3 * y) % 12);
  // The event at column 6 is dropped, not moved to the edge; moving it would leave two.
  ASSERT_EQ(world.m_Events.count(), 1);
  EXPECT_EQ(world.m_Events[0].m_nX, 2);

  // Settings are read again to carry over the reduced height and start. The width of 300 is
  // limited to 200 by the apply step itself, and the added columns are filled with 0.
  s = WorldMapSettings::From(world);
  s.nWidth = 300;
  ApplyWorldMapSettings(world, s);
  EXPECT_EQ(world.m_nWidth, 200);
  EXPECT_EQ(CellAt(world, 4, 3), (4 + 9) % 12);
  EXPECT_EQ(CellAt(world, 150, 3), 0);
}

}  // namespace

namespace {

// With two templates, row 2 is just past the last one. Such a row is still recorded in
// m_nSelectedRow, but the selection becomes -1 and the brush 0 x 0.
TEST(WorldTemplatePublish, ATemplateRowSelectsItAndOtherRowsSelectNone) {
  VECTOR_CLASS<cWorldEvent> palette{WorldEventOf(0, 1, "村"), WorldEventOf(1, 0, "道")};
  auto edit = std::make_unique<WORLD_EDIT>();
  PublishWorldTemplate(*edit, palette, 1);
  EXPECT_EQ(edit->m_nSelected, 1);
  EXPECT_EQ(edit->m_EventToPut.m_strName, "道");
  EXPECT_EQ(edit->m_nBrushWidth, 1);
  for (int row : {2, -1}) {  // the terminator row, no row
    PublishWorldTemplate(*edit, palette, row);
    EXPECT_EQ(edit->m_nSelected, -1) << row;
    EXPECT_EQ(edit->m_nSelectedRow, row);
    EXPECT_EQ(edit->m_nBrushWidth, 0);
    EXPECT_EQ(edit->m_nBrushHeight, 0);
  }
  // A filled m_EventToPut therefore does not prove that a template is selected; m_nSelected tells
  // that.
  EXPECT_EQ(edit->m_EventToPut.m_strName, "道");  // the last template stays as the work copy
}

}  // namespace
