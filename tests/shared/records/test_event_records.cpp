// Stage events, pages, actions, palettes, world events and common-variable names: their
// streams, the fields older files lack, the run-time links that files never set, and the page
// check against the current stage.

#include "shared/records/cEvent.h"
#include "shared/records/cEventActPlt.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cWorldEvent.h"
#include "tests/shared/records/record_bytes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace recbytes;

namespace {

class EventRecordTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    CurrentProject().stageGroupCount = 3;
    CurrentProject().friendCount = 4;
  }
};

// A default page: graphic, turn conditions, event-variable and common-variable conditions,
// first attempt, area, target, presence, ally, group 1, enemy conditions, timing, command,
// continue, no action.
std::string DefaultPage() {
  return Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}) + Str("") +
         Ints({0, 0});
}

std::string DefaultWorldPage() { return Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}) + Str("") + Str(""); }

TEST_F(EventRecordTest, DefaultRecordsHaveTheirGoldenStreams) {
  cEvent event;
  cEventPage page;
  cEventAct act;
  cEventActPlt palette;
  cWorldEvent world;
  cGValInfo name;
  EXPECT_EQ(SaveBytes(page), DefaultPage());
  EXPECT_EQ(SaveBytes(event), Ints({0, 0, 0, 0, 0, 0}) + Str("") + Le32(1) + DefaultPage());
  EXPECT_EQ(SaveBytes(act), Ints({0, 0, 0}));
  EXPECT_EQ(SaveBytes(palette), Str("") + Str("") + Le32(0));
  EXPECT_EQ(SaveBytes(world), Ints({0, 0}) + Str("") + Le32(1) + DefaultWorldPage());
  EXPECT_EQ(SaveBytes(name), Str(""));
}

TEST_F(EventRecordTest, NewEventHasOnePageAndClearAloneNone) {
  cEvent event;
  EXPECT_EQ(event.m_Pages.count(), 1);
  event.m_Pages.resize(3);
  event.ResetToDefault();
  EXPECT_EQ(event.m_Pages.count(), 1);
  event.Clear();
  EXPECT_EQ(event.m_Pages.count(), 0);

  cWorldEvent world;
  world.m_Pages.resize(2);
  world.ResetToDefault();
  EXPECT_EQ(world.m_Pages.count(), 1);
  EXPECT_EQ(world.m_Pages[0].m_nVariationVar, 1);
}

cEventPage FilledPage() {
  cEventPage page;
  int* fields[] = {&page.m_nGraphic, &page.m_bTurnA, &page.m_nTurnABase, &page.m_nTurnAStep,
                   &page.m_bTurnB, &page.m_nTurnBFrom, &page.m_nTurnBTo, &page.m_bEventVarCond,
                   &page.m_nEventVarValue, &page.m_nEventVarCompare, &page.m_nGVal,
                   &page.m_nGValValue, &page.m_nGValCompare, &page.m_bFirstOnly, &page.m_nArea,
                   &page.m_nTarget, &page.m_nPresence, &page.m_nFriend, &page.m_nGroupPos,
                   &page.m_bEnemyGroup, &page.m_nEnemyGroup, &page.m_bEnemyID, &page.m_nEnemyID,
                   &page.m_nTiming};
  int value = 1;
  for (int* f : fields) *f = value++ % 3;  // 1, 2, 0, 1, ... keeps groups and allies in range
  page.m_nEventVarValue = -999999;
  page.m_nTiming = 22;
  page.m_strCommand = "召喚";
  page.m_bContinue = 1;
  page.m_Acts.resize(2);
  page.m_Acts[0].m_nKind = 3;
  page.m_Acts[0].m_Params = {60};
  page.m_Acts[1].m_nKind = 1;
  page.m_Acts[1].m_Params.assign(26, 7);
  page.m_Acts[1].m_Texts = {"こんにちは\r\n世界"};
  return page;
}

TEST_F(EventRecordTest, NonDefaultRecordsRoundTrip) {
  cEvent event;
  event.m_nX = 3;
  event.m_nY = 4;
  event.m_bHeld = 1;
  event.m_nVariable = -5;
  event.m_strName = "宝箱";
  event.m_Pages = {FilledPage(), cEventPage()};
  ExpectRoundTrip(event);
  cEvent back;
  ASSERT_TRUE(LoadBytes(back, SaveBytes(event), 240));
  EXPECT_EQ(back.m_Pages[0].m_Acts[1].m_Texts[0], "こんにちは\r\n世界");
  EXPECT_EQ(back.m_Pages[0].m_nTiming, 22);

  cEventActPlt palette;
  palette.m_strName = "会話";
  palette.m_strExplain = "説明";
  palette.m_Acts = FilledPage().m_Acts;
  ExpectRoundTrip(palette);

  cWorldEvent world;
  world.m_nX = 7;
  world.m_nY = 8;
  world.m_strName = "城";
  world.m_Pages.resize(2);
  cWorldEventPage& p = world.m_Pages[1];
  p.m_nType = 2;
  p.m_nGraphic = 5;
  p.m_nStageNum = 12;
  p.m_bPassable = 1;
  p.m_bReplay = 1;
  p.m_nGameClear = 2;
  p.m_nNeedStage = 11;
  p.m_nGVal = 9;
  p.m_nGValValue = -3;
  p.m_nGValCompare = 7;
  p.m_bVariation = 1;
  p.m_nVariationVar = 4;
  p.m_nVariationValue = 2;
  p.m_strStageName = "第一章";
  p.m_strStageFile = "data\\stg\\one.stg2";
  ExpectRoundTrip(world);
  EXPECT_EQ(SaveBytes(p), Ints({2, 5, 12, 1, 1, 2, 11, 9, -3, 7, 1, 4, 2}) + Str("第一章") +
                              Str("data\\stg\\one.stg2"));

  cGValInfo name;
  name.m_strName = "難易度";
  ExpectRoundTrip(name);
}

TEST_F(EventRecordTest, RunTimeLinksAreNeverTakenFromOrWrittenToFiles) {
  // Holder 0x12345678 and ran mark 1 stand in the file; neither is taken.
  cEvent event;
  const std::string stream = Ints({1, 2, 1, 0x12345678, 9, 1}) + Str("e") + Le32(0);
  ASSERT_TRUE(LoadBytes(event, stream, 240));
  EXPECT_EQ(event.m_nHolder, -1);
  EXPECT_EQ(event.m_bRan, 0);
  EXPECT_EQ(event.m_nVariable, 9);

  event.m_nHolder = 3;
  event.m_bRan = 1;
  EXPECT_EQ(SaveBytes(event), Ints({1, 2, 1, 0, 9, 0}) + Str("e") + Le32(0));
  cEvent copy;
  copy.CopyFrom(event);
  EXPECT_EQ(copy.m_nHolder, 3);
  copy.Clear();
  EXPECT_EQ(copy.m_nHolder, -1);
}

TEST_F(EventRecordTest, PageFromVersion26HoldsOnlyTheTurn) {
  // Graphic 5, then the single turn int 7, then the conditions from the event variable on.
  const std::string stream = Ints({5, 7, 1, 10, 2, 3, 4, 0, 1, 0, 1, 0}) + Ints({2, 14}) + Str("") +
                             Le32(0);
  cEventPage page;
  page.m_bContinue = 1;
  ASSERT_TRUE(LoadBytes(page, stream, 26));
  EXPECT_EQ(page.m_nGraphic, 5);
  EXPECT_EQ(page.m_nTurnABase, 7);
  EXPECT_EQ(page.m_bTurnA, 0);
  EXPECT_EQ(page.m_bTurnB, 0);
  EXPECT_EQ(page.m_bEventVarCond, 1);
  EXPECT_EQ(page.m_nEventVarValue, 10);
  EXPECT_EQ(page.m_nGroupPos, 2);
  EXPECT_EQ(page.m_nTiming, 14);
  EXPECT_EQ(page.m_nFriend, 0);      // since 42
  EXPECT_EQ(page.m_bEnemyGroup, 0);  // since 114
  EXPECT_EQ(page.m_bContinue, 1);    // since 75: keeps its value
}

TEST_F(EventRecordTest, PageGatesOfVersions42_75And114) {
  // Version 113: the ally is there, the enemy conditions and nothing else are missing.
  const std::string v113 = Ints({0, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 2, 1}) + Le32(5) +
                           Str("") + Ints({1, 0});
  cEventPage page;
  ASSERT_TRUE(LoadBytes(page, v113, 113));
  EXPECT_EQ(page.m_bTurnA, 1);
  EXPECT_EQ(page.m_nTurnABase, 3);
  EXPECT_EQ(page.m_nFriend, 2);
  EXPECT_EQ(page.m_nGroupPos, 1);
  EXPECT_EQ(page.m_nTiming, 5);
  EXPECT_EQ(page.m_bContinue, 1);

  // Version 74: also without the continue switch.
  cEventPage older;
  ASSERT_TRUE(LoadBytes(older, v113.substr(0, v113.size() - 8) + Le32(0), 74));
  EXPECT_EQ(older.m_bContinue, 0);
  EXPECT_EQ(older.m_nTiming, 5);
}

TEST_F(EventRecordTest, PageCheckDropsGroupAndAllyOutOfRange) {
  struct Case { int group, ally, wantGroup, wantAlly; } cases[] = {
      {2, 3, 2, 3}, {3, 4, 0, 0}, {-1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    cEventPage page;
    page.m_nGroupPos = c.group;
    page.m_nFriend = c.ally;
    SaveBytes(page);
    EXPECT_EQ(page.m_nGroupPos, c.wantGroup) << c.group;
    EXPECT_EQ(page.m_nFriend, c.wantAlly) << c.ally;
  }
  // A new page asks for group 1, which a stage with a single group does not have.
  CurrentProject().stageGroupCount = 1;
  EXPECT_EQ(cEventPage().m_nGroupPos, 0);
}

TEST_F(EventRecordTest, TurnConditions) {
  struct Case { int base, step; std::vector<int> holds, fails; } cases[] = {
      {3, 0, {3}, {2, 4, 7}},
      {3, 1, {3, 4, 100}, {0, 2}},
      {3, 4, {3, 7, 11}, {4, 5, 6, 8}},
      {5, 4, {}, {1, 5, 9}},      // a base not below the step never holds
      {0, -2, {}, {0, 2, 4}},     // a negative step (only from a file) never holds
  };
  for (const Case& c : cases) {
    cEventPage page;
    page.m_bTurnA = 1;
    page.m_nTurnABase = c.base;
    page.m_nTurnAStep = c.step;
    for (int t : c.holds) EXPECT_TRUE(page.TurnConditionsHold(t)) << c.base << "/" << c.step << " turn " << t;
    for (int t : c.fails) EXPECT_FALSE(page.TurnConditionsHold(t)) << c.base << "/" << c.step << " turn " << t;
  }
  cEventPage page;
  EXPECT_TRUE(page.TurnConditionsHold(42));  // no condition switched on
  page.m_nTurnABase = 9;                     // switched off: its values do not count
  page.m_bTurnB = 1;
  page.m_nTurnBFrom = 2;
  page.m_nTurnBTo = 4;
  EXPECT_FALSE(page.TurnConditionsHold(1));
  EXPECT_TRUE(page.TurnConditionsHold(2));
  EXPECT_TRUE(page.TurnConditionsHold(4));
  EXPECT_FALSE(page.TurnConditionsHold(5));
  page.m_bTurnA = 1;
  page.m_nTurnAStep = 1;
  page.m_nTurnABase = 3;
  EXPECT_FALSE(page.TurnConditionsHold(2));  // both must hold
  EXPECT_TRUE(page.TurnConditionsHold(3));
}

TEST_F(EventRecordTest, WorldPageFromOlderVersions) {
  // Version 53: no variation fields, no stage name; an old stage path gets the current extension.
  const std::string v53 = Ints({0, 3, 4, 0, 1, 0, 0, 0, 0, 0}) + Str("data\\stg\\a.stg");
  cWorldEventPage page;
  page.m_strStageName = "stale";
  ASSERT_TRUE(LoadBytes(page, v53, 53));
  EXPECT_EQ(page.m_nVariationVar, 1);
  EXPECT_EQ(page.m_strStageFile, "data\\stg\\a.stg2");
  EXPECT_EQ(page.m_strStageName, "");

  // Version 106: variation present, path kept, name still missing and emptied.
  const std::string v106 = Ints({0, 3, 4, 0, 1, 0, 0, 0, 0, 0, 1, 8, 2}) + Str("data\\stg\\a.stg");
  cWorldEventPage p106;
  p106.m_strStageName = "stale";
  ASSERT_TRUE(LoadBytes(p106, v106, 106));
  EXPECT_EQ(p106.m_nVariationVar, 8);
  EXPECT_EQ(p106.m_strStageFile, "data\\stg\\a.stg");
  EXPECT_EQ(p106.m_strStageName, "");

  // An empty path stays empty.
  cWorldEventPage empty;
  ASSERT_TRUE(LoadBytes(empty, Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + Str(""), 53));
  EXPECT_EQ(empty.m_strStageFile, "");
}

TEST_F(EventRecordTest, CommonVariableNamesAreFittedToAThousand) {
  for (int stored : {10, 1200}) {
    std::string file = Le32(240) + Le32(stored);
    for (int i = 0; i < stored; ++i) file += Str("v" + std::to_string(i));
    folder.WriteBytes("GValInfo.dat", file);
    VECTOR_CLASS<cGValInfo> names;
    ASSERT_TRUE(LoadVectorFile(names, "GValInfo.dat"));
    FitGValInfoList(names);
    ASSERT_EQ(names.count(), 1000) << stored;
    EXPECT_EQ(names[9].m_strName, "v9");
    EXPECT_EQ(names[999].m_strName, stored == 10 ? "" : "v999");
  }
}

}  // namespace
