// Event page conditions, target filters and special commands; turn order and the end of an
// action with the timings they fire.

#include "shared/records/cEndCond.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventPage.h"
#include "shared/records/cGroupPos.h"
#include "tests/game/rules/map_fixture.h"

#include <gtest/gtest.h>

namespace {

// A page straight from ResetToDefault holds without further setup, so a test switches on just the
// condition it is about. CurrentPageOf below picks such a page with nothing set on it.
cEventPage Page() {
  cEventPage page;
  page.ResetToDefault();
  return page;
}

}  // namespace

// The event's own variable (6) and common variable 3 (9) stay fixed for the whole table, so the
// variable rows hold on all six turns or on none; the A and B rows depend on the turn.
TEST_F(MapTest, PageConditionsByTurnVariableAndFirstAttempt) {
  Build({"...."});
  cEvent event;
  event.m_nVariable = 6;
  GameParty().m_CommonValues[3] = 9;
  // The compare codes used here are 0 for equal, 1 for not equal, 2 for at least and 4 for
  // greater. The A rows agree with a remainder test: with step 2, turn 5 leaves 1, which matches
  // base 1, while no turn can leave 3, so base 3 never holds. Step 0 asks for the base turn itself
  // and step 1 for any turn from the base on.
  struct Case {
    const char* what;
    void (*set)(cEventPage&);
    std::vector<int> turnsHolding;  // of turns 1..6
  } cases[] = {
      {"A: 3 + multiple of 2 never", [](cEventPage& p) { p.m_bTurnA = 1; p.m_nTurnABase = 3; p.m_nTurnAStep = 2; }, {}},
      {"A: 1 + multiple of 2", [](cEventPage& p) { p.m_bTurnA = 1; p.m_nTurnABase = 1; p.m_nTurnAStep = 2; }, {1, 3, 5}},
      {"A: step 0 is one turn", [](cEventPage& p) { p.m_bTurnA = 1; p.m_nTurnABase = 4; p.m_nTurnAStep = 0; }, {4}},
      {"A: step 1 from turn N", [](cEventPage& p) { p.m_bTurnA = 1; p.m_nTurnABase = 4; p.m_nTurnAStep = 1; }, {4, 5, 6}},
      {"B: 2 to 3", [](cEventPage& p) { p.m_bTurnB = 1; p.m_nTurnBFrom = 2; p.m_nTurnBTo = 3; }, {2, 3}},
      {"event variable 6 >= 6", [](cEventPage& p) { p.m_bEventVarCond = 1; p.m_nEventVarValue = 6; p.m_nEventVarCompare = 2; }, {1, 2, 3, 4, 5, 6}},
      {"event variable 6 > 6", [](cEventPage& p) { p.m_bEventVarCond = 1; p.m_nEventVarValue = 6; p.m_nEventVarCompare = 4; }, {}},
      {"common 3 == 9", [](cEventPage& p) { p.m_nGVal = 3; p.m_nGValValue = 9; p.m_nGValCompare = 0; }, {1, 2, 3, 4, 5, 6}},
      {"common 3 != 9", [](cEventPage& p) { p.m_nGVal = 3; p.m_nGValValue = 9; p.m_nGValCompare = 1; }, {}},
      {"common number 0 is off", [](cEventPage& p) { p.m_nGVal = 0; p.m_nGValValue = 9; p.m_nGValCompare = 1; }, {1, 2, 3, 4, 5, 6}},
      {"common variable beyond the list reads 0", [](cEventPage& p) { p.m_nGVal = 40; p.m_nGValValue = 0; p.m_nGValCompare = 0; }, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    cEventPage page = Page();
    c.set(page);
    std::vector<int> holding;
    for (int turn = 1; turn <= 6; ++turn) {
      // PageConditionsHold takes the turn from the state, not as an argument, so it must be set
      // before each call.
      state->m_nTurn = turn;
      if (state->PageConditionsHold(page, event)) holding.push_back(turn);
    }
    EXPECT_EQ(holding, c.turnsHolding) << c.what;
  }
  cEventPage first = Page();
  first.m_bFirstOnly = 1;
  state->m_nClearedBefore = 0;
  EXPECT_TRUE(state->PageConditionsHold(first, event));
  state->m_nClearedBefore = 1;
  EXPECT_FALSE(state->PageConditionsHold(first, event));
  // m_nClearedBefore is still 1 here, so the first-attempt page fails and the search goes on to
  // the next one. The result points into event.m_Pages, hence the comparison by address; with no
  // page holding it is null.
  event.m_Pages = {first, Page()};
  EXPECT_EQ(state->CurrentPageOf(event), &event.m_Pages[1]);
  event.m_Pages = {first};
  EXPECT_EQ(state->CurrentPageOf(event), nullptr);
}

// Four units placed so that each filter separates them: a stands on the event's cell (2,1) and b
// away from it, e1 stands on a cell of position group 1 and belongs to enemy group 5, and e2 is
// outside that position group and carries ID 3.
class MapPageTest : public MapTest {
 protected:
  MapPageTest() {
    Build({"......", "......", "......"});
    stage.m_GroupPos.resize(2);
    stage.m_GroupPos[1].m_Cells = {MapPos(4, 0), MapPos(5, 0)};
    stage.m_Events.resize(1);
    stage.m_Events[0].m_nX = 2;
    stage.m_Events[0].m_nY = 1;
    a = &AddFriend(2, 1);
    a->m_nNumber = 7;
    b = &AddFriend(0, 0);
    b->m_nNumber = 8;
    e1 = &AddEnemy(4, 0);
    e1->m_bGroup = 1;
    e1->m_nGroup = 5;
    e2 = &AddEnemy(5, 2);
    e2->m_bHasID = 1;
    e2->m_nID = 3;
  }
  cEvent& event() { return stage.m_Events[0]; }
  // Areas: 0 no check, 1 the whole map, 2 the event's cell, 3 the position group. Targets: 0 any
  // unit, 1 friends, 2 enemies, 3 the acting unit, 4 the leader, 5 the event's holder. Presence 0
  // asks for a match and 1 for its absence. The position group matters to area 3 alone.
  cEventPage Target(int area, int target, int presence = 0) {
    cEventPage page = Page();
    page.m_nArea = area;
    page.m_nTarget = target;
    page.m_nPresence = presence;
    page.m_nGroupPos = 1;
    return page;
  }
  cFriend* a;
  cFriend* b;
  cEnemy* e1;
  cEnemy* e2;
};

TEST_F(MapPageTest, TargetFiltersCollectTheConcernedUnits) {
  cMapState::UnitList list;
  struct Case {
    const char* what;
    // Units are expected in a fixed order, friends before enemies, because the lists are compared
    // element by element.
    cEventPage page;
    bool match;
    cMapState::UnitList expected;
  } cases[] = {
      {"any unit on the map", Target(1, 0), true, {a, b, e1, e2}},
      {"friends on the event's cell", Target(2, 1), true, {a}},
      {"enemies in the position group", Target(3, 2), true, {e1}},
      {"acting unit on the map", Target(1, 3), true, {b}},
      {"leader: none", Target(1, 4), false, {}},
      {"holder: none", Target(1, 5), false, {}},
      {"an unknown target kind", Target(1, 9), false, {}},
      {"an unknown area", Target(7, 0), false, {}},
  };
  for (Case& c : cases) {
    // The list starts with a stale unit to show that a match replaces the old contents and a
    // failed match empties them.
    list = {e2};
    EXPECT_EQ(state->MatchPageTarget(b, event(), c.page, &list), c.match) << c.what;
    EXPECT_EQ(list, c.expected) << c.what;
  }
}

TEST_F(MapPageTest, FriendGroupAndIdConditions) {
  cMapState::UnitList list;
  cEventPage page = Target(1, 1);
  page.m_nFriend = 8;
  EXPECT_TRUE(state->MatchPageTarget(nullptr, event(), page, &list));
  EXPECT_EQ(list, (cMapState::UnitList{b}));
  page = Target(1, 2);
  page.m_bEnemyGroup = 1;
  page.m_nEnemyGroup = 5;
  EXPECT_TRUE(state->MatchPageTarget(nullptr, event(), page, &list));
  EXPECT_EQ(list, (cMapState::UnitList{e1}));
  page.m_nEnemyGroup = 0;  // group 0: any
  EXPECT_TRUE(state->MatchPageTarget(nullptr, event(), page, &list));
  EXPECT_EQ(list.size(), 2u);
  page = Target(1, 2);
  page.m_bEnemyID = 1;
  page.m_nEnemyID = 3;
  EXPECT_TRUE(state->MatchPageTarget(nullptr, event(), page, &list));
  EXPECT_EQ(list, (cMapState::UnitList{e2}));
  // The group and ID conditions never let a friend pass.
  page = Target(1, 3);
  page.m_bEnemyGroup = 1;
  page.m_nEnemyGroup = 5;
  EXPECT_FALSE(state->MatchPageTarget(a, event(), page, &list));
  // With target kind 0 they are not applied at all.
  page.m_nTarget = 0;
  // The group condition is still set on this page, yet both friends and e2, which is not in group
  // 5, are collected.
  EXPECT_TRUE(state->MatchPageTarget(a, event(), page, &list));
  EXPECT_EQ(list.size(), 4u);
}

TEST_F(MapPageTest, PresenceAbsentInvertsTheMatchAndLeavesNoTargets) {
  cMapState::UnitList list = {e2};
  cEventPage page = Target(2, 1, 1);  // no friend on the event's cell
  EXPECT_FALSE(state->MatchPageTarget(nullptr, event(), page, &list));
  EXPECT_TRUE(list.empty());
  // With a gone, the remaining friend b is at (0,0), so no friend is on the event's cell and the
  // absence holds. The list still ends empty, since an absence has no units to name.
  state->RemoveUnitFromGrid(*a);
  a->m_bPlaced = 0;
  list = {e2};
  EXPECT_TRUE(state->MatchPageTarget(nullptr, event(), page, &list));
  EXPECT_TRUE(list.empty());
  // Leader absent: "いるなら" fails, "いないなら" holds.
  EXPECT_FALSE(state->MatchPageTarget(nullptr, event(), Target(1, 4, 0), nullptr));
  // A null list is accepted when just the answer is wanted.
  EXPECT_TRUE(state->MatchPageTarget(nullptr, event(), Target(1, 4, 1), nullptr));
  state->m_pLeader = b;
  EXPECT_TRUE(state->MatchPageTarget(nullptr, event(), Target(1, 4, 0), nullptr));
}

TEST_F(MapPageTest, AreaNoneKeepsThePreviousTargets) {
  cMapState::UnitList list = {e2, a};
  // Friends are on the map, so "friends absent" would fail if it were judged; area 0 skips the
  // judgement, presence included, and leaves the list and its order alone.
  EXPECT_TRUE(state->MatchPageTarget(nullptr, event(), Target(0, 1, 1), &list));
  EXPECT_EQ(list, (cMapState::UnitList{e2, a}));
}

TEST_F(MapPageTest, HolderAndBadPositionGroups) {
  cMapState::UnitList list;
  // The holder is kept in the state by event index; 0 is the fixture's single event.
  state->SetEventHolder(0, e1);
  EXPECT_TRUE(state->MatchPageTarget(nullptr, event(), Target(1, 5), &list));
  EXPECT_EQ(list, (cMapState::UnitList{e1}));
  cEventPage page = Target(3, 0);
  // The stage has two position groups, so number 12 is out of range: the match fails and the
  // problem is reported instead of the cells being read.
  page.m_nGroupPos = 12;
  EXPECT_FALSE(state->MatchPageTarget(nullptr, event(), page, &list));
  EXPECT_TRUE(Reported("position group 12 does not exist"));
}

TEST_F(MapPageTest, SpecialCommandOfTheFirstMatchingPage) {
  std::string name = "old";
  EXPECT_FALSE(state->HasSpecialEvent(a, &name));
  // This page would match a as well, so it is passed over for its timing alone: timing 3 marks a
  // special command.
  cEventPage other = Target(2, 3);
  other.m_nTiming = 5;
  other.m_strCommand = "違う";
  cEventPage special = Target(2, 3);
  special.m_nTiming = 3;
  special.m_strCommand = "調べる";
  event().m_Pages = {other, special};
  EXPECT_FALSE(state->HasSpecialEvent(b, &name));  // not on the event's cell
  EXPECT_TRUE(state->HasSpecialEvent(a, &name));
  EXPECT_EQ(name, "調べる");
}

TEST_F(MapTest, EndActionFiresTheSideTimingThenTheCommonOnes) {
  Build({"...."});
  RecordingEvents events;
  state->SetEventSink(&events);
  cEnemy& e = AddEnemy(0, 0);
  cFriend& f = AddFriend(1, 0);
  // A nameless unit must overwrite the keyword, which still holds "E1" from the enemy's action.
  f.m_strName.clear();
  EXPECT_FALSE(state->EndAction(e));
  EXPECT_EQ(e.m_bActed, 1);
  EXPECT_EQ(GameParty().m_Keywords[kKeyActChara], "E1");
  // Timing 6 belongs to an enemy's action and 2 to a friend's; 9 and 15 follow for either side.
  // When the event at 9 takes over, EndAction returns true and 15 is not fired.
  EXPECT_EQ(events.fired, (std::vector<int>{6, 9, 15}));
  EXPECT_EQ(events.units[0], &e);
  events.fired.clear();
  events.takeOver = {9};
  EXPECT_TRUE(state->EndAction(f));
  EXPECT_EQ(GameParty().m_Keywords[kKeyActChara], "");
  EXPECT_EQ(events.fired, (std::vector<int>{2, 9}));
}

TEST_F(MapTest, TurnsFireTheirTimingsAndTheCounterAdvancesAfterTheEnemies) {
  Build({"...."});
  RecordingEvents events;
  state->SetEventSink(&events);
  cFriend& f = AddFriend(0, 0);
  // Move 0 pins the enemy to (3,0), so the mark on (2,0) in its group's range below is reach
  // beyond its own cell, not walking.
  cEnemy& e = AddEnemy(3, 0, MakeClass(0, false));
  e.m_bGroup = 1;
  e.m_nGroup = 4;
  f.m_bActed = e.m_bActed = 1;
  EXPECT_FALSE(state->EndTurn(0));
  // Ending a side's turn clears the acted flags of that side alone; the enemy keeps its flag until
  // EndTurn(1).
  EXPECT_EQ(f.m_bActed, 0);
  EXPECT_EQ(e.m_bActed, 1);
  EXPECT_EQ(state->m_nPlayerSide, 0);
  EXPECT_EQ(state->m_nTurn, 1);
  EXPECT_FALSE(state->StartTurn(1));
  EXPECT_EQ(Show(state->m_GroupRange[4]), (std::vector<std::string>{"0011"}));
  EXPECT_FALSE(state->EndTurn(1));
  EXPECT_EQ(e.m_bActed, 0);
  EXPECT_EQ(state->m_nPlayerSide, 1);
  EXPECT_EQ(state->m_nTurn, 2);
  EXPECT_EQ(GameParty().m_Keywords[kKeyTurn], "2");
  EXPECT_FALSE(state->StartTurn(0));
  // In pairs by call: EndTurn(0) fires 1, 8; StartTurn(1) fires 4, 7; EndTurn(1) fires 5, 8;
  // StartTurn(0) fires 0, 7. The side's own timing comes before the shared one.
  EXPECT_EQ(events.fired, (std::vector<int>{1, 8, 4, 7, 5, 8, 0, 7}));

  // A timing-1 event that takes over keeps timing 8 from firing; an outcome in the enemies'
  // turn end keeps the counter.
  events.fired.clear();
  events.takeOver = {1, 5};
  EXPECT_TRUE(state->EndTurn(0));
  EXPECT_TRUE(state->EndTurn(1));
  EXPECT_EQ(state->m_nTurn, 2);
  EXPECT_EQ(events.fired, (std::vector<int>{1, 5}));
  events.takeOver = {4};
  EXPECT_TRUE(state->StartTurn(1));
}

TEST(EndCondTest, ALineHasATargetWhenItMovesTheCursorOrShowsAGroup) {
  cEndCond line;
  EXPECT_FALSE(line.HasTarget());
  line.m_nShowGroupPosNum = 2;
  EXPECT_TRUE(line.HasTarget());
  // The group count goes back to 0 so that the last check rests on m_nTarget alone.
  line.m_nShowGroupPosNum = 0;
  line.m_nTarget = 4;
  EXPECT_TRUE(line.HasTarget());
}
